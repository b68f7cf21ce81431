#pragma once

#include "platform/base/currency.h"

#include <cstdint>
#include <vector>

namespace corvane {

// The two products of the two-product proposal.
inline constexpr std::int16_t PellawinProductID = 71;  // participating endowment
inline constexpr std::int16_t GaldorProductID = 84;    // participating annuity

// The survival-benefit options of the two-product proposal.
namespace CouponOption {
inline constexpr std::int16_t TakeInCash = 0;    // 直接领取
inline constexpr std::int16_t Accumulate = 1;    // 累积生息
inline constexpr std::int16_t UserDrawing = 2;   // 自设领取
}  // namespace CouponOption

// One policy year of the two-product illustration. Every member starts at 0.
struct BenTableItem {
    std::int16_t year = 0;
    std::int16_t age = 0;          // attained age
    Currency premium;              // premiums paid up to this year (0 after the paying period)
    Currency Yearpremium;          // premium of the year (0 after the paying period)
    Currency cv;                   // cash value
    Currency couponInterest;       // survival benefits left with the insurer (balance after drawings)
    Currency coupon;               // survival benefit or annuity payment of the year
    Currency sumCouopn;            // survival benefits paid up to this year
    Currency userCoupon;           // the client's drawing of the year
    Currency sumUserCoupon;        // drawings up to this year
    Currency deathAmount;          // death benefit
    Currency ld;                   // accumulated dividends: low, middle, high scenario
    Currency md;
    Currency hd;
};

using BenTableRowList = std::vector<BenTableItem>;

// The rated proposal the rows are built from: the form's state of its last rating.
struct DuoRating {
    std::int16_t productID = 0;
    std::int16_t age = 0;         // entry age
    std::int16_t gender = 0;      // 1 male, 2 female
    std::int16_t payingTerm = 0;  // term code: N years, or -N up to age N
    Currency SA;                  // sum assured in yuan
    Currency premium;             // annual premium

    friend bool operator==(const DuoRating&, const DuoRating&) = default;
};

// Replaces the rows with those of the rating, read from the dividend and
// cash-value tables of the rate database: one row per policy year up to
// attained age 106 (product 71) or 75 (product 84). Any other product, a sum
// assured that is not positive or a premium of 0 gives no rows. A table that
// cannot be read, a missing year or a Null rv raises an Error; the rows then
// hold the years built before the failing one.
void BuildBenefitRows(const DuoRating& rating, BenTableRowList& rows);

// Re-accumulates the balance left with the insurer after the drawings typed
// into the rows (at 3.6 % for product 71, without interest for 84), cutting a
// drawing that exceeds what is available to that amount.
void RecalculateUserCoupons(std::int16_t productID, BenTableRowList& rows);

}  // namespace corvane

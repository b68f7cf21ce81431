#pragma once

#include "core/product.h"
#include "core/product_union.h"
#include "platform/base/currency.h"
#include "platform/base/entry_math.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

// The rules of the product-combination form that need no window: which unions
// an insured may take, the paying terms the members share, the daily
// allowance of the medical member and the rating of one member row.

inline constexpr std::int16_t kDailyAllowanceProductID = 101;  // amount is a daily allowance in yuan
inline constexpr std::int16_t kUnionEndowmentProductID = 71;   // its amount is the union's sum assured

// Every member accepts the age in whole years (the minimum in days is asked later).
bool IsUnionEligible(const ProductUnion& productUnion, std::int16_t age);

// The paying terms every member allows at that age, in the first member's order.
CodeList GetUnionPayingTerms(const ProductUnion& productUnion, std::int16_t age);

// The allowance of the medical member from the typed amount: the whole number
// (halves to even) modulo 1000, rounded down to a multiple of 10. Nothing when
// that lies outside 100 to 200.
std::optional<std::int32_t> GetDailyAllowance(double typedAmount);
QString DailyAllowanceLimitMessage();
inline const QString DailyAllowanceLimitTitle = QStringLiteral("终身医疗保险(B)保额");

// The caption over the paying-term list for the product of the selected row.
QString PayingTermCaption(std::int16_t productID);

// The rating of one member row: its annual premium and the premium of one payment.
struct MemberPremium {
    Currency annual;
    Currency term;
};
// Sets the product's SA to the amount (the catalog object is shared with the
// general form, which sets it before each of its own ratings) and rates it.
MemberPremium RateMember(Product& product, Currency amount, std::int16_t age, std::int16_t gender,
                         std::int16_t payingTerm, std::int16_t premFreq);

// Amounts as the list and the boxes show them: "0.00", and a plain number
// without trailing zeros (100000 for 100000.00, 150.5 for 150.50).
QString FormatAmount(Currency value);
QString PlainAmount(Currency value);

}  // namespace corvane

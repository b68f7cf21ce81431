/*
 * Computes rider-frame and accident-package figures from plain values: the waiver term, product
 * 49's cover-year factor and the rider limit base built on it, the package's rate and premium,
 * plan points and the daily-allowance cap. All of these are pure functions except the CVD01
 * lookup, which runs a single query on the bulk-load connection.
 */
#include "general_form/rider_figures.h"

#include "core/connections.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "rating/currency_conversion.h"

#include <algorithm>

namespace corvane {

std::optional<std::int16_t> WaiverTerm(std::int16_t ownerAge, std::int16_t insuredAge, std::int16_t payingCode)
{
    int pay = payingCode;
    // A negative code -N pays to age N: code -60 for an insured aged 35 gives 25 paying years.
    if (pay < 0) {
        pay = -pay - insuredAge;
    }
    int term = std::min(pay, 65 - ownerAge);
    // Owner 50, insured 10, code 20: min(20, 15) = 15, then min(15, 22 - 10) = 12, inside 3 to 47,
    // so 12.
    if (insuredAge < 18) {
        term = std::min(term, 22 - insuredAge);
    }
    if (term < 3 || term > 47) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(term);
}

std::int16_t Product49Factor(std::int32_t coverYears)
{
    struct Band {
        std::int32_t upTo;
        std::int16_t factor;
    };
    // Each band covers terms up to its bound: 18 years takes 17, exactly 15 takes 12, and any term
    // up to 15, below 10 included, takes 12.
    static constexpr Band bands[] = {{15, 12}, {20, 17}, {25, 20}, {30, 23}, {35, 26}, {40, 28}, {45, 30}, {50, 33}};
    for (const Band& band : bands) {
        if (coverYears <= band.upTo) {
            return band.factor;
        }
    }
    // Terms above 50 keep the last factor, 33.
    return bands[std::size(bands) - 1].factor;
}

Currency RiderLimitBase(std::int16_t productID, Currency mainSA, std::int16_t chosenPayingCode,
                        std::int16_t coverCode, std::int16_t insuredAge)
{
    switch (productID) {
    case 84:
        return mainSA * std::int64_t{chosenPayingCode};
    case 49: {
        // Cover code -70 for an insured of 40 gives 30 years, factor 23, so a base of mainSA x
        // 230.
        const std::int32_t years = coverCode < 0 ? -std::int32_t{coverCode} - insuredAge : coverCode;
        return mainSA * (std::int64_t{10} * Product49Factor(years));
    }
    default:
        return mainSA;
    }
}

double PAHCYRate(std::int16_t occupationClass)
{
    switch (occupationClass) {
    case 1: return 2.3;
    case 2: return 2.88;
    case 3: return 4.6;
    case 4: return 5.75;
    default: return 0.0;
    }
}

Currency PAHCYPremium(std::int16_t occupationClass, Currency amount)
{
    // Rate per 1000: an amount of 10000 in class 2 gives 28.8; an unknown class gives 0.
    const Currency premium = Currency::fromDouble(amount.toDouble() * PAHCYRate(occupationClass) / 1000.0);
    return Currency::fromDouble(Round(premium.toDouble(), 1));
}

std::int16_t AMRPlanPoints(std::int16_t plan)
{
    switch (plan) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 6;
    default: return 0;
    }
}

Currency DailyAllowanceCap()
{
    return Currency(300);
}

Currency CVD01SumAssuredPer100(std::int16_t age, std::int16_t gender, std::int16_t coverPeriod,
                               std::int16_t payingCode)
{
    // The rate table holds one row per policy year; the sum assured bought is
    // that of the first year.
    Recordset rs;
    // Only the first row in duration order is read; later policy years are ignored.
    rs.open(QStringLiteral("SELECT curRider_sa FROM tbPremRate_CR_CVD01 WHERE Age=? AND sex=? AND "
                           "nAnnuityBegin=? AND ppp=? ORDER BY duration"),
            *BulkLoadConnection, CursorType::ForwardOnly, LockType::ReadOnly,
            {Value(age), Value(gender), Value(coverPeriod), Value(payingCode)});
    Currency perHundred;
    // With no row, perHundred keeps its default value.
    if (!rs.eof()) {
        bool ok = false;
        perHundred = AsVBCur(rs, QStringLiteral("curRider_sa"), ok);
    }
    rs.close();
    return perHundred;
}

}  // namespace corvane

/*
 * Checks rider amounts against bands, multiples of a base, a units ladder keyed on sum assured and
 * premium, and a points total. Every check computes a pass flag and on failure goes through
 * ruleBroken, so the warning is shown in one place. cabLevel and amrLevel share ladderRow, so its
 * thresholds move both ladders. Rider IDs without a case pass.
 */
#include "rating/rider_limits.h"

#include "platform/base/messages.h"
#include "rating/limit_texts.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr std::int16_t kAdultAge = 18;

bool ruleBroken()
{
    MsgBox(QStringLiteral("不符合附加险保额限制规则"), QStringLiteral("警告"));
    // Always false, so callers can write `kept || ruleBroken()` and return the result directly.
    return false;
}

// Row of the level ladder that an amount and a premium reach (0 to 4, best first).
int ladderRow(Currency SA, Currency premium)
{
    // The premium test comes first: SA 200000 with premium 1000 still gives row 4, which is one
    // CAB unit.
    if (premium < Currency(1200)) {
        return 4;
    }
    if (SA >= Currency(150000)) {
        return 0;
    }
    if (SA >= Currency(100000)) {
        return 1;
    }
    if (SA >= Currency(50000)) {
        return 2;
    }
    return 3;
}

// lower <= amount <= upper and not above the main sum assured.
bool withinBounds(Currency amount, std::int32_t lower, std::int32_t upper, Currency mainSA)
{
    return amount >= Currency(lower) && amount <= Currency(upper) && amount <= mainSA;
}

bool withinMultiple(Currency amount, Currency base)
{
    // Inclusive range from the base to three times it; a base of 0 admits only 0.
    return amount >= base && amount <= base * 3;
}

bool pointsWithinLimit(std::int16_t cabUnits, std::int16_t amrPlan, std::int16_t hdbUnits)
{
    static constexpr int kPlanPoints[] = {0, 1, 2, 4, 6};
    // Plans outside 0 to 4 add no points. Example: 3 CAB units, plan 3 (4 points) and 5 HDB units
    // total 12, which passes.
    const int planPoints = amrPlan >= 0 && amrPlan <= 4 ? kPlanPoints[amrPlan] : 0;
    if (cabUnits + planPoints + hdbUnits <= 12) {
        return true;
    }
    return ruleBroken();
}

}  // namespace

std::int16_t cabLevel(Currency SA, Currency premium)
{
    static constexpr std::int16_t kLevels[] = {8, 6, 4, 2, 1};
    return kLevels[ladderRow(SA, premium)];
}

std::int16_t amrLevel(Currency SA, Currency premium)
{
    static constexpr std::int16_t kLevels[] = {4, 3, 2, 2, 1};
    return kLevels[ladderRow(SA, premium)];
}

bool CheckRiderSALimit(std::int16_t age, std::int16_t productID, std::int16_t riderID, Currency mainSA,
                       Currency mainPremium, Currency pahcySA, Currency, Currency riderSA, std::int16_t)
{
    const bool minor = age < kAdultAge;
    const std::int64_t units = wholeAmount(riderSA);
    bool kept = true;
    switch (riderID) {
    case 1:
        // Under product 102 the multiple is taken of the package sum assured instead of the main
        // one.
        kept = withinMultiple(riderSA, productID == 102 ? pahcySA : mainSA);
        break;
    case 2:
        // Example: main SA 120000 and premium 2000 give row 1, so at most 6 CAB units; a minor is
        // held to 2 whatever the ladder allows.
        kept = !(minor && units > 2) && units <= cabLevel(mainSA, mainPremium);
        break;
    case 3:
        kept = !(minor && units > 2) && units <= amrLevel(mainSA, mainPremium);
        break;
    case 4:
        kept = withinBounds(riderSA, 10000, 800000, mainSA);
        break;
    case 5:
        kept = withinBounds(riderSA, 10000, 600000, mainSA);
        break;
    case 6:
        kept = withinBounds(riderSA, 25000, 500000, mainSA);
        break;
    case 8:
        kept = withinBounds(riderSA, 10000, 100000, mainSA);
        break;
    default:
        break;
    }
    return kept || ruleBroken();
}

bool CheckPAHCYRiderSALimit(std::int16_t age, std::int16_t, Currency mainSA, Currency mainPremium,
                            std::int16_t riderID, Currency pahcySA, Currency pahcyPremium, Currency riderSA,
                            std::int16_t occupationClass)
{
    const bool minor = age < kAdultAge;
    const std::int64_t units = wholeAmount(riderSA);
    bool kept = true;
    switch (riderID) {
    case 101:
        kept = withinMultiple(riderSA, pahcySA);
        break;
    case 102:
        kept = !(minor && units > 2) && units <= cabLevel(pahcySA, pahcyPremium);
        break;
    case 103:
        kept = !(minor && units > 2) && units <= amrLevel(pahcySA, pahcyPremium);
        break;
    case 104:
    case 105:
        kept = !(minor && units > 3) && !(occupationClass >= 3 && units > 4) &&
               units <= std::max(cabLevel(mainSA, mainPremium), cabLevel(pahcySA, pahcyPremium));
        break;
    default:
        break;
    }
    return kept || ruleBroken();
}

bool CheckAccidentMedicalPoints(std::int16_t cabUnits, std::int16_t amrPlan, std::int16_t hdbUnits)
{
    return pointsWithinLimit(cabUnits, amrPlan, hdbUnits);
}

bool CheckPAHCYAccidentMedicalPoints(std::int16_t cabUnits, std::int16_t amrPlan, std::int16_t hdbUnits)
{
    return pointsWithinLimit(cabUnits, amrPlan, hdbUnits);
}

}  // namespace corvane

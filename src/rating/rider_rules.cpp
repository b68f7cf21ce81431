/*
 * Checks regulatory rider conditions: the package needs its accident plan, and minors face
 * per-rider caps on the rider amount. Adults and unlisted rider IDs always pass.
 */
#include "rating/rider_rules.h"

#include "platform/base/messages.h"

namespace corvane {

namespace {
constexpr std::int16_t kAdultAge = 18;
}  // namespace

bool CheckPAHCYRiderAllowed(std::int16_t, bool accidentPlanChosen)
{
    if (accidentPlanChosen) {
        return true;
    }
    // Shown as information rather than a warning, with only an OK button.
    MsgBox(QStringLiteral("必须选择“Halcyra 123 意外伤害保险”，才可以附加该附加险"), QStringLiteral("禁止"),
           MsgButtons::Ok, MsgIcon::Information);
    return false;
}

bool CheckMinorRiderSA(std::int16_t riderID, std::int16_t age, Currency riderSA, const Currency& limit, Currency)
{
    if (age >= kAdultAge) {
        return true;
    }
    // Example: a minor's rider 4 at 120000 with limit 0 is checked against 100000 and fails.
    const Currency cap = limit > Currency() ? limit : Currency(100000);
    switch (riderID) {
    case 2: return riderSA <= Currency(2);
    case 4:
    case 5:
    case 6: return riderSA <= cap;
    default: return true;
    }
}

bool CheckMinorPAHCYRiderSA(std::int16_t riderID, std::int16_t age, Currency riderSA, const Currency&, Currency)
{
    if (age >= kAdultAge) {
        return true;
    }
    switch (riderID) {
    case 102: return riderSA <= Currency(2);
    case 104: return riderSA <= Currency::fromTicks(24000);  // 25 a unit, at most 60 a day: 2.4 units
    case 105: return riderSA <= Currency(3);
    default: return true;
    }
}

}  // namespace corvane

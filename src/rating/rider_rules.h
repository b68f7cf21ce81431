#pragma once

#include "platform/base/currency.h"

#include <cstdint>

namespace corvane {

// The regulator's rules on riders.

// A package rider may be added only with the package's accident plan: true
// when it is chosen, else an information box titled "禁止" and false.
bool CheckPAHCYRiderAllowed(std::int16_t riderID, bool accidentPlanChosen);
// Caps of a minor's general riders: CAB at most 2 units; CI, DP and WDI at
// most the limit (100000 when the limit is not above 0). Silent. The last
// value is not used.
bool CheckMinorRiderSA(std::int16_t riderID, std::int16_t age, Currency riderSA, const Currency& limit,
                       Currency spare = Currency());
// Caps of a minor's package riders: CAB at most 2 units, HDB at most 60 a day
// (25 per unit), HMC at most 3 units. Silent. Limit and spare are not used.
bool CheckMinorPAHCYRiderSA(std::int16_t riderID, std::int16_t age, Currency riderSA,
                            const Currency& limit = Currency(), Currency spare = Currency());

}  // namespace corvane

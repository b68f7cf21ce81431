#pragma once

#include "platform/base/currency.h"

#include <cstdint>

namespace corvane {

// The insurer's limits on rider amounts. A broken rule shows
// "不符合附加险保额限制规则" titled "警告" and answers false. Units (CAB, HDB)
// and plan numbers (AMR) are the rider amount rounded to a whole number.

// The largest CAB units and the highest AMR plan that an amount and a premium allow.
std::int16_t cabLevel(Currency SA, Currency premium);
std::int16_t amrLevel(Currency SA, Currency premium);

// General riders 1 to 9. `mainSA` is the figure the caller counts for rider
// limits; `pahcySA` 0 when the package is not chosen. The package premium and
// the occupation class are not used.
bool CheckRiderSALimit(std::int16_t age, std::int16_t productID, std::int16_t riderID, Currency mainSA,
                       Currency mainPremium, Currency pahcySA, Currency pahcyPremium, Currency riderSA,
                       std::int16_t occupationClass);
// Package riders 101 to 105; the product ID is not used.
bool CheckPAHCYRiderSALimit(std::int16_t age, std::int16_t productID, Currency mainSA, Currency mainPremium,
                            std::int16_t riderID, Currency pahcySA, Currency pahcyPremium, Currency riderSA,
                            std::int16_t occupationClass);
// CAB units + the AMR plan's points (plans 0-4: 0, 1, 2, 4, 6) + HDB units, at most 12.
bool CheckAccidentMedicalPoints(std::int16_t cabUnits, std::int16_t amrPlan, std::int16_t hdbUnits);
bool CheckPAHCYAccidentMedicalPoints(std::int16_t cabUnits, std::int16_t amrPlan, std::int16_t hdbUnits);

}  // namespace corvane

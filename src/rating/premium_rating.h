#pragma once

#include "core/product.h"

#include <cstdint>

namespace corvane {

// Annual premium by rating ID for an amount, from the rate tables of that ID:
// the catalog's main products, 186 (the built-in critical-illness part of
// product 86) and 201 (the rider part of product 75 alone). Product 75 adds
// its rider part only when withRiderPart is true. 0 when the ID is not rated,
// when no rate row is found, or when the lookup fails; nothing is shown.
double CalcProductAnnualPremium(std::int16_t productID, double SA, std::int16_t age, std::int16_t gender,
                                std::int16_t payingTerm, std::int16_t annuityAge, bool withRiderPart);

}  // namespace corvane

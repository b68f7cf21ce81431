#pragma once

#include "platform/base/currency.h"

#include <cstdint>
#include <optional>

namespace corvane {

// The figures of the rider frame and the accident package that need no
// widgets: the form reads its boxes, these compute.

// Waiver years of the premium-waiver rider: the paying years (a code -N pays
// to age N, so N - insured years), cut at the owner's 65th birthday and, for
// an insured under 18, at the insured's 22nd. Empty when the result lies
// outside 3 to 47, where the waiver is not offered.
std::optional<std::int16_t> WaiverTerm(std::int16_t ownerAge, std::int16_t insuredAge, std::int16_t payingCode);

// Cover-year factor of product 49's rider and package limits (10 to 50
// years). The term lists offer nothing outside that range; a term outside it
// takes the nearest band so that the limits stay defined.
std::int16_t Product49Factor(std::int32_t coverYears);

// The main amount that the rider and package limit rules judge a rider
// against: the form's sum assured, times the chosen paying years for product
// 84, times 10 x the cover-year factor for product 49 (a cover code -N covers
// to age N).
Currency RiderLimitBase(std::int16_t productID, Currency mainSA, std::int16_t chosenPayingCode,
                        std::int16_t coverCode, std::int16_t insuredAge);

// The accident package's main cover: rate per 1000 by occupation class 1-4
// (0 for another class) and the premium of an amount, converted to currency
// and rounded to one decimal, halves to even.
double PAHCYRate(std::int16_t occupationClass);
Currency PAHCYPremium(std::int16_t occupationClass, Currency amount);

// Daily-allowance points of an accident-medical plan 1-4 (1, 2, 4, 6); 0 for none.
std::int16_t AMRPlanPoints(std::int16_t plan);

// The daily hospital allowance of a proposal may not exceed this per day.
Currency DailyAllowanceCap();

// Sum assured of the CVD01 rider per 100 of yearly premium, from the rate
// database: 0 when the rate table has no row for the insured, the cover
// period and the paying term. A failing query (no such table) raises the
// database's Error.
Currency CVD01SumAssuredPer100(std::int16_t age, std::int16_t gender, std::int16_t coverPeriod,
                               std::int16_t payingCode);

}  // namespace corvane

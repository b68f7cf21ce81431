#pragma once

#include "platform/base/currency.h"

#include <QString>

#include <cstdint>

namespace corvane {

// Premium frequency as payments a year: 0 single, 1 yearly, 2, 4, 12.
Currency GetYearlyPremium(Currency termPremium, std::int16_t premFreqCode);
QString GetPremFreqText(std::int16_t premFreqCode);
// Term codes: N > 0 years, 0 whole life, -1 single payment, -N up to age N.
QString GetTermText(std::int16_t termCode);

}  // namespace corvane

#pragma once

#include "platform/base/currency.h"

#include <QString>

#include <cstdint>

namespace corvane {

// The three roundings of the system. They differ on halves and must stay
// apart: each amount of a table names the one it uses.
//
// 1. double -> Currency: Currency::fromDouble (x * 10,000 in double, half to even).
// 2. Round: x * 10^d computed in double, rounded half to even, divided back.
double Round(double value, int decimals);
// 3. Through a formatted text: the double taken to 15 significant decimal
//    digits, then that decimal rounded half away from zero. FormatNum gives
//    plain text with that many decimals and no grouping ("2.3", "1206.00");
//    callers read it back at once, for which FormatNumValue is the shortcut.
QString FormatNum(double value, int decimals);
QString FormatNum(Currency value, int decimals);
double FormatNumValue(double value, int decimals);

// Whole-number conversions as the earlier platform made them: half to even,
// range-checked (Error 6 on overflow, NaN or infinity).
std::int16_t toInt16(double value);
std::int32_t toInt32(double value);
// Range check of an integer that must fit 16 bits.
std::int16_t checkedInt16(std::int64_t value);

}  // namespace corvane

#pragma once

#include "platform/base/currency.h"

#include <QString>

#include <cstdint>

namespace corvane {

// Line break of the limit messages; an empty line is two of them.
inline const QString kLimitLineBreak = QStringLiteral("\r\n");

// An amount as the limit messages write it: no grouping, decimals only when
// it has any (45000, 45454.55).
QString plainAmount(Currency amount);
// A non-negative amount in units of 10,000 yuan, as the forms whose amount
// box counts in 万 take it: exact, decimals only when it has any (10, 1.136364).
QString plainTenThousands(Currency amount);

// The amount rounded to a whole number, halves to even (exact, never overflows).
std::int64_t wholeAmount(Currency amount);

}  // namespace corvane

#pragma once

#include "platform/db/value.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvane {

// Reads one rate from the rate database: the first column of the first row
// of `sql` (a one-column SELECT with bound key values), taken as text and read
// as a decimal number, the way rates have always been read. No row gives
// nullopt; a failing statement, an empty field or a text that is no number
// raises an Error.
std::optional<double> readRate(const QString& sql, const std::vector<Value>& keys);

// Number of paying years of a term code at an age: T for T >= 0, else -T - age
// (a term up to age N paid from that age).
int payingYears(int payingTerm, int age);

}  // namespace corvane

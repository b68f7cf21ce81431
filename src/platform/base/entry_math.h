#pragma once

#include <QDate>

#include <cstdint>
#include <vector>

namespace corvane {

using CodeList = std::vector<std::int16_t>;

// Age on date2 of a person born on date1 (0 when date1 is not before date2).
std::int16_t GetFullYears(const QDate& date1, const QDate& date2);
// Codes of a that also occur in b, in a's order, duplicates kept.
CodeList IntersectCollections(const CodeList& a, const CodeList& b);
bool NotInCollection(const CodeList& list, std::int16_t code);
// Whole part, truncated toward zero (3.7 -> 3, -3.7 -> -3).
std::int32_t GetIntegerPart(double value);

}  // namespace corvane

/*
 * Small helpers for entry checks: whole years between two dates, an order-keeping intersection of
 * code lists, a membership test, and truncation of a double to a 32-bit integer, each standing
 * alone.
 */
#include "platform/base/entry_math.h"

#include "platform/base/rounding.h"

#include <algorithm>
#include <cmath>

namespace corvane {

std::int16_t GetFullYears(const QDate& date1, const QDate& date2)
{
    if (!(date1 < date2)) {
        return 0;
    }
    int years = date2.year() - date1.year();
    // A birthday later in the month, or in a later month of the year, takes one year off the plain
    // difference of the years.
    const bool birthdayReached =
        date2.month() > date1.month() || (date2.month() == date1.month() && date2.day() >= date1.day());
    if (!birthdayReached) {
        --years;
    }
    return checkedInt16(years);
}

CodeList IntersectCollections(const CodeList& a, const CodeList& b)
{
    CodeList out;
    for (std::int16_t code : a) {
        if (!NotInCollection(b, code)) {
            out.push_back(code);
        }
    }
    return out;
}

bool NotInCollection(const CodeList& list, std::int16_t code)
{
    return std::find(list.begin(), list.end(), code) == list.end();
}

std::int32_t GetIntegerPart(double value)
{
    return toInt32(std::trunc(value));
}

}  // namespace corvane

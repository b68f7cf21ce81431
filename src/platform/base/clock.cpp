/*
 * today() gives the date fixToday set, or the system date when none is.
 */
#include "platform/base/clock.h"

namespace corvane {

namespace {
std::optional<QDate> g_fixedToday;
}

QDate Clock::today()
{
    return g_fixedToday.value_or(QDate::currentDate());
}

void Clock::fixToday(std::optional<QDate> date)
{
    g_fixedToday = date;
}

}  // namespace corvane

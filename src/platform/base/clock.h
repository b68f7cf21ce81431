#pragma once

#include <QDate>

#include <optional>

namespace corvane {

// "Today" of the system; tests fix it so ages and dates are repeatable.
class Clock {
public:
    static QDate today();
    static void fixToday(std::optional<QDate> date);
};

}  // namespace corvane

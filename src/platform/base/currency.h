#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>

namespace corvane {

// Exact money: a 64-bit count of ten-thousandths. Sums and integer multiples
// are exact; a product with a double is a double that the caller converts back
// on purpose (fromDouble), so every rounding is visible where it happens.
// Overflow, NaN and infinity raise Error 6, never undefined behaviour.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units (e.g. Currency(100) is 100.0000).
    constexpr explicit Currency(std::int32_t units) : m_ticks(std::int64_t{units} * Scale) {}

    static constexpr Currency fromTicks(std::int64_t ticks)
    {
        Currency c;
        c.m_ticks = ticks;
        return c;
    }
    // double -> currency: the double times 10,000 in double, rounded half to even.
    static Currency fromDouble(double value);
    // Text with an optional sign, digits and up to any number of decimals
    // (rounded half to even at the fourth); throws Error 13 when it is no number.
    static Currency fromString(const QString& text);

    std::int64_t ticks() const { return m_ticks; }
    // The nearest double to the exact decimal amount, in one rounding (a
    // tick count above 2^53 is not a double itself, so dividing it would
    // round twice).
    double toDouble() const;
    // Plain text with the given number of decimals (0 to 4), half to even.
    QString toString(int decimals = 4) const;

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency operator*(std::int64_t factor) const;
    Currency operator*(int factor) const { return *this * std::int64_t{factor}; }
    double operator*(double factor) const { return toDouble() * factor; }
    double operator/(double divisor) const { return toDouble() / divisor; }
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }

    auto operator<=>(const Currency&) const = default;
    bool operator==(const Currency&) const = default;

private:
    std::int64_t m_ticks = 0;
};

// The largest amount an amount box takes (twelve integer digits and two
// decimals). Every product rates and illustrates it at its entry-age limits
// and longest terms; far above it the illustration's intermediate products (a
// year's survival benefit times 1,000, dividends accumulated with interest)
// leave the currency range, so the boxes refuse what the plan cannot carry.
inline constexpr Currency kLargestAmount = Currency::fromTicks(9'999'999'999'999'900);

// The amount of a box's number counted in units of `unit` yuan: Error 6 when
// it lies beyond kLargestAmount either way, as for a number no currency holds.
Currency enteredAmount(double value, std::int32_t unit = 1);

// Tick counts of intermediate products that may exceed the 64-bit range.
__extension__ typedef __int128 WideTicks;

// The nearest double to ticks / 10,000, in one rounding.
double wideTicksToDouble(WideTicks ticks);

}  // namespace corvane

Q_DECLARE_METATYPE(corvane::Currency)

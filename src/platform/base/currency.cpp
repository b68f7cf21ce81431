/*
 * Keeps money as a signed 64-bit count of ticks, Currency::Scale ticks to a unit and four decimal
 * places, and converts it to and from doubles and decimal text. Parsing and formatting round half
 * to even on the magnitude, so that negative and positive amounts round alike. Sums, differences,
 * products, conversions and out-of-range results all end in overflow(), which throws an Error
 * rather than letting a value wrap. enteredAmount adds a bound on top of fromDouble and a checked
 * product.
 */
#include "platform/base/currency.h"

#include "platform/base/error.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace corvane {

namespace {

// Wide enough for parsing and rounding without overflow on the way.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// The only exit of every failing conversion and checked operation; the text in parentheses names
// which step overflowed.
[[noreturn]] void overflow(const char* what)
{
    throw Error(ErrorNumber::Overflow, QStringLiteral("Currency"),
                QStringLiteral("溢出 (%1)").arg(QLatin1String(what)));
}

}  // namespace

double wideTicksToDouble(WideTicks ticks)
{
    // Up to 2^53 the tick count is an exact double and the one division by
    // 10,000 is the only rounding.
    constexpr WideTicks exactLimit = WideTicks{1} << 53;
    if (ticks <= exactLimit && ticks >= -exactLimit) {
        return static_cast<double>(static_cast<std::int64_t>(ticks)) / static_cast<double>(Currency::Scale);
    }
    // Beyond it the decimal text is read with a correctly rounded, locale-free parser.
    const bool negative = ticks < 0;
    // Negated as -(ticks + 1) + 1 so that the most negative count gets its magnitude without
    // overflowing the signed type.
    UInt128 magnitude = negative ? static_cast<UInt128>(-(ticks + 1)) + 1 : static_cast<UInt128>(ticks);
    // A 128-bit magnitude has at most 39 digits, so with the point and the sign it fits.
    char digits[48];
    char* end = digits + sizeof(digits);
    char* p = end;
    int count = 0;
    // Digits are built from the right, with the point placed after four of them; the loop runs to
    // at least five digits, so ticks 5 gives "0.0005".
    do {
        if (count == 4) {
            *--p = '.';
        }
        *--p = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
        ++count;
    } while (magnitude != 0 || count <= 4);
    if (negative) {
        *--p = '-';
    }
    double value = 0.0;
    const auto result = std::from_chars(p, end, value);
    if (result.ec != std::errc()) {
        overflow("conversion to double");
    }
    return value;
}

double Currency::toDouble() const
{
    return wideTicksToDouble(m_ticks);
}

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value)) {
        overflow("not a finite number");
    }
    // Under the default rounding mode, 1.23456 scales to 12345.6 and becomes 12346 ticks.
    const double scaled = std::nearbyint(value * static_cast<double>(Scale));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(scaled < 9223372036854775808.0 && scaled >= -9223372036854775808.0)) {
        overflow("value out of range");
    }
    return fromTicks(static_cast<std::int64_t>(scaled));
}

Currency Currency::fromString(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    Int128 whole = 0;
    int digits = 0;
    while (i < t.size() && t[i].isDigit()) {
        whole = whole * 10 + (t[i].unicode() - u'0');
        // Capping the whole part keeps whole * Scale far inside 128 bits; the exact int64 range is
        // checked after rounding.
        if (whole > (Int128{1} << 70)) {
            overflow("value out of range");
        }
        ++i;
        ++digits;
    }
    Int128 frac = 0;
    int fracDigits = 0;
    int roundDigit = -1;
    bool stickyNonZero = false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            const int d = t[i].unicode() - u'0';
            // Only four fraction digits are stored; the fifth decides the rounding and later ones
            // matter only as nonzero.
            if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (roundDigit < 0) {
                roundDigit = d;
            } else if (d != 0) {
                stickyNonZero = true;
            }
            ++i;
            ++digits;
        }
    }
    // Rejects text with no digits ("", "-", ".") or with anything left over; "5." and ".5" pass.
    if (digits == 0 || i != t.size()) {
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("Currency"),
                    QStringLiteral("类型不匹配: \"%1\"").arg(text));
    }
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    Int128 ticks = whole * Scale + frac;
    // "0.00005" stays 0 ticks (tie, even), "0.00015" becomes 2 and "0.000051" becomes 1.
    if (roundDigit > 5 || (roundDigit == 5 && (stickyNonZero || (ticks % 2) == 1))) {
        ++ticks;
    }
    if (negative) {
        ticks = -ticks;
    }
    if (ticks > std::numeric_limits<std::int64_t>::max() || ticks < std::numeric_limits<std::int64_t>::min()) {
        overflow("value out of range");
    }
    return fromTicks(static_cast<std::int64_t>(ticks));
}

QString Currency::toString(int decimals) const
{
    // Rounds to 10^(4 - decimals) ticks: 12345 to two decimals has remainder 45 and gives "1.23",
    // while 12350 is a tie on odd 123 and gives "1.24".
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t divisor = 1;
    for (int i = decimals; i < 4; ++i) {
        divisor *= 10;
    }
    Int128 t = m_ticks;
    const bool negative = t < 0;
    if (negative) {
        t = -t;
    }
    Int128 q = t / divisor;
    const Int128 r = t % divisor;
    if (r * 2 > divisor || (r * 2 == divisor && (q % 2) == 1)) {
        ++q;
    }
    std::int64_t unitScale = 1;
    for (int i = 0; i < decimals; ++i) {
        unitScale *= 10;
    }
    const auto whole = static_cast<unsigned long long>(q / unitScale);
    const auto frac = static_cast<unsigned long long>(q % unitScale);
    // The sign follows the rounded value, so -1 tick at two decimals prints "0.00" and not
    // "-0.00".
    QString s = (negative && q != 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (decimals > 0) {
        s += u'.' + QStringLiteral("%1").arg(frac, decimals, 10, QLatin1Char('0'));
    }
    return s;
}

Currency Currency::operator+(Currency other) const
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(m_ticks, other.m_ticks, &r)) {
        overflow("sum");
    }
    return fromTicks(r);
}

Currency Currency::operator-(Currency other) const
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &r)) {
        overflow("difference");
    }
    return fromTicks(r);
}

Currency Currency::operator-() const
{
    // Routed through the checked subtraction, so negating the most negative tick count throws
    // instead of wrapping.
    return Currency() - *this;
}

Currency Currency::operator*(std::int64_t factor) const
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(m_ticks, factor, &r)) {
        overflow("product");
    }
    return fromTicks(r);
}

Currency enteredAmount(double value, std::int32_t unit)
{
    // The scaled product is checked for overflow before the result is bounded by kLargestAmount on
    // both sides.
    const Currency amount = Currency::fromDouble(value) * std::int64_t{unit};
    if (amount > kLargestAmount || amount < -kLargestAmount) {
        overflow("beyond the largest amount");
    }
    return amount;
}

}  // namespace corvane

/*
 * Implements the system's roundings and its checked whole-number conversions; every failure throws
 * an Error with ErrorNumber::Overflow through overflow().
 */
#include "platform/base/rounding.h"

#include "platform/base/error.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace corvane {

namespace {

[[noreturn]] void overflow()
{
    throw Error(ErrorNumber::Overflow, QStringLiteral("Conversion"), QStringLiteral("溢出"));
}

// Builds the power by repeated multiplication, and a negative count gives the reciprocal:
// powerOfTen(-2) is 1/100.
double powerOfTen(int decimals)
{
    double p = 1.0;
    for (int i = 0; i < std::abs(decimals); ++i) {
        p *= 10.0;
    }
    return decimals >= 0 ? p : 1.0 / p;
}

}  // namespace

double Round(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return value;
    }
    const double p = powerOfTen(decimals);
    const double scaled = value * p;
    if (!std::isfinite(scaled)) {
        // So large that it carries no decimals to round: scaling must not turn it into infinity.
        return value;
    }
    // nearbyint follows the current rounding mode, by default half to even: Round(2.5, 0) gives 2,
    // and Round(0.125, 2) scales to 12.5 and gives 0.12.
    return std::nearbyint(scaled) / p;
}

QString FormatNum(double value, int decimals)
{
    if (!std::isfinite(value)) {
        overflow();
    }
    if (decimals < 0) {
        decimals = 0;
    }
    // 15 significant digits as a decimal: d.dddddddddddddde±XX
    char buf[64];
    // One digit, the point and fourteen more: the double 2.345, stored just below it, prints as
    // 2.34500000000000e+00, so the rounding below sees an exact half.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const std::string s(buf);
    const bool negative = s[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t ePos = s.find('e');
    std::string mantissa;
    for (std::size_t i = start; i < ePos; ++i) {
        if (s[i] != '.') {
            mantissa += s[i];
        }
    }
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    // Digits as an integer string with the decimal point after position pointPos.
    int pointPos = exponent + 1;
    std::string digits = mantissa;
    if (pointPos <= 0) {
        // For 0.0123 the text is 1.23000000000000e-02, so pointPos is -1; two zeros go in front
        // and the digits read 0.0123 with the point after the first.
        digits = std::string(static_cast<std::size_t>(-pointPos + 1), '0') + digits;
        pointPos = 1;
    }
    // Pads with zeros for values of 10^15 and more, so that the digit after the kept ones always
    // exists.
    if (static_cast<int>(digits.size()) < pointPos + decimals + 1) {
        digits.append(static_cast<std::size_t>(pointPos + decimals + 1 - static_cast<int>(digits.size())), '0');
    }
    // Keep pointPos + decimals digits, round half away from zero on the next.
    const std::size_t keep = static_cast<std::size_t>(pointPos + decimals);
    std::string kept = digits.substr(0, keep);
    // The sign was taken off first, so carrying into the magnitude rounds negatives away from zero
    // too. A carry through all nines adds a digit: 9.996 to two decimals keeps 999, becomes 1000
    // with pointPos 2, and reads 10.00.
    if (digits[keep] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            kept.insert(kept.begin(), '1');
            ++pointPos;
        }
    }
    std::string whole = kept.substr(0, static_cast<std::size_t>(pointPos));
    std::string frac = kept.substr(static_cast<std::size_t>(pointPos));
    const std::size_t nz = whole.find_first_not_of('0');
    // Leading zeros go, but an empty or all-zero whole part stays as one 0.
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    std::string out = whole;
    if (!frac.empty()) {
        out += '.' + frac;
    }
    const bool isZero = out.find_first_not_of("0.") == std::string::npos;
    // -0.001 to two decimals rounds to 0.00, which is shown without the minus.
    if (negative && !isZero) {
        out = '-' + out;
    }
    return QString::fromStdString(out);
}

QString FormatNum(Currency value, int decimals)
{
    return FormatNum(value.toDouble(), decimals);
}

double FormatNumValue(double value, int decimals)
{
    return FormatNum(value, decimals).toDouble();
}

std::int16_t toInt16(double value)
{
    if (!std::isfinite(value)) {
        overflow();
    }
    // The rounding comes before the range check: 32767.5 becomes 32768 and overflows, while
    // -32768.5 becomes -32768 and fits.
    const double r = std::nearbyint(value);
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max()) {
        overflow();
    }
    return static_cast<std::int16_t>(r);
}

std::int32_t toInt32(double value)
{
    if (!std::isfinite(value)) {
        overflow();
    }
    const double r = std::nearbyint(value);
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max()) {
        overflow();
    }
    return static_cast<std::int32_t>(r);
}

std::int16_t checkedInt16(std::int64_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
        overflow();
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace corvane

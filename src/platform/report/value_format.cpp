/*
 * Turns report field values into display text. formatValue sends dates to a Qt date pattern,
 * booleans to True or False and other non-numbers to their own text; a number with no format gets
 * a plain form. Otherwise the format splits into sections for positive, negative and zero values,
 * the chosen section becomes a NumberFormat, and applyNumberFormat rounds through roundedDigits
 * before laying out zeros, grouping and literals.
 */
#include "platform/report/value_format.h"

#include "platform/base/currency.h"
#include "platform/base/rounding.h"
#include "platform/base/text_values.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace corvane::report {

namespace {

bool isCurrency(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<Currency>();
}

bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        // Currency counts as a number through this default branch.
        return isCurrency(value);
    }
}

// One section of a number format.
struct NumberFormat {
    // Literals before the first digit placeholder form the prefix, those after it the suffix.
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool percent = false;
};

// Quote marks stay in the section and a backslash is copied with its next character, so an escaped
// semicolon does not split and parseNumberFormat still sees the escape.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && i + 1 < format.size()) {
            current += c;
            current += format.at(++i);
            continue;
        } else if (c == u';' && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

NumberFormat parseNumberFormat(const QString& text)
{
    NumberFormat f;
    bool seenDigit = false;
    bool afterPoint = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString literal;
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else {
                literal = c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' && i + 1 < text.size()) {
            literal = text.at(++i);
        } else if (c == u'0' || c == u'#') {
            seenDigit = true;
            if (afterPoint) {
                ++f.maxDecimals;
                if (c == u'0') {
                    f.minDecimals = f.maxDecimals;
                }
            } else if (c == u'0') {
                ++f.minIntegerDigits;
            }
            continue;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            // The point counts as a digit, so later literals go to the suffix even with no
            // placeholder before it.
            seenDigit = true;
            continue;
        } else if (c == u',' && seenDigit && !afterPoint) {
            f.grouping = true;
            continue;
        } else if (c == u'%') {
            // The sign prints as a literal and also makes roundedDigits multiply the value by 100.
            f.percent = true;
            literal = c;
        } else {
            literal = c;
        }
        if (!literal.isEmpty()) {
            (seenDigit ? f.suffix : f.prefix) += literal;
        }
    }
    return f;
}

// The absolute value with `decimals` decimals, halves away from zero, as
// plain digits ("1206.50").
QString roundedDigits(const QVariant& value, int decimals, bool percent, bool* negative)
{
    // Currency is rounded on its integer ticks, which the loops treat as holding four decimals.
    // Example: 12065000 ticks with 2 decimals: divisor 100, scaled (12065000 + 50) / 100 = 120650,
    // unit 100, giving "1206.50".
    if (isCurrency(value) && !percent) {
        std::int64_t ticks = value.value<Currency>().ticks();
        *negative = ticks < 0;
        // Negating in unsigned arithmetic keeps the most negative tick count from overflowing.
        const std::uint64_t magnitude =
            ticks < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
        const int kept = std::min(decimals, 4);
        std::uint64_t divisor = 1;
        for (int i = kept; i < 4; ++i) {
            divisor *= 10;
        }
        const std::uint64_t scaled = (magnitude + divisor / 2) / divisor;
        std::uint64_t unit = 1;
        for (int i = 0; i < kept; ++i) {
            unit *= 10;
        }
        QString text = QString::number(scaled / unit);
        if (decimals > 0) {
            text += u'.' + QString::number(scaled % unit).rightJustified(kept, u'0') +
                    QString(decimals - kept, u'0');
        }
        return text;
    }
    double number = isCurrency(value) ? value.value<Currency>().toDouble() : value.toDouble();
    if (percent) {
        number *= 100.0;
    }
    QString text = FormatNum(number, decimals);
    *negative = text.startsWith(u'-');
    if (*negative) {
        text.remove(0, 1);
    }
    return text;
}

QString applyNumberFormat(const QVariant& value, const NumberFormat& f, bool showSign)
{
    bool negative = false;
    const QString digits = roundedDigits(value, f.maxDecimals, f.percent, &negative);
    const qsizetype point = digits.indexOf(u'.');
    QString integer = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // Continuing "#,##0.0#" on 1234.5: "1234.50" keeps fraction "5" (down to minDecimals) and
    // integer "1234", which grouping makes "1,234", so "1,234.5".
    while (fraction.size() > f.minDecimals && fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    while (integer.size() > f.minIntegerDigits && integer.startsWith(u'0')) {
        integer.remove(0, 1);
    }
    while (integer.size() < f.minIntegerDigits) {
        integer.prepend(u'0');
    }
    if (f.grouping) {
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3) {
            integer.insert(i, u',');
        }
    }
    // A value that rounds to zero gets no minus sign, so -0.001 under "0.00" prints "0.00".
    const bool allZero = std::all_of(digits.begin(), digits.end(),
                                     [](QChar c) { return c == u'0' || c == u'.'; });
    QString text = integer;
    if (!fraction.isEmpty()) {
        text += u'.' + fraction;
    }
    // showSign is false for the negative and zero sections, whose own literals carry any sign.
    return (negative && showSign && !allZero ? QStringLiteral("-") : QString()) + f.prefix + text + f.suffix;
}

QString plainNumber(const QVariant& value)
{
    if (isCurrency(value)) {
        QString text = value.value<Currency>().toString(4);
        // Trailing zeros and then a bare point are removed: 12.5000 becomes 12.5.
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
        if (text.endsWith(u'.')) {
            text.chop(1);
        }
        return text;
    }
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
        return QString::number(value.toDouble(), 'g', 15);
    }
    return value.toString();
}

QString formatDateValue(const QDate& date, const QString& format)
{
    if (!date.isValid()) {
        return {};
    }
    if (format.isEmpty()) {
        return corvane::formatDate(date);
    }
    QString qtFormat = format;
    // Without an hour in the format, each lowercase m becomes Qt's month M; with one, m stays
    // minutes.
    if (!format.contains(u'h', Qt::CaseInsensitive)) {
        qtFormat.replace(u'm', u'M');
    }
    return date.toString(qtFormat);
}

}  // namespace

bool isNumericZero(const QVariant& value)
{
    if (!isNumber(value)) {
        return false;
    }
    if (isCurrency(value)) {
        return value.value<Currency>().ticks() == 0;
    }
    return value.toDouble() == 0.0;
}

QString formatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    const int type = value.metaType().id();
    if (type == QMetaType::QDate) {
        return formatDateValue(value.toDate(), format);
    }
    if (type == QMetaType::QDateTime) {
        return formatDateValue(value.toDateTime().date(), format);
    }
    if (type == QMetaType::Bool) {
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (!isNumber(value)) {
        return value.toString();
    }
    if (format.isEmpty()) {
        return plainNumber(value);
    }
    const QStringList sections = splitSections(format);
    // The zero section is checked before the negative one; with only two sections a zero uses the
    // first. Example: "0.00;(0.00)" prints -5 as "(5.00)".
    if (sections.size() >= 3 && isNumericZero(value)) {
        return applyNumberFormat(value, parseNumberFormat(sections.at(2)), false);
    }
    const bool negative = isCurrency(value) ? value.value<Currency>().ticks() < 0 : value.toDouble() < 0.0;
    if (negative && sections.size() >= 2) {
        return applyNumberFormat(value, parseNumberFormat(sections.at(1)), false);
    }
    return applyNumberFormat(value, parseNumberFormat(sections.at(0)), true);
}

}  // namespace corvane::report

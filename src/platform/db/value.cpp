#include "platform/db/value.h"

#include "platform/base/error.h"
#include "platform/base/rounding.h"
#include "platform/base/text_values.h"

#include <cmath>
#include <limits>

namespace corvane {

// Declared types are trimmed and upper-cased, then matched by prefix, so "integer" gives Int32 and
// "text(50)" gives Text. CHAR is matched anywhere, so "VARCHAR(20)" is text too. A declaration
// that matches nothing gives Unknown, and convertedTo leaves values of that type unconverted.
FieldType fieldTypeFromDeclared(const QString& declared)
{
    const QString t = declared.trimmed().toUpper();
    if (t.startsWith(u"SMALLINT")) {
        return FieldType::Int16;
    }
    if (t.startsWith(u"BIGINT")) {
        return FieldType::Int64;
    }
    if (t.startsWith(u"INT") || t.startsWith(u"LONG")) {
        return FieldType::Int32;
    }
    if (t.startsWith(u"CURRENCY") || t.startsWith(u"MONEY")) {
        return FieldType::Currency;
    }
    if (t.startsWith(u"DOUBLE") || t.startsWith(u"REAL") || t.startsWith(u"FLOAT")) {
        return FieldType::Double;
    }
    if (t.startsWith(u"SINGLE")) {
        return FieldType::Single;
    }
    if (t.startsWith(u"TEXT") || t.contains(u"CHAR") || t.startsWith(u"MEMO")) {
        return FieldType::Text;
    }
    if (t.startsWith(u"DATE")) {
        return FieldType::Date;
    }
    if (t.startsWith(u"BIT") || t.startsWith(u"BOOL")) {
        return FieldType::Bool;
    }
    return FieldType::Unknown;
}

void Value::nullError() const
{
    throw Error(ErrorNumber::InvalidNull, QStringLiteral("Value"), QStringLiteral("无效使用 Null"));
}

void Value::mismatch(const char* target) const
{
    throw Error(ErrorNumber::TypeMismatch, QStringLiteral("Value"),
                QStringLiteral("类型不匹配: \"%1\" 不能转换为 %2").arg(toStringOr(QStringLiteral("Null")),
                                                                       QLatin1String(target)));
}

std::int64_t Value::toInt64() const
{
    if (isNull()) {
        nullError();
    }
    if (const auto* i = std::get_if<std::int64_t>(&m_data)) {
        return *i;
    }
    if (const auto* b = std::get_if<bool>(&m_data)) {
        // True is -1, not 1, so a bool converts to the all-ones whole number.
        return *b ? -1 : 0;
    }
    const double d = toDouble();
    // The bound sits just under the int64 limit of about 9.22e18, so the cast below cannot
    // overflow. NaN and infinities count as overflow, not as a mismatch.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) {
        throw Error(ErrorNumber::Overflow, QStringLiteral("Value"), QStringLiteral("溢出"));
    }
    // nearbyint rounds in the current floating-point mode, by default to nearest with halves to
    // even: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(d));
}

std::int16_t Value::toInt16() const
{
    // Whole numbers go straight to the range check; every other alternative, Null included, is
    // tested inside toInt64 first.
    if (const auto* i = std::get_if<std::int64_t>(&m_data)) {
        return checkedInt16(*i);
    }
    return checkedInt16(toInt64());
}

std::int32_t Value::toInt32() const
{
    // Null and non-numbers throw inside toInt64 before the range test is reached.
    const std::int64_t v = toInt64();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        throw Error(ErrorNumber::Overflow, QStringLiteral("Value"), QStringLiteral("溢出"));
    }
    return static_cast<std::int32_t>(v);
}

double Value::toDouble() const
{
    if (isNull()) {
        nullError();
    }
    if (const auto* i = std::get_if<std::int64_t>(&m_data)) {
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(&m_data)) {
        return *d;
    }
    if (const auto* c = std::get_if<Currency>(&m_data)) {
        return c->toDouble();
    }
    if (const auto* b = std::get_if<bool>(&m_data)) {
        return *b ? -1.0 : 0.0;
    }
    // Text converts only when parseNumber accepts it; text it rejects and a QDate both end in the
    // mismatch below.
    if (const auto* s = std::get_if<QString>(&m_data)) {
        if (const auto n = parseNumber(*s)) {
            return *n;
        }
    }
    mismatch("number");
}

Currency Value::toCurrency() const
{
    if (isNull()) {
        nullError();
    }
    if (const auto* c = std::get_if<Currency>(&m_data)) {
        return *c;
    }
    if (const auto* i = std::get_if<std::int64_t>(&m_data)) {
        // One whole unit in ticks times the number, so 3 becomes exactly 3 units with no trip
        // through a double.
        return Currency::fromTicks(Currency::Scale) * *i;
    }
    if (const auto* s = std::get_if<QString>(&m_data)) {
        return Currency::fromString(*s);
    }
    return Currency::fromDouble(toDouble());
}

QString Value::toString() const
{
    if (isNull()) {
        nullError();
    }
    if (const auto* s = std::get_if<QString>(&m_data)) {
        return *s;
    }
    if (const auto* i = std::get_if<std::int64_t>(&m_data)) {
        return QString::number(*i);
    }
    if (const auto* d = std::get_if<double>(&m_data)) {
        // Fifteen significant digits, the most a double always keeps through decimal text, so 0.1
        // prints as 0.1 and not with a long tail.
        return QString::number(*d, 'g', 15);
    }
    if (const auto* c = std::get_if<Currency>(&m_data)) {
        QString s = c->toString(4);
        // Trailing zeros, then a bare point, are chopped: "12.5000" becomes "12.5" and "3.0000"
        // becomes "3". The test for '.' keeps the loop from eating the zeros of "100".
        while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) {
            s.chop(1);
        }
        return s;
    }
    if (const auto* d = std::get_if<QDate>(&m_data)) {
        return formatDate(*d);
    }
    // Only bool is left here: Null returned above and every other alternative has its own branch.
    return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
}

QDate Value::toDate() const
{
    if (isNull()) {
        nullError();
    }
    if (const auto* d = std::get_if<QDate>(&m_data)) {
        return *d;
    }
    if (const auto* s = std::get_if<QString>(&m_data)) {
        // Stored dates are "yyyy-MM-dd", possibly followed by a time.
        if (const auto d = parseDate(s->left(10))) {
            return *d;
        }
    }
    mismatch("date");
}

bool Value::toBool() const
{
    if (const auto* b = std::get_if<bool>(&m_data)) {
        return *b;
    }
    if (const auto* s = std::get_if<QString>(&m_data)) {
        // "true" and "false" in any case map directly; other text must parse as a number, and any
        // nonzero number is true.
        if (s->compare(u"true", Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (s->compare(u"false", Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return toDouble() != 0.0;
}

Value Value::convertedTo(FieldType type) const
{
    // Unknown returns the value unchanged, its type tag included.
    if (isNull() || type == FieldType::Unknown) {
        return *this;
    }
    switch (type) {
    case FieldType::Int16:
        return Value(FieldType::Int16, std::int64_t{toInt16()});
    case FieldType::Int32:
        return Value(FieldType::Int32, std::int64_t{toInt32()});
    case FieldType::Int64:
        return Value(FieldType::Int64, toInt64());
    case FieldType::Currency:
        return Value(FieldType::Currency, toCurrency());
    case FieldType::Double:
        return Value(FieldType::Double, toDouble());
    case FieldType::Single:
        // Rounded through float so the value keeps only single precision, though it is still
        // stored as a double.
        return Value(FieldType::Single, static_cast<double>(static_cast<float>(toDouble())));
    case FieldType::Text:
        return Value(FieldType::Text, toString());
    case FieldType::Date:
        return Value(FieldType::Date, toDate());
    case FieldType::Bool:
        return Value(FieldType::Bool, toBool());
    case FieldType::Unknown:
        break;
    }
    return *this;
}

bool Value::operator==(const Value& other) const
{
    // Null equals only Null, so two Nulls compare equal.
    if (isNull() || other.isNull()) {
        return isNull() && other.isNull();
    }
    // Text on either side makes this a text comparison: 1 and "1.0" differ, because the number
    // prints as "1".
    const bool textual = std::holds_alternative<QString>(m_data) || std::holds_alternative<QString>(other.m_data);
    if (textual) {
        return toString() == other.toString();
    }
    // A date compared with a value that is neither a date nor text throws a mismatch, from toDate
    // on the other side.
    if (std::holds_alternative<QDate>(m_data) || std::holds_alternative<QDate>(other.m_data)) {
        return toDate() == other.toDate();
    }
    // All remaining kinds compare as numbers, so True equals -1 and 2 equals 2.0.
    return toDouble() == other.toDouble();
}

}  // namespace corvane

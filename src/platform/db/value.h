#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <variant>

namespace corvane {

// Field types read back from the declared column types of the schema files.
enum class FieldType { Unknown, Int16, Int32, Int64, Currency, Double, Single, Text, Date, Bool };

// Maps a declared column type ("SMALLINT", "TEXT(50)", "CURRENCY", ...) to a field type.
FieldType fieldTypeFromDeclared(const QString& declared);

// One value of a field or statement parameter. Null is its own state; asking a
// Null value for a number, text or date is error 94, as callers must test
// isNull() where a column may be empty. Conversions follow the rules of money
// and whole numbers (half to even, 16-bit range checked).
class Value {
public:
    Value() = default;  // Null
    Value(std::int16_t v) : m_type(FieldType::Int16), m_data(std::int64_t{v}) {}
    Value(int v) : m_type(FieldType::Int32), m_data(std::int64_t{v}) {}
    Value(std::int64_t v) : m_type(FieldType::Int64), m_data(v) {}
    Value(double v) : m_type(FieldType::Double), m_data(v) {}
    Value(Currency v) : m_type(FieldType::Currency), m_data(v) {}
    Value(const QString& v) : m_type(FieldType::Text), m_data(v) {}
    Value(const char* v) : m_type(FieldType::Text), m_data(QString::fromUtf8(v)) {}
    Value(const QDate& v) : m_type(FieldType::Date), m_data(v) {}
    Value(bool v) : m_type(FieldType::Bool), m_data(v) {}

    static Value null() { return Value(); }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
    FieldType type() const { return m_type; }

    std::int16_t toInt16() const;
    std::int32_t toInt32() const;
    std::int64_t toInt64() const;
    double toDouble() const;
    Currency toCurrency() const;
    QString toString() const;
    QDate toDate() const;
    bool toBool() const;

    // Text of the value, or the fallback when it is Null.
    QString toStringOr(const QString& fallback) const { return isNull() ? fallback : toString(); }

    // The value converted to a column's type (error 6 on overflow, 13 when it
    // cannot be converted). Null stays Null.
    Value convertedTo(FieldType type) const;

    bool operator==(const Value& other) const;

private:
    using Data = std::variant<std::monostate, std::int64_t, double, Currency, QString, QDate, bool>;
    Value(FieldType type, Data data) : m_type(type), m_data(std::move(data)) {}

    [[noreturn]] void nullError() const;
    [[noreturn]] void mismatch(const char* target) const;

    FieldType m_type = FieldType::Unknown;
    Data m_data;
};

}  // namespace corvane

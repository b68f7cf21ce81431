/*
 * Converts a database value, given directly or read from a recordset field, into a Currency amount
 * with an ok flag. Both overloads run the conversion inside logged, so any raised Error is written
 * to the event log and raised again with its source prefixed. The field read happens inside that
 * wrapper too.
 */
#include "rating/currency_conversion.h"

#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/text_values.h"
#include "platform/db/recordset.h"

namespace corvane {

namespace {

const QString kSourcePrefix = QStringLiteral("modDataTrans.AsVBCur.");

Currency convert(const Value& value, bool& ok)
{
    // ok turns true only after a successful conversion, so a throw or an early return leaves it
    // false.
    ok = false;
    if (value.isNull()) {
        return Currency();
    }
    Currency amount;
    switch (value.type()) {
    case FieldType::Text: {
        const QString text = value.toString();
        const std::optional<double> number = parseNumber(text);
        if (!number) {
            return Currency();
        }
        try {
            amount = Currency::fromString(text);  // exact for plain decimals
        } catch (const Error& e) {
            // Only a type mismatch falls back to the parsed double; any other error propagates to
            // logged.
            if (e.number() != ErrorNumber::TypeMismatch) {
                throw;
            }
            amount = Currency::fromDouble(*number);  // forms such as "1.5E3"
        }
        break;
    }
    case FieldType::Date:
    case FieldType::Unknown:
        return Currency();
    default:
        amount = value.toCurrency();
        break;
    }
    ok = true;
    return amount;
}

template <typename Read>
Currency logged(Read read)
{
    try {
        return read();
    } catch (const Error& e) {
        eventLog().write(QStringLiteral("modDataTrans.AsVBCur"), e.description() + e.source());
        throw Error(e.number(), kSourcePrefix + e.source(), e.description());
    }
}

}  // namespace

Currency AsVBCur(const Value& value, bool& ok)
{
    return logged([&] { return convert(value, ok); });
}

Currency AsVBCur(const Recordset& rs, const QString& fieldName, bool& ok)
{
    return logged([&] { return convert(rs.field(fieldName), ok); });
}

}  // namespace corvane

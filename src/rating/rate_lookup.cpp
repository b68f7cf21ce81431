/*
 * Reads single rates through a forward-only, read-only cursor on the bulk-load connection and
 * turns paying-term codes into year counts. Only the first field of the first row is looked at.
 */
#include "rating/rate_lookup.h"

#include "core/connections.h"
#include "platform/base/error.h"
#include "platform/base/text_values.h"
#include "platform/db/recordset.h"

namespace corvane {

std::optional<double> readRate(const QString& sql, const std::vector<Value>& keys)
{
    Recordset rs;
    rs.open(sql, bulkLoad(), CursorType::ForwardOnly, LockType::ReadOnly, keys);
    if (rs.eof()) {
        return std::nullopt;
    }
    const QString text = rs.field(0).toString();
    if (const auto rate = parseNumber(text)) {
        return rate;
    }
    throw Error(ErrorNumber::TypeMismatch, QStringLiteral("readRate"),
                QStringLiteral("费率不是数字: \"%1\"").arg(text));
}

int payingYears(int payingTerm, int age)
{
    // Example: code -65 at age 40 gives 65 - 40 = 25 years.
    return payingTerm >= 0 ? payingTerm : -payingTerm - age;
}

}  // namespace corvane

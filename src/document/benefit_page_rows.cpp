/*
 * Opens the benefit page's rows through openRows, which opens each query forward-only and
 * read-only on investDb with positional ? parameters.
 */
#include "document/benefit_page_rows.h"

#include "core/connections.h"

namespace corvane {

namespace {

Recordset openRows(const QString& sql, const std::vector<Value>& params = {})
{
    Recordset rs;
    rs.open(sql, investDb(), CursorType::ForwardOnly, LockType::ReadOnly, params);
    return rs;
}

}  // namespace

Recordset GetPlanDetailRecordset(std::int16_t item)
{
    // The item is bound as a parameter rather than spliced into the SQL.
    return openRows(QStringLiteral("SELECT * FROM tbPlanDetail WHERE nItem=? ORDER BY nSubItem"), {Value(item)});
}

Recordset GetProductFeatureRecordset()
{
    return openRows(QStringLiteral("SELECT * FROM tbProductFeature ORDER BY nLine"));
}

Recordset GetProductAdvantageRecordset()
{
    return openRows(QStringLiteral("SELECT * FROM tbProductAdvantage ORDER BY nLine"));
}

Recordset GetProductExclusionsRecordset()
{
    return openRows(QStringLiteral("SELECT * FROM tbProductExclusions ORDER BY nLine"));
}

Recordset GetProductDividendAndDistributionRecordset()
{
    return openRows(QStringLiteral("SELECT * FROM tbProductDividendAndDistribution ORDER BY nLine"));
}

Recordset GetProductCollingoffPeriodSurrenderRecordset()
{
    return openRows(QStringLiteral("SELECT * FROM tbProductCollingoffPeriodSurrender ORDER BY nLine"));
}

std::int16_t GetMinDayRestrictionCount()
{
    Recordset rs = openRows(QStringLiteral("SELECT COUNT(*) FROM tbMinDayRestriction"));
    // COUNT(*) comes back in one row and is converted to Int16 before it is read.
    return rs.field(0).convertedTo(FieldType::Int16).toInt16();
}

QString GetMinDayRestrictionItem(std::int16_t n)
{
    if (n < 1) {
        return QString();
    }
    // Reopens and walks the rows, counting from 1; for n = 3 the third row's sItem is returned,
    // and if the table has only two rows the loop ends and empty text comes back.
    Recordset rs = openRows(QStringLiteral("SELECT * FROM tbMinDayRestriction ORDER BY nProduct, nLine"));
    for (int row = 1; !rs.eof(); ++row, rs.moveNext()) {
        if (row == n) {
            return rs.field(QStringLiteral("sItem")).toStringOr(QString());
        }
    }
    return QString();
}

}  // namespace corvane

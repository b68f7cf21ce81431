/*
 * Copies the rows of one key from a product-text table read through bulkLoad() into the table of
 * the same name in investDb(), numbering nLine after the rows already there. CopyProductTextRows
 * checks the table name and the key, then runs copyRows and turns any Error into false; the five
 * named functions only fix the table. copyRows opens its own transaction only when the working
 * connection has none, and commits it only after the last row was written. Only nLine, nType and
 * sDetail are set on each new row.
 */
#include "document/product_text_copy.h"

#include "core/connections.h"
#include "platform/base/error.h"
#include "platform/db/recordset.h"

#include <QStringList>

#include <optional>

namespace corvane {

namespace {

// The table name goes into the query text, so only the five known tables
// are accepted; the key always travels as a bound parameter.
bool isProductTextTable(const QString& table)
{
    static const QStringList kTables = {
        QStringLiteral("tbProductFeature"),
        QStringLiteral("tbProductAdvantage"),
        QStringLiteral("tbProductExclusions"),
        QStringLiteral("tbProductDividendAndDistribution"),
        QStringLiteral("tbProductCollingoffPeriodSurrender"),
    };
    return kTables.contains(table);
}

void copyRows(const QString& key, const QString& table)
{
    Recordset source;
    source.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE sName=? ORDER BY nItem, nLine"),
                bulkLoad(), CursorType::ForwardOnly, LockType::ReadOnly, {Value(key)});
    // A key without rows returns here, before the working database is touched or a transaction
    // opened.
    if (source.eof()) {
        return;
    }

    Connection& invest = investDb();
    // One transaction for the whole key unless the caller runs one already:
    // a failed copy then leaves no half of a text behind.
    std::optional<Transaction> transaction;
    if (!invest.inTransaction()) {
        transaction.emplace(invest);
    }

    Recordset count;
    count.open(QStringLiteral("SELECT COUNT(*) FROM ") + table, invest);
    // Numbering starts from the current row count: with 7 rows already there and 3 source rows,
    // the new rows get nLine 8, 9 and 10.
    std::int16_t line = count.field(0).convertedTo(FieldType::Int16).toInt16();
    count.close();

    Recordset target;
    target.open(QStringLiteral("SELECT * FROM ") + table, invest, CursorType::Dynamic, LockType::Optimistic);
    for (; !source.eof(); source.moveNext()) {
        // Checked before the increment, so no written nLine exceeds INT16_MAX; the throw skips the
        // commit below.
        if (line == INT16_MAX) {
            throw Error(ErrorNumber::Overflow, QStringLiteral("CopyProductTextRows"),
                        QStringLiteral("Too many product text lines in ") + table);
        }
        ++line;
        target.addNew();
        target.setField(QStringLiteral("nLine"), Value(line));
        target.setField(QStringLiteral("nType"), source.field(QStringLiteral("nType")));
        target.setField(QStringLiteral("sDetail"), source.field(QStringLiteral("sDetail")));
        target.update();
    }
    target.close();
    // Set only when this call opened the transaction; a caller's transaction is left for the
    // caller to commit.
    if (transaction) {
        transaction->commit();
    }
}

}  // namespace

bool CopyProductTextRows(const QString& key, const QString& table)
{
    // An unknown table is refused before any query text is built.
    if (!isProductTextTable(table)) {
        return false;
    }
    // An empty key answers true without running a query.
    if (key.isEmpty()) {
        return true;
    }
    try {
        copyRows(key, table);
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool CopyProductFeature(const QString& key)
{
    return CopyProductTextRows(key, QStringLiteral("tbProductFeature"));
}

bool CopyProductAdvantage(const QString& key)
{
    return CopyProductTextRows(key, QStringLiteral("tbProductAdvantage"));
}

bool CopyProductExclusions(const QString& key)
{
    return CopyProductTextRows(key, QStringLiteral("tbProductExclusions"));
}

bool CopyProductDividendAndDistribution(const QString& key)
{
    return CopyProductTextRows(key, QStringLiteral("tbProductDividendAndDistribution"));
}

bool CopyProductCollingoffPeriodSurrender(const QString& key)
{
    return CopyProductTextRows(key, QStringLiteral("tbProductCollingoffPeriodSurrender"));
}

}  // namespace corvane

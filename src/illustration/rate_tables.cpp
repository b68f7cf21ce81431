/*
 * Reads rate tables from the database and answers lookups by year. YearlyRates::load runs one
 * parameterised query per key and keeps its rows in a map by year. row, value, valueOrZero and
 * required then lay error handling for a missing year or a Null value over that map. DividendScale
 * and CashValueFactors only fix the year column and the value columns. readInterestRate is a
 * separate one-row read.
 */
#include "illustration/rate_tables.h"

#include "core/connections.h"
#include "platform/base/error.h"
#include "platform/db/recordset.h"

namespace corvane {

namespace {
const QString kSource = QStringLiteral("SaveBenefitTableData");
}

YearlyRates YearlyRates::load(const QString& table, const QString& yearColumn, const QStringList& valueColumns,
                              std::initializer_list<RateKey> keys)
{
    YearlyRates rates;
    rates.m_table = table;
    rates.m_yearColumn = yearColumn;
    rates.m_columns = valueColumns;
    QStringList where;
    QStringList keyText;
    std::vector<Value> params;
    for (const RateKey& key : keys) {
        where << QStringLiteral("%1=?").arg(QLatin1String(key.column));
        // Used only for messages, e.g. keys ppp 20, sex 1, age 40 give "ppp=20 AND sex=1 AND
        // age=40".
        keyText << QStringLiteral("%1=%2").arg(QLatin1String(key.column)).arg(key.value);
        params.emplace_back(key.value);
    }
    rates.m_keyText = keyText.join(QStringLiteral(" AND "));
    // The year is selected first, so field 0 is the year and the value columns follow at fields 1
    // to n in the order given.
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(yearColumn, valueColumns.join(QStringLiteral(", ")), table);
    // With no keys there is no WHERE clause and every row of the table is loaded.
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    }
    // The first row of a year is the first stored: the order is named so that
    // an index or a query plan cannot pick another one.
    sql += QStringLiteral(" ORDER BY %1, rowid").arg(yearColumn);
    Recordset rs;
    rs.open(sql, bulkLoad(), CursorType::ForwardOnly, LockType::ReadOnly, params);
    const int valueCount = static_cast<int>(valueColumns.size());
    for (; !rs.eof(); rs.moveNext()) {
        const Value year = rs.field(0);
        if (year.isNull()) {
            continue;  // a row without a year can never be picked
        }
        std::vector<std::optional<double>> values;
        values.reserve(static_cast<std::size_t>(valueCount));
        for (int c = 1; c <= valueCount; ++c) {
            const Value v = rs.field(c);
            // Null is kept as an empty optional so that each accessor can choose between zero and
            // an error.
            values.push_back(v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()));
        }
        // The first row of a year wins, as a filter positions on the first match.
        rates.m_rows.emplace(year.toInt32(), std::move(values));
    }
    return rates;
}

const std::vector<std::optional<double>>& YearlyRates::row(int year) const
{
    const auto it = m_rows.find(year);
    if (it == m_rows.end()) {
        throw Error(ErrorNumber::NoCurrentRecord, kSource,
                    QStringLiteral("%1 中没有 %2=%3 的记录 (%4)").arg(m_table, m_yearColumn).arg(year).arg(m_keyText));
    }
    return it->second;
}

std::optional<double> YearlyRates::value(int year, int column) const
{
    // The column index counts value columns only, so 0 is the first value column; an index past
    // them throws from at().
    return row(year).at(static_cast<std::size_t>(column));
}

double YearlyRates::valueOrZero(int year, int column) const
{
    return value(year, column).value_or(0.0);
}

double YearlyRates::required(int year, int column) const
{
    const std::optional<double> v = value(year, column);
    if (!v) {
        // m_columns runs parallel to each stored row, so the same index names the Null column in
        // the message.
        throw Error(ErrorNumber::InvalidNull, kSource,
                    QStringLiteral("无效使用 Null: %1 中 %2=%3 的 %4 为空 (%5)")
                        .arg(m_table, m_yearColumn)
                        .arg(year)
                        .arg(m_columns.at(column), m_keyText));
    }
    return *v;
}

DividendScale DividendScale::load(const QString& table, std::initializer_list<RateKey> keys)
{
    // The column order fixes the indices the accessors use: rv 0, vnp 1, cv 2.
    return DividendScale(YearlyRates::load(table, QStringLiteral("duration"),
                                           {QStringLiteral("rv"), QStringLiteral("vnp"), QStringLiteral("cv")}, keys));
}

DividendScale DividendScale::load(const QString& table, std::int16_t ppp, std::int16_t sex, std::int16_t age)
{
    return load(table, {{"ppp", ppp}, {"sex", sex}, {"age", age}});
}

CashValueFactors CashValueFactors::load(const QString& table, std::initializer_list<RateKey> keys)
{
    return CashValueFactors(
        YearlyRates::load(table, QStringLiteral("nDurationInforce"), {QStringLiteral("curFactor")}, keys));
}

// Only the first row returned is read, and its double is narrowed to float.
float readInterestRate(std::int16_t productId)
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT fInterestRate FROM tbProductInterestRate WHERE nProductID=?"), bulkLoad(),
            CursorType::ForwardOnly, LockType::ReadOnly, {Value(productId)});
    if (rs.eof()) {
        return 0.0F;
    }
    return static_cast<float>(rs.field(0).toDouble());
}

}  // namespace corvane

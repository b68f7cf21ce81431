/*
 * Stores benefit rows in tbBenefitTable. begin opens the table for update through investDb, and
 * each add appends one record and stores it at once. Year and age are written on every row, while
 * each optional amount is written only when the row holds it. begin must run before any add.
 */
#include "illustration/benefit_table_writer.h"

#include "core/connections.h"

namespace corvane {

namespace {

void setIfWritten(Recordset& rs, const char* column, const std::optional<Currency>& value)
{
    // Skipping the set, rather than writing a zero Currency, keeps a real zero apart from a column
    // the product leaves unwritten.
    if (value) {
        rs.setField(QLatin1String(column), Value(*value));
    }
}

}  // namespace

void BenefitTableWriter::begin()
{
    m_table.open(QStringLiteral("SELECT * FROM tbBenefitTable"), investDb(), CursorType::Dynamic,
                 LockType::Optimistic);
}

void BenefitTableWriter::add(const BenefitRow& row)
{
    m_table.addNew();
    m_table.setField(QStringLiteral("nYear"), Value(row.nYear));
    m_table.setField(QStringLiteral("nAge"), Value(row.nAge));
    setIfWritten(m_table, "curSA", row.curSA);
    setIfWritten(m_table, "curTermPremium", row.curTermPremium);
    setIfWritten(m_table, "curYearPremium", row.curYearPremium);
    setIfWritten(m_table, "curDeathBenefit", row.curDeathBenefit);
    setIfWritten(m_table, "curCashValue", row.curCashValue);
    setIfWritten(m_table, "curMaturityBenefit", row.curMaturityBenefit);
    setIfWritten(m_table, "curAnnuity", row.curAnnuity);
    setIfWritten(m_table, "curDividend1", row.curDividend1);
    setIfWritten(m_table, "curDividend2", row.curDividend2);
    setIfWritten(m_table, "curDividend3", row.curDividend3);
    setIfWritten(m_table, "curSumDividend1", row.curSumDividend1);
    setIfWritten(m_table, "curSumDividend2", row.curSumDividend2);
    setIfWritten(m_table, "curSumDividend3", row.curSumDividend3);
    // Each row is stored here, so rows added before a later failure remain.
    m_table.update();
}

}  // namespace corvane

/*
 * Maintains the working tables of the invest database that a proposal is built from.
 * ClearWorkingTables empties all fourteen of them. AddBaseInfoRow opens, fills and closes its own
 * recordset for its single row. AddPlanDetailRow and AddMinDayRestrictionRow append to a recordset
 * the caller has already opened on the right table and leave it open, so one recordset takes many
 * rows and the caller closes it.
 */
#include "core/working_tables.h"

#include "core/connections.h"
#include "platform/base/free_text.h"

namespace corvane {

void ClearWorkingTables()
{
    // Each table gets its own DELETE, run in this order; a new working table must be added here to
    // be emptied.
    static const char* const kStatements[] = {
        "DELETE FROM tbBaseInfo",
        "DELETE FROM tbPlanDetail",
        "DELETE FROM tbProductFeature",
        "DELETE FROM tbProductAdvantage",
        "DELETE FROM tbProductExclusions",
        "DELETE FROM tbProductDividendAndDistribution",
        "DELETE FROM tbProductCollingoffPeriodSurrender",
        "DELETE FROM tbMinDayRestriction",
        "DELETE FROM tbRiderBenefit",
        "DELETE FROM tbBenefitTable",
        "DELETE FROM tbBenefitTable1",
        "DELETE FROM tbBenefitTable_PAHCY",
        "DELETE FROM tbBenefitTable_DE_LC",
        "DELETE FROM tbBenefitChart",
    };
    // Fetched once and reused for every statement.
    Connection& db = investDb();
    for (const char* sql : kStatements) {
        db.execute(QLatin1String(sql));
    }
}

void AddBaseInfoRow(const BaseInfoRow& row)
{
    // An invalid date, such as a default-constructed QDate, is stored as NULL rather than as a
    // date value.
    const auto date = [](const QDate& d) { return d.isValid() ? Value(d) : Value::null(); };
    Recordset rs;
    // The whole table is selected only to get an updatable, dynamic cursor to append to; no row is
    // read.
    rs.open(QStringLiteral("SELECT * FROM tbBaseInfo"), investDb(), CursorType::Dynamic, LockType::Optimistic);
    rs.addNew();
    // Typed free text (the two names, the agent number, the salesman and the mobile) goes through
    // cleanFreeText; the plan, frequency and term fields are stored as given.
    rs.setField(QStringLiteral("sOwner"), Value(cleanFreeText(row.sOwner)));
    rs.setField(QStringLiteral("dtOwnerDOB"), date(row.dtOwnerDOB));
    rs.setField(QStringLiteral("nOwnerGender"), Value(row.nOwnerGender));
    rs.setField(QStringLiteral("nOwnerAge"), Value(row.nOwnerAge));
    rs.setField(QStringLiteral("sInsurant"), Value(cleanFreeText(row.sInsurant)));
    rs.setField(QStringLiteral("dtInsurantDOB"), date(row.dtInsurantDOB));
    rs.setField(QStringLiteral("nInsurantGender"), Value(row.nInsurantGender));
    rs.setField(QStringLiteral("nInsurantAge"), Value(row.nInsurantAge));
    rs.setField(QStringLiteral("sPlan"), Value(row.sPlan));
    rs.setField(QStringLiteral("sPremFreq"), Value(row.sPremFreq));
    rs.setField(QStringLiteral("sCoverTerm"), Value(row.sCoverTerm));
    rs.setField(QStringLiteral("sPayingTerm"), Value(row.sPayingTerm));
    rs.setField(QStringLiteral("curSA"), Value(row.curSA));
    rs.setField(QStringLiteral("curAnnualPremium"), Value(row.curAnnualPremium));
    rs.setField(QStringLiteral("curTermPremium"), Value(row.curTermPremium));
    rs.setField(QStringLiteral("curSumTermPremium"), Value(row.curSumTermPremium));
    rs.setField(QStringLiteral("curYearlyPremium"), Value(row.curYearlyPremium));
    rs.setField(QStringLiteral("sAgentNo"), Value(cleanFreeText(row.sAgentNo)));
    rs.setField(QStringLiteral("sBizman"), Value(cleanFreeText(row.sBizman)));
    rs.setField(QStringLiteral("sBizmanMobile"), Value(cleanFreeText(row.sBizmanMobile)));
    // update() writes the new row before close() releases the recordset.
    rs.update();
    rs.close();
}

// The caller's rs must be open and updatable on tbPlanDetail; each call adds exactly one row and
// keeps rs open.
void AddPlanDetailRow(Recordset& rs, std::int16_t nItem, std::int16_t nSubItem, const QString& sItem, Currency curSA,
                      const QString& sCoverTerm, const QString& sPayingTerm, const QString& sPremFreq,
                      Currency curTermPremium, Currency curYearlyPremium)
{
    rs.addNew();
    rs.setField(QStringLiteral("nItem"), Value(nItem));
    rs.setField(QStringLiteral("nSubItem"), Value(nSubItem));
    rs.setField(QStringLiteral("sItem"), Value(sItem));
    rs.setField(QStringLiteral("curSA"), Value(curSA));
    rs.setField(QStringLiteral("sCoverTerm"), Value(sCoverTerm));
    rs.setField(QStringLiteral("sPayingTerm"), Value(sPayingTerm));
    rs.setField(QStringLiteral("sPremFreq"), Value(sPremFreq));
    rs.setField(QStringLiteral("curTermPremium"), Value(curTermPremium));
    rs.setField(QStringLiteral("curYearlyPremium"), Value(curYearlyPremium));
    rs.update();
}

// The arguments come as line, item, product, unlike the field order written below; nProduct is the
// last argument.
void AddMinDayRestrictionRow(Recordset& rs, std::int16_t nLine, const QString& sItem, std::int16_t nProduct)
{
    rs.addNew();
    rs.setField(QStringLiteral("nProduct"), Value(nProduct));
    rs.setField(QStringLiteral("nLine"), Value(nLine));
    rs.setField(QStringLiteral("sItem"), Value(sItem));
    rs.update();
}

}  // namespace corvane

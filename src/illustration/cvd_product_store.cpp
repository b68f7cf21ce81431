#include "illustration/cvd_product_store.h"

#include "core/connections.h"
#include "illustration/cvd_product_calc.h"
#include "platform/base/error.h"
#include "platform/db/recordset.h"
#include "rating/currency_conversion.h"

#include <vector>

namespace corvane {

namespace {

const QString kProcedure = QStringLiteral("SaveCVDProductBenefitTableData");

// Each rate table is queried once; a year picks its row by a filter on
// duration. The key columns of the two per-year tables and of the rate table
// are unique, so at most one row matches; the order is named all the same.
const QString kDividendSql = QStringLiteral(
    "SELECT * FROM tbDividend_ED_CVD01 WHERE ppp=? AND sex=? AND age=? AND nAnnuityBegin=? ORDER BY duration");
const QString kRateSql =
    QStringLiteral("SELECT * FROM tbDividend_CVD01Rate WHERE ppp=? AND nAnnuityBegin=? ORDER BY rowid");
const QString kRiderSql = QStringLiteral(
    "SELECT * FROM tbPremRate_CR_CVD01 WHERE ppp=? AND sex=? AND age=? AND nAnnuityBegin=? ORDER BY duration");

const QString kInsertSql = QStringLiteral(
    "INSERT INTO tbBenefitTable1 (nYear, nAge, curSA, curTermPremium, curBasicSA, curYearPremium,"
    " curAMCashReceives, curAMAccumulationLives, curMaturityBenefit, curCashValue, curDeathBenefit,"
    " curSudDeathBenefit1, curSudDeathBenefit2, curSudDeathBenefit3, curDreadDiseaseInsurance,"
    " curAMCashReceives1, curDividend1, curSumDividend1, curEndDividend1, curValueTermPremium1,"
    " curAMAccumulationLives1, curCashValue1, curDeathBenefit1, curMaturityBenefit1,"
    " curAMCashReceives2, curDividend2, curSumDividend2, curEndDividend2, curValueTermPremium2,"
    " curAMAccumulationLives2, curCashValue2, curDeathBenefit2, curMaturityBenefit2,"
    " curAMCashReceives3, curDividend3, curSumDividend3, curEndDividend3, curValueTermPremium3,"
    " curAMAccumulationLives3, curCashValue3, curDeathBenefit3, curMaturityBenefit3)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
    " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// A rate through the conversion of rate-database values: Null or no number is 0.
Currency rateOf(const Recordset& rs, const char* column)
{
    bool ok = false;
    return AsVBCur(rs, QLatin1String(column), ok);
}

CvdDividendRates readDividendRates(const Recordset& rs)
{
    CvdDividendRates rates;
    rates[0].annualRate = rateOf(rs, "ad_r_l");
    rates[0].terminalRate = rateOf(rs, "td_r_l");
    rates[1].annualRate = rateOf(rs, "ad_r_m");
    rates[1].terminalRate = rateOf(rs, "td_r_m");
    rates[2].annualRate = rateOf(rs, "ad_r_h");
    rates[2].terminalRate = rateOf(rs, "td_r_h");
    return rates;
}

void selectDuration(Recordset& rs, int duration)
{
    rs.setFilter(QStringLiteral("duration=") + QString::number(duration));
}

// The values a year reads, in the order the rows are consulted: the rider's
// sum-assured rate at the start of the year, then both cash-value factors at
// its end. A missing row fails on reading it; a Null factor fails only once
// both rows are found.
CvdYearFactors readYearFactors(Recordset& dividend, Recordset& rider, int year)
{
    CvdYearFactors f;
    selectDuration(rider, year - 1);
    f.riderSaRate = rider.field(QStringLiteral("curRider_SA")).toCurrency();
    selectDuration(dividend, year);
    const Value mainCv = dividend.field(QStringLiteral("cv"));
    selectDuration(rider, year);
    const Value riderCv = rider.field(QStringLiteral("cv"));
    f.mainCv = mainCv.toDouble();
    f.riderCv = riderCv.toDouble();
    return f;
}

void storeRow(Connection& db, const CvdBenefitRow& row)
{
    std::vector<Value> v;
    v.reserve(42);
    v.emplace_back(row.nYear);
    v.emplace_back(row.nAge);
    for (const Currency c : {row.curSA, row.curTermPremium, row.curBasicSA, row.curYearPremium, row.curAMCashReceives,
                             row.curAMAccumulationLives, row.curMaturityBenefit, row.curCashValue, row.curDeathBenefit,
                             row.curSudDeathBenefit1, row.curSudDeathBenefit2, row.curSudDeathBenefit3,
                             row.curDreadDiseaseInsurance}) {
        v.emplace_back(c);
    }
    for (const CvdScenarioColumns& s : row.scenario) {
        for (const Currency c : {s.curAMCashReceives, s.curDividend, s.curSumDividend, s.curEndDividend,
                                 s.curValueTermPremium, s.curAMAccumulationLives, s.curCashValue, s.curDeathBenefit,
                                 s.curMaturityBenefit}) {
            v.emplace_back(c);
        }
    }
    db.execute(kInsertSql, v);
}

// On the way out of a failure: commit the rows stored so far. Should the
// commit itself fail, the failure that stopped the build is the one reported.
void keepStoredRows(Connection& db)
{
    try {
        db.commitTrans();
    } catch (const Error&) {
        try {
            db.rollbackTrans();
        } catch (const Error&) {
            // The connection is broken; the error on its way says why the build stopped.
        }
    }
}

void buildTable(const CvdProductArgs& args)
{
    Connection& rates = bulkLoad();
    const std::vector<Value> insured{Value(args.PayingTerm), Value(args.Gender), Value(args.Age),
                                     Value(args.CoverYears)};
    Recordset dividend;
    dividend.open(kDividendSql, rates, CursorType::Keyset, LockType::ReadOnly, insured);
    Recordset rateRow;
    rateRow.open(kRateSql, rates, CursorType::Keyset, LockType::ReadOnly,
                 {Value(args.PayingTerm), Value(args.CoverYears)});
    const CvdDividendRates dividendRates = readDividendRates(rateRow);
    Recordset rider;
    rider.open(kRiderSql, rates, CursorType::Keyset, LockType::ReadOnly, insured);

    Connection& out = investDb();
    // Prepared before the first year, so that a missing table fails even
    // when there is no row to write.
    out.prepare(kInsertSql);

    // The rows go in one transaction for speed (unless the caller has one
    // open). A failing year still leaves the rows of the years before it:
    // they are committed before the error goes on.
    const bool ownTransaction = !out.inTransaction();
    if (ownTransaction) {
        out.beginTrans();
    }
    try {
        CvdProductCalc calc(args, dividendRates);
        while (!calc.done()) {
            const CvdYearFactors factors = readYearFactors(dividend, rider, calc.nextYearNumber());
            storeRow(out, calc.nextYear(factors));
        }
        if (ownTransaction) {
            out.commitTrans();  // a refused commit is ended below, not left open
        }
    } catch (...) {
        if (ownTransaction) {
            keepStoredRows(out);
        }
        throw;
    }
}

}  // namespace

bool SaveCVDProductBenefitTableData(std::int16_t Gender, std::int16_t Age, std::int16_t CoverTerm,
                                    std::int16_t PayingTerm, Currency SA, std::int32_t RiderTermPremium,
                                    Currency AnnualPremium, std::int16_t CoverYears)
{
    try {
        buildTable(CvdProductArgs{Gender, Age, CoverTerm, PayingTerm, SA, RiderTermPremium, AnnualPremium,
                                  CoverYears});
        return true;
    } catch (const Error& e) {
        throw e.withPrefix(kProcedure + u':');
    }
}

}  // namespace corvane

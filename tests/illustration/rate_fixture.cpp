/*
 * Fills the rate database with formula-made rows for tests, through the one connection opened in
 * the constructor. Each add method wraps its inserts in a Transaction and commits once, after one
 * INSERT per duration or policy year. An empty optional in a ScaleRow or from a FactorFormula is
 * written as Null, which lets a test make a single rate missing. addScaleAndFactors composes
 * addScale and addFactors. Its scale runs from duration 0 to rows - 1, and its factor table gets
 * 5·j for years 1 to cashValueYears, or for every row when that argument is negative.
 */
#include "illustration/rate_fixture.h"

namespace corvane::test {

namespace {

Value orNull(const std::optional<double>& v)
{
    // A default Value is how Null gets bound, so an emptied rv, vnp or cv reaches the table as
    // Null and not as 0.
    return v ? Value(*v) : Value();
}

}  // namespace

ScaleRow linearScale(int duration)
{
    // The order is rv, vnp, cv. At duration 3 that gives rv 60, vnp 12.5 and cv 30.
    return {20.0 * duration, 12.5, 10.0 * duration};
}

FactorFormula factorsPerYear(double step)
{
    // step is captured by value, so the formula outlives the argument. With a step of 5, year 3
    // gives 15.
    return [step](int j) { return std::optional<double>(step * j); };
}

RateFixture::RateFixture(const QString& bulkLoadFile, const QString& password)
{
    m_db.open(bulkLoadFile, password);
}

void RateFixture::addScale(const QString& table, int ppp, int sex, int age, int lastDuration,
                           const ScaleFormula& formula)
{
    Transaction tx(m_db);
    // Only the table name is spliced into the text; every value goes in as a bound parameter.
    const QString sql = QStringLiteral("INSERT INTO %1 (ppp, sex, age, duration, rv, vnp, cv) VALUES (?, ?, ?, ?, ?, ?, ?)")
                            .arg(table);
    // lastDuration is inclusive, so a lastDuration of 10 writes 11 rows, durations 0 to 10.
    for (int d = 0; d <= lastDuration; ++d) {
        const ScaleRow row = formula(d);
        m_db.execute(sql, {Value(ppp), Value(sex), Value(age), Value(d), orNull(row.rv), orNull(row.vnp),
                           orNull(row.cv)});
    }
    tx.commit();
}

void RateFixture::addPensionScale(int age, int sex, int ppp, int annuityAge, int lastDuration,
                                  const ScaleFormula& formula)
{
    Transaction tx(m_db);
    for (int d = 0; d <= lastDuration; ++d) {
        const ScaleRow row = formula(d);
        m_db.execute(QStringLiteral("INSERT INTO tbDividend_ED_WYS01 (age, sex, ppp, ann_age, duration, rv, vnp, cv)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {Value(age), Value(sex), Value(ppp), Value(annuityAge), Value(d), orNull(row.rv),
                      orNull(row.vnp), orNull(row.cv)});
    }
    tx.commit();
}

void RateFixture::addFactors(const QString& table, int age, int term, int lastYear, const FactorFormula& factor,
                             const FactorColumns& columns)
{
    // The gender is fixed at 1 in the SQL text. Only the entry age and year column names vary
    // between tables, taken from FactorColumns.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, nGender, nTerm, %3, curFactor) VALUES (?, 1, ?, ?, ?)")
                            .arg(table, columns.entryAge, columns.year);
    Transaction tx(m_db);
    for (int j = 1; j <= lastYear; ++j) {
        m_db.execute(sql, {Value(age), Value(term), Value(j), orNull(factor(j))});
    }
    tx.commit();
}

void RateFixture::addScaleAndFactors(const QString& code, int age, int payingTerm, int rows, int cashValueYears,
                                     const ScaleFormula& formula)
{
    addScale(QStringLiteral("tbDividend_") + code, payingTerm, 1, age, rows - 1, formula);
    // A negative cashValueYears falls back to rows. With rows 10, the scale gets durations 0 to 9
    // and the factors get years 1 to 10 at 5, 10, … 50.
    addFactors(QStringLiteral("tbCashValue_") + code, age, payingTerm, cashValueYears < 0 ? rows : cashValueYears,
               factorsPerYear(5.0));
}

void RateFixture::setInterestRate(int productId, double rate)
{
    m_db.execute(QStringLiteral("INSERT OR REPLACE INTO tbProductInterestRate (nProductID, fInterestRate) VALUES (?, ?)"),
                 {Value(productId), Value(rate)});
}

}  // namespace corvane::test

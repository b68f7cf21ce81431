#include "illustration/rate_fixture.h"

namespace corvane::test {

namespace {

Value orNull(const std::optional<double>& v)
{
    return v ? Value(*v) : Value();
}

}  // namespace

ScaleRow linearScale(int duration)
{
    return {20.0 * duration, 12.5, 10.0 * duration};
}

RateFixture::RateFixture(const QString& bulkLoadFile, const QString& password)
{
    m_db.open(bulkLoadFile, password);
}

void RateFixture::addScale(const QString& table, int ppp, int sex, int age, int lastDuration,
                           const ScaleFormula& formula)
{
    Transaction tx(m_db);
    const QString sql = QStringLiteral("INSERT INTO %1 (ppp, sex, age, duration, rv, vnp, cv) VALUES (?, ?, ?, ?, ?, ?, ?)")
                            .arg(table);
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

void RateFixture::setInterestRate(int productId, double rate)
{
    m_db.execute(QStringLiteral("INSERT OR REPLACE INTO tbProductInterestRate (nProductID, fInterestRate) VALUES (?, ?)"),
                 {Value(productId), Value(rate)});
}

}  // namespace corvane::test

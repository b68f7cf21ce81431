#pragma once

// Formula-made rates of the two products for the two-product tests: dividend
// rows rv = 100 + 10·d, vnp = 20, cv = 50·d per 1000 for durations 0 to the
// last policy year, and for product 84 cash-value factors 30·j for policy
// years 1 to the last. Easy to follow by hand. Pellawin's premium rate is
// the gp of 30 per 1000. Written to the open rate connection.

#include "core/connections.h"
#include "platform/db/connection.h"

#include <QString>

namespace corvane::test {

inline void addDuoDividendRows(const QString& table, int age, int sex, int ppp, int lastDuration)
{
    Transaction t(*BulkLoadConnection);
    for (int d = 0; d <= lastDuration; ++d) {
        BulkLoadConnection->execute(QStringLiteral("INSERT INTO %1 (age, sex, ppp, duration, rv, vnp, cv, gp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(table),
                {Value(age), Value(sex), Value(ppp), Value(d), Value(100.0 + 10 * d), Value(20.0), Value(50.0 * d),
                 Value(30.0)});
    }
    t.commit();
}

inline void addDuoCashValueRows(int age, int sex, int term, int lastYear)
{
    Transaction t(*BulkLoadConnection);
    for (int j = 1; j <= lastYear; ++j) {
        BulkLoadConnection->execute(QStringLiteral("INSERT INTO tbCashValue_AN_GLD01 (nEntryAge, nGender, nTerm, nDurationInforce, curFactor) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {Value(age), Value(sex), Value(term), Value(j), Value(Currency(30 * j))});
    }
    t.commit();
}

// The rates one proposal needs: product 71 to attained age 106, 84 to 75.
inline void addDuoRates(int product, int age, int sex, int payingTerm)
{
    if (product == 71) {
        const int ppp = payingTerm > 0 ? payingTerm : -payingTerm;
        addDuoDividendRows(QStringLiteral("tbDividend_ED_PLW01"), age, sex, ppp, 106 - age);
    } else {
        addDuoDividendRows(QStringLiteral("tbDividend_AN_GLD01"), age, sex, payingTerm, 75 - age);
        addDuoCashValueRows(age, sex, payingTerm, 75 - age);
    }
}

}  // namespace corvane::test

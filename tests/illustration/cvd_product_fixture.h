#pragma once

// Fresh databases for the product 107 illustration with small rate tables
// built from formulas, so that every expected row can be worked by hand:
//   plan cash value     cv(d)          = 50 x d   per 1000 of SA
//   rider cash value    cv(d)          = 10 x d   per 100 of rider premium
//   rider sum assured   curRider_SA(d) = 5000 + 500 x d per 100 of rider premium
// With SA 10000 and a rider premium of 100 the guaranteed cash value of year
// i is 510 x i and the critical-illness benefit 5000 + 500 x (i - 1).

#include "core/connections.h"
#include "platform/base/currency.h"
#include "platform/base/event_log.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace corvane::test {

inline double cvdPlanCv(int duration)
{
    return 50.0 * duration;
}
inline double cvdRiderCv(int duration)
{
    return 10.0 * duration;
}
inline Currency cvdRiderSaRate(int duration)
{
    return Currency(5000 + 500 * duration);
}

// Keeps what would go to the system log.
class CvdRecordingEventLog : public EventLog {
public:
    void write(const QString& source, const QString& text) override { entries << source + u'|' + text; }
    QStringList entries;
};

class CvdProductFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rate database is opened writable here only so that tests can add rows.
        BulkLoadConnection = std::make_unique<Connection>();
        BulkLoadConnection->open(folder.databaseFile(QStringLiteral("BulkLoad.db")), folder.password());
        InvestConnection = std::make_unique<Connection>();
        InvestConnection->open(folder.databaseFile(QStringLiteral("Invest.db")), folder.password());
        setEventLog(&log);
    }
    void TearDown() override
    {
        setEventLog(nullptr);
        CloseDatabases();
    }

    // The dividend-rate row of a paying term and cover period: low, middle, high.
    void insertDividendRates(int ppp, int coverYears, const Value& adL, const Value& tdL, const Value& adM,
                             const Value& tdM, const Value& adH, const Value& tdH)
    {
        bulkLoad().execute(QStringLiteral("INSERT INTO tbDividend_CVD01Rate (ppp, nAnnuityBegin, ad_r_l, td_r_l, "
                                          "ad_r_m, td_r_m, ad_r_h, td_r_h) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {Value(ppp), Value(coverYears), adL, tdL, adM, tdM, adH, tdH});
    }
    void insertDividendRates(int ppp, int coverYears)
    {
        insertDividendRates(ppp, coverYears, Value(0.02), Value(0.1), Value(0.03), Value(0.2), Value(0.04),
                            Value(0.3));
    }

    // The formula rows of one insured for durations 0 to coverYears in both per-year tables.
    void insertInsuredRows(int age, int sex, int ppp, int coverYears)
    {
        for (int d = 0; d <= coverYears; ++d) {
            insertPlanRow(age, sex, ppp, coverYears, d, Value(cvdPlanCv(d)));
            insertRiderRow(age, sex, ppp, coverYears, d, Value(cvdRiderSaRate(d)), Value(cvdRiderCv(d)));
        }
    }
    void insertPlanRow(int age, int sex, int ppp, int coverYears, int duration, const Value& cv)
    {
        bulkLoad().execute(QStringLiteral("INSERT INTO tbDividend_ED_CVD01 (age, sex, ppp, nAnnuityBegin, duration, "
                                          "cv) VALUES (?, ?, ?, ?, ?, ?)"),
                           {Value(age), Value(sex), Value(ppp), Value(coverYears), Value(duration), cv});
    }
    void insertRiderRow(int age, int sex, int ppp, int coverYears, int duration, const Value& riderSa,
                        const Value& cv)
    {
        bulkLoad().execute(QStringLiteral("INSERT INTO tbPremRate_CR_CVD01 (age, sex, ppp, nAnnuityBegin, duration, "
                                          "curRider_SA, cv) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {Value(age), Value(sex), Value(ppp), Value(coverYears), Value(duration), riderSa, cv});
    }
    void deleteRow(const char* table, int duration)
    {
        bulkLoad().execute(QStringLiteral("DELETE FROM %1 WHERE duration=?").arg(QLatin1String(table)),
                           {Value(duration)});
    }
    void setNull(const char* table, const char* column, int duration)
    {
        bulkLoad().execute(QStringLiteral("UPDATE %1 SET %2=NULL WHERE duration=?")
                               .arg(QLatin1String(table), QLatin1String(column)),
                           {Value(duration)});
    }

    // tbBenefitTable1 in the order the rows were stored.
    Recordset storedRows()
    {
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM tbBenefitTable1 ORDER BY rowid"), investDb(), CursorType::Keyset);
        return rs;
    }
    int storedRowCount() { return storedRows().recordCount(); }

    TempProgramFolder folder;
    CvdRecordingEventLog log;
};

}  // namespace corvane::test

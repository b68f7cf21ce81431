/*
 * Runs SaveCVDProductBenefitTableData end to end against the fixture's fresh databases. Each test
 * first loads the dividend-rate row and the per-duration formula rows into the rate database. It
 * then saves through the save helper and reads tbBenefitTable1 back in storage order. The checks
 * cover stored columns against the worked example, row counts at the entry-age limits, repeated
 * saves, and Null rates. On the failure paths they check the error number, the prefixed
 * description, the error source, the rows kept before the failing year, and that no transaction is
 * left open.
 */
#include "illustration/cvd_product_store.h"

#include "illustration/cvd_product_fixture.h"
#include "illustration/illustration_fixture.h"
#include "platform/base/error.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace corvane;

namespace {

// Every error description raised by the save is expected to start with this text.
const QString kPrefix = QStringLiteral("SaveCVDProductBenefitTableData:");

Currency cur(const char* text)
{
    return Currency::fromString(QString::fromLatin1(text));
}

// Reads a stored column by name as a currency amount.
Currency column(const Recordset& rs, const char* name)
{
    return rs.field(QLatin1String(name)).toCurrency();
}

}  // namespace

class CvdProductStore : public test::CvdProductFixture {
protected:
    // Male, age 30, paying 5 years, cover 10 years, SA 10000, rider premium 100.
    bool save(std::int16_t age = 30, std::int16_t payingTerm = 5, std::int16_t coverYears = 10,
              std::int32_t riderPremium = 100, const char* sa = "10000")
    {
        // Arguments in order: gender 1, age, cover years, paying term, SA, rider premium, annual
        // premium 2000, and cover years again. The same value goes into both cover arguments.
        return SaveCVDProductBenefitTableData(1, age, coverYears, payingTerm, cur(sa), riderPremium,
                                              Currency(2000), coverYears);
    }

    // The error of a save that must fail, with the rows it kept.
    Error failingSave()
    {
        // Returns the caught error. Without a throw, the test is marked failed and an empty Error
        // is returned, so the caller's checks still run.
        try {
            save();
        } catch (const Error& e) {
            return e;
        }
        ADD_FAILURE() << "the save did not fail";
        return Error(0, QString(), QString());
    }
};

TEST_F(CvdProductStore, StoresOneRowPerYearWithAllColumns)
{
    insertDividendRates(5, 10);
    insertInsuredRows(30, 1, 5, 10);
    // Sex 2 rows carry a rider cash value of 999. Any read of them would break the 510 i
    // expectation below.
    insertInsuredRows(30, 2, 5, 10);  // another insured's rows are not read
    bulkLoad().execute(QStringLiteral("UPDATE tbPremRate_CR_CVD01 SET cv=999 WHERE sex=2"));
    ASSERT_TRUE(save());

    Recordset rs = storedRows();
    ASSERT_EQ(rs.recordCount(), 10);
    for (int i = 1; i <= 10; ++i, rs.moveNext()) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs["nYear"].toInt16(), i);
        EXPECT_EQ(rs["nAge"].toInt16(), 30 + i);
        EXPECT_EQ(column(rs, "curSA"), Currency(10000));
        EXPECT_EQ(column(rs, "curBasicSA"), Currency(2000));
        EXPECT_EQ(column(rs, "curCashValue"), Currency(510 * i));
        EXPECT_EQ(column(rs, "curDreadDiseaseInsurance"), Currency(5000 + 500 * (i - 1)));
        EXPECT_TRUE(rs["curRider_SA"].isNull());  // not a column of this product
    }
    // Year 4 and 10 of the worked example, guaranteed and per scenario.
    rs.moveFirst();
    rs.moveNext();
    rs.moveNext();
    rs.moveNext();
    EXPECT_EQ(column(rs, "curAMAccumulationLives"), cur("2091.8135"));
    EXPECT_EQ(column(rs, "curYearPremium"), Currency(8400));
    // The year-4 death benefit is 10000 × 4 = 40000, and accident benefit 3 is three times that.
    EXPECT_EQ(column(rs, "curSudDeathBenefit3"), Currency(120000));
    EXPECT_EQ(column(rs, "curAMCashReceives1"), cur("516.7"));
    EXPECT_EQ(column(rs, "curDividend1"), cur("134.3372"));
    EXPECT_EQ(column(rs, "curSumDividend1"), cur("467.9704"));
    EXPECT_EQ(column(rs, "curEndDividend1"), cur("149.5"));
    EXPECT_EQ(column(rs, "curValueTermPremium1"), cur("10467.9704"));
    EXPECT_EQ(column(rs, "curAMAccumulationLives1"), cur("2124.7"));
    EXPECT_EQ(column(rs, "curCashValue1"), cur("2163.5"));
    EXPECT_EQ(column(rs, "curDeathBenefit1"), cur("42469.9"));
    EXPECT_EQ(column(rs, "curMaturityBenefit1"), Currency());
    EXPECT_EQ(column(rs, "curDividend2"), cur("204.8122"));
    EXPECT_EQ(column(rs, "curEndDividend2"), cur("305.9"));
    EXPECT_EQ(column(rs, "curDeathBenefit3"), cur("45686.1"));
    // The last row is year 10. Its maturity is 10000 × 5 paid years = 50000.
    rs.moveLast();
    EXPECT_EQ(column(rs, "curMaturityBenefit"), Currency(50000));
    EXPECT_EQ(column(rs, "curAMCashReceives2"), Currency());
    EXPECT_EQ(column(rs, "curAMAccumulationLives2"), cur("5615.354"));
    EXPECT_EQ(column(rs, "curMaturityBenefit3"), cur("86496.9"));
    EXPECT_EQ(column(rs, "curCashValue3"), cur("8749.7"));
}

// Entry ages 0 and 60 (the product's limits) with both cover periods.
namespace {
struct AgeCase {
    std::int16_t age;
    std::int16_t payingTerm;
    std::int16_t coverYears;
};
void PrintTo(const AgeCase& c, std::ostream* os)
{
    *os << "age " << c.age << " paying " << c.payingTerm << " cover " << c.coverYears;
}
}  // namespace

// Each age case gets fresh databases, loaded only with the rows its terms need.
class CvdProductStoreAges : public CvdProductStore, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(CvdProductStoreAges, RowCountIsTheCoverPeriod)
{
    const AgeCase c = GetParam();
    insertDividendRates(c.payingTerm, c.coverYears);
    insertInsuredRows(c.age, 1, c.payingTerm, c.coverYears);
    ASSERT_TRUE(save(c.age, c.payingTerm, c.coverYears));
    Recordset rs = storedRows();
    ASSERT_EQ(rs.recordCount(), c.coverYears);
    // The first-year attained ages, 1 and 61, both give an accident benefit equal to the death
    // benefit of 10000. That is below the minor cap and before age 70.
    EXPECT_EQ(rs["nAge"].toInt16(), c.age + 1);
    EXPECT_EQ(column(rs, "curSudDeathBenefit1"), Currency(10000));
    rs.moveLast();
    EXPECT_EQ(rs["nYear"].toInt16(), c.coverYears);
    EXPECT_EQ(rs["nAge"].toInt16(), c.age + c.coverYears);
    EXPECT_EQ(column(rs, "curMaturityBenefit"), Currency(10000) * c.payingTerm);
}

INSTANTIATE_TEST_SUITE_P(EntryAgeLimits, CvdProductStoreAges,
                         ::testing::Values(AgeCase{0, 5, 10}, AgeCase{0, 10, 15}, AgeCase{60, 5, 10},
                                           AgeCase{60, 10, 15}),
                         test::namedBy([](const AgeCase& c) {
                             return QStringLiteral("Age%1_Paying%2_Cover%3")
                                 .arg(c.age)
                                 .arg(c.payingTerm)
                                 .arg(c.coverYears);
                         }));

// Two saves append 20 rows. Row i of the first save must equal row i + 10 field by field.
TEST_F(CvdProductStore, AppendsAndRepeatsTheSameRows)
{
    insertDividendRates(5, 10);
    insertInsuredRows(30, 1, 5, 10);
    ASSERT_TRUE(save());
    ASSERT_TRUE(save());
    Recordset first = storedRows();
    Recordset second = storedRows();
    ASSERT_EQ(first.recordCount(), 20);
    for (int i = 0; i < 10; ++i) {
        // Moves the second cursor past the first save's ten rows.
        second.moveNext();
    }
    for (int i = 0; i < 10; ++i, first.moveNext(), second.moveNext()) {
        for (int f = 0; f < first.fieldCount(); ++f) {
            EXPECT_EQ(first.field(f), second.field(f)) << first.fieldName(f).toStdString() << " year " << i + 1;
        }
    }
}

// The low annual and terminal rates and the middle annual rate are Null. Low therefore has no
// dividends, and its year-10 death benefit is the guaranteed 50000. Middle's terminal bonus is 20
// % of 10000 = 2000. High matches the worked example.
TEST_F(CvdProductStore, NullRatesCountAsZero)
{
    insertDividendRates(5, 10, Value(), Value(), Value(), Value(0.2), Value(0.04), Value(0.3));
    insertInsuredRows(30, 1, 5, 10);
    ASSERT_TRUE(save());
    Recordset rs = storedRows();
    rs.moveLast();
    EXPECT_EQ(column(rs, "curSumDividend1"), Currency());
    EXPECT_EQ(column(rs, "curDeathBenefit1"), Currency(50000));
    EXPECT_EQ(column(rs, "curSumDividend2"), Currency());
    EXPECT_EQ(column(rs, "curEndDividend2"), cur("2000"));  // 10000 x 20 %
    EXPECT_EQ(column(rs, "curSumDividend3"), cur("3307.1811"));
}

// With zero cover, the first call still throws for lack of a dividend-rate row. Once the row
// exists, the save succeeds and writes nothing, so the rate row is read before any year.
TEST_F(CvdProductStore, NoCoverYearsWritesNothingButNeedsTheRateRow)
{
    insertInsuredRows(30, 1, 5, 0);
    const auto saveNone = [] { return SaveCVDProductBenefitTableData(1, 30, 0, 5, Currency(10000), 100, Currency(2000), 0); };
    EXPECT_THROW(saveNone(), Error);
    insertDividendRates(5, 0);
    EXPECT_TRUE(saveNone());
    EXPECT_EQ(storedRowCount(), 0);
}

// The rate row is for paying term 10, so the paying-term-5 save finds none. It logs one entry and
// stores no row.
TEST_F(CvdProductStore, MissingRateRowFailsBeforeAnyRow)
{
    insertDividendRates(10, 10);  // another paying term
    insertInsuredRows(30, 1, 5, 10);
    const Error e = failingSave();
    EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("modDataTrans.AsVBCur."))) << e.source().toStdString();
    EXPECT_TRUE(e.description().startsWith(kPrefix)) << e.description().toStdString();
    EXPECT_EQ(log.entries.size(), 1);
    EXPECT_EQ(storedRowCount(), 0);
}

// A year whose row is missing, or whose rate value is Null, fails with the
// error of the read, prefixed; the years before it stay stored.
namespace {
// Plan duration d feeds year d. A rider row at duration d is read first in year d for its cash
// value and again in year d + 1 for its sum assured. Case 3 of rider is missing, so year 3 fails
// and two rows stay. A Null rider sum assured at 4 fails year 5 and keeps four.
struct BrokenRowCase {
    const char* name;
    const char* table;
    const char* column;  // nullptr: the row is missing
    int duration;
    int rowsKept;
    int number;
};
void PrintTo(const BrokenRowCase& c, std::ostream* os)
{
    *os << c.name;
}
}  // namespace

class CvdProductStoreBroken : public CvdProductStore, public ::testing::WithParamInterface<BrokenRowCase> {};

TEST_P(CvdProductStoreBroken, KeepsTheYearsBefore)
{
    const BrokenRowCase c = GetParam();
    insertDividendRates(5, 10);
    insertInsuredRows(30, 1, 5, 10);
    if (c.column != nullptr) {
        setNull(c.table, c.column, c.duration);
    } else {
        deleteRow(c.table, c.duration);
    }
    const Error e = failingSave();
    EXPECT_EQ(e.number(), c.number);
    EXPECT_TRUE(e.description().startsWith(kPrefix)) << e.description().toStdString();
    EXPECT_FALSE(e.description().mid(kPrefix.size()).isEmpty());
    // A Null value is reported from Value, and a missing row from Recordset.
    EXPECT_EQ(e.source(), c.number == ErrorNumber::InvalidNull ? QStringLiteral("Value") : QStringLiteral("Recordset"));
    EXPECT_EQ(storedRowCount(), c.rowsKept);
    // The failure must also leave no transaction open on the working database.
    EXPECT_FALSE(investDb().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CvdProductStoreBroken,
    ::testing::Values(
        BrokenRowCase{"PlanRowMissing", "tbDividend_ED_CVD01", nullptr, 6, 5, ErrorNumber::NoCurrentRecord},
        BrokenRowCase{"RiderRowAtStartMissing", "tbPremRate_CR_CVD01", nullptr, 0, 0, ErrorNumber::NoCurrentRecord},
        BrokenRowCase{"RiderRowMissing", "tbPremRate_CR_CVD01", nullptr, 3, 2, ErrorNumber::NoCurrentRecord},
        BrokenRowCase{"LastPlanRowMissing", "tbDividend_ED_CVD01", nullptr, 10, 9, ErrorNumber::NoCurrentRecord},
        BrokenRowCase{"RiderSumAssuredNull", "tbPremRate_CR_CVD01", "curRider_SA", 4, 4, ErrorNumber::InvalidNull},
        BrokenRowCase{"PlanCashValueNull", "tbDividend_ED_CVD01", "cv", 7, 6, ErrorNumber::InvalidNull},
        BrokenRowCase{"RiderCashValueNull", "tbPremRate_CR_CVD01", "cv", 1, 0, ErrorNumber::InvalidNull}),
    test::namedBy(&BrokenRowCase::name));

// The zero sum assured fails with error 11 in year 1, before any row is stored.
TEST_F(CvdProductStore, ZeroSumAssuredFailsInTheFirstYear)
{
    insertDividendRates(5, 10);
    insertInsuredRows(30, 1, 5, 10);
    try {
        save(30, 5, 10, 100, "0");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 11);
        EXPECT_TRUE(e.description().startsWith(kPrefix));
    }
    EXPECT_EQ(storedRowCount(), 0);
}

TEST_F(CvdProductStore, ARefusedCommitReachesTheCallerAndLeavesNoTransactionOpen)
{
    insertDividendRates(5, 10);
    insertInsuredRows(30, 1, 5, 10);
    Connection& invest = investDb();
    // The helper makes the commit of tbBenefitTable1 rows fail, so the commit's database message,
    // which names FOREIGN KEY, must come back prefixed.
    test::refuseCommitsAfterRowsOf(invest, QStringLiteral("tbBenefitTable1"));
    const Error e = failingSave();
    EXPECT_TRUE(e.description().startsWith(kPrefix)) << qPrintable(e.description());
    EXPECT_TRUE(e.description().contains(QStringLiteral("FOREIGN KEY"))) << qPrintable(e.description());
    // Left open, the transaction would swallow every later write of the working database.
    EXPECT_FALSE(invest.inTransaction());
}

// With zero cover years no row is written, but the dropped working table still makes the save
// fail.
TEST_F(CvdProductStore, MissingWorkingTableFailsEvenWithoutRows)
{
    insertDividendRates(5, 0);
    investDb().execute(QStringLiteral("DROP TABLE tbBenefitTable1"));
    try {
        SaveCVDProductBenefitTableData(1, 30, 0, 5, Currency(10000), 100, Currency(2000), 0);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().startsWith(kPrefix));
    }
}

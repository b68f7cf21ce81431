// The dispatch on the product ID and the error exit: what reaches the caller,
// and which rows stay stored.
#include "illustration/illustration_fixture.h"

#include "illustration/benefit_table_engine.h"
#include "illustration/chart_series.h"
#include "illustration/family_registry.h"
#include "illustration/illustration_errors.h"
#include "support/case_names.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Scale table name shared by the product-71 cases below, which fill it with a scale keyed by
// paying term, sex and entry age before each call.
const QString kPlw = QStringLiteral("tbDividend_ED_PLW01");

// Marks every chart global so that a test can tell what a build touched.
void markChartGlobals()
{
    // Each of the three series gets the same distinct marks, and CashValueAt70 gets 55, so any
    // field a build writes or resets will differ from its mark afterwards.
    for (ChartSeries* series : {&ChartSeries1, &ChartSeries2, &ChartSeries3}) {
        series->nStart = 11;
        series->nEnd = 22;
        // fill sets every point of the series, so both ends, 0 and 106, read 33 until something
        // writes them.
        series->curValue.fill(Currency(33));
        series->nOverSAYear = 44;
        series->bEveryOther = true;
    }
    CashValueAt70 = Currency(55);
}

// Passes only if the build touched no chart field at all; of the points it checks only the two
// ends of each series.
void expectChartGlobalsMarked()
{
    for (const ChartSeries* series : {&ChartSeries1, &ChartSeries2, &ChartSeries3}) {
        EXPECT_EQ(series->nStart, 11);
        EXPECT_EQ(series->nEnd, 22);
        EXPECT_EQ(series->at(0), Currency(33));
        EXPECT_EQ(series->at(106), Currency(33));
        EXPECT_EQ(series->nOverSAYear, 44);
        EXPECT_TRUE(series->bEveryOther);
    }
    EXPECT_EQ(CashValueAt70, Currency(55));
}

}  // namespace

using EngineTest = IllustrationTest;

TEST_F(EngineTest, AnIdWithoutAnIllustrationWritesNothingAndLeavesTheChartAlone)
{
    // The globals are marked again on every pass, so each ID is checked on its own and not through
    // what an earlier ID left behind.
    for (std::int16_t id : {61, 64, 999, 0}) {
        markChartGlobals();
        SaveBenefitTableData(proposal(id, 30, 20, 100000, 5000));
        EXPECT_TRUE(storedRows().empty()) << id;
        expectChartGlobalsMarked();
    }
}

// Pairs an illustrated product ID with the name of the table its family is expected to write.
struct DispatchCase {
    std::int16_t productId;
    const char* table;
};

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, EveryIllustratedProductHasAFamilyWritingItsTable)
{
    // The lookup must find a family with an illustrate function for each ID listed below, and the
    // family's table name must match the expected one.
    const IllustrationFamily* family = findIllustrationFamily(GetParam().productId);
    ASSERT_NE(family, nullptr);
    EXPECT_NE(family->illustrate, nullptr);
    EXPECT_STREQ(family->table, GetParam().table);
}

// Each case is named p<product ID>, so a failing ID shows in the test name.
INSTANTIATE_TEST_SUITE_P(
    ProductIds, Dispatch,
    ::testing::Values(DispatchCase{3, "tbBenefitTable"}, DispatchCase{16, "tbBenefitTable"},
                      DispatchCase{20, "tbBenefitTable"}, DispatchCase{22, "tbBenefitTable"},
                      DispatchCase{7, "tbBenefitTable_DE_LC"}, DispatchCase{17, "tbBenefitTable_DE_LC"},
                      DispatchCase{24, "tbBenefitTable_PAHCY"}, DispatchCase{40, "tbBenefitTable"},
                      DispatchCase{49, "tbBenefitTable"}, DispatchCase{70, "tbBenefitTable"},
                      DispatchCase{75, "tbBenefitTable"}, DispatchCase{101, "tbBenefitTable"},
                      DispatchCase{104, "tbBenefitTable"}, DispatchCase{41, "tbBenefitTable"},
                      DispatchCase{42, "tbBenefitTable"}, DispatchCase{47, "tbBenefitTable"},
                      DispatchCase{48, "tbBenefitTable"}, DispatchCase{66, "tbBenefitTable"},
                      DispatchCase{71, "tbBenefitTable"}, DispatchCase{100, "tbBenefitTable"},
                      DispatchCase{105, "tbBenefitTable"}, DispatchCase{84, "tbBenefitTable"},
                      DispatchCase{86, "tbBenefitTable"}, DispatchCase{102, "tbBenefitTable"},
                      DispatchCase{200, "tbBenefitTable"}, DispatchCase{107, "tbBenefitTable1"}),
    test::namedBy([](const DispatchCase& c) { return QStringLiteral("p%1").arg(c.productId); }));

TEST_F(EngineTest, Product107IsHandedToItsOwnIllustrationAndWritesNoBenefitTableRow)
{
    // With no rates at all the product-107 illustration fails; its error, with
    // its own prefix, shows the call was handed on.
    markChartGlobals();
    IllustrationArgs args = proposal(107, 30, 5, 100000, 5000);
    args.AnnuityAge = 300;
    args.ExtraTerm = 10;
    // errorOf makes the call and returns the error it ends with, so the checks below can read its
    // number and description.
    const Error e = errorOf(args);
    // The prefix belongs to the product-107 routine, so seeing it shows that the routine ran, even
    // though no row or chart field was written.
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("SaveCVDProductBenefitTableData:")))
        << qPrintable(e.description());
    EXPECT_TRUE(storedRows().empty());
    expectChartGlobalsMarked();
}

TEST_F(EngineTest, AnEntryAgeAtTheEndAgeWritesNoRowAndNoError)
{
    // Each entry age here equals its family's last attained age (106 for 71, 100 and 200, 80 for
    // the pension, 85 for 66, 70 for 102), so no year is left to write.
    for (std::int16_t id : {71, 100, 200}) {
        SaveBenefitTableData(proposal(id, 106, 5, 100000, 5000));
    }
    IllustrationArgs pension = proposal(105, 80, 5, 100000, 5000);
    pension.CoverTerm = -80;
    pension.AnnuityAge = 60;
    SaveBenefitTableData(pension);
    SaveBenefitTableData(proposal(66, 85, -18, 100000, 5000));
    SaveBenefitTableData(proposal(102, 70, 2, 100000, 5000));
    EXPECT_TRUE(storedRows().empty());
    // The chart was still reset for the build.
    EXPECT_EQ(ChartSeries1.nStart, 68);
    EXPECT_EQ(ChartSeries1.nEnd, 70);
}

TEST_F(EngineTest, ANullReserveFailsItsYearAndTheEarlierRowsStay)
{
    // Same linear scale as elsewhere, except that the reserve at duration 4 is Null.
    rates().addScale(kPlw, 20, 1, 40, 66, [](int d) {
        ScaleRow row = linearScale(d);
        if (d == 4) {
            row.rv.reset();
        }
        return row;
    });
    // Prefilled with 9, so a point the build reset reads zero and one it never touched still reads
    // 9.
    ChartSeries1.curValue.fill(Currency(9));
    const Error e = errorOf(proposal(71, 40, 20, 100000, 5000));
    EXPECT_EQ(e.number(), ErrorNumber::InvalidNull);
    EXPECT_TRUE(e.description().contains(QStringLiteral("rv")));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 4U);  // year 5 needs the reserve of duration 4
    EXPECT_EQ(rows.back().nYear, 4);
    // The series keeps what was written before the failure; the rest was reset.
    EXPECT_EQ(ChartSeries1.at(44), Currency(12000));
    EXPECT_EQ(ChartSeries1.at(45), Currency(12000));  // year 5 got as far as its chart value
    // Zero rather than the 9 filled above: the reset reached this point before year 5 failed.
    EXPECT_EQ(ChartSeries1.at(46), Currency());
}

TEST_F(EngineTest, NullCashValueAndNullNetPremiumCountAsZero)
{
    rates().addScale(kPlw, 20, 1, 40, 66, [](int d) {
        ScaleRow row = linearScale(d);
        // Durations 0 and 1 lose both cash value and net premium, while the reserve stays 20·d.
        if (d <= 1) {
            row.cv.reset();
            row.vnp.reset();
        }
        return row;
    });
    SaveBenefitTableData(proposal(71, 40, 20, 100000, 5000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 66U);
    // Year 1's dividend base is rv(0) + vnp(0) = 0 + Null, which counts as zero, so the dividend
    // is zero as well.
    EXPECT_EQ(rows[0].curCashValue, Currency());
    EXPECT_EQ(rows[0].curDividend1, Currency());
    // Year 2: rv(1) = 20, vnp(1) Null, no survival benefit last year: 100 × 20 × 0.0035.
    EXPECT_EQ(rows[1].curDividend1, Currency::fromString(QStringLiteral("7")));
}

TEST_F(EngineTest, AMissingDurationFailsThatYear)
{
    rates().addScale(kPlw, 20, 1, 40, 6);  // durations 0 to 6 only
    const Error e = errorOf(proposal(71, 40, 20, 100000, 5000));
    EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    EXPECT_TRUE(e.description().contains(QStringLiteral("duration=7"))) << qPrintable(e.description());
    // Year j reads duration j, so year 7 is the first year without a row, and years 1 to 6 stay
    // stored.
    EXPECT_EQ(storedRows().size(), 6U);
}

TEST_F(EngineTest, AScaleWithoutRowsForTheKeyFailsTheFirstYear)
{
    rates().addScale(kPlw, 20, 2, 40, 66);  // the other gender only
    const Error e = errorOf(proposal(71, 40, 20, 100000, 5000));
    EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    // The key misses from the first year on, so not a single row is stored.
    EXPECT_TRUE(storedRows().empty());
}

TEST_F(EngineTest, AMissingRateTableReachesTheCaller)
{
    rates().db().execute(QStringLiteral("DROP TABLE tbDividend_ED_HST01"));
    CloseDatabases();
    ASSERT_TRUE(OpenDatabases());
    // Product 100 reads its scale from the dropped table, and the error it returns names that
    // table.
    const Error e = errorOf(proposal(100, 40, 10, 100000, 5000));
    EXPECT_EQ(e.number(), ErrorNumber::DatabaseSql);
    EXPECT_TRUE(e.description().contains(QStringLiteral("tbDividend_ED_HST01"))) << qPrintable(e.description());
}

TEST_F(EngineTest, AZeroSumAssuredFailsTheFirstDividendThatDividesByIt)
{
    rates().addScale(kPlw, 20, 1, 40, 66);
    const Error e = errorOf(proposal(71, 40, 20, 0, 5000));
    EXPECT_EQ(e.number(), IllustrationError::DivisionByZero);
    // The single stored row shows the failure comes after year 1's row has been written.
    EXPECT_EQ(storedRows().size(), 1U);
}

TEST_F(EngineTest, AnAttainedAgeOutsideTheChartFailsCleanly)
{
    rates().addScale(kPlw, 20, 1, -5, 111);
    // The scale covers the entry age, so the failure comes from placing attained age −4 in the
    // chart and not from a missing rate; no row is stored.
    const Error e = errorOf(proposal(71, -5, 20, 100000, 5000));
    EXPECT_EQ(e.number(), IllustrationError::SubscriptOutOfRange);
    EXPECT_TRUE(storedRows().empty());
}

TEST_F(EngineTest, ARefusedCommitReachesTheCallerAndLeavesNoTransactionOpen)
{
    rates().addScale(kPlw, 20, 1, 40, 66);
    Connection& invest = investDb();
    // The trigger installed here, trRefusedCommit, makes the commit fail with a FOREIGN KEY error
    // once rows reach tbBenefitTable.
    refuseCommitsAfterRowsOf(invest, QStringLiteral("tbBenefitTable"));
    const Error e = errorOf(proposal(71, 40, 20, 100000, 5000));
    EXPECT_EQ(e.number(), ErrorNumber::DatabaseSql);
    EXPECT_TRUE(e.description().contains(QStringLiteral("FOREIGN KEY"))) << qPrintable(e.description());
    // Left open, the transaction would pass for a caller's own, and no later
    // illustration would ever be committed.
    EXPECT_FALSE(invest.inTransaction());
    // With the trigger gone, the same proposal commits; finding 66 rows rather than more shows
    // that none of the refused rows stayed behind.
    invest.execute(QStringLiteral("DROP TRIGGER trRefusedCommit"));
    SaveBenefitTableData(proposal(71, 40, 20, 100000, 5000));
    EXPECT_FALSE(invest.inTransaction());
    EXPECT_EQ(storedRows().size(), 66U);
}

TEST_F(EngineTest, ACallersOwnTransactionIsLeftToTheCaller)
{
    rates().addScale(kPlw, 20, 1, 40, 66);
    // The caller's transaction is already open when the call begins, so the engine neither commits
    // nor rolls back; the caller's rollback removes all 66 rows.
    investDb().beginTrans();
    SaveBenefitTableData(proposal(71, 40, 20, 100000, 5000));
    EXPECT_TRUE(investDb().inTransaction());
    EXPECT_EQ(storedRows().size(), 66U);
    investDb().rollbackTrans();
    EXPECT_TRUE(storedRows().empty());
}

TEST_F(EngineTest, TheNineValueCallIsTheSameCall)
{
    // Key 10, sex 2, entry age 50 match the values passed below; 56 rows = 106 − 50, and the
    // premium of 6000 stops after year 10.
    rates().addScale(kPlw, 10, 2, 50, 56);
    SaveBenefitTableData(2, 50, 71, 0, 10, Currency(100000), 0, Currency(6000), 0);
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 56U);
    EXPECT_EQ(rows[9].curTermPremium, Currency(6000));
    EXPECT_EQ(rows[10].curTermPremium, Currency());
}

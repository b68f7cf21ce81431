// Critical-illness participating endowment, product 86, on formula-made rates:
// the dividend scale of the fixture (cv = 10·d, rv = 20·d, vnp = 12.5) and
// cash-value factors 5·j per 1000 of sum assured.
#include "illustration/illustration_fixture.h"

#include "illustration/benefit_table_engine.h"
#include "illustration/chart_series.h"
#include "platform/base/error.h"

using namespace corvane;
using namespace corvane::test;

namespace {

class CriticalIllnessEndowmentTest : public IllustrationTest {
protected:
    // Dividend durations 0 to rows − 1 and cash-value years 1 to cashValueYears
    // (all rows when negative).
    void addRates(int age, int payingTerm, int rows, int cashValueYears = -1, const ScaleFormula& scale = linearScale)
    {
        rates().addScaleAndFactors(QStringLiteral("ED_FNK01"), age, payingTerm, rows, cashValueYears, scale);
    }

    static IllustrationArgs endowment(std::int16_t age, std::int16_t payingTerm, Currency sa, std::int32_t premium)
    {
        IllustrationArgs args = coveredProposal(86, age, -70, payingTerm, 0, premium);
        args.SA = sa;
        return args;
    }
};

}  // namespace

TEST_F(CriticalIllnessEndowmentTest, WorkedExampleEntryAge40PayingTwentyYears)
{
    addRates(40, 20, 30);
    ChartSeries1.nStart = 77;
    CashValueAt70 = Currency(55);
    SaveBenefitTableData(endowment(40, 20, Currency(100000), 4000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 30U);  // ages 41 to 70
    for (int j = 1; j <= 30; ++j) {
        const BenefitRow& row = rows[static_cast<std::size_t>(j - 1)];
        const int a = 40 + j;
        SCOPED_TRACE(j);
        EXPECT_EQ(row.nAge, a);
        EXPECT_EQ(row.curTermPremium, Currency(j <= 20 ? 4000 : 0));
        EXPECT_EQ(row.curYearPremium, Currency(j <= 20 ? 4000 * j : 0));
        EXPECT_EQ(row.curMaturityBenefit, Currency(50000));  // the critical-illness benefit
        EXPECT_EQ(row.curDeathBenefit, Currency(100000));
        // 2000 a year at ages 55 to 69.
        EXPECT_EQ(row.curAnnuity, Currency(a < 55 ? 0 : 2000 * (std::min(a, 69) - 54)));
        EXPECT_EQ(row.curCashValue, Currency(500 * j));
    }
    EXPECT_EQ(rows[0].curDividend2, money("17.5"));
    // Age 55 (year 15) has no annuity of the year before: 280 + 12.5.
    EXPECT_EQ(rows[14].curDividend1, money("102.375"));
    // Age 56 subtracts the annuity of age 55: 300 − 1000 × 2000 / 100000 + 12.5.
    EXPECT_EQ(rows[15].curDividend1, money("102.375"));
    EXPECT_EQ(rows[15].curDividend3, money("716.625"));
    EXPECT_EQ(ChartSeries1.nStart, 77);
    EXPECT_EQ(CashValueAt70, Currency(55));
}

TEST_F(CriticalIllnessEndowmentTest, ChildrenHaveAGradedDeathBenefitCappedBelow18)
{
    addRates(0, 10, 70);
    SaveBenefitTableData(endowment(0, 10, Currency(200000), 3000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 70U);
    EXPECT_EQ(rows[0].curDeathBenefit, Currency(80000));    // 0.4 × SA
    EXPECT_EQ(rows[1].curDeathBenefit, Currency(100000));   // 120000 capped
    EXPECT_EQ(rows[2].curDeathBenefit, Currency(100000));   // 160000 capped
    EXPECT_EQ(rows[16].curDeathBenefit, Currency(100000));  // age 17
    EXPECT_EQ(rows[17].curDeathBenefit, Currency(200000));  // age 18
    EXPECT_EQ(rows[69].curDeathBenefit, Currency(200000));  // age 70
    EXPECT_EQ(rows[10].curTermPremium, Currency());
}

TEST_F(CriticalIllnessEndowmentTest, EachYearsAnnuityIsRoundedBeforeItIsAdded)
{
    // Entry age 55: an annuity in every row but the last. 2 % of 12340.5 is
    // 246.81, added as 246.8: fourteen make 3455.2 (3455.3 unrounded).
    addRates(55, 10, 15);
    SaveBenefitTableData(endowment(55, 10, money("12340.5"), 1000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 15U);
    EXPECT_EQ(rows[0].curAnnuity, money("246.8"));
    EXPECT_EQ(rows[13].curAnnuity, money("3455.2"));
    EXPECT_EQ(rows[14].curAnnuity, money("3455.2"));
    EXPECT_EQ(rows[0].curMaturityBenefit, money("6170.25"));
}

TEST_F(CriticalIllnessEndowmentTest, AMissingCashValueYearFailsAndTheEarlierRowsStay)
{
    addRates(40, 20, 30, 3);
    try {
        SaveBenefitTableData(endowment(40, 20, Currency(100000), 4000));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
        EXPECT_TRUE(e.description().contains(QStringLiteral("nDurationInforce=4"))) << qPrintable(e.description());
    }
    EXPECT_EQ(storedRows().size(), 3U);
}

// Participating whole life, products 41 and 42, on formula-made dividend
// scales (by default the fixture's cv = 10·d, rv = 20·d, vnp = 12.5).
#include "illustration/illustration_fixture.h"

#include "illustration/benefit_table_engine.h"
#include "illustration/chart_series.h"
#include "platform/base/error.h"
#include "support/case_names.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Product 41 reads the regular-premium scale and 42 the single-premium one, as the parameterised
// test chooses by product.
const QString kRegular = QStringLiteral("tbDividend_WL_DNM01");
const QString kSingle = QStringLiteral("tbDividend_WL_DNM02");

using WholeLifeTest = IllustrationTest;

struct RowCountCase {
    const char* name;
    std::int16_t productId;
    std::int16_t age;
    std::int16_t payingTerm;  // as the form passes it
    // The single-premium product is stored under key 1 whatever payingTerm the form passes, as the
    // last case shows.
    int ppp;                  // the key the scale is stored under
    int rows;
};

class WholeLifeRowCounts : public WholeLifeTest, public ::testing::WithParamInterface<RowCountCase> {};

}  // namespace

TEST_P(WholeLifeRowCounts, RunFromTheEntryAgeToTheLastAge)
{
    const RowCountCase& c = GetParam();
    // The third argument matches the gender the proposal passes (1 by default). The scale holds
    // exactly as many rows as the illustration is expected to produce.
    rates().addScale(c.productId == 41 ? kRegular : kSingle, c.ppp, 1, c.age, c.rows);
    // 77 is a sentinel that survives SaveBenefitTableData only when the product writes no chart
    // series.
    ChartSeries1.nStart = 77;
    SaveBenefitTableData(proposal(c.productId, c.age, c.payingTerm, 100000, 5000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    EXPECT_EQ(rows.front().nAge, c.age + 1);
    EXPECT_EQ(rows.back().nYear, c.rows);
    EXPECT_EQ(rows.back().nAge, c.age + c.rows);
    // No maturity, survival or annuity benefit, no chart series.
    EXPECT_FALSE(rows.back().curMaturityBenefit.has_value());
    EXPECT_FALSE(rows.back().curAnnuity.has_value());
    EXPECT_EQ(ChartSeries1.nStart, 77);
}

// Regular premiums run to age 106 (0 + 106, 60 + 46) and single premiums to age 105 (0 + 105, 65 +
// 40, 30 + 75). namedBy turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    EntryAgeLimits, WholeLifeRowCounts,
    ::testing::Values(RowCountCase{"regular_age0", 41, 0, 20, 20, 106}, RowCountCase{"regular_age60", 41, 60, 10, 10, 46},
                      RowCountCase{"single_age0", 42, 0, -1, 1, 105}, RowCountCase{"single_age65", 42, 65, -1, 1, 40},
                      RowCountCase{"single_ignores_the_term_passed", 42, 30, 20, 1, 75}),
    test::namedBy(&RowCountCase::name));

TEST_F(WholeLifeTest, RegularPremiumsUpToAge60)
{
    rates().addScale(kRegular, 60, 1, 30, 76);
    // A paying term of −60 means premiums to age 60. From entry age 30 that is 30 years, so year
    // 30 has paid 30 × 2500 = 75000 and year 31 nothing.
    SaveBenefitTableData(proposal(41, 30, -60, 100000, 2500));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 76U);
    EXPECT_EQ(rows[29].curTermPremium, Currency(2500));
    EXPECT_EQ(rows[29].curYearPremium, Currency(75000));
    EXPECT_EQ(rows[30].curTermPremium, Currency());
    EXPECT_EQ(rows[30].curYearPremium, Currency());
    EXPECT_EQ(rows[75].curCashValue, Currency(76000));  // SA × 10·j / 1000
    EXPECT_EQ(rows[75].curDeathBenefit, Currency(100000));
    // Dividends: year 1 on vnp, later years on rv + vnp (no survival benefit).
    EXPECT_EQ(rows[0].curDividend1, money("4.375"));
    EXPECT_EQ(rows[2].curDividend2, money("73.5"));  // 100 × (40 + 12.5) × 0.014
}

TEST_F(WholeLifeTest, TheDeathBenefitIsTheGradedSumAssuredAlone)
{
    rates().addScale(kRegular, 20, 1, 0, 106);
    // Entry age 0 with SA 250000: grading gives 0.4 × SA = 100000 in year 1 and 0.6 × SA = 150000
    // in year 2. Both are held at the 100000 cap for minors until age 17.
    SaveBenefitTableData(proposal(41, 0, 20, 250000, 2500));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 106U);
    EXPECT_EQ(rows[0].curDeathBenefit, Currency(100000));   // 0.4 × SA, exactly the cap
    EXPECT_EQ(rows[1].curDeathBenefit, Currency(100000));   // 150000 capped
    EXPECT_EQ(rows[16].curDeathBenefit, Currency(100000));  // age 17
    EXPECT_EQ(rows[17].curDeathBenefit, Currency(250000));  // age 18
    // Cash value 1060 per 1000 in year 106: above the sum assured, not the death benefit.
    EXPECT_EQ(rows[105].curCashValue, Currency(265000));
    EXPECT_EQ(rows[105].curDeathBenefit, Currency(250000));
}

TEST_F(WholeLifeTest, GradingBelowTheCap)
{
    rates().addScale(kSingle, 1, 2, 0, 105);
    // Gender 2 matches the key the scale was stored under. With SA 100000 the grades 0.4 to 1.0
    // never exceed the 100000 cap, so each year shows the grade itself.
    SaveBenefitTableData(proposal(42, 0, -1, 100000, 30000, 2));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 105U);
    EXPECT_EQ(rows[0].curDeathBenefit, Currency(40000));
    EXPECT_EQ(rows[1].curDeathBenefit, Currency(60000));
    EXPECT_EQ(rows[2].curDeathBenefit, Currency(80000));
    EXPECT_EQ(rows[3].curDeathBenefit, Currency(100000));
    // The single premium in year 1 only.
    EXPECT_EQ(rows[0].curTermPremium, Currency(30000));
    EXPECT_EQ(rows[0].curYearPremium, Currency(30000));
    EXPECT_EQ(rows[1].curTermPremium, Currency());
    EXPECT_EQ(rows[1].curYearPremium, Currency());
}

TEST_F(WholeLifeTest, DividendsOfTwentyPerThousandAccumulateAtThreePercent)
{
    // rv = 0 and vnp = 20 at every duration: 100 × 20 × dk is 7, 28 and 49 every year.
    rates().addScale(kRegular, 20, 1, 40, 66, [](int d) { return ScaleRow{0.0, 20.0, 10.0 * d}; });
    SaveBenefitTableData(proposal(41, 40, 20, 100000, 5000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 66U);
    // 7 = 100 × 20 × 0.0035, and 28 and 49 use 0.014 and 0.0245. These are the same rates that
    // give 4.375 from vnp 12.5 in RegularPremiumsUpToAge60.
    EXPECT_EQ(rows[0].curDividend1, Currency(7));
    EXPECT_EQ(rows[0].curDividend2, Currency(28));
    EXPECT_EQ(rows[0].curDividend3, Currency(49));
    EXPECT_EQ(rows[2].curDividend3, Currency(49));
    // Each year's sum is last year's sum grown by 3 % plus this year's dividend: 7 × 1.03 + 7 =
    // 14.21, then 14.21 × 1.03 + 7 = 21.6363. For dividend 2 this gives 28 × (1 + 1.03 + 1.0609) =
    // 86.5452.
    EXPECT_EQ(rows[1].curSumDividend1, money("14.21"));
    EXPECT_EQ(rows[2].curSumDividend1, money("21.6363"));
    EXPECT_EQ(rows[2].curSumDividend2, money("86.5452"));
    EXPECT_EQ(rows[2].curSumDividend3, money("151.4541"));
}

TEST_F(WholeLifeTest, NullCashValueAndNullNetPremiumCountAsZero)
{
    rates().addScale(kRegular, 20, 1, 40, 66, [](int d) {
        ScaleRow row = linearScale(d);
        if (d <= 1) {
            row.cv.reset();
            row.vnp.reset();
        }
        return row;
    });
    SaveBenefitTableData(proposal(41, 40, 20, 100000, 5000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 66U);
    // The cash value of year j reads cv at duration j, so year 1 takes the nulled cv(1). It is
    // stored as a zero amount rather than Null, since an empty optional would not equal
    // Currency().
    EXPECT_EQ(rows[0].curCashValue, Currency());
    EXPECT_EQ(rows[0].curDividend1, Currency());  // year 1 rests on vnp alone
    EXPECT_EQ(rows[1].curDividend1, Currency(7));  // rv(1) = 20 alone
    EXPECT_EQ(rows[1].curCashValue, Currency(2000));
}

TEST_F(WholeLifeTest, ANullReserveFailsItsYearEvenTheFirst)
{
    rates().addScale(kRegular, 20, 1, 40, 66, [](int d) {
        ScaleRow row = linearScale(d);
        if (d == 0 || d == 5) {
            row.rv.reset();
        }
        return row;
    });
    // The nulled reserve at duration 0 fails year 1, so the one at duration 5 is never reached and
    // no row is stored.
    EXPECT_EQ(errorOf(proposal(41, 40, 20, 100000, 5000)).number(), ErrorNumber::InvalidNull);
    EXPECT_TRUE(storedRows().empty());
}

TEST_F(WholeLifeTest, AMissingDurationFailsThatYearAndTheEarlierRowsStay)
{
    rates().addScale(kSingle, 1, 1, 50, 9);  // durations 0 to 9: cv of year 10 is missing
    const Error e = errorOf(proposal(42, 50, -1, 100000, 30000));
    EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    // The error's description names the missing duration, and the nine rows before it stay stored.
    EXPECT_TRUE(e.description().contains(QStringLiteral("duration=10"))) << qPrintable(e.description());
    EXPECT_EQ(storedRows().size(), 9U);
}

// The named rules on their own: roundings, grading, the death-benefit order,
// the dividend rates, the accumulation at interest and the chart globals.
#include "illustration/chart_series.h"
#include "illustration/illustration_errors.h"
#include "illustration/illustration_fixture.h"
#include "illustration/shared_rules.h"
#include "illustration/union_members.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace corvane;

using corvane::test::money;

TEST(DividendRates, AreTheDoublesOfSeventyPercentOverTheBase)
{
    // Exactly the doubles the scenarios were always computed with.
    EXPECT_EQ(StandardDividendRates.low, 0.003499999999999998);
    EXPECT_EQ(StandardDividendRates.middle, 0.013999999999999997);
    EXPECT_EQ(StandardDividendRates.high, 0.024499999999999997);
    // constexpr checks that dividendRates can be evaluated at compile time.
    constexpr DividendRates childrens = dividendRates(0.0225);
    EXPECT_EQ(childrens.low, 0.0052499999999999995);
    EXPECT_EQ(childrens.middle, 0.01575);
    EXPECT_EQ(childrens.high, 0.02625);
}

TEST(CashValueRule, RoundsToOneDecimalHalvesToEven)
{
    // 100000 × 12.3425 / 1000 is exactly 1234.25 in double.
    EXPECT_EQ(cashValueRule(Currency(100000), 12.3425), money("1234.2"));
    EXPECT_EQ(cashValueRule(Currency(100000), 12.3435), money("1234.4"));
    // The third argument replaces the divisor 1000: 100000 × 123.425 / 10000 = 1234.25, which
    // gives 1234.2 again.
    EXPECT_EQ(cashValueRule(Currency(100000), 123.425, 10000.0), money("1234.2"));
    EXPECT_EQ(cashValueRule(Currency(50000), 0.0), Currency());
}

TEST(PayingTerm, KeyAndYearsOfATermUpToAnAge)
{
    // A negative term means "up to that age", and its key is the absolute value.
    EXPECT_EQ(payingTermKey(-55), 55);
    EXPECT_EQ(payingTermKey(20), 20);
    // For an age limit, the years are the limit minus the entry age (55 - 30 = 25). A positive
    // term is used as it stands.
    EXPECT_EQ(payingYears(-55, 30), 25);
    EXPECT_EQ(payingYears(20, 30), 20);
    EXPECT_EQ(payingYears(-65, 60), 5);
}

TEST(PremiumColumns, StopAfterThePayingYearsWhileThePaidTotalStays)
{
    Currency paid;
    BenefitRow row;
    // The year premium is year × premium (3 × 1234.5 = 3703.5) and is not added to paid; paid is
    // set to it.
    applyPremiumColumns(row, 3, true, money("1234.5"), paid);
    EXPECT_EQ(row.curTermPremium, money("1234.5"));
    EXPECT_EQ(row.curYearPremium, money("3703.5"));
    EXPECT_EQ(paid, money("3703.5"));
    // A year outside the paying term zeroes both columns but leaves paid at the last total, for
    // the rules that read the premiums paid.
    applyPremiumColumns(row, 4, false, money("1234.5"), paid);
    EXPECT_EQ(row.curTermPremium, Currency());
    EXPECT_EQ(row.curYearPremium, Currency());
    EXPECT_EQ(paid, money("3703.5"));
}

TEST(JuvenileGrading, FortySixtyEightyPercentAtAgesOneToThree)
{
    const Currency sa(100000);
    // The grading returns a double, not a Currency, and ages from 4 on get the full sum assured.
    EXPECT_EQ(juvenileGrading(sa, 1), 40000.0);
    EXPECT_EQ(juvenileGrading(sa, 2), 60000.0);
    EXPECT_EQ(juvenileGrading(sa, 3), 80000.0);
    EXPECT_EQ(juvenileGrading(sa, 4), 100000.0);
    EXPECT_EQ(juvenileGrading(sa, 40), 100000.0);
}

struct DeathCase {
    const char* name;
    double graded;
    const char* cashValue;
    const char* premiumsPaid;
    double survivalPaid;
    const char* expected;
};

class DeathBenefitRule : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DeathBenefitRule, TakesTheLargestCandidate)
{
    const DeathCase& c = GetParam();
    // The result is the largest of the graded sum, the cash value and the premiums paid less the
    // survival benefits paid. In the PremiumFloor case, 30000 - 1200 = 28800 beats 10000 and 5000.
    EXPECT_EQ(deathBenefitRule(c.graded, money(c.cashValue), money(c.premiumsPaid), c.survivalPaid),
              money(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Candidates, DeathBenefitRule,
                         ::testing::Values(DeathCase{"GradedSumAssured", 100000.0, "5000", "20000", 0.0, "100000"},
                                           DeathCase{"CashValue", 100000.0, "120000.5", "20000", 0.0, "120000.5"},
                                           DeathCase{"PremiumFloor", 10000.0, "5000", "30000", 1200.0, "28800"},
                                           DeathCase{"PremiumFloorOverCashValue", 10000.0, "12000", "30000", 6000.0,
                                                     "24000"},
                                           // survival benefits paid count to one decimal, halves away from zero
                                           DeathCase{"SurvivalPaidToOneDecimal", 0.0, "0", "1000", 0.25, "999.7"}),
                         test::namedBy(&DeathCase::name));

TEST(MinorsCap, HoldsBelowEighteenOnly)
{
    // Below 18 the benefit is capped at 100000. A smaller amount, such as 90000 at age 5, passes
    // through unchanged.
    EXPECT_EQ(minorsCap(Currency(150000), 17), Currency(100000));
    EXPECT_EQ(minorsCap(Currency(150000), 18), Currency(150000));
    EXPECT_EQ(minorsCap(Currency(90000), 5), Currency(90000));
}

TEST(SurvivalAccumulation, KeepsTwoDecimalsHalvesAwayFromZeroAtTheSingleRate)
{
    // SA 10000 of the children's plan at 2.5 %: benefits of 1000 at ages 15 to
    // 17, then 4000; A is 1000.00, 2025.00, 3075.63 (from 3075.625...), 7152.52.
    SurvivalAccumulation survival(0.025F);
    const double benefits[] = {1000.0, 1000.0, 1000.0, 4000.0};
    const double accumulated[] = {1000.0, 2025.0, 3075.63, 7152.52};
    for (int i = 0; i < 4; ++i) {
        survival.addYear(benefits[i]);
        EXPECT_DOUBLE_EQ(survival.accumulated(), accumulated[i]) << i;
    }
    // The shown value takes A to one decimal: 7152.52 becomes 7152.5.
    EXPECT_EQ(survival.accumulatedShown(), money("7152.5"));
    // The previous benefit is the one added the year before the last (1000); the paid total is the
    // plain sum 1000 × 3 + 4000.
    EXPECT_EQ(survival.previousBenefit(), Currency(1000));
    EXPECT_EQ(survival.benefitShown(), Currency(4000));
    EXPECT_DOUBLE_EQ(survival.paidSoFar(), 7000.0);
}

TEST(SurvivalAccumulation, ShowsOneDecimalHalvesAwayFromZero)
{
    SurvivalAccumulation survival(0.0F);
    survival.addYear(0.25);
    // 0.25 to one decimal, with halves away from zero, shows as 0.3.
    EXPECT_EQ(survival.benefitShown(), money("0.3"));
    EXPECT_EQ(survival.accumulatedShown(), money("0.3"));  // A keeps 0.25 at two decimals
}

TEST(ChartSeries, ResetClearsUpToTheEndOnlyAndRefusesAgesOutsideTheRange)
{
    ChartSeries series;
    series.curValue.fill(Currency(7));
    series.nOverSAYear = 12;
    series.bEveryOther = true;
    // The start may be negative. The reset zeroes the values of ages 0 to the end and nOverSAYear,
    // but keeps bEveryOther and the values above the end.
    series.resetForBuild(-2, 70);
    EXPECT_EQ(series.nStart, -2);
    EXPECT_EQ(series.nEnd, 70);
    EXPECT_EQ(series.nOverSAYear, 0);
    EXPECT_TRUE(series.bEveryOther);
    EXPECT_EQ(series.at(0), Currency());
    EXPECT_EQ(series.at(70), Currency());
    EXPECT_EQ(series.at(71), Currency(7));
    EXPECT_EQ(series.at(106), Currency(7));
    // Ages run from 0 to 106; one step outside either end throws.
    for (int age : {-1, 107}) {
        try {
            series.at(age);
            ADD_FAILURE() << age;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), IllustrationError::SubscriptOutOfRange);
        }
    }
}

TEST(UnionMemberAmounts, TakeRowsOneAndTwoOnly)
{
    // Only indices 1 and 2 give an assignable amount; 0 and 3 throw before anything is written.
    UnionMemberPremium(1) = Currency(3000);
    UnionMemberPremium(2) = Currency(500);
    EXPECT_EQ(UnionMemberPremium(1), Currency(3000));
    EXPECT_EQ(UnionMemberPremium(2), Currency(500));
    for (int index : {0, 3}) {
        try {
            UnionMemberPremium(index) = Currency(1);
            ADD_FAILURE() << index;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), IllustrationError::SubscriptOutOfRange);
        }
    }
}

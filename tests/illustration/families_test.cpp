// The product families on formula-made rate tables (cv = 10·d, rv = 20·d,
// vnp = 12.5): row counts at the youngest and oldest entry ages, and the
// figures and edge cases each product's rules give.
#include "illustration/illustration_fixture.h"

#include "illustration/benefit_table_engine.h"
#include "illustration/chart_series.h"
#include "illustration/union_members.h"
#include "support/case_names.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// The switch below shows which family reads which table: PLW for 71 and 200, HST for 100, NBR for
// 66 and CBS for 102.
const QString kPlw = QStringLiteral("tbDividend_ED_PLW01");
const QString kHst = QStringLiteral("tbDividend_ED_HST01");
const QString kNbr = QStringLiteral("tbDividend_ED_NBR01");
const QString kCbs = QStringLiteral("tbDividend_ED_CBS01");

// Builds a product-105 proposal; with a cover term of −80 the row counts below (age 40 → 40 rows,
// age 74 → 6) end the table at age 80.
IllustrationArgs pension(std::int16_t age, std::int16_t payingYears, std::int16_t annuityAge, std::int32_t sa,
                         std::int32_t premium)
{
    IllustrationArgs args = proposal(105, age, payingYears, sa, premium);
    args.CoverTerm = -80;
    args.AnnuityAge = annuityAge;
    return args;
}

}  // namespace

// ---------------------------------------------------------------- row counts

struct RowCountCase {
    const char* name;
    std::int16_t productId;
    std::int16_t age;
    std::int16_t payingTerm;
    // Used both as the number of scale durations added and as the number of rows expected.
    int rows;
};

class RowCounts : public IllustrationTest, public ::testing::WithParamInterface<RowCountCase> {};

TEST_P(RowCounts, RunFromTheEntryAgeToTheEndAge)
{
    const RowCountCase& c = GetParam();
    IllustrationArgs args = proposal(c.productId, c.age, c.payingTerm, 100000, 5000);
    // A negative paying term is keyed by its size: −65 at age 60 uses key 65, just as −55 uses key
    // 55 in the product-71 test below.
    const int ppp = c.payingTerm < 0 ? -c.payingTerm : c.payingTerm;
    switch (c.productId) {
    case 71:
    case 200:
        rates().addScale(kPlw, ppp, 1, c.age, c.rows);
        break;
    case 100:
        rates().addScale(kHst, ppp, 1, c.age, c.rows);
        break;
    case 66:
        rates().addScale(kNbr, ppp, 1, c.age, c.rows);
        break;
    case 102:
        rates().addScale(kCbs, ppp, 1, c.age, c.rows);
        break;
    case 105:
        // The pension needs its own scale, keyed also by annuity age 60, and its own proposal, so
        // the arguments built above are replaced.
        args = pension(c.age, c.payingTerm, 60, 100000, 5000);
        rates().addPensionScale(c.age, 1, c.payingTerm, 60, c.rows);
        break;
    }
    SaveBenefitTableData(args);
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are numbered from year 1, with attained age = entry age + year, e.g. entry 60 gives
        // year 1 at age 61.
        EXPECT_EQ(rows[i].nYear, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].nAge, c.age + static_cast<int>(i) + 1);
    }
}

// The youngest cases show each end age: 106 rows from age 0 for 71, 100 and 200, 85 for 66, 70 for
// 102; each oldest case ends at the same age.
INSTANTIATE_TEST_SUITE_P(
    YoungestAndOldest, RowCounts,
    ::testing::Values(RowCountCase{"p71_age0", 71, 0, 20, 106}, RowCountCase{"p71_age60_to65", 71, 60, -65, 46},
                      RowCountCase{"p100_age0", 100, 0, 15, 106}, RowCountCase{"p100_age65", 100, 65, 3, 41},
                      RowCountCase{"p105_age40", 105, 40, 20, 40}, RowCountCase{"p105_age74", 105, 74, 5, 6},
                      RowCountCase{"p66_age0", 66, 0, -18, 85}, RowCountCase{"p66_age12", 66, 12, -18, 73},
                      RowCountCase{"p200_age0", 200, 0, 20, 106}, RowCountCase{"p200_age40", 200, 40, 10, 66},
                      RowCountCase{"p102_age0", 102, 0, 2, 70}, RowCountCase{"p102_age60", 102, 60, 2, 10}),
    test::namedBy(&RowCountCase::name));

// ------------------------------------------------------ products 71 and 100

using EvenYearEndowment = IllustrationTest;

TEST_F(EvenYearEndowment, ATermUpToAgeFiftyFiveIsKeyFiftyFiveAndPaysTwentyFiveYears)
{
    rates().addScale(kPlw, 55, 1, 30, 76);
    // A term of −55 at age 30 uses key 55 and pays 55 − 30 = 25 years.
    SaveBenefitTableData(proposal(71, 30, -55, 100000, 2500));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 76U);
    EXPECT_EQ(rows[24].curTermPremium, Currency(2500));
    // curYearPremium is the running total: 25 × 2500 = 62500 in year 25.
    EXPECT_EQ(rows[24].curYearPremium, Currency(62500));
    EXPECT_EQ(rows[25].curTermPremium, Currency());
    EXPECT_EQ(rows[25].curYearPremium, Currency());
}

TEST_F(EvenYearEndowment, SurvivalBenefitsEveryEvenYearAndTheirEffectOnTheDividendBase)
{
    rates().addScale(kPlw, 20, 1, 40, 66);
    rates().setInterestRate(71, 0.03);
    SaveBenefitTableData(proposal(71, 40, 20, 100000, 5000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 66U);
    // Year 1: 100 × 12.5 × dk, the worked figure of the dividend rule.
    EXPECT_EQ(rows[0].curDividend1, money("4.375"));
    EXPECT_EQ(rows[0].curDividend2, money("17.5"));
    EXPECT_EQ(rows[0].curDividend3, money("30.625"));
    EXPECT_EQ(rows[0].curSumDividend1, money("4.375"));
    // Year 2: no survival benefit in year 1, base rv + vnp = 32.5.
    EXPECT_EQ(rows[1].curDividend1, money("11.375"));
    EXPECT_EQ(rows[1].curDividend2, money("45.5"));
    // Year 3: the 6000 paid in year 2 takes 60 per 1000 off the base: 40 − 60 + 12.5.
    EXPECT_EQ(rows[2].curDividend1, money("-2.625"));
    EXPECT_EQ(rows[2].curDividend3, money("-18.375"));
    // Odd years pay nothing while the amount left with the insurer still earns interest.
    EXPECT_EQ(rows[0].curMaturityBenefit, Currency());
    // The survival benefit is 6 % of the sum assured, 6000, paid in each even year and also added
    // to curAnnuity.
    EXPECT_EQ(rows[1].curMaturityBenefit, Currency(6000));
    EXPECT_EQ(rows[1].curAnnuity, Currency(6000));
    EXPECT_EQ(rows[2].curMaturityBenefit, Currency());
    EXPECT_EQ(rows[2].curAnnuity, Currency(6180));  // 6000 × 1.03 at the single 0.03
    EXPECT_EQ(rows[3].curAnnuity, money("12365.4"));  // 6180 × 1.03 + 6000 = 12365.40
    // Cash value 1000 × j; death benefit the sum assured while it is the largest.
    EXPECT_EQ(rows[9].curCashValue, Currency(10000));
    EXPECT_EQ(rows[9].curDeathBenefit, Currency(100000));
    EXPECT_EQ(rows[9].curSA, Currency(100000));
}

TEST_F(EvenYearEndowment, ChildEntryGradesTheDeathBenefitAndCapsItBelowEighteen)
{
    rates().addScale(kPlw, 20, 1, 0, 106);
    // Sum assured 200000 from age 0; the grade rises 20 points a year from 40 %, and below 18 the
    // cover is capped at 100000.
    SaveBenefitTableData(proposal(71, 0, 20, 200000, 1000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 106U);
    EXPECT_EQ(rows[0].curDeathBenefit, Currency(80000));    // 40 % at attained age 1
    EXPECT_EQ(rows[1].curDeathBenefit, Currency(100000));   // 60 % = 120000, capped
    EXPECT_EQ(rows[2].curDeathBenefit, Currency(100000));   // 80 % = 160000, capped
    EXPECT_EQ(rows[16].curDeathBenefit, Currency(100000));  // attained age 17
    EXPECT_EQ(rows[17].curDeathBenefit, Currency(200000));  // attained age 18: uncapped
}

TEST_F(EvenYearEndowment, ThePremiumFloorCountsPremiumsPaidLessSurvivalBenefitsPaid)
{
    rates().addScale(kHst, 10, 2, 30, 76);
    // The sixth value picks the female scale added above; here survival benefits are 1000, 10 % of
    // the sum assured, one in each even year.
    SaveBenefitTableData(proposal(100, 30, 10, 10000, 3000, 2));
    const std::vector<BenefitRow> rows = storedRows();
    // Year 5: 15000 paid less 2 × 1000 of survival benefits; cash value 500.
    EXPECT_EQ(rows[4].curDeathBenefit, Currency(13000));
    // Year 12: premiums stopped at 30000; 6 × 1000 paid out.
    EXPECT_EQ(rows[11].curDeathBenefit, Currency(24000));
}

struct OverSACase {
    const char* name;
    std::int16_t productId;
    std::int16_t age;
    std::int16_t expectedYear;
};

class OverSAYear : public IllustrationTest, public ::testing::WithParamInterface<OverSACase> {};

TEST_P(OverSAYear, IsTheFirstYearTheAccumulationExceedsTheSumAssured)
{
    const OverSACase& c = GetParam();
    // The scale holds 106 − age durations, so it covers every year up to age 106.
    rates().addScale(c.productId == 71 ? kPlw : kHst, 10, 1, c.age, 106 - c.age);
    ChartSeries1.bEveryOther = false;  // not the illustration's to change
    ChartSeries1.curValue.fill(Currency(1));
    ChartSeries1.nOverSAYear = 99;
    SaveBenefitTableData(proposal(c.productId, c.age, 10, 100000, 5000));  // no interest row: rate 0
    EXPECT_EQ(ChartSeries1.nOverSAYear, c.expectedYear);
    EXPECT_EQ(ChartSeries1.nStart, c.age);
    EXPECT_EQ(ChartSeries1.nEnd, 106);
    EXPECT_FALSE(ChartSeries1.bEveryOther);
    EXPECT_EQ(ChartSeries1.at(c.age), Currency());  // below the first row: reset to 0
    const std::vector<BenefitRow> rows = storedRows();
    for (const BenefitRow& row : rows) {
        // curAnnuity holds the survival benefits paid so far, and at rate 0 that is a whole number
        // of hundreds, so it can be compared exactly with each row's chart point.
        EXPECT_EQ(ChartSeries1.at(row.nAge), *row.curAnnuity);  // whole hundreds at rate 0
    }
}

// Payments fall in even years, so the n-th payment is year 2n: 17 → 34 and 11 → 22; at age 80 the
// 26 rows hold 13 payments, 78 %, and the year stays 0.
INSTANTIATE_TEST_SUITE_P(
    RateZero, OverSAYear,
    ::testing::Values(OverSACase{"p71_17th_payment", 71, 30, 34},   // 17 × 6 % = 102 %
                      OverSACase{"p100_11th_payment", 100, 30, 22},  // 10 × 10 % is equal: not over
                      OverSACase{"p71_never", 71, 80, 0}),           // 13 payments only
    test::namedBy(&OverSACase::name));

// ---------------------------------------------------------------- product 105

using PensionEndowment = IllustrationTest;

TEST_F(PensionEndowment, AccumulatedPremiumsUntilTheAnnuityThenTheAnnuitiesToCome)
{
    rates().addPensionScale(40, 1, 20, 60, 40);
    ChartSeries1.bEveryOther = true;
    SaveBenefitTableData(pension(40, 20, 60, 100000, 5000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 40U);
    // Before the annuity age the death benefit is the premiums accumulated at 5 % a year; the full
    // value is carried forward and only the shown figure is cut to one decimal.
    EXPECT_EQ(rows[0].curDeathBenefit, Currency(5250));         // 5000 × 1.05
    EXPECT_EQ(rows[1].curDeathBenefit, money("10762.5"));       // (5250 + 5000) × 1.05
    EXPECT_EQ(rows[2].curDeathBenefit, money("16550.6"));       // 16550.625, one decimal
    EXPECT_EQ(rows[3].curDeathBenefit, money("22628.2"));       // (16550.625 + 5000) × 1.05
    EXPECT_EQ(rows[19].curTermPremium, Currency(5000));
    EXPECT_EQ(rows[20].curTermPremium, Currency());
    // The annuity is 10 % of the sum assured, 10000, from age 60 to 80, so at each age the death
    // benefit is the annuities still to come, e.g. 20 × 10000 at 61.
    EXPECT_EQ(rows[20].curDeathBenefit, Currency(200000));      // age 61: 20 annuities to come
    EXPECT_EQ(rows[39].curDeathBenefit, Currency(10000));       // age 80: the last one
    EXPECT_EQ(rows[18].curMaturityBenefit, Currency());         // age 59
    EXPECT_EQ(rows[19].curMaturityBenefit, Currency(10000));    // age 60: first annuity
    EXPECT_EQ(rows[39].curMaturityBenefit, Currency(10000));
    EXPECT_EQ(rows[39].curAnnuity, Currency(210000));           // 21 annuities at rate 0
    // Year 21 (age 61): the 10000 of year 20 takes 100 per 1000 off: 400 − 100 + 12.5.
    EXPECT_EQ(rows[20].curDividend1, money("109.375"));
    // The chart shows a tenth of the sum assured before the last paying year.
    EXPECT_EQ(ChartSeries1.nStart, 40);
    EXPECT_EQ(ChartSeries1.nEnd, 80);
    // Points 41 to 59 show 10000, a tenth of the sum assured; point 60 shows the accumulation, and
    // from 61 on the points show the annuities to come.
    EXPECT_EQ(ChartSeries1.at(41), Currency(10000));
    EXPECT_EQ(ChartSeries1.at(59), Currency(10000));
    EXPECT_EQ(ChartSeries1.at(60), *rows[19].curDeathBenefit);
    EXPECT_EQ(ChartSeries1.at(61), Currency(200000));
    EXPECT_EQ(ChartSeries1.nOverSAYear, 0);
    EXPECT_TRUE(ChartSeries1.bEveryOther);
}

TEST_F(PensionEndowment, AnAnnuityAgeBelowTheFirstRowPaysFromTheFirstRow)
{
    rates().addPensionScale(70, 1, 5, 60, 10);
    // Annuity age 60 lies below entry age 70, so the annuity is paid from the first row, age 71,
    // and 10 annuities, 71 to 80, are still to come.
    SaveBenefitTableData(pension(70, 5, 60, 100000, 5000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows[0].curDeathBenefit, Currency(100000));  // age 71: 10 annuities to come
    EXPECT_EQ(rows[0].curMaturityBenefit, Currency(10000));
    EXPECT_EQ(rows[9].curDeathBenefit, Currency(10000));
}

// ----------------------------------------------------------------- product 66

using ChildrensPlan = IllustrationTest;

TEST_F(ChildrensPlan, SurvivalBenefitsAtFixedAgesAccumulateAtTheRateOfProduct71)
{
    rates().addScale(kNbr, 18, 1, 0, 85);
    rates().setInterestRate(71, 0.025);
    // A rate for product 66 that would show in every accumulation if it were used; the figures
    // below grow only at product 71's 2.5 %.
    rates().setInterestRate(66, 0.5);  // not this plan's row
    for (ChartSeries* series : {&ChartSeries1, &ChartSeries2, &ChartSeries3}) {
        series->bEveryOther = true;
        series->curValue.fill(Currency(1));
    }
    SaveBenefitTableData(proposal(66, 0, -18, 10000, 300));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 85U);
    // Premiums in the years that end at attained age 18 or earlier.
    EXPECT_EQ(rows[17].curTermPremium, Currency(300));
    EXPECT_EQ(rows[17].curYearPremium, Currency(5400));
    EXPECT_EQ(rows[18].curYearPremium, Currency());
    // The survival benefit is shown in curSA.
    const struct {
        int age;
        int amount;
    } paid[] = {{14, 0}, {15, 1000}, {17, 1000}, {18, 4000}, {21, 4000}, {22, 0}, {28, 10000}, {60, 20000}, {85, 0}};
    for (const auto& p : paid) {
        EXPECT_EQ(rows[static_cast<std::size_t>(p.age - 1)].curSA, Currency(p.amount)) << p.age;
    }
    // A: 1000.00, 2025.00, 3075.63, 7152.52 at ages 15 to 18.
    EXPECT_EQ(rows[14].curAnnuity, Currency(1000));
    EXPECT_EQ(rows[15].curAnnuity, Currency(2025));
    EXPECT_EQ(rows[16].curAnnuity, money("3075.6"));
    EXPECT_EQ(rows[17].curAnnuity, money("7152.5"));
    EXPECT_EQ(rows[84].curMaturityBenefit, Currency(10000));
    EXPECT_EQ(rows[83].curMaturityBenefit, Currency());
    // Graded cover: 1, 2, 3 and 2 times the sum assured at 17, 18, 28 and 60.
    EXPECT_EQ(rows[16].curDeathBenefit, Currency(10000));
    EXPECT_EQ(rows[17].curDeathBenefit, Currency(20000));
    EXPECT_EQ(rows[27].curDeathBenefit, Currency(30000));
    EXPECT_EQ(rows[59].curDeathBenefit, Currency(20000));
    // At attained age 1 the cover is 40 % of the sum assured, the same grading product 71 uses for
    // a child.
    EXPECT_EQ(rows[0].curDeathBenefit, Currency(4000));
    // Series: death benefit and paid-plus-maturity, both from 0 to 85, every point drawn.
    EXPECT_EQ(ChartSeries3.at(85), Currency(59000));
    // By age 20 the benefits are 1000 at 15, 16 and 17 and 4000 at 18, 19 and 20.
    EXPECT_EQ(ChartSeries3.at(20), Currency(15000));  // 3 × 1000 + 3 × 4000
    EXPECT_EQ(ChartSeries2.at(18), Currency(20000));
    for (const ChartSeries* series : {&ChartSeries2, &ChartSeries3}) {
        EXPECT_EQ(series->nStart, 0);
        EXPECT_EQ(series->nEnd, 85);
        EXPECT_EQ(series->at(0), Currency());  // reset, below the first row
        EXPECT_EQ(series->at(86), Currency(1));  // above the end: untouched
        EXPECT_FALSE(series->bEveryOther);
    }
    EXPECT_FALSE(ChartSeries1.bEveryOther);
    // The plan clears ChartSeries1's flag but leaves its points as they were.
    EXPECT_EQ(ChartSeries1.at(50), Currency(1));  // only its flag is this plan's
}

TEST_F(ChildrensPlan, TheChartKeepsTheDeathBenefitTheMinorsCapTakesFromTheRow)
{
    rates().addScale(kNbr, 18, 2, 5, 80);
    // Female entry at age 5 with sum assured 200000, matching the scale added above.
    SaveBenefitTableData(proposal(66, 5, -18, 200000, 5000, 2));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 80U);
    EXPECT_EQ(rows[4].nAge, 10);
    EXPECT_EQ(rows[4].curDeathBenefit, Currency(100000));
    // The row shows the capped 100000 at age 10, while the chart keeps the uncapped 200000.
    EXPECT_EQ(ChartSeries2.at(10), Currency(200000));
    // Year 1 dividend at this plan's rates: 200 × 12.5 × dk.
    EXPECT_EQ(rows[0].curDividend1, money("13.125"));
    EXPECT_EQ(rows[0].curDividend2, money("39.375"));
    EXPECT_EQ(rows[0].curDividend3, money("65.625"));
}

// ---------------------------------------------------------------- union 200

using UnionPlan = IllustrationTest;

TEST_F(UnionPlan, ThePlanPremiumIsShownWhileTheFloorCountsTheEndowmentMemberOnly)
{
    rates().addScale(kPlw, 10, 1, 40, 66);
    // Member 1's 3000 is the one the floor counts, 5 × 3000 = 15000 by year 5; member 2's 500
    // shows only in the plan premium of 3500.
    UnionMemberPremium(1) = Currency(3000);
    UnionMemberPremium(2) = Currency(500);
    IllustrationArgs args = proposal(200, 40, 10, 10000, 3500);
    args.ExtraTerm = 5;
    SaveBenefitTableData(args);
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 66U);
    // The year premium totals the plan premium: 5 × 3500 = 17500.
    EXPECT_EQ(rows[4].curYearPremium, Currency(17500));
    EXPECT_EQ(rows[4].curDeathBenefit, Currency(13800));  // 15000 − 2 × 600
    EXPECT_EQ(rows[9].curDeathBenefit, Currency(27000));  // 30000 − 5 × 600
    EXPECT_EQ(rows[10].curTermPremium, Currency());
    // The survival benefit is 6 % of 10000, 600, in even years only, just as for product 71.
    EXPECT_EQ(rows[1].curSA, Currency(600));
    EXPECT_EQ(rows[2].curSA, Currency());
    for (const BenefitRow& row : rows) {
        EXPECT_EQ(row.curMaturityBenefit, Currency(5000));
    }
    EXPECT_EQ(ChartSeries1.nOverSAYear, 34);  // rate 0: the 17th payment of 6 %
}

// ---------------------------------------------------------------- product 102

using ShortPayEndowment = IllustrationTest;

TEST_F(ShortPayEndowment, LastEntryAgeShowsTheMaturityInTheLastRow)
{
    rates().addScale(kCbs, 2, 1, 60, 10);
    ChartSeries1.bEveryOther = true;
    ChartSeries1.curValue.fill(Currency(1));
    CashValueAt70 = Currency(1);
    // Paying term 2 at age 60 with a premium of 50000 and sum assured 100000, against the
    // per-10000 scale added above.
    SaveBenefitTableData(proposal(102, 60, 2, 100000, 50000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows[0].curDeathBenefit, Currency(55000));  // 110 % of the first premium
    EXPECT_EQ(rows[1].curYearPremium, Currency(100000));
    EXPECT_EQ(rows[2].curTermPremium, Currency());
    EXPECT_EQ(rows[2].curYearPremium, Currency());
    EXPECT_EQ(rows[9].curCashValue, Currency(1000));  // per 10000: 100000 × 100 / 10000
    // Only the last row, at age 70, carries the cash value in curAnnuity, and that value is also
    // stored in CashValueAt70.
    EXPECT_EQ(rows[9].curAnnuity, Currency(1000));
    EXPECT_EQ(rows[8].curAnnuity, Currency());
    EXPECT_EQ(CashValueAt70, Currency(1000));
    EXPECT_EQ(rows[1].curDeathBenefit, Currency(100000));
    // For this per-10000 table the multiplier is 100000 / 10000 = 10, with the same 0.0035 factor
    // that product 71 uses.
    EXPECT_EQ(rows[0].curDividend1, money("0.4375"));  // 10 × 12.5 × dk
    EXPECT_EQ(rows[1].curDividend1, money("1.1375"));  // 10 × (20 + 12.5) × dk
    // The chart starts two years before the entry age, 60 − 2 = 58, and ends at 70.
    EXPECT_EQ(ChartSeries1.nStart, 58);
    EXPECT_EQ(ChartSeries1.nEnd, 70);
    EXPECT_FALSE(ChartSeries1.bEveryOther);
    EXPECT_EQ(ChartSeries1.at(61), Currency(100000));  // year 1 shows the sum assured
    EXPECT_EQ(ChartSeries1.at(62), Currency(100000));
    EXPECT_EQ(ChartSeries1.at(60), Currency());  // reset up to 70
    EXPECT_EQ(ChartSeries1.at(71), Currency(1));  // above 70: untouched
}

TEST_F(ShortPayEndowment, ChildEntryHalvesTheAccidentalCoverAndRoundsCashValuesHalvesAwayFromZero)
{
    rates().addScale(kCbs, 2, 2, 0, 70, [](int d) {
        ScaleRow row = linearScale(d);
        if (d == 1) {
            // A value that is exactly half a cent, so the one-decimal rounding of the cash value
            // can be seen.
            row.cv = 123.425;  // 100000 × 123.425 / 10000 = 1234.25 exactly
        }
        if (d == 40) {
            row.cv = 12000.0;  // cash value 120000 above the sum assured
        }
        return row;
    });
    SaveBenefitTableData(proposal(102, 0, 2, 100000, 40000, 2));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 70U);
    // Entry age 0 gives a chart start of 0 − 2 = −2.
    EXPECT_EQ(ChartSeries1.nStart, -2);
    // 1234.25 becomes 1234.3, so the half is rounded away from zero.
    EXPECT_EQ(rows[0].curCashValue, money("1234.3"));
    // Below attained age 18 curMaturityBenefit holds half the sum assured, 50000; from 18 it holds
    // all of it.
    EXPECT_EQ(rows[16].curMaturityBenefit, Currency(50000));  // attained age 17
    EXPECT_EQ(rows[17].curMaturityBenefit, Currency(100000));  // 18
    // At duration 40 the cash value is 100000 × 12000 / 10000 = 120000, above the sum assured, and
    // the death benefit takes the larger amount.
    EXPECT_EQ(rows[39].curDeathBenefit, Currency(120000));
    EXPECT_EQ(rows[38].curDeathBenefit, Currency(100000));
    EXPECT_EQ(ChartSeries1.at(40), Currency(120000));
}

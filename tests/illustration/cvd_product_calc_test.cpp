/*
 * Drives CvdProductCalc one year at a time. The illustrate helper builds the calculator from
 * product arguments and three scenario rate pairs. It asks nextYearNumber which year comes next,
 * passes that year's formula factors to nextYear, and collects rows until done. The factors come
 * from the fixture's formulas, so every expected amount can be worked by hand. The tests check the
 * guaranteed and per-scenario columns, the attained-age caps on the accident benefit, rounding,
 * large amounts, and that a failed year leaves the calculator at that year.
 */
#include "illustration/cvd_product_calc.h"

#include "illustration/cvd_product_fixture.h"
#include "platform/base/error.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace corvane;
using corvane::test::cvdPlanCv;
using corvane::test::cvdRiderCv;
using corvane::test::cvdRiderSaRate;

namespace {

Currency cur(const char* text)
{
    // Amounts are parsed from decimal text, so expectations such as 2091.8135 are written exactly
    // as they were worked by hand.
    return Currency::fromString(QString::fromLatin1(text));
}

// One scenario's pair: the annual dividend rate first, then the terminal rate.
CvdScenarioRates rates(const char* annual, const char* terminal)
{
    return {cur(annual), cur(terminal)};
}

// Low 2 % / 10 %, middle 3 % / 20 %, high 4 % / 30 %.
const CvdDividendRates kRates{rates("0.02", "0.1"), rates("0.03", "0.2"), rates("0.04", "0.3")};

// Gender 1 throughout; the same coverYears goes into both CoverTerm and CoverYears. With the
// default rider premium 100 and annual premium 2000, the yearly term premium in the worked example
// is 2000 + 100 = 2100.
CvdProductArgs args(std::int16_t age, std::int16_t payingTerm, std::int16_t coverYears, const char* sa,
                    std::int32_t riderPremium = 100, const char* annualPremium = "2000")
{
    CvdProductArgs a;
    a.Gender = 1;
    a.Age = age;
    a.CoverTerm = coverYears;
    a.PayingTerm = payingTerm;
    a.SA = cur(sa);
    a.RiderTermPremium = riderPremium;
    a.AnnualPremium = cur(annualPremium);
    a.CoverYears = coverYears;
    return a;
}

// The year factors of the formula tables (see the fixture header).
CvdYearFactors formulaFactors(int year)
{
    // The rider sum-assured rate is taken one duration back, so year 1 uses 5000 and year i uses
    // 5000 + 500 × (i − 1). The plan and rider cash values use the year itself: 50 i × 10 + 10 i ×
    // 1 = 510 i for SA 10000 and a rider premium of 100.
    return {cvdRiderSaRate(year - 1), cvdPlanCv(year), cvdRiderCv(year)};
}

// nextYearNumber is read before each call so the factors match the year about to be computed. When
// the cover is zero or negative, done is true at once and the vector stays empty.
std::vector<CvdBenefitRow> illustrate(const CvdProductArgs& a, const CvdDividendRates& r = kRates)
{
    CvdProductCalc calc(a, r);
    std::vector<CvdBenefitRow> rows;
    while (!calc.done()) {
        rows.push_back(calc.nextYear(formulaFactors(calc.nextYearNumber())));
    }
    return rows;
}

}  // namespace

// Age 30, paying 5 years, cover 10 years, SA 10000, rider premium 100,
// annual premium 2000: the guaranteed columns of the worked example.
TEST(CvdProductCalc, WorkedExampleGuaranteedColumns)
{
    // One row of hand-worked guaranteed values, kept as text for cur.
    struct Expected {
        int nAge;
        const char *term, *paid, *receipt, *accumulation, *maturity, *death, *accident;
    };
    // The accumulation grows 3 % a year plus the receipt: 500, 500 × 1.03 + 500 = 1015, 1015 ×
    // 1.03 + 500 = 1545.45. Year 10 has no receipt: 5079.5529 × 1.03 = 5231.939487, kept as
    // 5231.9395. The death benefit is SA × min(year, 5), so it stops at 50000.
    const Expected expected[] = {
        {31, "2100", "2100", "500", "500", "0", "10000", "10000"},
        {32, "2100", "4200", "500", "1015", "0", "20000", "20000"},
        {33, "2100", "6300", "500", "1545.45", "0", "30000", "30000"},
        {34, "2100", "8400", "500", "2091.8135", "0", "40000", "40000"},
        {35, "2100", "10500", "500", "2654.5679", "0", "50000", "50000"},
        {36, "0", "10500", "500", "3234.2049", "0", "50000", "50000"},
        {37, "0", "10500", "500", "3831.231", "0", "50000", "50000"},
        {38, "0", "10500", "500", "4446.1679", "0", "50000", "50000"},
        {39, "0", "10500", "500", "5079.5529", "0", "50000", "50000"},
        {40, "0", "10500", "0", "5231.9395", "50000", "50000", "50000"},
    };
    const auto rows = illustrate(args(30, 5, 10, "10000"));
    ASSERT_EQ(rows.size(), 10u);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const CvdBenefitRow& r = rows[static_cast<std::size_t>(i - 1)];
        const Expected& e = expected[i - 1];
        EXPECT_EQ(r.nYear, i);
        EXPECT_EQ(r.nAge, e.nAge);
        EXPECT_EQ(r.curSA, Currency(10000));
        EXPECT_EQ(r.curBasicSA, Currency(2000));
        EXPECT_EQ(r.curTermPremium, cur(e.term));
        EXPECT_EQ(r.curYearPremium, cur(e.paid));
        EXPECT_EQ(r.curAMCashReceives, cur(e.receipt));
        EXPECT_EQ(r.curAMAccumulationLives, cur(e.accumulation));
        EXPECT_EQ(r.curMaturityBenefit, cur(e.maturity));
        EXPECT_EQ(r.curDeathBenefit, cur(e.death));
        // Accident benefits 2 and 3 are exact multiples of benefit 1.
        EXPECT_EQ(r.curSudDeathBenefit1, cur(e.accident));
        EXPECT_EQ(r.curSudDeathBenefit2, cur(e.accident) * 2);
        EXPECT_EQ(r.curSudDeathBenefit3, cur(e.accident) * 3);
        // Formula tables: 50 i per 1000 of SA plus 10 i per 100 of rider premium.
        EXPECT_EQ(r.curCashValue, Currency(510 * i));
        EXPECT_EQ(r.curDreadDiseaseInsurance, Currency(5000 + 500 * (i - 1)));
    }
}

namespace {
// Receipt is the yearly cash receipt expected in every year except the last.
struct RatioCase {
    std::int16_t payingTerm;
    std::int16_t coverYears;
    const char* receipt;  // of SA 100000
};
// gtest uses this overload to name the case in failure messages.
void PrintTo(const RatioCase& c, std::ostream* os)
{
    *os << "paying " << c.payingTerm << " cover " << c.coverYears;
}
}  // namespace

class CvdProductRatio : public ::testing::TestWithParam<RatioCase> {};

// The term premium is 9000 + 300 = 9300 while paying. The maturity, paid only in the last year, is
// SA × paying term, and the death benefit grows by SA each paid year, then stays level.
TEST_P(CvdProductRatio, ReceiptsPremiumsAndMaturityFollowTheTerms)
{
    const RatioCase c = GetParam();
    const auto rows = illustrate(args(40, c.payingTerm, c.coverYears, "100000", 300, "9000"));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.coverYears));
    for (int i = 1; i <= c.coverYears; ++i) {
        SCOPED_TRACE(i);
        const CvdBenefitRow& r = rows[static_cast<std::size_t>(i - 1)];
        const bool last = i == c.coverYears;
        EXPECT_EQ(r.curAMCashReceives, last ? Currency() : cur(c.receipt));
        EXPECT_EQ(r.curMaturityBenefit, last ? Currency(100000) * c.payingTerm : Currency());
        EXPECT_EQ(r.curTermPremium, i <= c.payingTerm ? Currency(9300) : Currency());
        EXPECT_EQ(r.curYearPremium, Currency(9300) * std::min<int>(i, c.payingTerm));
        EXPECT_EQ(r.curBasicSA, Currency(9000));
        EXPECT_EQ(r.curDeathBenefit, Currency(100000) * std::min<int>(i, c.payingTerm));
    }
    // The first accumulation is the first receipt alone. The last year adds only 3 % interest,
    // compared through Currency::fromDouble.
    EXPECT_EQ(rows.front().curAMAccumulationLives, cur(c.receipt));
    const Currency beforeLast = rows[rows.size() - 2].curAMAccumulationLives;
    EXPECT_EQ(rows.back().curAMAccumulationLives, Currency::fromDouble(beforeLast.toDouble() * 1.03));
}

// Generated names read like Paying5_Cover10.
INSTANTIATE_TEST_SUITE_P(Terms, CvdProductRatio,
                         ::testing::Values(RatioCase{5, 10, "5000"}, RatioCase{5, 15, "6500"},
                                           RatioCase{10, 15, "10000"}),
                         test::namedBy([](const RatioCase& c) {
                             return QStringLiteral("Paying%1_Cover%2").arg(c.payingTerm).arg(c.coverYears);
                         }));

// Entry age 16 gives attained age 17 in year 1, capped at 100000 as a minor. At 18 the death
// benefit 2 × 1,000,000 is below the 2,500,000 cap. At 19, 3,000,000 is capped, and benefits 2 and
// 3 multiply the capped value. For entry age 60, year 9 is age 69 (still 2,500,000), and from age
// 70 the benefit is 100000.
TEST(CvdProductCalc, AccidentCapFollowsTheAttainedAgeOfTheRow)
{
    const auto young = illustrate(args(16, 5, 10, "1000000"));
    EXPECT_EQ(young[0].nAge, 17);
    EXPECT_EQ(young[0].curSudDeathBenefit1, Currency(100000));  // minor: 100,000
    EXPECT_EQ(young[0].curSudDeathBenefit3, Currency(300000));
    EXPECT_EQ(young[1].nAge, 18);
    EXPECT_EQ(young[1].curSudDeathBenefit1, Currency(2000000));  // the death benefit, under 2,500,000
    EXPECT_EQ(young[2].curSudDeathBenefit1, Currency(2500000));  // death benefit 3,000,000 capped
    EXPECT_EQ(young[2].curSudDeathBenefit2, Currency(5000000));
    EXPECT_EQ(young[2].curSudDeathBenefit3, Currency(7500000));

    const auto old = illustrate(args(60, 10, 15, "1000000"));
    EXPECT_EQ(old[8].nAge, 69);
    EXPECT_EQ(old[8].curSudDeathBenefit1, Currency(2500000));
    EXPECT_EQ(old[9].nAge, 70);
    EXPECT_EQ(old[9].curSudDeathBenefit1, Currency(100000));
    EXPECT_EQ(old[14].nAge, 75);
    EXPECT_EQ(old[14].curSudDeathBenefit1, Currency(100000));
}

// The scenario columns of the worked example, worked by hand (see the rules
// of each column); years 1 to 4 show the factor, the first terminal bonus and
// the roundings, year 10 the maturity.
TEST(CvdProductCalc, ScenarioColumnsOfTheWorkedExample)
{
    // Amounts of one scenario in one year, from the scenario[] array of the row.
    struct Expected {
        int year;
        int scenario;  // 1 low, 2 middle, 3 high
        const char *receipt, *dividend, *sum, *terminal, *effective, *accumulation, *cash, *death, *maturity;
    };
    // Year 1, low: 0.5 × 10000 × 2 % = 100, and effective = 10100. Year 2: 0.55 × 10100 × 2 % =
    // 111.1, and the receipt 505 is 5 % of the prior effective 10100. Year 3: receipt 5 % of
    // 10211.1 = 510.555, shown as 510.6. The death benefit 10333.6332 × 3 = 31000.8996 is shown as
    // 31000.9.
    const Expected expected[] = {
        {1, 1, "500", "100", "100", "0", "10100", "500", "515", "10100", "0"},
        {1, 2, "500", "150", "150", "0", "10150", "500", "517.5", "10150", "0"},
        {1, 3, "500", "200", "200", "0", "10200", "500", "520", "10200", "0"},
        {2, 1, "505", "111.1", "211.1", "0", "10211.1", "1020", "1041.1", "20422.2", "0"},
        {3, 1, "510.6", "122.5332", "333.6332", "0", "10333.6332", "1561.2", "1580", "31000.9", "0"},
        {4, 1, "516.7", "134.3372", "467.9704", "149.5", "10467.9704", "2124.7", "2163.5", "42469.9", "0"},
        {4, 2, "525.2", "204.8122", "708.0017", "305.9", "10708.0017", "2141.4", "2242.8", "44055.6", "0"},
        {4, 3, "533.7", "277.5392", "952.1248", "469.4", "10952.1248", "2158", "2324.3", "45686.1", "0"},
        {10, 1, "0", "215.3191", "1547.9024", "1154.8", "11547.9024", "5483.72", "6451.4", "63513.5", "63513.5"},
        {10, 2, "0", "343.5963", "2399.6051", "2479.9", "12399.6051", "5615.354", "7539.8", "74397.5", "74397.5"},
        {10, 3, "0", "487.1608", "3307.1811", "3992.2", "13307.1811", "5750.799", "8749.7", "86496.9", "86496.9"},
    };
    const auto rows = illustrate(args(30, 5, 10, "10000"));
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << "year " << e.year << " scenario " << e.scenario);
        const CvdScenarioColumns& s =
            rows[static_cast<std::size_t>(e.year - 1)].scenario[static_cast<std::size_t>(e.scenario - 1)];
        EXPECT_EQ(s.curAMCashReceives, cur(e.receipt));
        EXPECT_EQ(s.curDividend, cur(e.dividend));
        EXPECT_EQ(s.curSumDividend, cur(e.sum));
        EXPECT_EQ(s.curEndDividend, cur(e.terminal));
        EXPECT_EQ(s.curValueTermPremium, cur(e.effective));
        EXPECT_EQ(s.curAMAccumulationLives, cur(e.accumulation));
        EXPECT_EQ(s.curCashValue, cur(e.cash));
        EXPECT_EQ(s.curDeathBenefit, cur(e.death));
        EXPECT_EQ(s.curMaturityBenefit, cur(e.maturity));
    }
    // Every year before the last: no maturity, no terminal bonus in years 1 to 3.
    for (std::size_t y = 0; y + 1 < rows.size(); ++y) {
        for (const CvdScenarioColumns& s : rows[y].scenario) {
            EXPECT_EQ(s.curMaturityBenefit, Currency()) << "year " << y + 1;
            // Index 0 to 2 are years 1 to 3, where no terminal bonus is expected yet.
            if (y < 3) {
                EXPECT_EQ(s.curEndDividend, Currency()) << "year " << y + 1;
            }
        }
    }
}

// The bonus factor grows from one half by 5 points a year and is exactly 1
// from year 11: the bonus is then the exact product of the effective sum
// assured and the rate.
TEST(CvdProductCalc, BonusFactorReachesOneInYearEleven)
{
    // The terminal rate is zero and all three scenarios share one rate, so only the annual bonus
    // of scenario 0 is examined.
    const CvdScenarioRates onePercent = rates("0.01", "0");
    const auto rows = illustrate(args(30, 5, 15, "100000"), {onePercent, onePercent, onePercent});
    const auto dividend = [&](int year) { return rows[static_cast<std::size_t>(year - 1)].scenario[0].curDividend; };
    EXPECT_EQ(dividend(1), cur("500"));        // 0.5 x 100000 x 1 %
    EXPECT_EQ(dividend(2), cur("552.75"));     // 0.55 x 100500 x 1 %
    EXPECT_EQ(dividend(10), cur("1011.546"));  // 0.95 x (100000 + bonuses of years 1 to 9) x 1 %
    EXPECT_EQ(rows[9].scenario[0].curSumDividend, cur("7490.0702"));
    EXPECT_EQ(dividend(11), cur("1074.9007"));  // 107490.0702 x 1 %, to four decimals
    EXPECT_EQ(dividend(15), cur("1118.546"));
    EXPECT_EQ(rows[14].scenario[0].curSumDividend, cur("12973.1441"));
}

// Only the low scenario gets zero rates; the others keep the worked-example rates to show the
// scenarios are independent.
TEST(CvdProductCalc, ScenarioWithoutRatesShowsTheGuaranteedBenefits)
{
    const CvdScenarioRates none = rates("0", "0");
    const auto rows = illustrate(args(30, 5, 10, "10000"), {none, kRates[1], kRates[2]});
    for (const CvdBenefitRow& r : rows) {
        SCOPED_TRACE(r.nYear);
        const CvdScenarioColumns& s = r.scenario[0];
        EXPECT_EQ(s.curDividend, Currency());
        EXPECT_EQ(s.curSumDividend, Currency());
        EXPECT_EQ(s.curEndDividend, Currency());
        EXPECT_EQ(s.curValueTermPremium, r.curSA);
        EXPECT_EQ(s.curAMCashReceives, r.curAMCashReceives);
        EXPECT_EQ(s.curDeathBenefit, r.curDeathBenefit);
        EXPECT_EQ(s.curMaturityBenefit, r.curMaturityBenefit);
        EXPECT_EQ(s.curCashValue, r.curCashValue);
    }
    // The scenario accumulates its receipts rounded to one decimal each year,
    // the last year only with interest, kept to four decimals.
    EXPECT_EQ(rows[2].scenario[0].curAMAccumulationLives, cur("1545.4"));
    // The guaranteed column of the same year keeps two decimals, 1015 × 1.03 + 500 = 1545.45.
    EXPECT_EQ(rows[2].curAMAccumulationLives, cur("1545.45"));
    EXPECT_EQ(rows[8].scenario[0].curAMAccumulationLives, cur("5079.5"));
    EXPECT_EQ(rows[9].scenario[0].curAMAccumulationLives, cur("5231.885"));
}

// When the rates are equal, the scenario index alone must make no difference to any column.
TEST(CvdProductCalc, EqualRatesGiveEqualScenarios)
{
    const CvdScenarioRates same = rates("0.035", "0.25");
    for (const CvdBenefitRow& r : illustrate(args(45, 10, 15, "200000"), {same, same, same})) {
        for (std::size_t k = 1; k < 3; ++k) {
            EXPECT_EQ(r.scenario[k].curDividend, r.scenario[0].curDividend);
            EXPECT_EQ(r.scenario[k].curAMAccumulationLives, r.scenario[0].curAMAccumulationLives);
            EXPECT_EQ(r.scenario[k].curCashValue, r.scenario[0].curCashValue);
            EXPECT_EQ(r.scenario[k].curDeathBenefit, r.scenario[0].curDeathBenefit);
            EXPECT_EQ(r.scenario[k].curMaturityBenefit, r.scenario[0].curMaturityBenefit);
        }
    }
}

// A sum assured of 50 million and a rider premium of 40,000 are legal: the
// premium does not fit 16 bits, and the death benefit's intermediate product
// (5 x SA times the effective sum assured) passes the currency range.
TEST(CvdProductCalc, LargeAmountsDoNotOverflow)
{
    // The rider premium 40000 is passed as int32. The term premium is 1500000 + 40000 = 1540000,
    // and five paid years make 7700000.
    const auto rows = illustrate(args(30, 5, 10, "50000000", 40000, "1500000"));
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].curTermPremium, Currency(1540000));
    EXPECT_EQ(rows[4].curYearPremium, Currency(7700000));
    EXPECT_EQ(rows[4].curCashValue, Currency(12520000));  // 250 x 50000 + 50 x 400
    EXPECT_EQ(rows[4].curDreadDiseaseInsurance, Currency(2800000));  // 7000 x 400
    EXPECT_EQ(rows[4].scenario[0].curDeathBenefit, cur("272944851.9"));
    EXPECT_EQ(rows[4].scenario[0].curAMCashReceives, cur("2616992.6"));
    EXPECT_EQ(rows[9].scenario[2].curDeathBenefit, cur("432483387.5"));
    EXPECT_EQ(rows[9].scenario[2].curMaturityBenefit, cur("432483387.5"));
}

// Zero and negative cover both give zero years. Asking for year 1 anyway throws InvalidArgument
// instead of producing a row.
TEST(CvdProductCalc, NoRowsBelowOneCoverYear)
{
    for (const std::int16_t years : {std::int16_t{0}, std::int16_t{-5}}) {
        CvdProductCalc calc(args(30, 5, years, "10000"), kRates);
        EXPECT_EQ(calc.years(), 0);
        EXPECT_TRUE(calc.done());
        try {
            calc.nextYear(formulaFactors(1));
            ADD_FAILURE() << "a year beyond the cover was computed";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ErrorNumber::InvalidArgument);
        }
    }
}

namespace {
// Number is compared with Error::number(); the zero-sum-assured case expects the literal 11.
struct FailureCase {
    const char* name;
    CvdProductArgs args;
    int number;
};
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}
}  // namespace

class CvdProductFailure : public ::testing::TestWithParam<FailureCase> {};

// The failing year changes nothing: its row is not produced and the
// calculation stays at that year.
TEST_P(CvdProductFailure, FirstYearFails)
{
    // Only year 1 is attempted, with the normal formula factors, so the failure comes from the
    // arguments alone.
    CvdProductCalc calc(GetParam().args, kRates);
    try {
        calc.nextYear(formulaFactors(1));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), GetParam().number);
    }
    // The failed call must not advance the year counter.
    EXPECT_EQ(calc.nextYearNumber(), 1);
}

// The attained age is the entry age plus the year, so 32767 + 1 no longer fits 16 bits. The third
// case passes an SA beyond the currency range.
INSTANTIATE_TEST_SUITE_P(
    Errors, CvdProductFailure,
    ::testing::Values(FailureCase{"ZeroSumAssured", args(30, 5, 10, "0"), 11},
                      FailureCase{"AgeBeyond16Bits", args(32767, 5, 10, "10000"), ErrorNumber::Overflow},
                      FailureCase{"AmountBeyondCurrency", args(30, 5, 10, "920000000000000"),
                                  ErrorNumber::Overflow}),
    test::namedBy(&FailureCase::name));

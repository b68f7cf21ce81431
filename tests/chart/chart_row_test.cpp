// The chart row: the rule of every product from hand-worked arguments, and
// the row the real illustration of the sample data leaves for a table of
// products.
#include "chart/benefit_chart_data.h"
#include "core/connections.h"
#include "illustration/chart_series.h"
#include "platform/base/error.h"
#include "platform/db/recordset.h"
#include "sample_proposal.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

using I16 = std::optional<std::int16_t>;
using Cur = std::optional<Currency>;
// Compares equal to any empty I16 or Cur, so one name fills every expected column that must stay
// empty.
constexpr std::nullopt_t none = std::nullopt;

// Negative terms stand for an age rather than a count of years in the cases below. For example,
// cover -60 gives nAge2 60 for product 40, and paying -60 gives 60 for product 41. Premium, extra
// term and annuity age default to 0 for the products that read none of them.
IllustrationArgs args(std::int16_t id, std::int16_t age, std::int16_t cover, std::int16_t paying, std::int32_t sa,
                      std::int32_t premium = 0, std::int16_t extra = 0, std::int32_t annuityAge = 0)
{
    IllustrationArgs a;
    a.Gender = 1;
    a.Age = age;
    a.ProductID = id;
    a.CoverTerm = cover;
    a.PayingTerm = paying;
    a.SA = Currency(sa);
    a.AnnuityAge = annuityAge;
    a.AnnualPremium = Currency(premium);
    a.ExtraTerm = extra;
    return a;
}

// The expected columns of the row. Each empty member means the column must come back empty, and
// curBenefit2 is a double compared by value.
struct RuleCase {
    const char* what;
    IllustrationArgs in;
    I16 nAge2, nAge3, nAge4, nAge5, nPayingTerm;
    Cur curSA, curDeathBenefit, curBenefit1;
    std::optional<double> curBenefit2;
};

// nAge2 is usually the entry age plus a term. With age 30, 15 cover years give 45 for product 48
// and 20 paying years give 50 for product 41. A single premium (paying -1) counts 20 years, so age
// 40 gives 60.
TEST(BenefitChartRow, EachProductFillsTheColumnsOfItsRule)
{
    const Currency sa(100000);
    // Products 61 and 64 set nAge3 20 years after nAge2 (40 + 10 = 50, then 70). Product 84 ends
    // one year early: age 60 and five years give 64. Product 86 marks nAge5 = 4 only at entry age
    // 3. For product 104, the 3000 premium times 20 years gives 60000.
    const RuleCase cases[] = {
        {"20 sum assured only", args(20, 30, -75, 10, 100000), none, none, none, none, none, sa, none, none, none},
        {"40 cover to age 60", args(40, 30, -60, 20, 100000), 60, none, none, none, none, sa, none, none, none},
        {"48 cover of 15 years", args(48, 30, 15, 10, 100000), 45, none, none, none, none, sa, none, none, none},
        {"42 single premium counts 20 years", args(42, 40, 0, -1, 100000), 60, none, none, none, none, sa, none,
         none, none},
        {"41 paying to age 60", args(41, 30, 0, -60, 100000), 60, none, none, none, none, sa, none, none, none},
        {"41 paying 20 years", args(41, 30, 0, 20, 100000), 50, none, none, none, none, sa, none, none, none},
        {"61 paying to age 65", args(61, 40, 0, -65, 100000, 1234), 65, 85, none, none, none, sa, Currency(1234),
         none, none},
        {"61 paying 10 years", args(61, 40, 0, 10, 100000, 1234), 50, 70, none, none, none, sa, Currency(1234), none,
         none},
        {"64 ages from the chosen term", args(64, 50, 0, -1, 100000, 50000, 10), 60, 80, none, none, none, sa,
         Currency(50000), none, none},
        {"70 cover years", args(70, 30, 20, 20, 100000), 50, none, none, none, none, sa, none, none, none},
        {"75 paying years, amount in benefit 1", args(75, 30, 0, 20, 100000), 50, none, none, none, none, none, none,
         sa, none},
        {"84 age 60 five years", args(84, 60, -75, 5, 100000), 64, none, none, none, 5, sa, none, none, none},
        {"84 age 50 ten years", args(84, 50, -75, 10, 100000), 59, none, none, none, 10, sa, none, none, none},
        {"86 at age 3 marks age 4", args(86, 3, -70, 20, 100000), 55, 69, 70, 4, none, sa, none, none, none},
        {"86 at age 4 no mark", args(86, 4, -70, 20, 100000), 55, 69, 70, none, none, sa, none, none, none},
        {"101 paying years", args(101, 30, 0, 10, 200), 40, none, none, none, none, Currency(200), none, none, none},
        {"104 totals", args(104, 30, -70, 20, 100000, 3000), 50, none, 70, none, none, sa, none, Currency(60000),
         295000.0},
        {"105 annuity age", args(105, 30, 0, 20, 100000, 0, 0, 60), 50, 60, none, none, none, sa, none, none, none},
        {"200 allowance in benefit 2", args(200, 30, 0, 20, 100000, 0, 200), 50, none, none, none, none, none, none,
         sa, 200.0},
    };
    // SCOPED_TRACE adds each case's text to any failure inside this iteration.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto row = MakeBenefitChartRow(c.in);
        // An ASSERT returns from the whole test body, so a missing row stops the cases after it
        // too.
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->nAge1, c.in.Age);
        EXPECT_EQ(row->nAge2, c.nAge2);
        EXPECT_EQ(row->nAge3, c.nAge3);
        EXPECT_EQ(row->nAge4, c.nAge4);
        EXPECT_EQ(row->nAge5, c.nAge5);
        EXPECT_EQ(row->nPayingTerm, c.nPayingTerm);
        EXPECT_EQ(row->curSA, c.curSA);
        EXPECT_EQ(row->curDeathBenefit, c.curDeathBenefit);
        EXPECT_EQ(row->curBenefit1, c.curBenefit1);
        // Presence is compared first, so the dereference below runs only when both sides hold a
        // value.
        ASSERT_EQ(row->curBenefit2.has_value(), c.curBenefit2.has_value());
        if (c.curBenefit2) {
            EXPECT_DOUBLE_EQ(*row->curBenefit2, *c.curBenefit2);
        }
    }
}

TEST(BenefitChartRow, ProductsWithoutAChartRuleHaveNoRow)
{
    // Zero and negative ids are included with the known ids; none of them gives a row.
    for (const std::int16_t id : {3, 7, 16, 17, 24, 107, 0, -1}) {
        EXPECT_FALSE(MakeBenefitChartRow(args(id, 30, 20, 20, 100000)).has_value()) << id;
    }
}

TEST(BenefitChartRow, SeriesValuesOfTheIllustrationReachTheRow)
{
    // ChartSeries1 and ChartSeries2 are globals that the row reads. They are saved here and
    // restored at the end for the tests that follow.
    const ChartSeries saved1 = ChartSeries1;
    const ChartSeries saved2 = ChartSeries2;

    // 71 and 100: the entry age plus the first year above the sum assured (none: the entry age).
    ChartSeries1.nOverSAYear = 17;
    // Entry age 30 plus the 17 years of nOverSAYear gives 47.
    EXPECT_EQ(MakeBenefitChartRow(args(71, 30, 0, 20, 100000))->nAge2, I16(47));
    ChartSeries1.nOverSAYear = 0;
    // With no year above the sum assured, nAge2 falls back to the entry age, 30.
    EXPECT_EQ(MakeBenefitChartRow(args(100, 30, 0, 10, 100000))->nAge2, I16(30));

    // 66: the largest death benefit at ages 0 to 85; what lies above 85 does not count.
    ChartSeries2.curValue.fill(Currency());
    // An all-zero series gives a zero death benefit, not an empty column.
    EXPECT_EQ(MakeBenefitChartRow(args(66, 5, -85, -18, 10000))->curDeathBenefit, Cur(Currency()));
    ChartSeries2.at(40) = Currency::fromTicks(123456700);
    ChartSeries2.at(85) = Currency(12000);
    ChartSeries2.at(86) = Currency(99999);
    // 123456700 ticks at age 40 is 12345.67, which beats the 12000 at age 85. The 99999 at age 86
    // lies outside 0 to 85, so the largest value is 12345 plus 6700 ticks.
    EXPECT_EQ(MakeBenefitChartRow(args(66, 5, -85, -18, 10000))->curDeathBenefit, Cur(Currency(12345) + Currency::fromTicks(6700)));

    ChartSeries1 = saved1;
    ChartSeries2 = saved2;
}

TEST(BenefitChartRow, AnAgeBeyond16BitsIsAnOverflow)
{
    try {
        // Product 42 adds 20 years to the entry age. 32750 + 20 = 32770 exceeds 32767, the largest
        // std::int16_t, so the row reports Overflow.
        MakeBenefitChartRow(args(42, 32750, 0, -1, 100000));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
}

// ------------------------------------------------- the sample data --

class SampleChartRow : public test::SampleProposalTest {
protected:
    // Ordering by rowid returns rows in the order they were inserted, which the second-call test
    // relies on.
    Recordset rows() const
    {
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM tbBenefitChart ORDER BY rowid"), investDb());
        return rs;
    }
    // The largest death benefit the illustration shows up to attained age 85.
    Currency largestDeathBenefitTo85() const
    {
        // Null death benefits are passed over, and held starts at Currency(). If no row has a
        // value, the result is zero.
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM tbBenefitTable WHERE nAge <= 85"), investDb());
        Currency held;
        for (; !rs.eof(); rs.moveNext()) {
            const Value v = rs.field(QStringLiteral("curDeathBenefit"));
            if (!v.isNull()) held = std::max(held, v.toCurrency());
        }
        return held;
    }
    // The attained age at the end of the first year whose accumulated survival
    // benefits exceed the sum assured, read off the series; the entry age if none.
    static std::int16_t firstAgeAboveSA(std::int16_t age, Currency sa)
    {
        // Scans from the year after entry up to the series' last index and returns the first index
        // whose value exceeds the sum assured, taken as the attained age.
        for (int k = age + 1; k <= ChartSeries::LastIndex; ++k) {
            if (ChartSeries1.at(k) > sa) return static_cast<std::int16_t>(k);
        }
        return age;
    }
};

TEST_F(SampleChartRow, TheIllustrationOfEachProductLeavesOneRow)
{
    struct Case {
        std::int16_t id, age, paying;
        std::int32_t sa;
    };
    const Case cases[] = {{20, 30, 10, 100000}, {40, 30, 20, 100000}, {41, 30, 20, 100000}, {61, 40, 10, 100000},
                          {66, 5, -18, 10000},  {70, 30, 20, 100000}, {71, 30, 20, 100000}, {75, 30, 20, 100000},
                          {84, 50, 10, 10000},  {86, 3, 20, 100000},  {100, 0, 5, 100000},  {101, 30, 10, 200},
                          {102, 0, 2, 100000},  {104, 30, 20, 100000}, {200, 30, 20, 100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The sample plan of each product goes through the full illustration, which writes the
        // chart row.
        const IllustrationArgs a = plan(c.id, c.age, c.paying, c.sa, 200);
        ASSERT_NO_THROW(illustrate(a));
        Recordset rs = rows();
        // Each listed product must leave a row; ASSERT stops the test if one does not.
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(QStringLiteral("nAge1")).toInt16(), c.age);
        // Each product is checked on the columns its own rule fills. The default case expects the
        // sum assured in curSA.
        switch (c.id) {
        case 66:
            EXPECT_TRUE(rs.field(QStringLiteral("curSA")).isNull());
            EXPECT_EQ(rs.field(QStringLiteral("curBenefit1")).toCurrency(), Currency(c.sa));
            EXPECT_GT(rs.field(QStringLiteral("curDeathBenefit")).toCurrency(), Currency());
            EXPECT_EQ(rs.field(QStringLiteral("curDeathBenefit")).toCurrency(), largestDeathBenefitTo85());
            break;
        case 71:
        case 100:
            EXPECT_EQ(rs.field(QStringLiteral("nAge2")).toInt16(), firstAgeAboveSA(c.age, Currency(c.sa)));
            EXPECT_EQ(rs.field(QStringLiteral("curSA")).toCurrency(), Currency(c.sa));
            break;
        case 75:
            EXPECT_EQ(rs.field(QStringLiteral("curBenefit1")).toCurrency(), Currency(c.sa));
            EXPECT_TRUE(rs.field(QStringLiteral("curSA")).isNull());
            break;
        case 104:
            // Twenty years of the annual premium, as the rule test above computes: 3000 × 20 =
            // 60000.
            EXPECT_EQ(rs.field(QStringLiteral("curBenefit1")).toCurrency(), a.AnnualPremium * 20);
            EXPECT_NEAR(rs.field(QStringLiteral("curBenefit2")).toDouble(), 295000.0, 1e-6);
            break;
        case 200:
            EXPECT_EQ(rs.field(QStringLiteral("nAge2")).toInt16(), 50);
            EXPECT_EQ(rs.field(QStringLiteral("curBenefit1")).toCurrency(), Currency(c.sa));
            EXPECT_EQ(rs.field(QStringLiteral("curBenefit2")).toDouble(), 200.0);
            EXPECT_TRUE(rs.field(QStringLiteral("curSA")).isNull());
            break;
        default:
            EXPECT_EQ(rs.field(QStringLiteral("curSA")).toCurrency(), Currency(c.sa));
            break;
        }
        // Exactly one row must follow each illustration, even though earlier cases in this loop
        // have already written theirs.
        rs.moveNext();
        EXPECT_TRUE(rs.eof()) << "one row per proposal";
    }
}

TEST_F(SampleChartRow, ProductsWithoutARuleWriteNothingAndASecondCallAddsARow)
{
    // Product 3 has no chart rule, so its illustration leaves the table empty.
    illustrate(plan(3, 30, 20, 100000));
    EXPECT_TRUE(rows().eof());

    illustrate(plan(41, 30, 20, 100000));
    // Appends a second row without an illustration; the first row stays.
    SaveBenefitChartData(plan(41, 40, 20, 100000));
    Recordset rs = rows();
    // Ordered by rowid, the illustration's row comes first. Age 30 plus 20 paying years gives 50,
    // and the later call with age 40 gives 60.
    EXPECT_EQ(rs.field(QStringLiteral("nAge2")).toInt16(), 50);
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("nAge2")).toInt16(), 60);
}

TEST_F(SampleChartRow, AnOverflowingAgeWritesNoRow)
{
    IllustrationArgs a = plan(41, 30, 20, 100000);
    // 32760 + 20 = 32780 overflows std::int16_t, so the error comes before anything is inserted
    // and the table stays empty.
    a.Age = 32760;
    EXPECT_THROW(SaveBenefitChartData(a), Error);
    EXPECT_TRUE(rows().eof());
}

}  // namespace
}  // namespace corvane

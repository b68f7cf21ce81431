// The main-plan rules of the general form that need no widgets.
#include "general_form/main_plan_rules.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// Parses a decimal string into the Currency the rules take and return, so the case tables can give
// amounts, halves and fractions included, as plain text that is compared exactly.
Currency cur(const char* text)
{
    return Currency::fromString(QString::fromLatin1(text));
}

// One row of the term table: the product code, the cover term as the catalog list shows it, the
// code the agent chose, and the cover and paying terms expected back; -1 and negative codes are
// compared as they stand.
struct TermCase {
    std::int16_t product;
    const char* catalogCover;
    std::int16_t chosen;
    std::int16_t cover;
    std::int16_t paying;
};

class PlanTerms : public ::testing::TestWithParam<TermCase> {};

TEST_P(PlanTerms, FollowTheProductsRules)
{
    const TermCase& c = GetParam();
    // The cover term reads only the catalog text and the chosen code, and the paying term reads
    // only the product and the chosen code, so one row checks two separate rules.
    EXPECT_EQ(planCoverTerm(QString::fromLatin1(c.catalogCover), c.chosen), c.cover);
    EXPECT_EQ(planPayingTerm(c.product, c.chosen), c.paying);
}

// In every row a catalog text other than 10000 becomes the cover term ("-60" gives -60, "1" gives
// 1 even for a chosen 0, "0" gives 0), while 10000 hands back the chosen code. Paying terms are -1
// for the single-payment products. For 48 and 49, 20 gives 15, 10 gives 5 and -60 gives -55.
// Product 24 gives 1 for a chosen 0, and 16, 107 and 3 return the chosen code.
INSTANTIATE_TEST_SUITE_P(Products, PlanTerms,
                         ::testing::Values(
                             // single payment whatever the list shows
                             TermCase{64, "-60", 10, -60, -1}, TermCase{47, "10000", 20, 20, -1},
                             TermCase{42, "0", -1, 0, -1}, TermCase{17, "10000", 15, 15, -1},
                             TermCase{18, "0", 5, 0, -1}, TermCase{22, "0", 5, 0, -1},
                             // the list shows cover terms; paying is five years shorter
                             TermCase{48, "10000", 20, 20, 15}, TermCase{48, "10000", -60, -60, -55},
                             TermCase{49, "10000", 10, 10, 5},
                             // one year
                             TermCase{24, "1", 0, 1, 1},
                             // the chosen code itself
                             TermCase{16, "10000", 10, 10, 10}, TermCase{107, "0", 5, 0, 5},
                             TermCase{3, "0", 20, 0, 20}),
                         test::namedBy([](const TermCase& c) {
                             // Product and chosen code together name a case, since product 48
                             // appears twice.
                             return QStringLiteral("Product%1 Chosen %2").arg(c.product).arg(c.chosen);
                         }));

TEST(PlanTerms, CatalogCoverThatIsNoNumberIsZero)
{
    // An empty catalog text is no number and yields 0 rather than the chosen 10, as the "0" rows
    // do.
    EXPECT_EQ(planCoverTerm(QString(), 10), 0);
}

// A refused case still compares its amount, so for product 101 the amount 90 is refused yet left
// as 90.
struct UnitCase {
    std::int16_t product;
    const char* typed;
    const char* shown;
    bool refused;
};

class UnitRules : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitRules, CleanTheAmount)
{
    const UnitCase& c = GetParam();
    const UnitRuleResult r = applyUnitRule(c.product, cur(c.typed));
    EXPECT_EQ(r.amount, cur(c.shown)) << c.typed;
    EXPECT_EQ(r.refused, c.refused) << c.typed;
}

// Product 75 rounds to whole units half to even, so 250000.5 gives 250000 and 250001.5 gives
// 250002. Product 102 keeps whole ten thousands after that rounding: 12345 and 15000 give 10000,
// 9999.4 gives 0, and 29999.5 first rounds to 30000. In these rows product 101 gives 150 for 155
// and 1150, refuses 90 and 210, and turns 1000 into a refused 0. Product 3 passes cents through.
INSTANTIATE_TEST_SUITE_P(Products, UnitRules,
                         ::testing::Values(
                             UnitCase{75, "299999.5", "300000", false},  // halves to even
                             UnitCase{75, "250000.5", "250000", false}, UnitCase{75, "250001.5", "250002", false},
                             // the largest amount a box takes never rounds up past it
                             UnitCase{75, "999999999999.99", "999999999999", false},
                             UnitCase{102, "999999999999.99", "999999990000", false},
                             UnitCase{102, "15000", "10000", false}, UnitCase{102, "12345", "10000", false},
                             UnitCase{102, "9999.4", "0", false}, UnitCase{102, "29999.5", "30000", false},
                             UnitCase{101, "150", "150", false}, UnitCase{101, "155", "150", false},
                             UnitCase{101, "1150", "150", false}, UnitCase{101, "200", "200", false},
                             UnitCase{101, "100", "100", false}, UnitCase{101, "90", "90", true},
                             UnitCase{101, "210", "210", true}, UnitCase{101, "1000", "0", true},
                             UnitCase{3, "12345.67", "12345.67", false}),
                         test::namedBy([](const UnitCase& c) {
                             return QStringLiteral("Product%1 Typed %2").arg(c.product).arg(QLatin1String(c.typed));
                         }));

TEST(MinorTotalCap, ByProduct)
{
    // Each listed product caps a minor's total at 100000 and 104 at 300000, while 3 and 105 return
    // no cap at all rather than a zero one.
    for (const std::int16_t id : {64, 86, 100, 71, 48, 47, 41, 42, 24, 75}) {
        EXPECT_EQ(minorTotalCap(id), Currency(100000)) << id;
    }
    EXPECT_EQ(minorTotalCap(104), Currency(300000));
    EXPECT_FALSE(minorTotalCap(3).has_value());
    EXPECT_FALSE(minorTotalCap(105).has_value());
}

TEST(ProposalTotals, PackageCountsOnceAYear)
{
    const Currency plan = cur("1000.5");
    const Currency package = cur("123.4");
    struct Case {
        std::int16_t freq;
        const char* yearly;
    };
    // Only the plan is multiplied by the payments a year. With 2 payments, 2 × 1000.5 + 123.4 =
    // 2124.4; with 12, 12006 + 123.4 = 12129.4. A frequency of 0 is taken like 1, and the term
    // total is plan plus package in each row.
    for (const Case c : {Case{1, "1123.9"}, Case{2, "2124.4"}, Case{4, "4125.4"}, Case{12, "12129.4"},
                         Case{0, "1123.9"}}) {
        const ProposalTotals t = proposalTotals(plan, package, c.freq);
        EXPECT_EQ(t.termTotal, cur("1123.9")) << c.freq;
        EXPECT_EQ(t.yearlyTotal, cur(c.yearly)) << c.freq;
    }
}

TEST(SumOfBoxValues, ReadsLeadingNumbersAndNeverFails)
{
    // Each text adds its leading number: 12.34 plus the 1.1 before the x gives 13.44, while the
    // empty text, abc and 0 add nothing.
    EXPECT_EQ(sumOfBoxValues({"12.34", "", "abc", "0", "1.1x"}), cur("13.44"));
    // A number no currency holds gives 0, not an error or a garbage amount.
    EXPECT_EQ(sumOfBoxValues({"1e300"}), Currency());
    // 1e400 does not stop the next text from counting, so only the 5 remains.
    EXPECT_EQ(sumOfBoxValues({"1e400", "5"}), Currency(5));
    EXPECT_EQ(currencyOfText("-7.5"), cur("-7.5"));
}

TEST(PremiumText, TwoDecimals)
{
    EXPECT_EQ(premiumText(cur("1234.5")), "1234.50");
    EXPECT_EQ(premiumText(Currency()), "0.00");
}

TEST(AnnuityAgeChoices, ByGenderAndAge)
{
    // From age 60 only 65 remains for gender 0, as 50 drops out for gender 1 at 50. An unknown
    // gender gives no list at all, which differs from an empty one.
    EXPECT_EQ(annuityAgeChoices(0, 45), QStringList({"60", "65"}));
    EXPECT_EQ(annuityAgeChoices(0, 60), QStringList({"65"}));
    EXPECT_EQ(annuityAgeChoices(1, 45), QStringList({"50", "55"}));
    EXPECT_EQ(annuityAgeChoices(1, 50), QStringList({"55"}));
    EXPECT_FALSE(annuityAgeChoices(-1, 45).has_value());
}

TEST(SecurityPeriods, ByPayingTerm)
{
    // A paying term of 20 gives an empty list, not a missing value.
    EXPECT_EQ(securityPeriods(5), QList<std::int16_t>({10, 15}));
    EXPECT_EQ(securityPeriods(10), QList<std::int16_t>({15}));
    EXPECT_TRUE(securityPeriods(20).isEmpty());
}

TEST(PayingTermCaption, ByProduct)
{
    EXPECT_EQ(payingTermCaption(64), "年金给付开始期");
    for (const std::int16_t id : {47, 48, 49, 7, 17}) EXPECT_EQ(payingTermCaption(id), "保障期限") << id;
    EXPECT_EQ(payingTermCaption(16), "中期生存保险金领取期");
    EXPECT_EQ(payingTermCaption(24), "缴费期限");
    EXPECT_EQ(payingTermCaption(3), "缴费期限");
}

}  // namespace
}  // namespace corvane

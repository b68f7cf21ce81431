// Rules of the combination form's member rows that need no window.
#include "special_forms/merge_rows.h"
#include "union_test_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace corvane;
using namespace corvane::test;

// 1150 keeps 1150 mod 1000 = 150; 155 drops to 150, and 199.5 gives 200 and 100.4 gives 100;
// results outside 100–200, such as 95, 210, 0 or NaN, give no allowance.
TEST(DailyAllowanceTest, WholeNumberModulo1000DownToTensWithin100To200)
{
    struct Case {
        double typed;
        std::optional<std::int32_t> allowance;
    };
    const Case cases[] = {
        {99, std::nullopt}, {100, 100}, {105, 100}, {150, 150},  {155, 150},         {200, 200},
        {201, 200},         {1100, 100}, {1150, 150}, {95, std::nullopt}, {210, std::nullopt},
        {0, std::nullopt},  {199.5, 200}, {100.4, 100}, {1e15 + 150, 150},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(GetDailyAllowance(c.typed), c.allowance);
    }
}

// The caption of the term list depends only on the row's product id.
TEST(MergeCaptionTest, PayingTermCaptionFollowsTheRowProduct)
{
    for (const int id : {7, 17, 47, 48, 49}) {
        EXPECT_EQ(PayingTermCaption(static_cast<std::int16_t>(id)), "保障期限");
    }
    EXPECT_EQ(PayingTermCaption(16), "中期生存保险金领取期");
    EXPECT_EQ(PayingTermCaption(24), "职业类别");
    EXPECT_EQ(PayingTermCaption(64), "年金给付开始期");
    EXPECT_EQ(PayingTermCaption(71), "缴费期限");
    EXPECT_EQ(PayingTermCaption(101), "缴费期限");
}

// FormatAmount always shows two decimals; PlainAmount drops trailing zeros, and 1505000 ticks are
// 150.5, so a tick is one ten-thousandth.
TEST(MergeAmountTextTest, ListTextAndPlainBoxText)
{
    EXPECT_EQ(FormatAmount(Currency(100000)), "100000.00");
    EXPECT_EQ(PlainAmount(Currency(100000)), "100000");
    EXPECT_EQ(PlainAmount(Currency::fromTicks(1505000)), "150.5");
    EXPECT_EQ(PlainAmount(Currency()), "0");
}

// The database member gives the catalog lookups their unions and products.
class MergeCatalogTest : public ::testing::Test {
protected:
    UnionTestDatabase db;
};

// Union 200 accepts ages 0 to 60 and refuses 61.
TEST_F(MergeCatalogTest, UnionAcceptsAgesEveryMemberAccepts)
{
    const ProductUnion* productUnion = GetProductUnionByID(200);
    ASSERT_NE(productUnion, nullptr);
    EXPECT_TRUE(IsUnionEligible(*productUnion, 0));
    EXPECT_TRUE(IsUnionEligible(*productUnion, 60));
    EXPECT_FALSE(IsUnionEligible(*productUnion, 61));
}

// At 30 all four terms are allowed; at 50 the medical member drops 20.
TEST_F(MergeCatalogTest, PayingTermsAreThoseAllMembersAllowInTheFirstMembersOrder)
{
    const ProductUnion* productUnion = GetProductUnionByID(200);
    ASSERT_NE(productUnion, nullptr);
    EXPECT_EQ(GetUnionPayingTerms(*productUnion, 30), (CodeList{5, 10, 15, 20}));
    // At 50 the medical member stops at 15 years (age + term up to 65).
    EXPECT_EQ(GetUnionPayingTerms(*productUnion, 50), (CodeList{5, 10, 15}));
}

TEST_F(MergeCatalogTest, RatingSetsTheSharedAmountAndGivesAnnualAndTermPremium)
{
    UnionTestDatabase::endowmentRate(30, 1, 20, 30.5);
    UnionTestDatabase::medicalRate(30, 1, 20, 25);
    Product* endowment = GetProductByID(71);
    Product* medical = GetProductByID(101);
    ASSERT_NE(endowment, nullptr);
    ASSERT_NE(medical, nullptr);

    // 100000 at 30.5 per 1000 is 3050; with frequency 1 the term premium equals the annual one.
    const MemberPremium e = RateMember(*endowment, Currency(100000), 30, 1, 20, 1);
    EXPECT_EQ(endowment->SA, Currency(100000));
    EXPECT_EQ(e.annual, Currency(3050));
    EXPECT_EQ(e.term, Currency(3050));

    // A 150 allowance is 15 units at 25, giving 375.
    const MemberPremium m = RateMember(*medical, Currency(150), 30, 1, 20, 1);
    EXPECT_EQ(m.annual, Currency(375));
    EXPECT_EQ(m.term, Currency(375));

    // No rate row: no premium, and no error.
    EXPECT_EQ(RateMember(*medical, Currency(150), 31, 1, 20, 1).term, Currency());
}

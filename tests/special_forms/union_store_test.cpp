// The store of a product-combination proposal: the rows one save leaves in
// the working database, the minimum-days notes, the illustration values, and
// saves that fail as a whole.
#include "illustration/union_members.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "special_forms/union_min_days.h"
#include "special_forms/union_proposal.h"
#include "union_test_data.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Tests that StoreUnionProposal writes one union 200 proposal into the working database: base
// info, plan lines, minimum-days notes, product texts and the benefit table. SetUp loads product
// 71 rates for ages 30 and 0, and leaves an earlier proposal and a feature row, so each test sees
// what a save replaces or keeps. proposal() builds a filled proposal whose insurant birth date and
// age each test picks, and column() reads one field of every row a query returns, as text. A
// failed save must throw Error, keep the earlier rows and leave no transaction open.
// CheckUnionMinDays is tested on its own, with scripted message answers.
const QDate kToday(2024, 6, 1);

class UnionStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // gp is per 1000 of sum assured, so row 71's 100000 costs 100 × 30.5 = 3050, the premium
        // proposal() gives it; sex 2 and term 20 match the insurant and paying term there.
        UnionTestDatabase::endowmentRate(30, 2, 20, 30.5);
        // The age 0 rate serves the young-insured test, whose insurant is age 0.
        UnionTestDatabase::endowmentRate(0, 2, 20, 12);
        // The previous proposal of the working database.
        UnionTestDatabase::invest(QStringLiteral("INSERT INTO tbBaseInfo (sOwner) VALUES ('前一份')"));
        // The feature row must survive a save: the first test still reads it.
        UnionTestDatabase::rates(QStringLiteral("INSERT INTO tbProductFeature (sName, nItem, nLine, nType, sDetail) "
                                                "VALUES ('PU_SERELLE', 1, 1, 0, '组合特点')"));
    }

    // The yearly premium 3425 is the sum of the two rows, 3050 for product 71 and 375 for product
    // 101.
    static UnionProposal proposal(const QDate& insurantDOB, std::int16_t insurantAge)
    {
        UnionProposal p;
        p.owner = QStringLiteral("李四");
        p.ownerDOB = QDate(1980, 5, 6);
        p.ownerGender = 1;
        p.ownerAge = 44;
        p.insurant = QStringLiteral("小李");
        p.insurantDOB = insurantDOB;
        p.insurantGender = 2;
        p.insurantAge = insurantAge;
        p.productUnion = GetProductUnionByID(200);
        p.premFreq = 1;
        p.payingTerm = 20;
        p.firstTermPremium = Currency(3425);
        p.yearlyPremium = Currency(3425);
        p.agentNo = QStringLiteral("100005");
        p.bizman = QString();
        p.bizmanMobile = QString();
        p.rows = {{71, Currency(100000), Currency(3050)}, {101, Currency(150), Currency(375)}};
        p.today = kToday;
        return p;
    }

    static QStringList column(const QString& sql, const QString& field)
    {
        return UnionTestDatabase::column(sql, field);
    }

    // Built before SetUp runs, since members are constructed with the fixture; it puts products
    // 71, 101 and 200 on sale, loads the catalog, and clears both the catalog and the settings
    // when the test ends.
    UnionTestDatabase db;
};

TEST_F(UnionStoreTest, StoresBaseInfoPlanLinesAndTexts)
{
    StoreUnionProposal(proposal(QDate(1994, 1, 1), 30));

    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "sOwner"), QStringList{"李四"});
    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "sPlan"), QStringList{"Serelle综合保险"});
    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "sCoverTerm"), QStringList{"终身"});
    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "sPayingTerm"), QStringList{"20 年"});
    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "sPremFreq"), QStringList{"年交"});
    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "dtInsurantDOB"), QStringList{"1994-01-01"});
    // The union line's own amounts stay zero; only the sums carry the 3425 total.
    for (const char* zero : {"curSA", "curAnnualPremium", "curTermPremium"}) {
        EXPECT_EQ(column("SELECT * FROM tbBaseInfo", zero), QStringList{"0"}) << zero;
    }
    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "curSumTermPremium"), QStringList{"3425"});
    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "curYearlyPremium"), QStringList{"3425"});

    // The union line comes first, then each member indented by two spaces.
    const QString plan = QStringLiteral("SELECT * FROM tbPlanDetail ORDER BY nItem, nSubItem");
    EXPECT_EQ(column(plan, "nSubItem"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(plan, "sItem"),
              (QStringList{"Serelle综合保险", "  Pellawin两全保险（分红型）", "  终身医疗保险(B)"}));
    // The member lines carry the amounts of the list rows.
    EXPECT_EQ(column(plan, "curSA"), (QStringList{"0", "100000", "150"}));
    EXPECT_EQ(column(plan, "sCoverTerm"), (QStringList{"终身", "", ""}));
    EXPECT_EQ(column(plan, "curTermPremium"), (QStringList{"3425", "0", "0"}));

    EXPECT_TRUE(column("SELECT * FROM tbMinDayRestriction", "sItem").isEmpty());
    EXPECT_EQ(column("SELECT * FROM tbProductFeature", "sDetail"), QStringList{"组合特点"});
    EXPECT_EQ(UnionMemberPremium(1), Currency(3050));
    EXPECT_EQ(UnionMemberPremium(2), Currency(375));
    EXPECT_EQ(UnionMemberSA(2), Currency(150));
    // The illustration of the union ran over the whole lifetime.
    EXPECT_EQ(column("SELECT * FROM tbBenefitTable ORDER BY nYear", "nYear").size(), 106 - 30);
}

TEST_F(UnionStoreTest, YoungInsuredGetsOneNotePerMemberBelowItsMinimumDays)
{
    // At 10 days old, both members' 30-day minimum fails, so there are two notes, numbered in
    // member order.
    StoreUnionProposal(proposal(kToday.addDays(-10), 0));
    const QString notes = QStringLiteral("SELECT * FROM tbMinDayRestriction ORDER BY nLine");
    EXPECT_EQ(column(notes, "nLine"), (QStringList{"1", "2"}));
    EXPECT_EQ(column(notes, "sItem"), (QStringList{"Pellawin两全保险（分红型）的最小投保年龄（天数）为30天",
                                                   "终身医疗保险(B)的最小投保年龄（天数）为30天"}));
    EXPECT_EQ(column(notes, "nProduct"), (QStringList{"0", "0"}));

    // Born 28 days ago is day 29 of life, still too young; born 29 days ago is old enough.
    StoreUnionProposal(proposal(kToday.addDays(-28), 0));
    // Each save replaces the previous notes rather than adding to them.
    EXPECT_EQ(column(notes, "nLine").size(), 2);
    StoreUnionProposal(proposal(kToday.addDays(-29), 0));
    EXPECT_TRUE(column(notes, "nLine").isEmpty());
}

TEST_F(UnionStoreTest, IllustrationValuesComeFromTheMemberRows)
{
    // SA comes from the first member row (100000), and ExtraTerm from the second row's 150.
    const IllustrationArgs args = GetUnionIllustrationArgs(proposal(QDate(1994, 1, 1), 30));
    EXPECT_EQ(args.Gender, 2);
    EXPECT_EQ(args.Age, 30);
    EXPECT_EQ(args.ProductID, 200);
    EXPECT_EQ(args.CoverTerm, 0);
    EXPECT_EQ(args.PayingTerm, 20);
    EXPECT_EQ(args.SA, Currency(100000));
    EXPECT_EQ(args.AnnuityAge, 0);
    EXPECT_EQ(args.AnnualPremium, Currency(3425));
    EXPECT_EQ(args.ExtraTerm, 150);  // the daily allowance in yuan, not a count of units
}

TEST_F(UnionStoreTest, FailedSaveKeepsThePreviousProposal)
{
    struct Case {
        const char* what;
        std::function<void(UnionProposal&)> spoil;
    };
    const Case cases[] = {
        {"more rows than the member arrays hold",
         [](UnionProposal& p) { p.rows.push_back({71, Currency(1000), Currency(10)}); }},
        {"a member the catalog does not hold", [](UnionProposal& p) { p.rows[1].productID = 55; }},
        {"a product text that cannot be copied",
         [](UnionProposal&) { UnionTestDatabase::rates(QStringLiteral("DROP TABLE tbProductExclusions")); }},
    };
    // The third spoil drops a rate table for the rest of the test, so it must stay the last case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnionProposal p = proposal(QDate(1994, 1, 1), 30);
        c.spoil(p);
        EXPECT_THROW(StoreUnionProposal(p), Error);
        // The earlier proposal's base row is still the only one, and it had no plan lines.
        EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "sOwner"), QStringList{"前一份"});
        EXPECT_TRUE(column("SELECT * FROM tbPlanDetail", "sItem").isEmpty());
        // The failed save must also have closed its transaction.
        EXPECT_FALSE(InvestConnection->inTransaction());
    }
}

TEST_F(UnionStoreTest, OtherUnionStoresNothing)
{
    // Union 201 is not on sale; the save throws nothing, and afterwards even the earlier base row
    // from SetUp is gone.
    ProductUnion other;
    other.ID = 201;
    UnionProposal p = proposal(QDate(1994, 1, 1), 30);
    p.productUnion = &other;
    StoreUnionProposal(p);
    EXPECT_TRUE(column("SELECT * FROM tbBaseInfo", "sOwner").isEmpty());
    EXPECT_TRUE(column("SELECT * FROM tbPlanDetail", "sItem").isEmpty());
}

TEST(UnionMinDaysTest, AsksEveryMemberBelowItsMinimumAndAnswersFalseOnAnyNo)
{
    Product a;
    a.DisplayName = QStringLiteral("甲产品");
    a.MinDays = 30;
    Product b;
    b.DisplayName = QStringLiteral("乙产品");
    b.MinDays = 30;
    ProductUnion productUnion;
    productUnion.AddProduct(&a);
    b.ID = 2;
    productUnion.AddProduct(&b);

    // Answers are given in the order the questions come: No to the first member, Yes to the
    // second.
    ScopedRecordingMessages messages;
    messages.scriptAnswer(MsgResult::No);
    messages.scriptAnswer(MsgResult::Yes);
    // A single No makes the result false, and the second member is still asked.
    EXPECT_FALSE(CheckUnionMinDays(&productUnion, 0, kToday.addDays(-10), kToday));
    ASSERT_EQ(messages.entries().size(), 2U);  // the second member is asked also after a No
    EXPECT_EQ(messages.entries()[0].text,
              "被保险人的当前年龄（天数）不满足\"甲产品\"的最小投保年龄（天数）要求！\r\n您可以继续生成计划书。\r\n\r\n继续？");
    EXPECT_EQ(messages.entries()[1].title, "年龄受限");
    EXPECT_EQ(messages.entries()[1].buttons, MsgButtons::YesNo);

    messages.clear();
    messages.scriptAnswer(MsgResult::Yes);
    messages.scriptAnswer(MsgResult::Yes);
    EXPECT_TRUE(CheckUnionMinDays(&productUnion, 0, kToday.addDays(-10), kToday));

    messages.clear();
    // An insurant of age 1 is past the days check, so no question is asked.
    EXPECT_TRUE(CheckUnionMinDays(&productUnion, 1, kToday.addDays(-400), kToday));
    // Born 29 days ago is day 30 of life, which meets the 30-day minimum.
    EXPECT_TRUE(CheckUnionMinDays(&productUnion, 0, kToday.addDays(-29), kToday));
    // With no union there is nothing to check: the result is true and no message is shown.
    EXPECT_TRUE(CheckUnionMinDays(nullptr, 0, kToday.addDays(-10), kToday));
    EXPECT_TRUE(messages.entries().empty());
}

}  // namespace

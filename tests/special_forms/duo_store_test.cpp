// The two-product store: what one save leaves in the working database, the
// option-dependent totals, and a failed save that keeps the previous proposal.
#include "special_forms/duo_proposal_store.h"

#include "core/catalog.h"
#include "document/document_test_database.h"
#include "platform/base/error.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// One benefit row whose amounts all differ, so each total tells which amounts went into it. ld, md
// and hd are 1, 2 and 3, and the three balances are 300, 280 and 40.
BenTableItem sampleItem()
{
    BenTableItem item;
    item.year = 2;
    item.age = 32;
    item.cv = Currency(1000);
    item.deathAmount = Currency(50000);
    item.couponInterest = Currency(300);
    item.sumCouopn = Currency(280);
    item.sumUserCoupon = Currency(40);
    item.ld = Currency(1);
    item.md = Currency(2);
    item.hd = Currency(3);
    return item;
}

TEST(DuoBenefitTableRowTest, OptionDecidesMaturityColumnAndWhetherTheBalanceCounts)
{
    struct Case {
        std::int16_t option;
        int maturity;
        int balance;  // added to every surrender and death total
    };
    // Each case is option, expected maturity benefit, and the balance added to the totals. Option
    // 0 takes sumCouopn (280) and adds nothing. Option 1 takes couponInterest for both. Option 2
    // shows sumUserCoupon (40) but still adds couponInterest (300). Option 7 falls back to what
    // option 0 does.
    for (const Case c : {Case{0, 280, 0}, Case{1, 300, 300}, Case{2, 40, 300}, Case{7, 280, 0}}) {
        SCOPED_TRACE(c.option);
        const DuoBenefitTableAmounts a = DuoBenefitTableRow(sampleItem(), c.option);
        EXPECT_EQ(a.maturityBenefit, Currency(c.maturity));
        for (int k = 0; k < 3; ++k) {
            // k + 1 is the ld, md or hd of sampleItem. For option 1 and k = 0 the surrender total
            // is 1000 + 1 + 300 = 1301.
            EXPECT_EQ(a.surrender[k], Currency(1000 + (k + 1) + c.balance));
            EXPECT_EQ(a.death[k], Currency(50000 + (k + 1) + c.balance));
        }
    }
}

class DuoStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Products 71 and 84 are listed as available before the catalog is built from them.
        DocumentTestDatabase::rates(
            QStringLiteral("INSERT INTO tbProductList (nID, bAvailable, bEnabled) VALUES (71, 1, 1), (84, 1, 1)"));
        InitGeneralProducts();
        // The previous proposal of the working database.
        DocumentTestDatabase::invest(QStringLiteral("INSERT INTO tbBaseInfo (sOwner) VALUES ('前一份')"));
        DocumentTestDatabase::invest(QStringLiteral("INSERT INTO tbBenefitTable (nYear) VALUES (99)"));
        // The feature row goes into the rate database; a save is expected to copy it into the
        // working one.
        DocumentTestDatabase::rates(QStringLiteral(
            "INSERT INTO tbProductFeature (sName, nItem, nLine, nType, sDetail) VALUES ('ED_PLW01', 1, 1, 0, '特点')"));
    }
    void TearDown() override { clearProductCatalog(); }

    static DuoProposalEntry pellawin(std::int16_t option)
    {
        DuoProposalEntry entry;
        entry.name = QStringLiteral("张三");
        entry.age = 30;
        entry.agentNo = QStringLiteral("100005");
        // The fields are product 71, age 30, gender 2, paying term -60, amount 100000 and premium
        // 2500. The save shows the term -60 as paying to age 60.
        entry.rating = {71, 30, 2, -60, Currency(100000), Currency(2500)};
        entry.couponOption = option;
        return entry;
    }

    // The fixture's members are built before SetUp runs, so the test databases exist when SetUp
    // writes to them.
    DocumentTestDatabase db;
};

TEST_F(DuoStoreTest, SaveReplacesTheProposal)
{
    BenTableItem year1 = sampleItem();
    year1.year = 1;
    year1.Yearpremium = Currency(2500);
    year1.premium = Currency(2500);
    year1.coupon = Currency(6);
    BenTableItem year2 = sampleItem();
    // With Accumulate, couponInterest (300) is the maturity benefit and is added to each total.
    // That is why curSumDividend3 is 50000 + 3 + 300 = 50303.
    SaveDuoProposal(pellawin(CouponOption::Accumulate), {year1, year2});

    const auto base = [](const char* field) {
        return DocumentTestDatabase::column(QStringLiteral("SELECT * FROM tbBaseInfo"), QLatin1String(field));
    };
    EXPECT_EQ(base("sOwner"), QStringList{QStringLiteral("张三")});
    EXPECT_EQ(base("sInsurant"), QStringList{QStringLiteral("张三")});
    EXPECT_EQ(base("nInsurantGender"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(base("nOwnerAge"), QStringList{QStringLiteral("30")});
    EXPECT_EQ(base("sPlan"), QStringList{QStringLiteral("Pellawin两全保险（分红型）")});
    EXPECT_EQ(base("sPremFreq"), QStringList{QStringLiteral("年缴")});
    EXPECT_EQ(base("sCoverTerm"), QStringList{QStringLiteral("终身")});
    EXPECT_EQ(base("sPayingTerm"), QStringList{QStringLiteral("至60周岁")});
    EXPECT_EQ(base("curSumTermPremium"), QStringList{QStringLiteral("2500")});
    EXPECT_EQ(base("sAgentNo"), QStringList{QStringLiteral("100005")});
    // No date of birth was given, and the column reads back as null.
    EXPECT_EQ(base("dtOwnerDOB"), QStringList{QStringLiteral("<null>")});

    EXPECT_EQ(DocumentTestDatabase::column(QStringLiteral("SELECT * FROM tbPlanDetail"), QStringLiteral("curSA")),
              QStringList{QStringLiteral("100000")});
    EXPECT_EQ(DocumentTestDatabase::column(QStringLiteral("SELECT * FROM tbProductFeature"), QStringLiteral("sDetail")),
              QStringList{QStringLiteral("特点")});

    const QString table = QStringLiteral("SELECT * FROM tbBenefitTable ORDER BY nYear");
    EXPECT_EQ(DocumentTestDatabase::column(table, QStringLiteral("nYear")), (QStringList{"1", "2"}));
    EXPECT_EQ(DocumentTestDatabase::column(table, QStringLiteral("curSA")), (QStringList{"100000", "100000"}));
    // Year 2 keeps sampleItem's unset premium and coupon, so only year 1 shows 2500 and 6.
    EXPECT_EQ(DocumentTestDatabase::column(table, QStringLiteral("curTermPremium")), (QStringList{"2500", "0"}));
    EXPECT_EQ(DocumentTestDatabase::column(table, QStringLiteral("curAnnuity")), (QStringList{"6", "0"}));
    EXPECT_EQ(DocumentTestDatabase::column(table, QStringLiteral("curMaturityBenefit")), (QStringList{"300", "300"}));
    EXPECT_EQ(DocumentTestDatabase::column(table, QStringLiteral("curSumDividend3")), (QStringList{"50303", "50303"}));
}

TEST_F(DuoStoreTest, FailedTextCopyKeepsThePreviousProposal)
{
    // Without this table, copying the product text fails partway through the save.
    DocumentTestDatabase::rates(QStringLiteral("DROP TABLE tbProductExclusions"));
    EXPECT_THROW(SaveDuoProposal(pellawin(CouponOption::TakeInCash), {sampleItem()}), Error);
    EXPECT_EQ(DocumentTestDatabase::column(QStringLiteral("SELECT * FROM tbBaseInfo"), QStringLiteral("sOwner")),
              QStringList{QStringLiteral("前一份")});
    EXPECT_EQ(DocumentTestDatabase::column(QStringLiteral("SELECT * FROM tbBenefitTable"), QStringLiteral("nYear")),
              QStringList{QStringLiteral("99")});
    // The feature row stays in the rate database only; nothing from the failed save reaches the
    // working database.
    EXPECT_TRUE(DocumentTestDatabase::column(QStringLiteral("SELECT * FROM tbProductFeature"), QStringLiteral("sDetail"))
                    .isEmpty());
    // The failed save leaves no transaction open on the working connection.
    EXPECT_FALSE(InvestConnection->inTransaction());
}

}  // namespace

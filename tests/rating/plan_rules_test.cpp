/*
 * Tests product-catalog lookups: the paying terms a product allows at a given age, a couple's
 * joint age, and the cover-type texts. The allowed-terms suite builds one rate database with every
 * product on sale and initialises the catalog once for all its cases. A separate test builds its
 * own database with a single product on sale and re-initialises the catalog. It checks that a
 * product not on sale has no terms.
 */
#include "rating/plan_rules.h"
#include "rate_database.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

struct TermsCase {
    const char* name;
    std::int16_t productID;
    std::int16_t age;
    CodeList allowed;
};

// The catalog is only read here: one database and catalog serve the suite.
class AllowedPayingTerms : public ::testing::TestWithParam<TermsCase> {
protected:
    // Products are put on sale before InitProductCatalog runs, so the catalog is built over all of
    // them.
    static void SetUpTestSuite()
    {
        db = new test::RateDatabase;
        db->putEverythingOnSale();
        InitProductCatalog();
    }
    static void TearDownTestSuite()
    {
        // Nulling the static after deletion keeps it from pointing at a freed database once the
        // suite ends.
        delete db;
        db = nullptr;
    }
    static test::RateDatabase* db;
};

test::RateDatabase* AllowedPayingTerms::db = nullptr;

TEST_P(AllowedPayingTerms, KeepTheTermsTheAgeAllowsInCatalogOrder)
{
    // CodeList compares in order, so the right terms in another order still fail. Terms the age
    // excludes are dropped: product 100 allows {3, 5} at 60 and none at 61, and product 102 allows
    // {2} at 63 but none at 64.
    EXPECT_EQ(GetAllowedPayingTerms(GetParam().productID, GetParam().age), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Products, AllowedPayingTerms,
    ::testing::Values(
        TermsCase{"Pellawin_at_50", 71, 50, {5, 10, 15, -55, -60, -65}},
        TermsCase{"Lorvane_at_50_needs_ten_years", 48, 50, {10, 15, -60, -65}},
        TermsCase{"Lorvane_single_at_50", 47, 50, {5, 10, 15, -55, -60, -65}},
        TermsCase{"Hestora_at_60", 100, 60, {3, 5}},
        TermsCase{"Hestora_at_61", 100, 61, {}},
        TermsCase{"Tarquel_at_55", 104, 55, {10, 15}},
        TermsCase{"Oberin_at_60", 61, 60, {5, 10, 15, -65}},
        TermsCase{"Quorra_annuity_at_45", 20, 45, {5, 10, 15, -50, -55, -60}},
        TermsCase{"Quorra_annuity_at_56", 20, 56, {}},
        TermsCase{"Tindal_at_60", 7, 60, {3, 4, 5}},
        TermsCase{"Dunmore_single_keeps_its_single_payment", 42, 60, {-1}},
        TermsCase{"Galdor_keeps_all", 84, 60, {3, 5, 10}},
        TermsCase{"accident_plan_keeps_its_term", 24, 60, {1}},
        TermsCase{"Corbusa_one_sided", 102, 63, {2}},
        TermsCase{"Corbusa_one_sided_past_end", 102, 64, {}}),
    test::namedBy(&TermsCase::name));

TEST(AllowedPayingTermsWithoutCatalog, AnUnknownProductHasNone)
{
    test::RateDatabase db;
    db.putOnSale({71});
    // Rebuilds the catalog from this database, where only 71 is on sale, so 48 yields no terms
    // even though the full catalog gives it terms.
    InitProductCatalog();
    EXPECT_TRUE(GetAllowedPayingTerms(48, 30).empty());  // not on sale
}

struct JointCase {
    std::int16_t man;
    std::int16_t woman;
    std::int16_t joint;
};

class JointAge : public ::testing::TestWithParam<JointCase> {};

TEST_P(JointAge, MovesTheMansAgeByTheDifference)
{
    EXPECT_EQ(GetJointAge(GetParam().man, GetParam().woman), GetParam().joint);
}

// The two ages move toward each other, but not evenly. With a woman of 40, a man of 46 gives 45
// and a man of 50 gives 48. With a man of 40, a woman of 43 gives 41, 50 gives 46, and 55 still
// gives 46. Each case is named from both ages.
INSTANTIATE_TEST_SUITE_P(
    Couples, JointAge,
    ::testing::Values(JointCase{40, 40, 40}, JointCase{46, 40, 45}, JointCase{47, 40, 45}, JointCase{50, 40, 48},
                      JointCase{51, 40, 48}, JointCase{41, 40, 40}, JointCase{40, 43, 41}, JointCase{40, 44, 42},
                      JointCase{40, 45, 43}, JointCase{40, 46, 43}, JointCase{40, 47, 44}, JointCase{40, 48, 44},
                      JointCase{40, 49, 45}, JointCase{40, 50, 46}, JointCase{40, 55, 46}, JointCase{40, 41, 41}),
    test::namedBy([](const JointCase& c) { return QStringLiteral("Man%1_Woman%2").arg(c.man).arg(c.woman); }));

TEST(CoverTypes, TermAndLifelongHaveTextsOthersNone)
{
    // Only 800 and 900 have texts, and both functions agree on them. The other codes tried (0,
    // 801, 1) give empty strings.
    EXPECT_EQ(GetCoverTypeText(800), "定期");
    EXPECT_EQ(GetCoverTypeText(900), "终身");
    EXPECT_EQ(GetCoverTypeText(0), "");
    EXPECT_EQ(GetCoverTypeText(801), "");
    EXPECT_EQ(GetCoverTypeName(800), "定期");
    EXPECT_EQ(GetCoverTypeName(900), "终身");
    EXPECT_EQ(GetCoverTypeName(1), "");
}

}  // namespace

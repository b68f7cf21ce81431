/*
 * Checks the product and rider entries that the catalog builds once for the whole suite, with
 * every catalog ID put on sale. SetUpTestSuite creates the shared database, writes the switch rows
 * and builds the catalog before any test runs, and TearDownTestSuite deletes the database
 * afterwards. The tests then read the built entries through GeneralProducts, Riders and the ID
 * lookups without rebuilding, so they all depend on that one build and must leave the catalog
 * unchanged. One test states rules that every product must meet, and the other tests pin
 * particular values.
 */
#include "catalog_test_database.h"
#include "core/catalog.h"

#include <gtest/gtest.h>

#include <set>

using namespace corvane;

namespace {

class CatalogEntries : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The switch rows must be written before InitProductCatalog runs, because the build drops
        // any product whose switch is not fully on, as OnlyEntriesWithBothFlagsSetAreOnSale shows.
        db = new test::CatalogDatabase;
        db->putOnSale(test::kEveryCatalogID);
        InitProductCatalog();
    }
    static void TearDownTestSuite()
    {
        delete db;
        // Set back to null so that the static pointer does not keep pointing at the deleted
        // database after the suite has finished.
        db = nullptr;
    }
    static test::CatalogDatabase* db;

    // Narrows a plain int ID to the int16_t that GetProductByID takes. When the ID is absent, a
    // failure naming that ID is recorded.
    static const Product& p(int id)
    {
        const Product* product = GetProductByID(static_cast<std::int16_t>(id));
        EXPECT_NE(product, nullptr) << id;
        return *product;
    }
};

test::CatalogDatabase* CatalogEntries::db = nullptr;

// What every product must satisfy for the forms and the rating to work.
TEST_F(CatalogEntries, EveryProductIsConsistent)
{
    // A duplicate ID fails here, because insert returns false in .second when the ID is already in
    // the set.
    std::set<int> ids;
    for (const auto& product : GeneralProducts()) {
        SCOPED_TRACE(product->ID);
        EXPECT_TRUE(ids.insert(product->ID).second);
        // ASSERT rather than EXPECT, because the front() call below needs a non-empty list.
        ASSERT_FALSE(product->PremFreq.empty());
        // The factor list may be longer than the frequency list. Products 66 and 84 carry four
        // factors for their single yearly frequency.
        EXPECT_GE(product->PremFreqFactor.size(), product->PremFreq.size());
        EXPECT_EQ(product->PremFreqFactor.front(), 1.0);
        EXPECT_FALSE(product->PayingTerm.empty());
        EXPECT_LE(product->MinAge, product->MaxAge);
        EXPECT_FALSE(product->DisplayName.isEmpty());
        EXPECT_FALSE(product->PrintName.isEmpty());
        EXPECT_FALSE(product->ResourceName.isEmpty());
        // CoverTerm is stored as text but must parse as an integer. Table values such as "-75",
        // "10000" and "0" all do.
        bool numeric = false;
        product->CoverTerm.toInt(&numeric);
        EXPECT_TRUE(numeric) << product->CoverTerm.toStdString();
        // Catalog entries carry no sum assured. It must stay the default Currency.
        EXPECT_EQ(product->SA, Currency());
        // Every allowed rider ID must resolve to a built rider. Riders are built even without
        // switch rows, so this depends only on the rider list.
        for (const std::int16_t rider : product->CRs) {
            EXPECT_NE(GetRiderByID(rider), nullptr) << rider;
        }
    }
}

TEST_F(CatalogEntries, YearlyOnlyProductsCarryTheFourFactors)
{
    // Both products pay yearly only, yet they keep the full four-factor list that the
    // multi-frequency products use.
    for (const int id : {66, 84}) {
        EXPECT_EQ(p(id).PremFreq, CodeList{1});
        EXPECT_EQ(p(id).PremFreqFactor, (FactorList{1, 0.52, 0.26, 0.09}));
    }
}

TEST_F(CatalogEntries, PemberlysMonthlyFactorIsTheDoubleQuotient)
{
    EXPECT_EQ(p(70).PremFreq, (CodeList{1, 12}));
    // Exact equality. The factor must be the very double produced by 1.0 / 12.0, and the next line
    // spells out that double's value.
    EXPECT_EQ(p(70).PremFreqFactor[1], 1.0 / 12.0);
    EXPECT_EQ(p(70).PremFreqFactor[1], 0.083333333333333329);
}

TEST_F(CatalogEntries, ShortPlans)
{
    EXPECT_EQ(p(24).CoverTerm, "1");
    EXPECT_EQ(p(24).PayingTerm, CodeList{1});
    EXPECT_EQ(p(24).PremFreq, CodeList{1});
    EXPECT_EQ(p(24).CRs, (CodeList{101, 102, 103, 104, 105}));
    EXPECT_EQ(p(102).PayingTerm, CodeList{2});
    EXPECT_EQ(p(102).MinDays, 7);
    // Builds the 28 paying terms 3, 4, …, 30 that both consumer-credit products allow.
    CodeList years;
    for (std::int16_t y = 3; y <= 30; ++y) {
        years.push_back(y);
    }
    EXPECT_EQ(p(7).PayingTerm, years);
    EXPECT_EQ(p(17).PayingTerm, years);
}

// Printed names that stored proposals and the benefit page compare with.
TEST_F(CatalogEntries, NamesStandExactlyAsStored)
{
    EXPECT_EQ(p(107).DisplayName, "Cavendry两全保险计划(分红型）");
    EXPECT_EQ(p(107).PrintName, "Cavendry两全保险(分红型）");
    EXPECT_EQ(p(107).PackageName, "Cavendry两全保险计划 (分红型)");
    EXPECT_EQ(p(86).PackageName, "Fennick重疾健康保险计划");
    EXPECT_EQ(p(75).PackageName, "Velmora终身医疗保险计划");
    EXPECT_EQ(p(75).PrintName, "Velmora终身寿险");
    EXPECT_EQ(p(71).PrintName, "Pellawin两全保险（分红型）");
    EXPECT_EQ(p(71).ShortName, "Pellawin");
    EXPECT_EQ(p(84).ShortName, "Galdor");
    // Products 41 and 42 differ in DisplayName but share one printed name.
    EXPECT_EQ(p(41).PrintName, p(42).PrintName);
    EXPECT_EQ(p(101).DisplayName, "终身医疗保险(B)");
    // Only products 75, 86 and 107 carry a package name. Every other product's package name must
    // be empty.
    for (const auto& product : GeneralProducts()) {
        if (product->ID != 75 && product->ID != 86 && product->ID != 107) {
            EXPECT_TRUE(product->PackageName.isEmpty()) << product->ID;
        }
    }
}

TEST_F(CatalogEntries, AnnuityFigures)
{
    EXPECT_EQ(p(84).DoubleAnnuityAge, 61);
    EXPECT_EQ(p(61).AnnuityTerm, 20);
    EXPECT_EQ(p(64).AnnuityTerm, 20);
    EXPECT_EQ(p(71).DoubleAnnuityAge, 0);
}

TEST_F(CatalogEntries, LongTermLifeProducts)
{
    // Uses a set so that the comparison ignores the catalog's order.
    std::set<int> longTerm;
    for (const auto& product : GeneralProducts()) {
        if (product->LongTermLife) {
            longTerm.insert(product->ID);
        }
    }
    EXPECT_EQ(longTerm, (std::set<int>{3, 7, 20, 24, 40, 41, 48, 49, 61, 66, 70, 71, 84, 86, 100, 104, 105}));
}

TEST_F(CatalogEntries, Riders)
{
    const Rider* add = GetRiderByID(1);
    ASSERT_NE(add, nullptr);
    // Rider 1 has four premium rates. Rider 101 must hold the same values, while rider 2 has none.
    EXPECT_EQ(add->PremiumRate, (std::vector<double>{2, 2.5, 4, 5}));
    EXPECT_EQ(GetRiderByID(101)->PremiumRate, add->PremiumRate);
    EXPECT_TRUE(GetRiderByID(2)->PremiumRate.empty());
    EXPECT_EQ(GetRiderByID(8)->CoverTerm, -70);
    EXPECT_EQ(GetRiderByID(8)->MaxAge, 55);
    EXPECT_EQ(GetRiderByID(9)->CoverTerm, 10);
    EXPECT_TRUE(GetRiderByID(104)->ShortTermLife);
    EXPECT_TRUE(GetRiderByID(105)->ShortTermLife);
    EXPECT_FALSE(GetRiderByID(4)->ShortTermLife);
    EXPECT_EQ(GetRiderByID(7)->PrintName, "附加豁免保险费失能收入损失保险");
    EXPECT_EQ(GetRiderByID(102)->DisplayName, "意外伤害医疗保险（综合型B）");
    for (const auto& rider : Riders()) {
        EXPECT_TRUE(rider->ShortName.isEmpty());
        // MinDays is 30 exactly when MinAge is 0, except for rider 9, and 0 otherwise. For
        // example, rider 2 (MinAge 0) gives 30, rider 9 (MinAge 0) gives 0, and rider 1 (MinAge
        // 18) gives 0.
        EXPECT_EQ(rider->MinDays, rider->MinAge == 0 && rider->ID != 9 ? 30 : 0) << rider->ID;
    }
}

}  // namespace

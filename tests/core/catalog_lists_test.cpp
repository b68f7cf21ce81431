/*
 * Exercises how InitProductCatalog builds the product, union and rider lists from on-sale switch
 * rows in a fresh per-test database, and the lookups on those lists. Each test writes switch rows
 * through the fixture's database, using putOnSale, setSwitch or raw SQL on tbProductList, and then
 * calls InitProductCatalog. The build therefore reflects the rows present at call time, and a
 * rebuild replaces the earlier lists. The tests cover catalog order, the two-flag rule, failures
 * that leave empty lists, union 200 depending on its members and on its own switch, single-premium
 * detection, and the text key shared by five lookups.
 */
#include "catalog_test_database.h"
#include "core/catalog.h"
#include "core/product_text_keys.h"
#include "platform/base/error.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvane;

namespace {

// Keeps the catalog's list order, so comparisons against these IDs check order as well as
// membership.
std::vector<int> productIDs()
{
    std::vector<int> ids;
    for (const auto& p : GeneralProducts()) {
        ids.push_back(p->ID);
    }
    return ids;
}

class Catalog : public ::testing::Test {
protected:
    // A member rather than a static, so each test starts from a new database holding only the rows
    // that test writes.
    test::CatalogDatabase db;
};

TEST_F(Catalog, EverythingOnSaleGivesTheWholeCatalogInItsOrder)
{
    db.putOnSale(test::kEveryCatalogID);
    InitProductCatalog();
    // The last ID in kEveryCatalogID is the switch for union 200, not a product, so it is left out
    // of the expected product list.
    std::vector<int> expected(test::kEveryCatalogID.begin(), test::kEveryCatalogID.end() - 1);
    EXPECT_EQ(productIDs(), expected);
    EXPECT_TRUE(JointProducts().empty());
    ASSERT_EQ(ProductUnions().size(), 1u);
    EXPECT_EQ(ProductUnions()[0]->ID, 200);
    std::vector<int> riders;
    for (const auto& r : Riders()) {
        riders.push_back(r->ID);
    }
    // Riders are listed by ID: 1 to 9, then 101 to 105.
    EXPECT_EQ(riders, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 101, 102, 103, 104, 105}));
}

TEST_F(Catalog, OnlyEntriesWithBothFlagsSetAreOnSale)
{
    // A product is built only when both flags are true. An empty Value() counts as unset, so 41
    // and 42 are left out, as is 3, which has no row.
    db.setSwitch(71, Value(true), Value(true));
    db.setSwitch(84, Value(true), Value(false));
    db.setSwitch(100, Value(false), Value(true));
    db.setSwitch(41, Value(), Value(true));
    db.setSwitch(42, Value(true), Value());
    // 3 has no row at all.
    InitProductCatalog();
    EXPECT_EQ(productIDs(), std::vector<int>{71});
    for (const int id : {84, 100, 41, 42, 3}) {
        EXPECT_EQ(GetProductByID(static_cast<std::int16_t>(id)), nullptr) << id;
    }
    EXPECT_NE(GetProductByID(71), nullptr);
    // Riders have no switch rows, so all 14 are built even though only one product is on sale.
    EXPECT_EQ(Riders().size(), 14u);  // riders have no switch
}

TEST_F(Catalog, IsProductAvailableReadsTheSwitch)
{
    db.setSwitch(71, Value(true), Value(true));
    db.setSwitch(84, Value(true), Value(false));
    // IsProductAvailable reads the switch rows directly. No catalog build happens in this test.
    EXPECT_TRUE(IsProductAvailable(71));
    EXPECT_FALSE(IsProductAvailable(84));
    EXPECT_FALSE(IsProductAvailable(3));
}

TEST_F(Catalog, AnUnreadableSwitchIsAnErrorAndLeavesNoCatalog)
{
    db.putOnSale(test::kEveryCatalogID);
    InitProductCatalog();
    ASSERT_FALSE(GeneralProducts().empty());
    // Dropping the switch table makes every switch unreadable on the next build.
    db.exec("DROP TABLE tbProductList");
    try {
        InitProductCatalog();
        FAIL() << "no error raised";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains("tbProductList")) << e.description().toStdString();
        // The error's source shows that the build reads each switch through IsProductAvailable.
        EXPECT_EQ(e.source(), "IsProductAvailable");
    }
    // A failing rebuild also clears the lists that the earlier successful build produced.
    EXPECT_TRUE(GeneralProducts().empty());
    EXPECT_TRUE(ProductUnions().empty());
    EXPECT_TRUE(Riders().empty());
}

TEST_F(Catalog, WithoutARateDatabaseTheBuildFails)
{
    // With the bulk-load connection reset, the build has no rate database and must throw.
    BulkLoadConnection.reset();
    EXPECT_THROW(InitProductCatalog(), Error);
    EXPECT_TRUE(GeneralProducts().empty());
}

TEST_F(Catalog, TheUnionIsLeftOutWhenAMemberIsNotOnSale)
{
    // 71 and 101 are the union's two members. Removing either one drops the union, while the other
    // 26 of the 27 products are still built.
    for (const int missing : {71, 101}) {
        std::vector<int> ids = test::kEveryCatalogID;
        ids.erase(std::find(ids.begin(), ids.end(), missing));
        // Clears the previous iteration's rows so that the removed member is really off sale.
        db.exec("DELETE FROM tbProductList");
        db.putOnSale(ids);
        ASSERT_NO_THROW(InitProductCatalog());
        EXPECT_TRUE(ProductUnions().empty()) << missing;
        EXPECT_EQ(GetProductUnionByID(200), nullptr);
        EXPECT_EQ(GeneralProducts().size(), 26u);
    }
}

TEST_F(Catalog, TheUnionHoldsTheCatalogsOwnProducts)
{
    db.putOnSale(test::kEveryCatalogID);
    InitProductCatalog();
    ProductUnion* pu = GetProductUnionByID(200);
    ASSERT_NE(pu, nullptr);
    // ID 200 is found only through the union lookup, never as a product.
    EXPECT_EQ(GetProductByID(200), nullptr);  // unions are no products
    ASSERT_EQ(pu->GetProductCount(), 2);
    // Positions are 1-based, and the members are the same objects that the catalog holds as
    // products.
    EXPECT_EQ(pu->GetProduct(1), GetProductByID(71));
    EXPECT_EQ(pu->GetProduct(2), GetProductByID(101));
    EXPECT_EQ(pu->DisplayName, "Serelle综合保险");
    EXPECT_EQ(pu->PrintName, "Serelle综合保险");
    // The narrowed values: 71 pays at {1,2,4,12} and 101 only at {1}, so {1} remains; the paying
    // terms shrink to 101's {5,10,15,20}.
    EXPECT_EQ(pu->PremFreq(), CodeList{1});
    EXPECT_EQ(pu->PayingTerm(), (CodeList{5, 10, 15, 20}));
    EXPECT_EQ(pu->MaxAge(), 60);
    EXPECT_EQ(pu->MinAge(), 0);
    EXPECT_EQ(pu->MinDays(), 30);
}

TEST_F(Catalog, TheUnionNeedsItsOwnSwitch)
{
    std::vector<int> ids = test::kEveryCatalogID;
    // Removes only the union's own switch while both members stay on sale. That alone leaves the
    // union out.
    ids.pop_back();
    db.putOnSale(ids);
    InitProductCatalog();
    EXPECT_TRUE(ProductUnions().empty());
}

TEST_F(Catalog, RebuildingFollowsTheSwitch)
{
    db.putOnSale({71, 84});
    InitProductCatalog();
    EXPECT_EQ(productIDs(), (std::vector<int>{71, 84}));
    // Switching off one flag for 71 is enough for the rebuild to drop it.
    db.exec("UPDATE tbProductList SET bEnabled=0 WHERE nID=71");
    InitProductCatalog();
    EXPECT_EQ(productIDs(), std::vector<int>{84});
}

TEST_F(Catalog, RiderLookups)
{
    // Builds with no switch rows; riders are built anyway.
    InitProductCatalog();
    ASSERT_NE(GetRiderByID(104), nullptr);
    EXPECT_EQ(GetRiderByID(104)->ResourceName, "HDB");
    EXPECT_EQ(GetRiderByID(10), nullptr);
    // The package-rider lookup returns the same object as the general lookup for these IDs.
    EXPECT_EQ(GetPARiderByID(102), GetRiderByID(102));
    EXPECT_EQ(GetPARiderByID(3), GetRiderByID(3));
    // General and package riders of the same cover are distinct objects.
    for (const auto& [general, package] : {std::pair{1, 101}, std::pair{2, 102}, std::pair{3, 103}}) {
        Rider* g = GetRiderByID(static_cast<std::int16_t>(general));
        Rider* p = GetRiderByID(static_cast<std::int16_t>(package));
        ASSERT_TRUE(g && p);
        EXPECT_NE(g, p);
        EXPECT_EQ(g->ID, general);
        EXPECT_EQ(p->ID, package);
        EXPECT_EQ(g->DisplayName, p->DisplayName);
        EXPECT_EQ(g->ResourceName, p->ResourceName);
        EXPECT_EQ(g->MinAge, p->MinAge);
    }
}

TEST_F(Catalog, SinglePremiumProducts)
{
    std::vector<int> ids = test::kEveryCatalogID;
    // 22 is off sale, so IsSinglePremium must report false for it even though its table row pays
    // with frequency {0}.
    ids.erase(std::find(ids.begin(), ids.end(), 22));
    db.putOnSale(ids);
    InitProductCatalog();
    // These products have only the frequency 0 in their table rows.
    for (const int id : {64, 47, 42, 16, 17}) {
        EXPECT_TRUE(IsSinglePremium(static_cast<std::int16_t>(id))) << id;
    }
    EXPECT_FALSE(IsSinglePremium(22));   // not on sale
    EXPECT_FALSE(IsSinglePremium(71));   // four frequencies
    EXPECT_FALSE(IsSinglePremium(66));   // one frequency, yearly
    EXPECT_FALSE(IsSinglePremium(9));    // no such product
}

struct KeyCase {
    int id;
    const char* key;
};

// Each KeyCase pairs a product ID with the key expected from every text lookup.
class ProductTextKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ProductTextKeys, OneKeyServesAllFiveTexts)
{
    const auto id = static_cast<std::int16_t>(GetParam().id);
    const QString key = QString::fromLatin1(GetParam().key);
    EXPECT_EQ(GetProductFeatureKey(id), key);
    EXPECT_EQ(GetProductExclusionsKey(id), key);
    EXPECT_EQ(GetProductDividendAndDistributionKey(id), key);
    EXPECT_EQ(GetProductCollingoffPeriodSurrenderKey(id), key);
    // The advantage key does not vary with the second argument: 0 and 45 give the same key.
    EXPECT_EQ(GetProductAdvantageKey(id, 0), key);
    EXPECT_EQ(GetProductAdvantageKey(id, 45), key);
}

// Besides the catalog's products, the cases cover union 200 and the IDs 9, 0 and 186, which all
// expect an empty key.
INSTANTIATE_TEST_SUITE_P(
    IDs, ProductTextKeys,
    ::testing::Values(KeyCase{3, "QU_PRO"}, KeyCase{16, "QU_PRO"}, KeyCase{7, "DE_LCS"}, KeyCase{17, "DE_LCS"},
                      KeyCase{20, "QU_ANN"}, KeyCase{22, "QU_ANN"}, KeyCase{24, "PA_TRM03"}, KeyCase{40, "TL_DNM01"},
                      KeyCase{41, "WL_DNM"}, KeyCase{42, "WL_DNM"}, KeyCase{47, "ED_LRV02"}, KeyCase{48, "ED_LRV01"},
                      KeyCase{49, "TL_INP01"}, KeyCase{61, "AN_OB7"}, KeyCase{64, "AN_OB7"}, KeyCase{66, "ED_NBR01"},
                      KeyCase{70, "ED_PMB01"}, KeyCase{71, "ED_PLW01"}, KeyCase{75, "WL_VLM01"},
                      KeyCase{84, "AN_GLD01"}, KeyCase{86, "ED_FNK01"}, KeyCase{100, "ED_HST01"},
                      KeyCase{101, "WL_MEB01"}, KeyCase{102, "ED_CBS01"}, KeyCase{104, "CI_TQL01"},
                      KeyCase{105, "ED_WYS01"}, KeyCase{107, "ED_CVD01"}, KeyCase{200, "PU_SERELLE"},
                      KeyCase{9, ""}, KeyCase{0, ""}, KeyCase{186, ""}),
    test::namedBy([](const KeyCase& c) {
        // Names each case by ID and key. An empty key is written as NoKey so that every name has a
        // readable suffix.
        return QStringLiteral("Product%1_%2").arg(c.id).arg(*c.key ? QLatin1String(c.key) : QLatin1String("NoKey"));
    }));

}  // namespace

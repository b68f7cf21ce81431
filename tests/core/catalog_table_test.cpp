// Every field of every catalog entry, against one table of expected rows
// written out from the catalog's definition (not from the builders).
#include "catalog_test_database.h"
#include "core/catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace corvane;

namespace {

// One expected row per product, field for field. The text fields are UTF-8 literals turned into
// QString by text(), and coverTerm is text because Product stores it as text.
struct ExpectedProduct {
    int id;
    const char* resourceName;
    const char* displayName;
    const char* shortName;
    const char* printName;
    const char* packageName;
    const char* coverTerm;
    int minAge;
    int maxAge;
    int minDays;
    bool longTermLife;
    int annuityTerm;
    int doubleAnnuityAge;
    CodeList premFreq;
    std::vector<double> premFreqFactor;
    CodeList payingTerm;
    CodeList crs;
};

// 0.52, 0.26 and 0.09 are the doubles nearest those decimals; product 70's
// monthly factor is the double quotient 1 / 12.
const std::vector<ExpectedProduct> kProducts = {
        {3, "QU_PRO01", "Quorra人生保障计划", "Quorra人生", "Quorra人生保障计划", "",
         "-75", 0, 60, 60, true, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {5, 10, 15, 20, 25, 30, -50, -55, -60}, {1, 2, 3, 4, 5, 7}},
        {7, "DE_LCS01", "Tindal消费信贷定期寿险（个人型）", "Tindal", "Tindal消费信贷定期寿险（个人型）", "",
         "10000", 18, 60, 0, true, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}, {1, 2, 3, 4, 5, 7}},
        {16, "QU_PRO02", "Quorra人生保障计划（趸交）", "Quorra人生", "Quorra人生保障计划", "",
         "-75", 0, 60, 60, false, 0, 0,
         {0}, {1.0}, {5, 10, 15, 20, 25, 30, -50, -55, -60}, {}},
        {17, "DE_LCS02", "Tindal消费信贷定期寿险趸交（个人型）", "Tindal", "Tindal消费信贷定期寿险（个人型）", "",
         "10000", 18, 60, 0, false, 0, 0,
         {0}, {1.0}, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}, {}},
        {20, "QU_ANN01", "Quorra人生年金计划", "Quorra年金", "Quorra人生年金计划", "",
         "-75", 18, 55, 0, true, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {5, 10, 15, 20, 25, 30, -50, -55, -60}, {1, 2, 3, 4, 5, 7}},
        {22, "QU_ANN02", "Quorra人生年金计划（趸交）", "Quorra年金", "Quorra人生年金计划", "",
         "-75", 18, 55, 0, false, 0, 0,
         {0}, {1.0}, {-1}, {}},
        {24, "PA_TRM03", "Halcyra123意外伤害保险", "Halcyra123", "Halcyra123意外伤害保险", "",
         "1", 0, 60, 30, true, 0, 0,
         {1}, {1.0}, {1}, {101, 102, 103, 104, 105}},
        {40, "TL_DNM01", "Dunmore定期寿险", "Dunmore定期", "Dunmore定期寿险", "",
         "10000", 18, 60, 0, true, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {5, 10, 15, 20, 25, 30, -50, -55, -60, -65}, {1, 2, 3, 4, 5, 7}},
        {41, "WL_DNM01", "Dunmore终身寿险（分红型）", "Dunmore终身", "Dunmore终身寿险（分红型）", "",
         "0", 0, 60, 60, true, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {5, 10, 15, 20, 25, 30, -50, -55, -60, -65}, {1, 2, 3, 4, 5, 6, 7}},
        {42, "WL_DNM02", "Dunmore终身寿险趸交（分红型）", "Dunmore终身", "Dunmore终身寿险（分红型）", "",
         "0", 0, 65, 60, false, 0, 0,
         {0}, {1.0}, {-1}, {}},
        {47, "ED_LRV02", "Lorvane两全保险趸交（分红型）", "Lorvane", "Lorvane两全保险（分红型）", "",
         "10000", 0, 60, 60, false, 0, 0,
         {0}, {1.0}, {5, 10, 15, 20, 25, 30, -50, -55, -60, -65}, {}},
        {48, "ED_LRV01", "Lorvane两全保险（分红型）", "Lorvane", "Lorvane两全保险（分红型）", "",
         "10000", 0, 55, 60, true, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {10, 15, 20, 25, 30, -50, -55, -60, -65}, {1, 2, 3, 4, 5, 7}},
        {49, "TL_INP01", "收入保障定期寿险", "收入保障定期寿险", "收入保障定期寿险", "",
         "10000", 18, 55, 0, true, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {10, 15, 20, 25, 30, -50, -55, -60, -65}, {1, 2, 3, 4, 5, 7}},
        {61, "AN_OB701", "Oberin终身年金保险_20（分红型）", "Oberin", "Oberin终身年金保险（分红型）", "",
         "0", 0, 70, 60, true, 20, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {5, 10, 15, 20, 25, 30, -50, -55, -60, -65}, {1, 2, 3, 7}},
        {64, "AN_OB702", "Oberin终身年金保险趸交_20（分红型）", "Oberin", "Oberin终身年金保险（分红型）", "",
         "0", 0, 70, 60, false, 20, 0,
         {0}, {1.0}, {5, 10, 15, 20, 25, 30, -50, -55, -60, -65}, {}},
        {66, "ED_NBR01", "Nubrette少儿保险计划（分红型）", "Nubrette", "Nubrette少儿保险计划（分红型）", "",
         "-85", 0, 12, 7, true, 0, 0,
         {1}, {1.0, 0.52, 0.26, 0.09}, {-18}, {2, 104, 105, 4, 5, 7}},
        {70, "ED_PMB01", "Pemberly两全保险", "Pemberly", "Pemberly两全保险", "",
         "10000", 18, 45, 0, true, 0, 0,
         {1, 12}, {1.0, 1.0 / 12.0}, {10, 20}, {1, 2, 3, 4, 7}},
        {71, "ED_PLW01", "Pellawin两全保险（分红型）", "Pellawin", "Pellawin两全保险（分红型）", "",
         "0", 0, 60, 30, true, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {5, 10, 15, 20, 25, 30, -50, -55, -60, -65}, {1, 2, 3, 4, 5, 7}},
        {75, "WL_VLM01", "Velmora终身医疗保险计划", "Velmora", "Velmora终身寿险", "Velmora终身医疗保险计划",
         "0", 0, 55, 30, false, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {10, 15, 20}, {1, 2, 3}},
        {84, "AN_GLD01", "Galdor年金保险（分红型）", "Galdor", "Galdor年金保险（分红型）", "",
         "-75", 0, 60, 30, true, 0, 61,
         {1}, {1.0, 0.52, 0.26, 0.09}, {3, 5, 10}, {1, 2, 3, 4, 5, 7}},
        {86, "ED_FNK01", "Fennick重疾健康保险计划", "Fennick", "Fennick两全保险（分红型）", "Fennick重疾健康保险计划",
         "-70", 0, 55, 30, true, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {10, 15, 20}, {1, 2, 3, 5, 7, 8}},
        {100, "ED_HST01", "Hestora两全保险（分红型）", "Hestora", "Hestora两全保险（分红型）", "",
         "0", 0, 60, 30, true, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {3, 5, 10, 15}, {1, 2, 3, 4, 5, 7}},
        {101, "WL_MEB01", "终身医疗保险(B)", "终身医疗(B)", "终身医疗保险(B)", "",
         "0", 0, 60, 30, false, 0, 0,
         {1}, {1.0}, {5, 10, 15, 20}, {}},
        {102, "ED_CBS01", "Corbusa两全保险（分红型）", "Corbusa", "Corbusa两全保险（分红型）", "",
         "-70", 0, 60, 7, false, 0, 0,
         {1}, {1.0}, {2}, {}},
        {104, "CI_TQL01", "Tarquel重大疾病保险", "Tarquel", "Tarquel重大疾病保险", "",
         "-70", 0, 60, 30, true, 0, 0,
         {1, 2, 4, 12}, {1.0, 0.52, 0.26, 0.09}, {10, 15, 20}, {1, 2, 3, 5, 8, 7}},
        {105, "ED_WYS01", "Wystan养老两全保险（分红型）", "Wystan", "Wystan养老两全保险（分红型）", "",
         "-80", 18, 60, 30, true, 0, 0,
         {1}, {1.0}, {5, 10, 15, 20}, {1, 2, 3, 4, 5, 7}},
        {107, "ED_CVD01", "Cavendry两全保险计划(分红型）", "Cavendry", "Cavendry两全保险(分红型）", "Cavendry两全保险计划 (分红型)",
         "10000", 0, 60, 30, false, 0, 0,
         {1}, {1.0}, {5, 10}, {2, 9}},
};

// One expected row per rider. ShortName, SubType, Plan, OccupationType and SA have no column,
// because every rider is checked against the same empty or zero value.
struct ExpectedRider {
    int id;
    const char* resourceName;
    const char* displayName;
    const char* printName;
    int coverTerm;
    int minAge;
    int maxAge;
    int minDays;
    bool shortTermLife;
    std::vector<double> premiumRate;
};

// In the order of the rider list.
const std::vector<ExpectedRider> kRiders = {
        {1, "ADD", "意外伤害保险", "附加意外伤害保险", 1, 18, 60, 0, false, {2.0, 2.5, 4.0, 5.0}},
        {2, "CAB", "意外伤害医疗保险（综合型B）", "附加意外伤害医疗保险（综合型B）", 1, 0, 60, 30, false, {}},
        {3, "AMR", "意外伤害医疗保险", "附加意外伤害医疗保险", 1, 18, 60, 0, false, {}},
        {4, "CI", "重大疾病长期健康保险", "附加重大疾病保险", 1, 0, 60, 30, false, {}},
        {5, "DP", "长期伤残收入保障保险", "附加长期伤残失能收入损失保险", 0, 0, 60, 30, false, {}},
        {6, "WDI", "长期住院补贴医疗保险", "附加长期住院补贴医疗保险", 0, 0, 60, 30, false, {}},
        {7, "WOP", "豁免保险费健康保险", "附加豁免保险费失能收入损失保险", 1, 18, 60, 0, false, {}},
        {8, "FE111", "附加女性疾病保险", "附加女性疾病保险", -70, 18, 55, 0, false, {}},
        {9, "CVD01", "附加Cavendry重大疾病保险", "附加Cavendry重大疾病保险", 10, 0, 60, 0, false, {}},
        {101, "ADD", "意外伤害保险", "附加意外伤害保险", 1, 18, 60, 0, false, {2.0, 2.5, 4.0, 5.0}},
        {102, "CAB", "意外伤害医疗保险（综合型B）", "附加意外伤害医疗保险（综合型B）", 1, 0, 60, 30, false, {}},
        {103, "AMR", "意外伤害医疗保险", "附加意外伤害医疗保险", 1, 18, 60, 0, false, {}},
        {104, "HDB", "住院补贴医疗保险（B）", "附加住院补贴医疗保险（B）", 1, 0, 60, 30, true, {}},
        {105, "HMC", "住院费用医疗保险（C）", "附加住院费用医疗保险（C）", 1, 0, 60, 30, true, {}},
};

// The same one-time build as CatalogEntries. Every ID is put on sale and the catalog is built once
// before the three tests, which only read it.
class CatalogTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The database must hold the switch rows before InitProductCatalog, since the build reads
        // them from it.
        db = new test::CatalogDatabase;
        db->putOnSale(test::kEveryCatalogID);
        InitProductCatalog();
    }
    static void TearDownTestSuite()
    {
        delete db;
        // Reset to null so that the static member does not outlive the deleted database as a
        // dangling pointer.
        db = nullptr;
    }
    static test::CatalogDatabase* db;
};

test::CatalogDatabase* CatalogTable::db = nullptr;

// The expected strings are UTF-8 byte literals, while the catalog fields are QString. fromUtf8
// decodes them so that the comparisons are between QStrings.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

TEST_F(CatalogTable, EveryProductHasEveryFieldOfItsRow)
{
    // The size is checked first because the loop visits only table rows. A product that is built
    // but has no row would otherwise go unnoticed.
    ASSERT_EQ(GeneralProducts().size(), kProducts.size());
    for (const ExpectedProduct& e : kProducts) {
        SCOPED_TRACE(e.id);
        // Looks each product up by ID, so the table's order need not match the catalog's.
        const Product* p = GetProductByID(static_cast<std::int16_t>(e.id));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->ID, e.id);
        EXPECT_EQ(p->ResourceName, text(e.resourceName));
        EXPECT_EQ(p->DisplayName, text(e.displayName));
        EXPECT_EQ(p->ShortName, text(e.shortName));
        EXPECT_EQ(p->PrintName, text(e.printName));
        EXPECT_EQ(p->PackageName, text(e.packageName));
        EXPECT_EQ(p->CoverTerm, text(e.coverTerm));
        EXPECT_EQ(p->MinAge, e.minAge);
        EXPECT_EQ(p->MaxAge, e.maxAge);
        EXPECT_EQ(p->MinDays, e.minDays);
        EXPECT_EQ(p->LongTermLife, e.longTermLife);
        EXPECT_EQ(p->AnnuityTerm, e.annuityTerm);
        EXPECT_EQ(p->DoubleAnnuityAge, e.doubleAnnuityAge);
        EXPECT_EQ(p->PremFreq, e.premFreq);
        // Exact double equality holds because the table writes 0.52, 0.26, 0.09 and 1.0 / 12.0 as
        // the same literals and expression, giving identical doubles.
        EXPECT_EQ(p->PremFreqFactor, e.premFreqFactor);  // exact doubles
        EXPECT_EQ(p->PayingTerm, e.payingTerm);
        EXPECT_EQ(p->CRs, e.crs);
        EXPECT_EQ(p->SA, Currency());
    }
}

TEST_F(CatalogTable, EveryRiderHasEveryFieldOfItsRowInListOrder)
{
    ASSERT_EQ(Riders().size(), kRiders.size());
    // Walks by index so that the rider list's order is checked along with each field.
    for (std::size_t i = 0; i < kRiders.size(); ++i) {
        const ExpectedRider& e = kRiders[i];
        SCOPED_TRACE(e.id);
        // Riders() holds owning pointers, and .get() borrows the raw one without taking ownership.
        const Rider* r = Riders()[i].get();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->ID, e.id);
        // Riders 1 and 101 share every field except ID. Matching the exact object at this position
        // is what tells them apart.
        EXPECT_EQ(GetRiderByID(static_cast<std::int16_t>(e.id)), r);  // 1 and 101 are distinct objects
        EXPECT_EQ(r->ResourceName, text(e.resourceName));
        EXPECT_EQ(r->DisplayName, text(e.displayName));
        EXPECT_EQ(r->PrintName, text(e.printName));
        EXPECT_EQ(r->ShortName, QString());
        EXPECT_EQ(r->CoverTerm, e.coverTerm);
        EXPECT_EQ(r->MinAge, e.minAge);
        EXPECT_EQ(r->MaxAge, e.maxAge);
        EXPECT_EQ(r->MinDays, e.minDays);
        EXPECT_EQ(r->ShortTermLife, e.shortTermLife);
        EXPECT_EQ(r->PremiumRate, e.premiumRate);
        // SubType, Plan and OccupationType must all start at 0 for every rider.
        EXPECT_EQ(r->SubType, 0);
        EXPECT_EQ(r->Plan, 0);
        EXPECT_EQ(r->OccupationType, 0);
        EXPECT_EQ(r->SA, Currency());
    }
}

TEST_F(CatalogTable, TheUnionHasEveryFieldOfItsRow)
{
    ASSERT_EQ(ProductUnions().size(), 1u);
    // Safe to take front() because the size was asserted to be 1 just above.
    const ProductUnion& u = *ProductUnions().front();
    EXPECT_EQ(u.ID, 200);
    EXPECT_EQ(u.DisplayName, text("Serelle综合保险"));
    EXPECT_EQ(u.PrintName, text("Serelle综合保险"));
    ASSERT_EQ(u.GetProductCount(), 2);
    // The members are the catalog's own product objects, not copies, in the order 71 then 101.
    EXPECT_EQ(u.GetProduct(1), GetProductByID(71));
    EXPECT_EQ(u.GetProduct(2), GetProductByID(101));
    // Narrowed from 71's {1,2,4,12} and 101's {1}. The paying terms and ages come from
    // intersecting the two members in the same way.
    EXPECT_EQ(u.PremFreq(), CodeList({1}));
    EXPECT_EQ(u.PayingTerm(), CodeList({5, 10, 15, 20}));
    EXPECT_EQ(u.MaxAge(), 60);
    EXPECT_EQ(u.MinAge(), 0);
    EXPECT_EQ(u.MinDays(), 30);
}

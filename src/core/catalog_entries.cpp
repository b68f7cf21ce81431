/*
 * Defines the fixed catalog entries. Each public builder passes one literal set of names and terms
 * to addProduct or addRider, which copy them into a new heap object and append it to the caller's
 * list. Shared constant lists supply the common frequency, factor, term and rider sets. The union
 * builder creates no products: it looks its two members up in an already built product list and
 * hands it pointers to them, so it must run after that list is filled and must not outlive it.
 */
#include "core/catalog_entries.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace corvane {

namespace {

// Every call fills this struct by position, so reordering these fields would silently reassign
// names in every entry.
struct ProductNames {
    const char* resourceName;
    const char* displayName;
    const char* shortName;
    const char* printName;
    const char* packageName;
};

// Also filled by position: cover term, min age, max age, min days, long-term flag, annuity term,
// double-annuity age, then frequencies, their factors, paying terms and rider codes.
struct ProductTerms {
    const char* coverTerm;
    std::int16_t minAge;
    std::int16_t maxAge;
    std::int16_t minDays;
    bool longTermLife;
    std::int16_t annuityTerm;
    std::int16_t doubleAnnuityAge;
    CodeList premFreq;
    FactorList premFreqFactor;
    CodeList payingTerm;
    CodeList crs;
};

// Yearly, half-yearly, quarterly and monthly payment with their factors.
const CodeList kFourFrequencies{1, 2, 4, 12};
// Matched to kFourFrequencies by position: yearly 1, half-yearly 0.52, quarterly 0.26, monthly
// 0.09.
const FactorList kFourFactors{1, 0.52, 0.26, 0.09};
// Entries pass through unchanged as codes; kTermsTo65 is this list plus -65, and kTermsFrom10To65
// is kTermsTo65 without 5.
const CodeList kTermsTo60{5, 10, 15, 20, 25, 30, -50, -55, -60};
const CodeList kTermsTo65{5, 10, 15, 20, 25, 30, -50, -55, -60, -65};
const CodeList kTermsFrom10To65{10, 15, 20, 25, 30, -50, -55, -60, -65};
// The default rider set; any entry needing other riders spells out its own list.
const CodeList kStandardRiders{1, 2, 3, 4, 5, 7};

CodeList yearsFrom3To30()
{
    // Filling 28 slots upward from 3 gives 3, 4, ..., 30 (3 + 27), and each call builds a new
    // vector.
    CodeList terms(28);
    std::iota(terms.begin(), terms.end(), std::int16_t{3});
    return terms;
}

// terms is taken by value so its vectors can be moved into the product rather than copied twice;
// shared constants such as kFourFrequencies are copied into this parameter first. An empty
// packageName becomes an empty QString.
void addProduct(ProductList& list, std::int16_t id, const ProductNames& names, ProductTerms terms)
{
    auto product = std::make_unique<Product>();
    product->ID = id;
    product->DisplayName = QString::fromUtf8(names.displayName);
    product->ShortName = QString::fromUtf8(names.shortName);
    product->ResourceName = QString::fromUtf8(names.resourceName);
    product->PrintName = QString::fromUtf8(names.printName);
    product->PackageName = QString::fromUtf8(names.packageName);
    product->CoverTerm = QString::fromUtf8(terms.coverTerm);
    product->AnnuityTerm = terms.annuityTerm;
    product->DoubleAnnuityAge = terms.doubleAnnuityAge;
    product->MaxAge = terms.maxAge;
    product->MinAge = terms.minAge;
    product->MinDays = terms.minDays;
    product->LongTermLife = terms.longTermLife;
    product->PremFreq = std::move(terms.premFreq);
    product->PremFreqFactor = std::move(terms.premFreqFactor);
    product->PayingTerm = std::move(terms.payingTerm);
    product->CRs = std::move(terms.crs);
    list.push_back(std::move(product));
}

// Rider counterpart of the structs above, also filled by position; coverTerm here is a number, not
// a string.
struct RiderEntry {
    std::int16_t id;
    const char* resourceName;
    const char* displayName;
    const char* printName;
    std::int16_t coverTerm;
    std::int16_t minAge;
    std::int16_t maxAge;
    std::int16_t minDays;
    bool shortTermLife;
};

// Accident cover rates by occupation class 1 to 4.
const std::vector<double> kAccidentRates{2, 2.5, 4, 5};

// The rate list is taken by value and moved in. Riders given no list get an empty PremiumRate, and
// every rider's ShortName is empty.
void addRider(RiderList& list, const RiderEntry& entry, std::vector<double> premiumRate = {})
{
    auto rider = std::make_unique<Rider>();
    rider->ID = entry.id;
    rider->DisplayName = QString::fromUtf8(entry.displayName);
    rider->ShortName = QString();
    rider->ResourceName = QString::fromUtf8(entry.resourceName);
    rider->PrintName = QString::fromUtf8(entry.printName);
    rider->CoverTerm = entry.coverTerm;
    rider->MinAge = entry.minAge;
    rider->MinDays = entry.minDays;
    rider->MaxAge = entry.maxAge;
    rider->ShortTermLife = entry.shortTermLife;
    rider->PremiumRate = std::move(premiumRate);
    list.push_back(std::move(rider));
}

// Riders 1 and 101 share these names, as do 2/102 and 3/103 below, and each pair also shares its
// resource code, so only the ID tells them apart.
const char kAddDisplay[] = "意外伤害保险";
const char kAddPrint[] = "附加意外伤害保险";
const char kCabDisplay[] = "意外伤害医疗保险（综合型B）";
const char kCabPrint[] = "附加意外伤害医疗保险（综合型B）";
const char kAmrDisplay[] = "意外伤害医疗保险";
const char kAmrPrint[] = "附加意外伤害医疗保险";

// Returns the first product with the ID, or nullptr; the union builder uses it to tell whether a
// member was built, that is, on sale.
Product* findProduct(const ProductList& products, std::int16_t id)
{
    const auto it = std::find_if(products.begin(), products.end(), [&](const auto& p) { return p->ID == id; });
    return it != products.end() ? it->get() : nullptr;
}

}  // namespace

void AddProduct_WL_VLM01(ProductList& list)
{
    // Only this entry, 86 and 107 set a package name; all the others pass an empty one.
    addProduct(list, 75,
               {"WL_VLM01", "Velmora终身医疗保险计划", "Velmora", "Velmora终身寿险", "Velmora终身医疗保险计划"},
               {"0", 0, 55, 30, false, 0, 0, kFourFrequencies, kFourFactors, {10, 15, 20}, {1, 2, 3}});
}

void AddProduct_AN_OB701(ProductList& list)
{
    addProduct(list, 61,
               {"AN_OB701", "Oberin终身年金保险_20（分红型）", "Oberin", "Oberin终身年金保险（分红型）", ""},
               {"0", 0, 70, 60, true, 20, 0, kFourFrequencies, kFourFactors, kTermsTo65, {1, 2, 3, 7}});
}

void AddProduct_AN_OB702(ProductList& list)
{
    // Single-premium form: frequency {0}, factor {1} and no riders. Entries 47, 42, 17, 16 and 22
    // follow the same pattern, which is what IsSinglePremium tests.
    addProduct(list, 64,
               {"AN_OB702", "Oberin终身年金保险趸交_20（分红型）", "Oberin", "Oberin终身年金保险（分红型）", ""},
               {"0", 0, 70, 60, false, 20, 0, {0}, {1}, kTermsTo65, {}});
}

void AddProduct_ED_PLW01(ProductList& list)
{
    addProduct(list, 71, {"ED_PLW01", "Pellawin两全保险（分红型）", "Pellawin", "Pellawin两全保险（分红型）", ""},
               {"0", 0, 60, 30, true, 0, 0, kFourFrequencies, kFourFactors, kTermsTo65, kStandardRiders});
}

void AddProduct_ED_HST01(ProductList& list)
{
    addProduct(list, 100, {"ED_HST01", "Hestora两全保险（分红型）", "Hestora", "Hestora两全保险（分红型）", ""},
               {"0", 0, 60, 30, true, 0, 0, kFourFrequencies, kFourFactors, {3, 5, 10, 15}, kStandardRiders});
}

void AddProduct_AN_GLD01(ProductList& list)
{
    // Yearly payment only; the factor list keeps all four factors.
    addProduct(list, 84, {"AN_GLD01", "Galdor年金保险（分红型）", "Galdor", "Galdor年金保险（分红型）", ""},
               {"-75", 0, 60, 30, true, 0, 61, {1}, kFourFactors, {3, 5, 10}, kStandardRiders});
}

void AddProduct_ED_WYS01(ProductList& list)
{
    // coverTerm strings such as "-80" here, or "10000" and "0" elsewhere, are copied as text and
    // never parsed.
    addProduct(list, 105,
               {"ED_WYS01", "Wystan养老两全保险（分红型）", "Wystan", "Wystan养老两全保险（分红型）", ""},
               {"-80", 18, 60, 30, true, 0, 0, {1}, {1}, {5, 10, 15, 20}, kStandardRiders});
}

void AddProduct_ED_LRV01(ProductList& list)
{
    addProduct(list, 48, {"ED_LRV01", "Lorvane两全保险（分红型）", "Lorvane", "Lorvane两全保险（分红型）", ""},
               {"10000", 0, 55, 60, true, 0, 0, kFourFrequencies, kFourFactors, kTermsFrom10To65, kStandardRiders});
}

void AddProduct_ED_LRV02(ProductList& list)
{
    addProduct(list, 47, {"ED_LRV02", "Lorvane两全保险趸交（分红型）", "Lorvane", "Lorvane两全保险（分红型）", ""},
               {"10000", 0, 60, 60, false, 0, 0, {0}, {1}, kTermsTo65, {}});
}

void AddProduct_ED_PMB01(ProductList& list)
{
    // The monthly factor is the double quotient 1/12, not a shorter decimal.
    addProduct(list, 70, {"ED_PMB01", "Pemberly两全保险", "Pemberly", "Pemberly两全保险", ""},
               {"10000", 18, 45, 0, true, 0, 0, {1, 12}, {1, 1.0 / 12.0}, {10, 20}, {1, 2, 3, 4, 7}});
}

void AddProduct_TL_DNM01(ProductList& list)
{
    addProduct(list, 40, {"TL_DNM01", "Dunmore定期寿险", "Dunmore定期", "Dunmore定期寿险", ""},
               {"10000", 18, 60, 0, true, 0, 0, kFourFrequencies, kFourFactors, kTermsTo65, kStandardRiders});
}

void AddProduct_WL_DNM01(ProductList& list)
{
    addProduct(list, 41, {"WL_DNM01", "Dunmore终身寿险（分红型）", "Dunmore终身", "Dunmore终身寿险（分红型）", ""},
               {"0", 0, 60, 60, true, 0, 0, kFourFrequencies, kFourFactors, kTermsTo65, {1, 2, 3, 4, 5, 6, 7}});
}

void AddProduct_WL_DNM02(ProductList& list)
{
    // Paying term {-1} is a single code, and only this entry and 22 use it.
    addProduct(list, 42,
               {"WL_DNM02", "Dunmore终身寿险趸交（分红型）", "Dunmore终身", "Dunmore终身寿险（分红型）", ""},
               {"0", 0, 65, 60, false, 0, 0, {0}, {1}, {-1}, {}});
}

void AddProduct_DE_LCS01(ProductList& list)
{
    addProduct(list, 7,
               {"DE_LCS01", "Tindal消费信贷定期寿险（个人型）", "Tindal", "Tindal消费信贷定期寿险（个人型）", ""},
               {"10000", 18, 60, 0, true, 0, 0, kFourFrequencies, kFourFactors, yearsFrom3To30(), kStandardRiders});
}

void AddProduct_DE_LCS02(ProductList& list)
{
    addProduct(list, 17,
               {"DE_LCS02", "Tindal消费信贷定期寿险趸交（个人型）", "Tindal", "Tindal消费信贷定期寿险（个人型）", ""},
               {"10000", 18, 60, 0, false, 0, 0, {0}, {1}, yearsFrom3To30(), {}});
}

void AddProduct_TL_INP01(ProductList& list)
{
    addProduct(list, 49, {"TL_INP01", "收入保障定期寿险", "收入保障定期寿险", "收入保障定期寿险", ""},
               {"10000", 18, 55, 0, true, 0, 0, kFourFrequencies, kFourFactors, kTermsFrom10To65, kStandardRiders});
}

void AddProduct_WL_MEB01(ProductList& list)
{
    addProduct(list, 101, {"WL_MEB01", "终身医疗保险(B)", "终身医疗(B)", "终身医疗保险(B)", ""},
               {"0", 0, 60, 30, false, 0, 0, {1}, {1}, {5, 10, 15, 20}, {}});
}

void AddProduct_QU_PRO01(ProductList& list)
{
    addProduct(list, 3, {"QU_PRO01", "Quorra人生保障计划", "Quorra人生", "Quorra人生保障计划", ""},
               {"-75", 0, 60, 60, true, 0, 0, kFourFrequencies, kFourFactors, kTermsTo60, kStandardRiders});
}

void AddProduct_QU_PRO02(ProductList& list)
{
    addProduct(list, 16, {"QU_PRO02", "Quorra人生保障计划（趸交）", "Quorra人生", "Quorra人生保障计划", ""},
               {"-75", 0, 60, 60, false, 0, 0, {0}, {1}, kTermsTo60, {}});
}

void AddProduct_QU_ANN01(ProductList& list)
{
    addProduct(list, 20, {"QU_ANN01", "Quorra人生年金计划", "Quorra年金", "Quorra人生年金计划", ""},
               {"-75", 18, 55, 0, true, 0, 0, kFourFrequencies, kFourFactors, kTermsTo60, kStandardRiders});
}

void AddProduct_QU_ANN02(ProductList& list)
{
    addProduct(list, 22, {"QU_ANN02", "Quorra人生年金计划（趸交）", "Quorra年金", "Quorra人生年金计划", ""},
               {"-75", 18, 55, 0, false, 0, 0, {0}, {1}, {-1}, {}});
}

void AddProduct_PA_TRM03(ProductList& list)
{
    // Codes 101 to 105 match the riders built by the AddPARider builders; only this entry and 66
    // use codes above 100.
    addProduct(list, 24, {"PA_TRM03", "Halcyra123意外伤害保险", "Halcyra123", "Halcyra123意外伤害保险", ""},
               {"1", 0, 60, 30, true, 0, 0, {1}, {1}, {1}, {101, 102, 103, 104, 105}});
}

void AddProduct_ED_FNK01(ProductList& list)
{
    addProduct(list, 86,
               {"ED_FNK01", "Fennick重疾健康保险计划", "Fennick", "Fennick两全保险（分红型）", "Fennick重疾健康保险计划"},
               {"-70", 0, 55, 30, true, 0, 0, kFourFrequencies, kFourFactors, {10, 15, 20}, {1, 2, 3, 5, 7, 8}});
}

// Ages run only from 0 to 12, with paying term code -18, and the riders mix 2, 4, 5 and 7 with
// package riders 104 and 105.
void AddProduct_ED_NBR01(ProductList& list)
{
    // Yearly payment only; the factor list keeps all four factors.
    addProduct(list, 66,
               {"ED_NBR01", "Nubrette少儿保险计划（分红型）", "Nubrette", "Nubrette少儿保险计划（分红型）", ""},
               {"-85", 0, 12, 7, true, 0, 0, {1}, kFourFactors, {-18}, {2, 104, 105, 4, 5, 7}});
}

void AddProduct_ED_CBS01(ProductList& list)
{
    addProduct(list, 102, {"ED_CBS01", "Corbusa两全保险（分红型）", "Corbusa", "Corbusa两全保险（分红型）", ""},
               {"-70", 0, 60, 7, false, 0, 0, {1}, {1}, {2}, {}});
}

void AddProduct_CI_TQL01(ProductList& list)
{
    addProduct(list, 104, {"CI_TQL01", "Tarquel重大疾病保险", "Tarquel", "Tarquel重大疾病保险", ""},
               {"-70", 0, 60, 30, true, 0, 0, kFourFrequencies, kFourFactors, {10, 15, 20}, {1, 2, 3, 5, 8, 7}});
}

void AddProduct_ED_CVD01(ProductList& list)
{
    // The only entry taking rider code 9, the rider that AddRider_CVD01 builds.
    addProduct(list, 107,
               {"ED_CVD01", "Cavendry两全保险计划(分红型）", "Cavendry", "Cavendry两全保险(分红型）",
                "Cavendry两全保险计划 (分红型)"},
               {"10000", 0, 60, 30, false, 0, 0, {1}, {1}, {5, 10}, {2, 9}});
}

bool AddProductUnion_PU_SERELLE(ProductUnionList& list, const ProductList& products)
{
    // Members are looked up in the list passed in, not in the global catalog, so the caller
    // decides which build they come from.
    Product* const plw = findProduct(products, 71);
    Product* const meb = findProduct(products, 101);
    if (plw == nullptr || meb == nullptr) {
        // A union cannot be sold without all of its members.
        return false;
    }
    auto pu = std::make_unique<ProductUnion>();
    // Must equal kUnionSerelle in catalog.cpp, the ID under which the union's sale switch is read.
    pu->ID = 200;
    pu->DisplayName = QStringLiteral("Serelle综合保险");
    pu->PrintName = QStringLiteral("Serelle综合保险");
    // Gets raw pointers to objects owned by products, so any holder must drop the union before
    // that list is rebuilt, as InitGeneralProducts does.
    pu->AddProduct(plw);
    pu->AddProduct(meb);
    list.push_back(std::move(pu));
    return true;
}

void AddRider_ADD(RiderList& list)
{
    // For example, this entry gives ID 1, cover term 1, ages 18 to 60, min days 0 and the four
    // accident rates.
    addRider(list, {1, "ADD", kAddDisplay, kAddPrint, 1, 18, 60, 0, false}, kAccidentRates);
}

void AddRider_CAB(RiderList& list)
{
    addRider(list, {2, "CAB", kCabDisplay, kCabPrint, 1, 0, 60, 30, false});
}

void AddRider_AMR(RiderList& list)
{
    addRider(list, {3, "AMR", kAmrDisplay, kAmrPrint, 1, 18, 60, 0, false});
}

void AddRider_CI(RiderList& list)
{
    addRider(list, {4, "CI", "重大疾病长期健康保险", "附加重大疾病保险", 1, 0, 60, 30, false});
}

void AddRider_DP(RiderList& list)
{
    addRider(list, {5, "DP", "长期伤残收入保障保险", "附加长期伤残失能收入损失保险", 0, 0, 60, 30, false});
}

void AddRider_WDI(RiderList& list)
{
    addRider(list, {6, "WDI", "长期住院补贴医疗保险", "附加长期住院补贴医疗保险", 0, 0, 60, 30, false});
}

void AddRider_WOP(RiderList& list)
{
    addRider(list, {7, "WOP", "豁免保险费健康保险", "附加豁免保险费失能收入损失保险", 1, 18, 60, 0, false});
}

void AddRider_FE111(RiderList& list)
{
    // Cover term -70 is the only negative rider cover term, and it is stored as the number itself.
    addRider(list, {8, "FE111", "附加女性疾病保险", "附加女性疾病保险", -70, 18, 55, 0, false});
}

void AddRider_CVD01(RiderList& list)
{
    addRider(list, {9, "CVD01", "附加Cavendry重大疾病保险", "附加Cavendry重大疾病保险", 10, 0, 60, 0, false});
}

void AddPARider_ADD(RiderList& list)
{
    addRider(list, {101, "ADD", kAddDisplay, kAddPrint, 1, 18, 60, 0, false}, kAccidentRates);
}

void AddPARider_CAB(RiderList& list)
{
    addRider(list, {102, "CAB", kCabDisplay, kCabPrint, 1, 0, 60, 30, false});
}

void AddPARider_AMR(RiderList& list)
{
    addRider(list, {103, "AMR", kAmrDisplay, kAmrPrint, 1, 18, 60, 0, false});
}

void AddPARider_HDB(RiderList& list)
{
    // Only riders 104 and 105 set shortTermLife.
    addRider(list, {104, "HDB", "住院补贴医疗保险（B）", "附加住院补贴医疗保险（B）", 1, 0, 60, 30, true});
}

void AddPARider_HMC(RiderList& list)
{
    addRider(list, {105, "HMC", "住院费用医疗保险（C）", "附加住院费用医疗保险（C）", 1, 0, 60, 30, true});
}

}  // namespace corvane

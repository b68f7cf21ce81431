/*
 * Keeps the process-wide product catalog in four owning lists and rebuilds them from fixed builder
 * tables, filtered by the per-ID sale switch in the rate database. InitProductCatalog runs the
 * four Init steps in order. General products come first, because the union step looks its members
 * up in the newly built general list, and a general rebuild drops any existing unions. The
 * accessors return the lists by reference, and the ID lookups return raw pointers into them; those
 * pointers are valid only until the next rebuild or clear.
 */
#include "core/catalog.h"

#include "core/catalog_entries.h"
#include "core/connections.h"
#include "platform/base/error.h"
#include "platform/db/recordset.h"

#include <algorithm>

namespace corvane {

namespace {

ProductList g_generalProducts;
ProductList g_jointProducts;
ProductUnionList g_productUnions;
RiderList g_riders;

struct CatalogProduct {
    std::int16_t id;
    void (*build)(ProductList&);
};

// The fixed order of the general products, which every product list follows.
const CatalogProduct kGeneralProducts[] = {
    {75, AddProduct_WL_VLM01},  {61, AddProduct_AN_OB701},  {64, AddProduct_AN_OB702},
    {71, AddProduct_ED_PLW01},  {100, AddProduct_ED_HST01}, {84, AddProduct_AN_GLD01},
    {105, AddProduct_ED_WYS01}, {48, AddProduct_ED_LRV01},  {47, AddProduct_ED_LRV02},
    {70, AddProduct_ED_PMB01},  {40, AddProduct_TL_DNM01},  {41, AddProduct_WL_DNM01},
    {42, AddProduct_WL_DNM02},  {7, AddProduct_DE_LCS01},   {17, AddProduct_DE_LCS02},
    {49, AddProduct_TL_INP01},  {101, AddProduct_WL_MEB01}, {3, AddProduct_QU_PRO01},
    {16, AddProduct_QU_PRO02},  {20, AddProduct_QU_ANN01},  {22, AddProduct_QU_ANN02},
    {24, AddProduct_PA_TRM03},  {86, AddProduct_ED_FNK01},  {66, AddProduct_ED_NBR01},
    {102, AddProduct_ED_CBS01}, {104, AddProduct_CI_TQL01}, {107, AddProduct_ED_CVD01},
};

// The union's sale switch is read under this ID, and it has to equal the ID that
// AddProductUnion_PU_SERELLE gives the union.
constexpr std::int16_t kUnionSerelle = 200;

// front() appears only inside decltype and is never evaluated, so an empty list is fine and yields
// nullptr; when IDs repeat, the first matching entry wins.
template <typename List>
auto findByID(const List& list, std::int16_t id) -> decltype(list.front().get())
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->ID == id; });
    return it != list.end() ? it->get() : nullptr;
}

}  // namespace

const ProductList& GeneralProducts()
{
    return g_generalProducts;
}

const ProductList& JointProducts()
{
    return g_jointProducts;
}

const ProductUnionList& ProductUnions()
{
    return g_productUnions;
}

const RiderList& Riders()
{
    return g_riders;
}

void InitProductCatalog()
{
    // InitProductUnions reads g_generalProducts and InitGeneralProducts clears the unions, so this
    // order cannot change.
    try {
        InitGeneralProducts();
        InitJointProducts();
        InitProductUnions();
        InitRiders();
    } catch (...) {
        // No half-built catalog: the caller learns why and the lists stay empty.
        clearProductCatalog();
        throw;
    }
}

void InitGeneralProducts()
{
    // A table error thrown mid-loop leaves the old list untouched until the catch in
    // InitProductCatalog empties everything.
    ProductList products;
    for (const CatalogProduct& entry : kGeneralProducts) {
        if (IsProductAvailable(entry.id)) {
            // Each builder appends exactly one product, so the list keeps the table order; for
            // example, with only 71 and 101 on sale the list is [71, 101].
            entry.build(products);
        }
    }
    // A union points at the products being replaced: it goes with them.
    g_productUnions.clear();
    g_generalProducts = std::move(products);
}

void InitJointProducts()
{
    g_jointProducts.clear();
}

void InitProductUnions()
{
    ProductUnionList unions;
    if (IsProductAvailable(kUnionSerelle)) {
        // Left out when product 71 or 101 is not on sale.
        AddProductUnion_PU_SERELLE(unions, g_generalProducts);
    }
    g_productUnions = std::move(unions);
}

void InitRiders()
{
    RiderList riders;
    // Riders are never checked against tbProductList: every build adds all fourteen.
    AddRider_ADD(riders);
    AddRider_CAB(riders);
    AddRider_AMR(riders);
    AddRider_CI(riders);
    AddRider_DP(riders);
    AddRider_WDI(riders);
    AddRider_WOP(riders);
    AddRider_FE111(riders);
    AddRider_CVD01(riders);
    AddPARider_ADD(riders);
    AddPARider_CAB(riders);
    AddPARider_AMR(riders);
    AddPARider_HDB(riders);
    AddPARider_HMC(riders);
    g_riders = std::move(riders);
}

void clearProductCatalog()
{
    g_productUnions.clear();
    g_generalProducts.clear();
    g_jointProducts.clear();
    g_riders.clear();
}

bool IsProductAvailable(std::int16_t ID)
{
    try {
        // Only the first row by rowid is read, so a duplicate nID row never changes the answer.
        Recordset rs;
        rs.open(QStringLiteral("SELECT bAvailable, bEnabled FROM tbProductList WHERE nID=? ORDER BY rowid"), bulkLoad(),
                CursorType::ForwardOnly, LockType::ReadOnly, {Value(ID)});
        if (rs.eof()) {
            return false;
        }
        const Value available = rs.field(0);
        const Value enabled = rs.field(1);
        // Both flags must be non-null and true; for example, bAvailable 1 with bEnabled NULL gives
        // false.
        return !available.isNull() && !enabled.isNull() && available.toBool() && enabled.toBool();
    } catch (const Error& e) {
        throw Error(e.number(), QStringLiteral("IsProductAvailable"),
                    QStringLiteral("无法读取产品销售开关表 tbProductList：") + e.reason(), e.statement());
    }
}

Product* GetProductByID(std::int16_t ID)
{
    if (Product* p = findByID(g_generalProducts, ID)) {
        return p;
    }
    return findByID(g_jointProducts, ID);
}

Rider* GetRiderByID(std::int16_t ID)
{
    return findByID(g_riders, ID);
}

Rider* GetPARiderByID(std::int16_t ID)
{
    return GetRiderByID(ID);
}

ProductUnion* GetProductUnionByID(std::int16_t ID)
{
    return findByID(g_productUnions, ID);
}

bool IsSinglePremium(std::int16_t ID)
{
    const Product* p = GetProductByID(ID);
    // Product 64 has PremFreq {0} and gives true, 84 has {1} and gives false, and an ID missing
    // from the catalog gives false.
    return p != nullptr && p->PremFreq.size() == 1 && p->PremFreq.front() == 0;
}

}  // namespace corvane

#pragma once

#include "core/catalog.h"

namespace corvane {

// The builders of the catalog entries: each creates one object with its fixed
// names, terms, ages, frequencies and riders and appends it to the list given.
void AddProduct_WL_VLM01(ProductList& list);
void AddProduct_AN_OB701(ProductList& list);
void AddProduct_AN_OB702(ProductList& list);
void AddProduct_ED_PLW01(ProductList& list);
void AddProduct_ED_HST01(ProductList& list);
void AddProduct_AN_GLD01(ProductList& list);
void AddProduct_ED_WYS01(ProductList& list);
void AddProduct_ED_LRV01(ProductList& list);
void AddProduct_ED_LRV02(ProductList& list);
void AddProduct_ED_PMB01(ProductList& list);
void AddProduct_TL_DNM01(ProductList& list);
void AddProduct_WL_DNM01(ProductList& list);
void AddProduct_WL_DNM02(ProductList& list);
void AddProduct_DE_LCS01(ProductList& list);
void AddProduct_DE_LCS02(ProductList& list);
void AddProduct_TL_INP01(ProductList& list);
void AddProduct_WL_MEB01(ProductList& list);
void AddProduct_QU_PRO01(ProductList& list);
void AddProduct_QU_PRO02(ProductList& list);
void AddProduct_QU_ANN01(ProductList& list);
void AddProduct_QU_ANN02(ProductList& list);
void AddProduct_PA_TRM03(ProductList& list);
void AddProduct_ED_FNK01(ProductList& list);
void AddProduct_ED_NBR01(ProductList& list);
void AddProduct_ED_CBS01(ProductList& list);
void AddProduct_CI_TQL01(ProductList& list);
void AddProduct_ED_CVD01(ProductList& list);

// Union 200 of products 71 and 101, looked up in `products`. Appends nothing
// and answers false when a member is not in that list (not on sale).
bool AddProductUnion_PU_SERELLE(ProductUnionList& list, const ProductList& products);

void AddRider_ADD(RiderList& list);
void AddRider_CAB(RiderList& list);
void AddRider_AMR(RiderList& list);
void AddRider_CI(RiderList& list);
void AddRider_DP(RiderList& list);
void AddRider_WDI(RiderList& list);
void AddRider_WOP(RiderList& list);
void AddRider_FE111(RiderList& list);
void AddRider_CVD01(RiderList& list);
void AddPARider_ADD(RiderList& list);
void AddPARider_CAB(RiderList& list);
void AddPARider_AMR(RiderList& list);
void AddPARider_HDB(RiderList& list);
void AddPARider_HMC(RiderList& list);

}  // namespace corvane

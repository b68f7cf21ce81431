#pragma once

#include "core/product.h"
#include "core/product_union.h"
#include "core/rider.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace corvane {

// The product catalog: built once after sign-in and kept for the run. The
// lists own their objects; the lookups hand out the catalog's own objects.
using ProductList = std::vector<std::unique_ptr<Product>>;
using ProductUnionList = std::vector<std::unique_ptr<ProductUnion>>;
using RiderList = std::vector<std::unique_ptr<Rider>>;

// The general products on sale, in the fixed catalog order.
const ProductList& GeneralProducts();
// Always empty: the catalog offers no joint product.
const ProductList& JointProducts();
// Union 200 when it and both its members are on sale, else empty.
const ProductUnionList& ProductUnions();
// All fourteen riders: 1 to 9, then the package riders 101 to 105.
const RiderList& Riders();

// Builds (or rebuilds) the four lists from the on-sale switch tbProductList of
// the rate database. A missing or unreadable tbProductList is an Error that
// reaches the caller; the lists are then left empty. Objects handed out by an
// earlier build are released by a rebuild.
void InitProductCatalog();
void InitGeneralProducts();
void InitJointProducts();
void InitProductUnions();
void InitRiders();
// Empties the four lists (the state before sign-in).
void clearProductCatalog();

// True when tbProductList has a row for the ID with bAvailable and bEnabled
// both set; a missing row or a flag that is off or empty keeps it off. A
// table that cannot be read raises an Error.
bool IsProductAvailable(std::int16_t ID);

// Lookups by ID; nullptr when no entry of the list has it. Products are
// searched in GeneralProducts, then JointProducts (unions are not products).
Product* GetProductByID(std::int16_t ID);
Rider* GetRiderByID(std::int16_t ID);
Rider* GetPARiderByID(std::int16_t ID);
ProductUnion* GetProductUnionByID(std::int16_t ID);

// True when the catalog has the product and its only frequency is single premium (0).
bool IsSinglePremium(std::int16_t ID);

}  // namespace corvane

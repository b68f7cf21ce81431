/*
 * Tests Product and ProductUnion objects built in memory, without any database or catalog build.
 * The product helper fills only the fields that the union reads. ProductUnion takes the first
 * added member's frequency, paying-term and age values and narrows them with each later member,
 * leaving the members' own lists untouched. The tests pin rider lookup, MainSA's exact
 * multiplication and its overflow error, the narrowing order, duplicate IDs, 1-based positions and
 * the error on a null member.
 */
#include "core/product.h"
#include "core/product_union.h"
#include "platform/base/error.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// SA stays at its default and CRs stays empty, because no test of the union reads them.
Product product(std::int16_t id, CodeList premFreq, CodeList payingTerm, std::int16_t minAge, std::int16_t maxAge,
                std::int16_t minDays)
{
    Product p;
    p.ID = id;
    p.PremFreq = std::move(premFreq);
    p.PayingTerm = std::move(payingTerm);
    p.MinAge = minAge;
    p.MaxAge = maxAge;
    p.MinDays = minDays;
    return p;
}

TEST(ProductModel, CanCRLooksInTheAllowedRiders)
{
    Product none;
    EXPECT_FALSE(none.CanCR(1));
    // With no allowed riders, every ID is rejected, including 0.
    EXPECT_FALSE(none.CanCR(0));
    Product child;
    child.CRs = {2, 104, 105, 4, 5, 7};
    EXPECT_TRUE(child.CanCR(104));
    EXPECT_TRUE(child.CanCR(105));
    EXPECT_FALSE(child.CanCR(1));
    // CRAdded gives 0 both for the product's own rider list and for an empty list.
    EXPECT_EQ(child.CRAdded(child.CRs), 0);
    EXPECT_EQ(child.CRAdded({}), 0);
}

TEST(ProductModel, MainSAMultipliesExactlyAndRaisesOverflow)
{
    Product p;
    p.SA = Currency(100000);
    // Traced: 100000 × 10 = 1000000, with no rounding.
    EXPECT_EQ(p.MainSA(10), Currency(1000000));
    p.SA = Currency::fromString("12345.6789");
    // Traced: 12345.6789 × 3 = 37037.0367 exactly, so all four decimal places survive the
    // multiplication.
    EXPECT_EQ(p.MainSA(3), Currency::fromString("37037.0367"));
    // Three times INT64_MAX / 2 ticks exceeds the int64 range, so MainSA must throw rather than
    // wrap.
    p.SA = Currency::fromTicks(INT64_MAX / 2);
    EXPECT_THROW(p.MainSA(3), Error);
}

TEST(ProductUnionModel, TakesTheFirstMembersValuesAndNarrowsWithTheNext)
{
    Product plw = product(71, {1, 2, 4, 12}, {5, 10, 15, 20, 25, 30, -50, -55, -60, -65}, 0, 60, 30);
    Product meb = product(101, {1}, {5, 10, 15, 20}, 0, 60, 30);
    ProductUnion pu;
    pu.AddProduct(&plw);
    EXPECT_EQ(pu.PremFreq(), plw.PremFreq);
    EXPECT_EQ(pu.PayingTerm(), plw.PayingTerm);
    // Traced: {1,2,4,12} ∩ {1} = {1}, and 71's ten paying terms ∩ {5,10,15,20} = {5,10,15,20}.
    pu.AddProduct(&meb);
    EXPECT_EQ(pu.PremFreq(), CodeList{1});
    EXPECT_EQ(pu.PayingTerm(), (CodeList{5, 10, 15, 20}));
    EXPECT_EQ(pu.MaxAge(), 60);
    EXPECT_EQ(pu.MinAge(), 0);
    EXPECT_EQ(pu.MinDays(), 30);
    // The members' own lists are untouched.
    EXPECT_EQ(plw.PremFreq, (CodeList{1, 2, 4, 12}));
}

TEST(ProductUnionModel, TheNewMembersOrderWins)
{
    Product first = product(1, {1}, {20, 10, 5}, 0, 60, 0);
    Product second = product(2, {1}, {5, 10, 15, 20}, 0, 55, 0);
    ProductUnion pu;
    pu.AddProduct(&first);
    pu.AddProduct(&second);
    // 15 is missing from the first member, so it drops out. The survivors follow the second
    // member's order, 5, 10, 20, not the first's 20, 10, 5. MaxAge narrows to min(60, 55) = 55.
    EXPECT_EQ(pu.PayingTerm(), (CodeList{5, 10, 20}));
    EXPECT_EQ(pu.MaxAge(), 55);
}

TEST(ProductUnionModel, MinimumAgesNarrowUpwards)
{
    Product a = product(1, {1}, {5}, 0, 60, 7);
    Product b = product(2, {1}, {5}, 0, 60, 30);
    Product c = product(3, {1}, {5}, 18, 60, 0);
    Product d = product(4, {1}, {5}, 0, 60, 90);
    ProductUnion pu;
    pu.AddProduct(&a);
    pu.AddProduct(&b);
    // Traced: max(7, 30) = 30 days.
    EXPECT_EQ(pu.MinDays(), 30);
    pu.AddProduct(&c);
    // c raises the minimum age to 18 years. Its 0 days does not lower MinDays.
    EXPECT_EQ(pu.MinAge(), 18);
    EXPECT_EQ(pu.MinDays(), 30);
    // d's minimum of 0 years 90 days lies below 18 years, so neither value moves, even though 90
    // exceeds the current MinDays.
    pu.AddProduct(&d);  // a younger minimum changes nothing
    EXPECT_EQ(pu.MinAge(), 18);
    EXPECT_EQ(pu.MinDays(), 30);
}

TEST(ProductUnionModel, AProductIsAddedOnce)
{
    Product a = product(71, {1, 2}, {5, 10}, 0, 60, 30);
    Product sameID = product(71, {2}, {10}, 10, 40, 0);
    ProductUnion pu;
    pu.AddProduct(&a);
    // A second member with an ID already present is ignored completely. It neither narrows any
    // value nor adds to the count.
    pu.AddProduct(&sameID);
    EXPECT_EQ(pu.GetProductCount(), 1);
    EXPECT_EQ(pu.PremFreq(), (CodeList{1, 2}));
    EXPECT_EQ(pu.PayingTerm(), (CodeList{5, 10}));
    EXPECT_EQ(pu.MaxAge(), 60);
    EXPECT_EQ(pu.MinAge(), 0);
}

TEST(ProductUnionModel, PositionsOutsideTheMembersGiveNoProduct)
{
    Product a = product(71, {1}, {5}, 0, 60, 30);
    ProductUnion pu;
    // Valid positions run from 1 to GetProductCount(). An empty union, position 0, count + 1 and
    // negative positions all give null.
    EXPECT_EQ(pu.GetProduct(1), nullptr);
    pu.AddProduct(&a);
    EXPECT_EQ(pu.GetProduct(0), nullptr);
    EXPECT_EQ(pu.GetProduct(1), &a);
    EXPECT_EQ(pu.GetProduct(pu.GetProductCount() + 1), nullptr);
    EXPECT_EQ(pu.GetProduct(-1), nullptr);
}

TEST(ProductUnionModel, AMissingProductIsAnError)
{
    ProductUnion pu;
    // A null member throws and leaves the union empty.
    EXPECT_THROW(pu.AddProduct(nullptr), Error);
    EXPECT_EQ(pu.GetProductCount(), 0);
}

}  // namespace

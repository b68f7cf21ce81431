/*
 * Describes which rate-table keys exist. ratedProducts holds each product's entry-age range and
 * paying-term codes, and productLimits finds one by scanning that list for its id.
 * allowedPayingTerms narrows a product's codes for one entry age, using per-product limits on the
 * age at which paying ends. payingYears turns a code into years.
 */
#include "sample_catalog.h"

#include <stdexcept>

namespace corvane::sample {

namespace {

// Appends each age as a negative code after the year codes, e.g. {5, 10} with {50, 55} gives {5,
// 10, -50, -55}.
std::vector<int> yearsAndAges(std::vector<int> years, std::vector<int> ages)
{
    for (int a : ages) {
        years.push_back(-a);
    }
    return years;
}

// Inclusive on both ends: range(3, 30) gives the 28 codes 3 to 30.
std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i <= to; ++i) {
        out.push_back(i);
    }
    return out;
}

}  // namespace

const std::vector<ProductLimits>& ratedProducts()
{
    // Built once, on the first call, and shared by every later call.
    static const std::vector<int> pro = yearsAndAges({5, 10, 15, 20, 25, 30}, {50, 55, 60});
    static const std::vector<int> dnm = yearsAndAges({5, 10, 15, 20, 25, 30}, {50, 55, 60, 65});
    static const std::vector<int> lrv = yearsAndAges({10, 15, 20, 25, 30}, {50, 55, 60, 65});
    static const std::vector<ProductLimits> products = {
        {3, 0, 60, pro},        {7, 18, 60, range(3, 30)}, {16, 0, 60, pro},    {17, 18, 60, range(3, 30)},
        {20, 18, 55, pro},      {22, 18, 55, {-1}},        {40, 18, 60, dnm},   {41, 0, 60, dnm},
        {42, 0, 65, {-1}},      {47, 0, 60, dnm},          {48, 0, 55, lrv},    {49, 18, 55, lrv},
        {61, 0, 70, dnm},       {64, 0, 70, dnm},          {66, 0, 12, {-18}},  {70, 18, 45, {10, 20}},
        {71, 0, 60, dnm},       {75, 0, 55, {10, 15, 20}}, {84, 0, 60, {3, 5, 10}},
        {86, 0, 55, {10, 15, 20}}, {100, 0, 60, {3, 5, 10, 15}}, {101, 0, 60, {5, 10, 15, 20}},
        {102, 0, 60, {2}},      {104, 0, 60, {10, 15, 20}}, {105, 18, 60, {5, 10, 15, 20}},
        {107, 0, 60, {5, 10}},
    };
    return products;
}

const ProductLimits& productLimits(int id)
{
    for (const auto& p : ratedProducts()) {
        if (p.id == id) {
            return p;
        }
    }
    // An unknown id throws, so allowedPayingTerms throws for it too.
    throw std::out_of_range("no such product");
}

std::vector<int> allowedPayingTerms(int productId, int age)
{
    // Two-sided rule: N years while age + N <= end, up to age N while N - age >= minimum years.
    auto twoSided = [age](int code, int end, int minYears) {
        if (code > 0) {
            return age + code <= end;
        }
        // The code < -1 test drops the single-premium code -1. Example at age 52 with end 65 and
        // minimum 5: code 10 is kept (62 <= 65), -55 is dropped (3 years), and -60 is kept (8
        // years).
        return code < -1 && -code - age >= minYears;
    };
    std::vector<int> out;
    for (int code : productLimits(productId).payingTerms) {
        bool keep = true;
        switch (productId) {
        case 3: case 16: case 40: case 41: case 47: case 71:
            keep = twoSided(code, 65, 5);
            break;
        case 48: case 49:
            keep = twoSided(code, 65, 10);
            break;
        case 61: case 64:
            keep = twoSided(code, 75, 5);
            break;
        case 20:
            keep = twoSided(code, 60, 5);
            break;
        case 7: case 17: case 75: case 86: case 101: case 102: case 105:
            keep = age + code <= 65;
            break;
        case 100:
            // The 3-year code must end by 63: at age 60 it reaches 63 and stays, while at 61 it
            // reaches 64 and is dropped.
            keep = age + code <= (code == 3 ? 63 : 65);
            break;
        case 104:
            keep = age + code <= 70;
            break;
        // Products not listed here keep every code of their list at any age.
        default:
            break;
        }
        if (keep) {
            out.push_back(code);
        }
    }
    return out;
}

int payingYears(int termCode, int age)
{
    // Example: code -60 at entry age 52 gives 8 years.
    return termCode >= 0 ? termCode : -termCode - age;
}

const std::vector<int>& annuityStartAges()
{
    static const std::vector<int> ages = {50, 55, 60, 65};
    return ages;
}

std::vector<int> cvdCoverYears(int payingTerm)
{
    if (payingTerm == 5) {
        return {10, 15};
    }
    if (payingTerm == 10) {
        return {15};
    }
    return {};
}

}  // namespace corvane::sample

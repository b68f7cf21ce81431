#pragma once

// What the rate tables must cover: the entry ages and paying terms that the
// catalog offers for each product, and the paying terms allowed at each age.
// The rate tables hold a row for every key these allow.

#include <vector>

namespace corvane::sample {

struct ProductLimits {
    int id;
    int minAge;
    int maxAge;
    std::vector<int> payingTerms;  // term codes: N years, -N up to age N, -1 single
};

// The catalog products that read rate tables (every product but 24).
const std::vector<ProductLimits>& ratedProducts();
const ProductLimits& productLimits(int id);

// The product's paying-term codes that may be offered at this age, in list order.
std::vector<int> allowedPayingTerms(int productId, int age);

// Paying years of a term code at an entry age: N for N years, N - age up to age N.
int payingYears(int termCode, int age);

// Annuity start ages that product 105 offers (men 60 and 65, women 50 and 55);
// the tables cover all four for both genders.
const std::vector<int>& annuityStartAges();

// Cover periods of product 107 for a paying term: 5 -> 10 and 15 years, 10 -> 15 years.
std::vector<int> cvdCoverYears(int payingTerm);

}  // namespace corvane::sample

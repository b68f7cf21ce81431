/*
 * Filters a product's catalog paying terms by the insured's age through per-product age rules. It
 * also holds small lookups for cover-type texts, the annuity entry age and the joint rating age.
 */
#include "rating/plan_rules.h"

#include "core/catalog.h"
#include "platform/base/rounding.h"

namespace corvane {

namespace {

struct TermRule {
    // KeepAll passes every term. TwoSided reads a positive code as years and a code below -1 as an
    // age to pay to. OneSided adds the code to the age whatever its sign.
    enum Kind { KeepAll, TwoSided, OneSided } kind = KeepAll;
    int endAge = 0;    // a term must end by this age
    int minYears = 0;  // a term up to age N must last this long (two-sided)
};

TermRule termRule(std::int16_t productID)
{
    switch (productID) {
    case 3:
    case 16:
    case 40:
    case 41:
    case 47:
    case 71: return {TermRule::TwoSided, 65, 5};
    case 48:
    case 49: return {TermRule::TwoSided, 65, 10};
    case 61:
    case 64: return {TermRule::TwoSided, 75, 5};
    case 20: return {TermRule::TwoSided, 60, 5};
    case 7:
    case 17:
    case 75:
    case 86:
    case 101:
    case 102:
    case 105: return {TermRule::OneSided, 65, 0};
    case 100: return {TermRule::OneSided, 65, 0};  // 63 for the three-year term
    case 104: return {TermRule::OneSided, 70, 0};
    default: return {};
    }
}

bool allowed(std::int16_t productID, const TermRule& rule, int code, int age)
{
    switch (rule.kind) {
    case TermRule::KeepAll:
        return true;
    case TermRule::TwoSided:
        // Example: age 50 with code 20 ends at 70, past 65 for product 3, so the term is dropped.
        if (code > 0) {
            return age + code <= rule.endAge;
        }
        // Age 40 with code -60 pays 20 years, kept when minYears is at most 20; codes 0 and -1
        // never pass.
        if (code < -1) {
            return -code - age >= rule.minYears;
        }
        return false;
    case TermRule::OneSided: {
        const int endAge = productID == 100 && code == 3 ? 63 : rule.endAge;
        return age + code <= endAge;
    }
    }
    return false;
}

}  // namespace

CodeList GetAllowedPayingTerms(std::int16_t productID, std::int16_t age)
{
    CodeList terms;
    const Product* product = GetProductByID(productID);
    if (product == nullptr) {
        return terms;
    }
    const TermRule rule = termRule(productID);
    // Terms keep catalog order, and the list is empty when none passes.
    for (const std::int16_t code : product->PayingTerm) {
        if (allowed(productID, rule, code, age)) {
            terms.push_back(code);
        }
    }
    return terms;
}

QString GetCoverTypeText(std::int16_t coverType)
{
    switch (coverType) {
    case 800: return QStringLiteral("定期");
    case 900: return QStringLiteral("终身");
    default: return QString();
    }
}

QString GetCoverTypeName(std::int16_t coverType)
{
    return GetCoverTypeText(coverType);
}

std::int16_t GetAnnuityMaxEntryAge(std::int16_t gender)
{
    return gender == 2 ? std::int16_t{50} : std::int16_t{60};
}

std::int16_t GetJointAge(std::int16_t maleAge, std::int16_t femaleAge)
{
    const int m = maleAge;
    const int f = femaleAge;
    int step = 0;
    if (m > f) {
        const int d = m - f;
        // Example: man 48 and woman 40 (difference 8) give 46; a woman aged 45 with a man aged 40
        // (difference 5) gives 43.
        step = d <= 6 ? -1 : d <= 10 ? -2 : -3;
    } else if (f > m) {
        const int d = f - m;
        step = d <= 3 ? 1 : d == 4 ? 2 : d <= 6 ? 3 : d <= 8 ? 4 : d == 9 ? 5 : 6;
    }
    return checkedInt16(m + step);
}

}  // namespace corvane

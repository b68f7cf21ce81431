/*
 * Builds a union one member at a time. The first AddProduct seeds the frequency list, paying-term
 * list and age limits, and each later member intersects or tightens them so they hold for every
 * member. Members are kept as non-owned pointers and read back by 1-based index.
 */
#include "core/product_union.h"

#include "platform/base/error.h"
#include "platform/base/rounding.h"

#include <algorithm>

namespace corvane {

void ProductUnion::AddProduct(Product* product)
{
    if (product == nullptr) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("ProductUnion.AddProduct"),
                    QStringLiteral("产品组合缺少成员产品"));
    }
    // Duplicates are matched by ID, not by pointer, so another object with a known ID is ignored
    // and the narrowed values stay as they are.
    const bool known = std::any_of(m_products.begin(), m_products.end(),
                                   [&](const Product* p) { return p->ID == product->ID; });
    if (known) {
        return;
    }
    m_products.push_back(product);
    if (m_products.size() == 1) {
        m_premFreq = product->PremFreq;
        m_payingTerm = product->PayingTerm;
        m_maxAge = product->MaxAge;
        m_minAge = product->MinAge;
        m_minDays = product->MinDays;
        return;
    }
    // The new member's order wins.
    m_premFreq = IntersectCollections(product->PremFreq, m_premFreq);
    m_payingTerm = IntersectCollections(product->PayingTerm, m_payingTerm);
    if (product->MaxAge < m_maxAge) {
        m_maxAge = product->MaxAge;
    }
    // When both minimum ages are 0, entry is limited in days and the larger MinDays wins: members
    // at 30 and 60 days give 60. Otherwise only a higher MinAge raises the limit, and MinDays is
    // left unchanged.
    if (product->MinAge == m_minAge && product->MinAge == 0) {
        m_minDays = std::max(m_minDays, product->MinDays);
    } else if (product->MinAge > m_minAge) {
        m_minAge = product->MinAge;
    }
}

Product* ProductUnion::GetProduct(std::int16_t nProductIndex) const
{
    if (nProductIndex < 1 || nProductIndex > static_cast<int>(m_products.size())) {
        return nullptr;
    }
    return m_products[static_cast<std::size_t>(nProductIndex - 1)];
}

std::int16_t ProductUnion::GetProductCount() const
{
    return checkedInt16(static_cast<std::int64_t>(m_products.size()));
}

}  // namespace corvane

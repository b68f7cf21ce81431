#pragma once

#include "core/product.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace corvane {

// A fixed combination of catalog products sold together. It refers to the
// catalog's own Product objects (it does not own them) and keeps the
// frequencies, paying terms and entry ages that all its members accept.
class ProductUnion {
public:
    QString DisplayName;
    QString PrintName;
    std::int16_t ID = 0;

    std::int16_t MinDays() const { return m_minDays; }
    std::int16_t MinAge() const { return m_minAge; }
    std::int16_t MaxAge() const { return m_maxAge; }
    const CodeList& PayingTerm() const { return m_payingTerm; }
    const CodeList& PremFreq() const { return m_premFreq; }

    // Adds a member (once per product ID) and narrows the common values.
    // A missing product is an error (InvalidArgument).
    void AddProduct(Product* product);
    // The member at the 1-based position, or nullptr outside 1..GetProductCount().
    Product* GetProduct(std::int16_t nProductIndex) const;
    std::int16_t GetProductCount() const;

private:
    std::vector<Product*> m_products;
    CodeList m_premFreq;
    CodeList m_payingTerm;
    std::int16_t m_maxAge = 0;
    std::int16_t m_minAge = 0;
    std::int16_t m_minDays = 0;
};

}  // namespace corvane

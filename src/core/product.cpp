/*
 * Implements Product's non-rating helpers: SA scaled by a paying term, a fixed zero, and a rider
 * check over CRs.
 */
#include "core/product.h"

#include <algorithm>

namespace corvane {

Currency Product::MainSA(std::int16_t PayingTerm) const
{
    return SA * std::int64_t{PayingTerm};
}

std::int16_t Product::CRAdded(const CodeList&) const
{
    return 0;
}

bool Product::CanCR(std::int16_t CRID) const
{
    return std::find(CRs.begin(), CRs.end(), CRID) != CRs.end();
}

}  // namespace corvane

#pragma once

#include "platform/report/report.h"

#include <cstdint>

namespace corvane {

// The built-in design of the benefit page. nAnnage is the annuity start age
// (product 105), 0 for every other product.
class arBenefit : public report::Report {
public:
    arBenefit();
    std::int16_t nAnnage = 0;
};

}  // namespace corvane

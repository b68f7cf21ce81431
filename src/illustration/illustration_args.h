#pragma once

#include "platform/base/currency.h"

#include <cstdint>

namespace corvane {

// The nine values handed to SaveBenefitTableData (and to the chart row after
// it), in this order. Their meaning per product:
//   Gender         1 male, 2 female (key sex / nGender of the rate tables)
//   Age            entry age; the row of policy year j has attained age Age + j
//   ProductID      product ID, or 200 for the product union
//   CoverTerm      term code of the cover (N years, 0 whole life, -N to age N)
//   PayingTerm     term code of the paying term (N years, -N to age N, -1 single)
//   SA             sum assured (union 200: of its member product 71)
//   AnnuityAge     product 105: annuity start age; product 107: rider premium;
//                  product 24: yearly premium. Carried at 32 bits: premiums of
//                  32,768 and more are legal input.
//   AnnualPremium  premium of one policy year (union 200: of the whole plan)
//   ExtraTerm      products 16, 64: chosen paying-term code; 107: cover period;
//                  union 200: daily allowance of member product 101
// Each family works on its own copy and may change CoverTerm and PayingTerm.
struct IllustrationArgs {
    std::int16_t Gender = 0;
    std::int16_t Age = 0;
    std::int16_t ProductID = 0;
    std::int16_t CoverTerm = 0;
    std::int16_t PayingTerm = 0;
    Currency SA;
    std::int32_t AnnuityAge = 0;
    Currency AnnualPremium;
    std::int16_t ExtraTerm = 0;
};

}  // namespace corvane

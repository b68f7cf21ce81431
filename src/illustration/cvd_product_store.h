#pragma once

#include "platform/base/currency.h"

#include <cstdint>

namespace corvane {

// Builds the year-by-year illustration of product 107 (ED_CVD01 with its
// CVD01 rider) from the rate database and appends one row per policy year to
// tbBenefitTable1 of the working database; the caller empties the table first.
// The arguments are those of SaveBenefitTableData without the product ID:
//   RiderTermPremium  its AnnuityAge: the yearly CVD01 rider premium as a whole
//                     number, carried at 32 bits (premiums of 32,768 and more are legal)
//   CoverYears        its ExtraTerm: the cover period (10 or 15), the number of rows
// CoverTerm is accepted and not used. Answers true when every row is stored.
// On any error it raises the error again with the same number and source and
// the description prefixed "SaveCVDProductBenefitTableData:"; the rows of the
// years before the failing one stay stored.
bool SaveCVDProductBenefitTableData(std::int16_t Gender, std::int16_t Age, std::int16_t CoverTerm,
                                    std::int16_t PayingTerm, Currency SA, std::int32_t RiderTermPremium,
                                    Currency AnnualPremium, std::int16_t CoverYears);

}  // namespace corvane

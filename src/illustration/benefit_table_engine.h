#pragma once

#include "illustration/illustration_args.h"

#include <cstdint>

namespace corvane {

// Builds the year-by-year benefit illustration of one proposal: appends the
// rows of the product's family to its working table (the caller has emptied
// the working tables) and sets the product's chart globals. An ID without an
// illustration writes nothing; a product whose family is not built yet raises
// IllustrationError::NotYetIllustrated. Any error of the family reaches the
// caller unchanged, and the rows stored before it stay.
void SaveBenefitTableData(const IllustrationArgs& args);
void SaveBenefitTableData(std::int16_t Gender, std::int16_t Age, std::int16_t ProductID, std::int16_t CoverTerm,
                          std::int16_t PayingTerm, Currency SA, std::int32_t AnnuityAge, Currency AnnualPremium,
                          std::int16_t ExtraTerm);

}  // namespace corvane

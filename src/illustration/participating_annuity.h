#pragma once

#include "illustration/benefit_row.h"
#include "illustration/illustration_args.h"

namespace corvane {

// Participating annuity, product 84 (AN_GLD01): yearly premiums over 3, 5 or
// 10 years, a yearly annuity of 1 % of SA per paying year that doubles from
// the product's DoubleAnnuityAge, cover to age 75, three dividend scenarios.
// Reads DoubleAnnuityAge from the product catalog: a catalog without product
// 84 fails before any row.
void illustrateParticipatingAnnuity(const IllustrationArgs& args, BenefitRowSink& sink);

}  // namespace corvane

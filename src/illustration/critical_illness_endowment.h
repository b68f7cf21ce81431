#pragma once

#include "illustration/benefit_row.h"
#include "illustration/illustration_args.h"

namespace corvane {

// Critical-illness participating endowment, product 86 (ED_FNK01): premiums
// over 10, 15 or 20 years, cover to age 70, a critical-illness benefit of half
// the sum assured (shown as the maturity column), a yearly survival annuity of
// 2 % of SA from age 55 to 69 (its running total in the annuity column) and
// three dividend scenarios.
void illustrateCriticalIllnessEndowment(const IllustrationArgs& args, BenefitRowSink& sink);

}  // namespace corvane

#pragma once

#include "illustration/benefit_row.h"
#include "illustration/illustration_args.h"

namespace corvane {

// Products without dividends; args.ProductID picks:
//   40  TL_DNM01 term life: level death benefit, cash value
//   49  TL_INP01 income-protection term life: the monthly benefit, cash value
//   70  ED_PMB01 endowment returning the premiums paid at maturity
//   75  WL_VLM01 lifelong medical plan: graded sum assured, growing daily allowance
//   101 WL_MEB01 lifelong medical plan: the limit of its allowance benefits
//   104 CI_TQL01 critical-illness cover to age 70
// Cash values come from the product's factor table (none for 101). No
// dividend scenario and no chart series.
void illustrateNonParticipating(const IllustrationArgs& args, BenefitRowSink& sink);

}  // namespace corvane

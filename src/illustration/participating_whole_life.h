#pragma once

#include "illustration/benefit_row.h"
#include "illustration/illustration_args.h"

namespace corvane {

// Participating whole life: product 41 (WL_DNM01, regular premiums, rows to
// attained age 106) and product 42 (WL_DNM02, single premium, rows to age
// 105); args.ProductID picks. Graded death benefit, cash value and three
// dividend scenarios; no maturity, survival or annuity benefit.
void illustrateParticipatingWholeLife(const IllustrationArgs& args, BenefitRowSink& sink);

}  // namespace corvane

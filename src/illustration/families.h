#pragma once

#include "illustration/benefit_row.h"
#include "illustration/illustration_args.h"

namespace corvane {

// The year loops of the product families. Each reads its rate tables from the
// rate database, sets its chart globals and hands its rows, one policy year at
// a time, to the sink (the working table through BenefitTableWriter, or memory).
// Errors leave at once; the rows handed over before stay.

// Participating endowments paying a survival benefit every second year:
// product 71 (6 % of SA) and product 100 (10 % of SA); args.ProductID picks.
void illustrateEvenYearEndowment(const IllustrationArgs& args, BenefitRowSink& sink);
// Pension endowment to age 80 with a yearly annuity from a chosen age: product 105.
void illustratePensionEndowment(const IllustrationArgs& args, BenefitRowSink& sink);
// Children's participating plan: product 66.
void illustrateChildrensPlan(const IllustrationArgs& args, BenefitRowSink& sink);
// Product union 200 (ED_PLW01 with the WL_MEB01 medical plan).
void illustrateUnionPlan(const IllustrationArgs& args, BenefitRowSink& sink);
// Short-pay participating endowment to age 70: product 102.
void illustrateShortPayEndowment(const IllustrationArgs& args, BenefitRowSink& sink);

}  // namespace corvane

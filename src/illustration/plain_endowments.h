#pragma once

#include "illustration/benefit_row.h"
#include "illustration/illustration_args.h"

namespace corvane {

// Participating endowment without survival benefits, sold with regular
// premiums (product 48, ED_LRV01, paid for the cover less five years) or with
// a single premium (product 47, ED_LRV02); args.ProductID picks. One row per
// year of the chosen cover: graded death benefit, the sum assured at maturity,
// cash value and the dividends of the three scenarios. No chart series.
void illustratePlainEndowment(const IllustrationArgs& args, BenefitRowSink& sink);

}  // namespace corvane

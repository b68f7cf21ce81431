#pragma once

#include "illustration/illustration_args.h"

namespace corvane {

// Adds the one tbBenefitChart row of the proposal from the nine values and the
// chart series that SaveBenefitTableData has just filled. Products without a
// chart rule write no row. Errors reach the caller.
void SaveBenefitChartData(IllustrationArgs args);

}  // namespace corvane

#include "chart/benefit_chart_data.h"

namespace corvane {

void SaveBenefitChartData(IllustrationArgs /*args*/) {}

}  // namespace corvane

#include "document/page_builders.h"

namespace corvane {

// Not built yet: declines every product.
bool BuildBenefitChartPage(report::Report& /*report*/, std::int16_t /*productId*/) { return false; }

}  // namespace corvane

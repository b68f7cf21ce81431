#include "document/page_builders.h"

namespace corvane {

// Not built yet: adds no pages.
void BuildBenefitTablePage(report::Report& /*report*/, std::int16_t /*productId*/) {}

}  // namespace corvane

#include "document/ar_benefit.h"
#include "document/page_builders.h"

namespace corvane {

// Not built yet: adds no pages.
void BuildBenefitPage(arBenefit& /*report*/, std::int16_t /*productId*/) {}

}  // namespace corvane

#include "document/page_builders.h"

namespace corvane {

// Not built yet: declines every proposal.
bool BuildRiderBenefitPage(report::Report& /*report*/) { return false; }

}  // namespace corvane

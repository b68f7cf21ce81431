#include "document/page_builders.h"

namespace corvane {

// Not built yet: add no pages.
void BuildCoverPage(report::Report&) {}
void BuildHeadTitlePage(report::Report&) {}
void BuildFeedbackPage(report::Report&) {}

}  // namespace corvane

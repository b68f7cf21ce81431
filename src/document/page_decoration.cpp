#include "document/page_builders.h"

namespace corvane {

// Not built yet.
void DrawPageHeaders(report::PageCollection&, bool) {}
void DrawPageFooters(report::PageCollection&, bool, bool) {}

}  // namespace corvane

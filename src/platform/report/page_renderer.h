#pragma once

#include "platform/report/page.h"

class QPainter;

namespace corvane::report {

// Paints a finished page onto a painter whose unit is the twip, origin at the
// page's top left corner (the PDF writer at 1440 dpi as it is; a preview
// after scaling its painter). Fonts are sized in twips, so the page looks the
// same at every scale.
void renderPage(const Page& page, QPainter& painter);

}  // namespace corvane::report

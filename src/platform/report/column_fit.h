#pragma once

namespace corvane::report {

class Page;

// The figures a control printed down one column of a finished page share one
// size: the smallest type (and the narrowest condensing) any of them was
// fitted to, so that the column does not mix full-size figures with small
// ones. Figures are fitted cell by cell as the rows are laid out; this pass
// runs once a page is complete.
void shareColumnFigureSizes(Page& page);

}  // namespace corvane::report

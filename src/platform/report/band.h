#pragma once

#include "platform/report/page.h"

#include <vector>

namespace corvane::report {

// Laid-out content on its way to the pages: drawing items with x from the
// left of its width and y from its top, its height, and the heights at which
// it may be cut across two pages (between the rows of a subreport), in
// ascending order and never through an item.
struct Band {
    int height = 0;
    std::vector<PageItem> items;
    std::vector<int> breaks;

    // Stacks another band under this one; the seam between them may break
    // unless the two are kept together.
    void append(Band&& below, bool keepTogether = false);
    // Places a band at (dx, dy) inside this one, taking its breaks and its
    // bottom edge as candidates (not its top: what stands above it stays with
    // its first rows); call dropCrossedBreaks after.
    void embed(Band&& inner, int dx, int dy);
    // Keeps the breaks strictly inside the band that no item crosses.
    void dropCrossedBreaks();
};

}  // namespace corvane::report

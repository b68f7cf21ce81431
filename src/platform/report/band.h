#pragma once

#include "platform/report/page.h"

#include <memory>
#include <vector>

namespace corvane::report {

// Laid-out content on its way to the pages: drawing items with x from the
// left of its width and y from its top, its height, and the heights at which
// it may be cut across two pages (between the rows of a subreport), in
// ascending order and never through an item.
struct Band {
    // Column headings that print again at the top of the continued part when
    // the band is cut between `top` and `bottom` (exclusive): the rows of a
    // table whose headings repeat on every page. The heading is drawn `dx`
    // to the right of its own x.
    struct RepeatedHeading {
        int top = 0;
        int bottom = 0;
        int dx = 0;
        std::shared_ptr<const Band> heading;
    };

    int height = 0;
    std::vector<PageItem> items;
    std::vector<int> breaks;
    std::vector<RepeatedHeading> headings;

    // Stacks another band under this one; the seam between them may break
    // unless the two are kept together.
    void append(Band&& below, bool keepTogether = false);
    // Places a band at (dx, dy) inside this one, taking its breaks and its
    // bottom edge as candidates (not its top: what stands above it stays with
    // its first rows); call dropCrossedBreaks after.
    void embed(Band&& inner, int dx, int dy);
    // Keeps the breaks strictly inside the band that no item crosses.
    void dropCrossedBreaks();

    // Cuts the band at a height: what starts above the cut stays, the rest is
    // returned as a band whose top is the cut. When the cut falls between the
    // rows of a table with repeated headings, the rest starts with those
    // headings (outer tables first), kept together with what follows them.
    Band splitOff(int cut, bool repeatHeadings);
};

}  // namespace corvane::report

/*
 * Combines and cuts laid-out bands: append stacks one band under another, embed places one inside
 * another, dropCrossedBreaks tidies the break list that embed leaves unsorted, and splitOff cuts a
 * band at a page boundary. Items, breaks and repeated-heading ranges all use the band's own
 * coordinates. Whenever content moves, its operation shifts all three by the same offset.
 */
#include "platform/report/band.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace corvane::report {

void Band::append(Band&& below, bool keepTogether)
{
    const int offset = height;
    // The seam becomes a break only when both bands have height, so an empty band adds no break at
    // 0 or at the bottom.
    if (offset > 0 && below.height > 0 && !keepTogether) {
        breaks.push_back(offset);
    }
    for (int y : below.breaks) {
        breaks.push_back(y + offset);
    }
    items.reserve(items.size() + below.items.size());
    for (PageItem& item : below.items) {
        item.translate(0, offset);
        items.push_back(std::move(item));
    }
    for (RepeatedHeading& heading : below.headings) {
        heading.top += offset;
        heading.bottom += offset;
        headings.push_back(std::move(heading));
    }
    height += below.height;
}

void Band::embed(Band&& inner, int dx, int dy)
{
    for (int y : inner.breaks) {
        breaks.push_back(y + dy);
    }
    // embed does not grow the height; the caller sizes the outer band. Until dropCrossedBreaks
    // runs, the breaks may be unsorted, repeated or outside the band.
    breaks.push_back(dy + inner.height);
    for (RepeatedHeading& heading : inner.headings) {
        heading.top += dy;
        heading.bottom += dy;
        heading.dx += dx;
        headings.push_back(std::move(heading));
    }
    items.reserve(items.size() + inner.items.size());
    for (PageItem& item : inner.items) {
        item.translate(dx, dy);
        items.push_back(std::move(item));
    }
}

void Band::dropCrossedBreaks()
{
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    // A break at 0 or at the full height would cut nothing off, so it is dropped.
    breaks.erase(std::remove_if(breaks.begin(), breaks.end(), [this](int y) { return y <= 0 || y >= height; }),
                 breaks.end());
    if (breaks.empty()) {
        return;
    }
    // Open intervals (top, bottom) the items cover, merged; a break inside
    // one would cut an item.
    std::vector<std::pair<int, int>> spans;
    spans.reserve(items.size());
    for (const PageItem& item : items) {
        const int top = item.topEdge();
        const int bottom = item.bottomEdge();
        // An item one unit high or less covers no whole y strictly inside it, so no break can
        // cross it.
        if (bottom - top > 1) {
            spans.emplace_back(top, bottom);
        }
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& span : spans) {
        // Spans that only touch stay apart, so a break on their shared edge survives. For example,
        // (10,30) and (25,40) merge into (10,40), but (10,30) and (30,40) do not merge.
        if (!merged.empty() && span.first < merged.back().second) {
            merged.back().second = std::max(merged.back().second, span.second);
        } else {
            merged.push_back(span);
        }
    }
    std::vector<int> kept;
    kept.reserve(breaks.size());
    for (int y : breaks) {
        // The last span starting before y is the only one that can hold it.
        auto it = std::lower_bound(merged.begin(), merged.end(), std::make_pair(y, std::numeric_limits<int>::min()));
        // With the merged span (10,40), a break at 30 finds that span ending at 40, above 30, and
        // is dropped; a break at 40 is kept.
        const bool crossed = it != merged.begin() && std::prev(it)->second > y;
        if (!crossed) {
            kept.push_back(y);
        }
    }
    breaks = std::move(kept);
}

Band Band::splitOff(int cut, bool repeatHeadings)
{
    Band rest;
    std::vector<PageItem> kept;
    for (PageItem& item : items) {
        // Items are sorted by their top edge alone, so an item that starts above the cut stays
        // whole even if it reaches past it.
        if (item.topEdge() < cut) {
            kept.push_back(std::move(item));
        } else {
            item.translate(0, -cut);
            rest.items.push_back(std::move(item));
        }
    }
    items = std::move(kept);
    for (int y : breaks) {
        // A break exactly at the cut is used by this cut and is not carried over.
        if (y > cut) {
            rest.breaks.push_back(y - cut);
        }
    }
    breaks.clear();

    // Headings of the tables the cut runs through, outer (higher) first.
    std::vector<RepeatedHeading> repeated;
    std::vector<RepeatedHeading> below;
    for (RepeatedHeading& heading : headings) {
        // Tables that end at or above the cut are finished on this page and drop out.
        if (heading.bottom <= cut) {
            continue;
        }
        if (heading.top < cut) {
            if (repeatHeadings && heading.heading) {
                // The copy keeps its original top, which is used below to put outer tables first.
                repeated.push_back(heading);
            }
            heading.top = 0;
        } else {
            heading.top -= cut;
        }
        heading.bottom -= cut;
        below.push_back(std::move(heading));
    }
    headings.clear();
    rest.headings = std::move(below);
    rest.height = height - cut;
    height = cut;
    // Nothing is repeated when no item follows the cut, so a page never starts with headings
    // alone.
    if (repeated.empty() || rest.items.empty()) {
        return rest;
    }
    std::stable_sort(repeated.begin(), repeated.end(),
                     [](const RepeatedHeading& a, const RepeatedHeading& b) { return a.top < b.top; });
    Band top;
    for (const RepeatedHeading& heading : repeated) {
        Band copy;
        copy.height = heading.heading->height;
        copy.items = heading.heading->items;
        for (PageItem& item : copy.items) {
            // The heading items are copied out of the shared band and shifted by the table's dx,
            // so the shared heading stays untouched.
            item.translate(heading.dx, 0);
        }
        top.append(std::move(copy), true);
    }
    // The headings stay with the first rows after them (no break at the seam),
    // and a later cut through the same table repeats them again from the top.
    top.append(std::move(rest), true);
    return top;
}

}  // namespace corvane::report

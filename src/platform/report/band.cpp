#include "platform/report/band.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace corvane::report {

void Band::append(Band&& below, bool keepTogether)
{
    const int offset = height;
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
    height += below.height;
}

void Band::embed(Band&& inner, int dx, int dy)
{
    for (int y : inner.breaks) {
        breaks.push_back(y + dy);
    }
    breaks.push_back(dy + inner.height);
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
        if (bottom - top > 1) {
            spans.emplace_back(top, bottom);
        }
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& span : spans) {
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
        const bool crossed = it != merged.begin() && std::prev(it)->second > y;
        if (!crossed) {
            kept.push_back(y);
        }
    }
    breaks = std::move(kept);
}

}  // namespace corvane::report

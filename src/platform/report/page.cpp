/*
 * Moves a page item, gives its vertical extent, and finds items by their printing control or their
 * exact text, walking them in print order so the first match is the one printed earliest.
 */
#include "platform/report/page.h"

namespace corvane::report {

void PageItem::translate(int dx, int dy)
{
    rect.translate(dx, dy);
    from += QPoint(dx, dy);
    to += QPoint(dx, dy);
    // A null clip means no cut, so it is left alone.
    if (!clip.isNull()) {
        clip.translate(dx, dy);
    }
}

int PageItem::topEdge() const
{
    // A line's extent comes from its ends: one from y 100 to y 20 spans 20 to 100.
    if (kind == PageItemKind::Line) {
        return std::min(from.y(), to.y());
    }
    return rect.top();
}

int PageItem::bottomEdge() const
{
    if (kind == PageItemKind::Line) {
        return std::max(from.y(), to.y());
    }
    // Top plus height, one past QRect::bottom(): top 100 with height 50 gives 150.
    return rect.top() + rect.height();
}

Page::Page(int width, int height) : m_width(width), m_height(height) {}

const PageItem* Page::findItem(const QString& controlName) const
{
    for (const PageItem& item : m_items) {
        if (item.controlName.compare(controlName, Qt::CaseInsensitive) == 0) {
            return &item;
        }
    }
    return nullptr;
}

std::vector<const PageItem*> Page::itemsOf(const QString& controlName) const
{
    std::vector<const PageItem*> found;
    for (const PageItem& item : m_items) {
        if (item.controlName.compare(controlName, Qt::CaseInsensitive) == 0) {
            found.push_back(&item);
        }
    }
    return found;
}

const PageItem* Page::findText(const QString& text) const
{
    for (const PageItem& item : m_items) {
        if (item.kind == PageItemKind::Text && item.text == text) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace corvane::report

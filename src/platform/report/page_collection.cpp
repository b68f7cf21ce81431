/*
 * Keeps a report's or document's pages as shared pointers, checking every position against the
 * page count and raising Error InvalidArgument outside it; it also serves the pages to page source
 * callers by size and painting.
 */
#include "platform/report/page_collection.h"

#include "platform/base/error.h"
#include "platform/report/page_renderer.h"

namespace corvane::report {

void PageCollection::checkIndex(int index, int limit) const
{
    // The limit is count - 1 to reach a page and count to insert: with 3 pages, page(3) fails and
    // insert(3, p) appends.
    if (index < 0 || index > limit) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("Pages"),
                    QStringLiteral("页位置 %1 超出范围（共 %2 页）").arg(index).arg(count()));
    }
}

Page& PageCollection::page(int index)
{
    checkIndex(index, count() - 1);
    return *m_pages[static_cast<std::size_t>(index)];
}

const Page& PageCollection::page(int index) const
{
    checkIndex(index, count() - 1);
    return *m_pages[static_cast<std::size_t>(index)];
}

std::shared_ptr<Page> PageCollection::sharedPage(int index) const
{
    checkIndex(index, count() - 1);
    return m_pages[static_cast<std::size_t>(index)];
}

void PageCollection::insert(int index, std::shared_ptr<Page> page)
{
    checkIndex(index, count());
    if (!page) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("Pages"), QStringLiteral("没有页可插入"));
    }
    m_pages.insert(m_pages.begin() + index, std::move(page));
}

void PageCollection::appendAll(const PageCollection& pages)
{
    // A copy first, so appending a collection to itself doubles it once.
    const std::vector<std::shared_ptr<Page>> added = pages.m_pages;
    m_pages.insert(m_pages.end(), added.begin(), added.end());
}

void PageCollection::removeAt(int index)
{
    checkIndex(index, count() - 1);
    // Other holders of the shared page keep it alive.
    m_pages.erase(m_pages.begin() + index);
}

QSize PageCollection::pageSize(int index) const
{
    // Through page(), so a bad position raises the same error.
    return page(index).size();
}

void PageCollection::paintPage(int index, QPainter& painter) const
{
    renderPage(page(index), painter);
}

}  // namespace corvane::report

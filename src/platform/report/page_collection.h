#pragma once

#include "platform/report/page.h"
#include "platform/report/page_source.h"

#include <memory>
#include <vector>

namespace corvane::report {

// The finished pages of a report, or of a document that collects the pages
// of several reports. Pages are shared: a page inserted into a document
// stays valid when its report is released.
class PageCollection : public PageSource {
public:
    int count() const { return static_cast<int>(m_pages.size()); }
    bool isEmpty() const { return m_pages.empty(); }

    // The page at a 0-based position (Error 5 outside 0 to count - 1).
    Page& page(int index);
    const Page& page(int index) const;
    std::shared_ptr<Page> sharedPage(int index) const;

    // Inserts a page at a 0-based position from 0 to count (count appends);
    // Error 5 outside that range or for a null page.
    void insert(int index, std::shared_ptr<Page> page);
    void append(std::shared_ptr<Page> page) { insert(count(), std::move(page)); }
    // Appends every page of another collection, in order.
    void appendAll(const PageCollection& pages);
    void removeAt(int index);
    void clear() { m_pages.clear(); }

    int pageCount() const override { return count(); }
    QSize pageSize(int index) const override;
    void paintPage(int index, QPainter& painter) const override;

private:
    void checkIndex(int index, int limit) const;

    std::vector<std::shared_ptr<Page>> m_pages;
};

}  // namespace corvane::report

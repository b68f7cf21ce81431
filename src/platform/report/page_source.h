#pragma once

#include <QSize>

class QPainter;

namespace corvane::report {

// What a preview and the PDF export both need of a document: how many pages
// there are, each page's paper size in twips, and painting page i onto a
// painter whose unit is the twip (origin at the page's top left corner).
class PageSource {
public:
    virtual ~PageSource() = default;

    virtual int pageCount() const = 0;
    virtual QSize pageSize(int index) const = 0;
    virtual void paintPage(int index, QPainter& painter) const = 0;
};

}  // namespace corvane::report

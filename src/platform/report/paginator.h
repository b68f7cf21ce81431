#pragma once

#include "platform/report/band.h"
#include "platform/report/page_collection.h"
#include "platform/report/report_types.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace corvane::report {

// Flows bands down pages: the page header at the top of every page, the
// page footer at the bottom, and the bands in between. A band that does not
// fit the rest of a page is cut at its lowest break that fits; without one it
// moves whole to the next page; only a band taller than an empty page is cut
// where the page ends (what crosses that line is clipped).
class Paginator {
public:
    struct Sections {
        // The page header and footer of a new or finished page (nullopt when
        // the report prints none), and the height kept free for the footer.
        std::function<std::optional<Band>()> pageHeader;
        std::function<std::optional<Band>()> pageFooter;
        std::function<int()> footerHeight;
    };

    Paginator(const PageSettings& settings, PageCollection& pages, Sections sections);

    // Starts a page on which the page header waits until placePageHeader
    // (the report header prints above it on the first page).
    void startPageWithoutHeader();
    void placePageHeader();
    // Below `rowsBottom` the band holds no rows of the table under way (the
    // footers after its last row): a page continued with only that part gets
    // no running headings, which never print without a row under them.
    void place(Band band, int rowsBottom = std::numeric_limits<int>::max());
    // Column headings printed under the page header of every page started
    // while they are set (the rows of the report's own table); nullopt ends them.
    void setRunningHeading(std::optional<Band> heading);
    // Finishes the open page with its footer.
    void finish();

private:
    void startPage();
    void endPage();
    void put(Band& band, std::optional<int> clipBottom);

    PageSettings m_settings;
    PageCollection& m_pages;
    Sections m_sections;
    std::shared_ptr<Page> m_page;
    std::optional<Band> m_runningHeading;
    bool m_headerPlaced = false;
    int m_cursor = 0;
    int m_bodyTop = 0;
    int m_bodyBottom = 0;
};

}  // namespace corvane::report

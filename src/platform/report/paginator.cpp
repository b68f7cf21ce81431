#include "platform/report/paginator.h"

#include "platform/base/error.h"

#include <algorithm>

namespace corvane::report {

namespace {

// The blank height at the top of the piece below a cut (a spacer section, the
// gap before the next section) is dropped: a continued page starts with what
// prints next, right under its header.
void dropLeadingBlank(Band& band)
{
    if (band.items.empty()) {
        return;
    }
    int top = band.height;
    for (const PageItem& item : band.items) {
        top = std::min(top, item.topEdge());
    }
    if (top <= 0) {
        return;
    }
    for (PageItem& item : band.items) {
        item.translate(0, -top);
    }
    std::vector<int> breaks;
    for (int y : band.breaks) {
        if (y > top) {
            breaks.push_back(y - top);
        }
    }
    band.breaks = std::move(breaks);
    std::vector<Band::RepeatedHeading> headings;
    for (Band::RepeatedHeading& heading : band.headings) {
        if (heading.bottom > top) {
            heading.top = std::max(0, heading.top - top);
            heading.bottom -= top;
            headings.push_back(std::move(heading));
        }
    }
    band.headings = std::move(headings);
    band.height -= top;
}

}  // namespace

Paginator::Paginator(const PageSettings& settings, PageCollection& pages, Sections sections)
    : m_settings(settings), m_pages(pages), m_sections(std::move(sections))
{
}

void Paginator::startPageWithoutHeader()
{
    if (m_page) {
        endPage();
    }
    m_page = std::make_shared<Page>(m_settings.paperWidth, m_settings.paperHeight);
    m_pages.append(m_page);
    m_headerPlaced = false;
    m_cursor = m_settings.topMargin;
    m_bodyTop = m_cursor;
    const int footer = m_sections.footerHeight ? std::max(0, m_sections.footerHeight()) : 0;
    m_bodyBottom = m_settings.paperHeight - m_settings.bottomMargin - footer;
}

void Paginator::placePageHeader()
{
    if (!m_page || m_headerPlaced) {
        return;
    }
    m_headerPlaced = true;
    if (!m_sections.pageHeader) {
        return;
    }
    std::optional<Band> header = m_sections.pageHeader();
    if (!header) {
        return;
    }
    const int height = header->height;
    put(*header, height > m_bodyBottom - m_cursor ? std::optional<int>(m_bodyBottom) : std::nullopt);
    m_cursor += height;
    m_bodyTop = m_cursor;
}

void Paginator::startPage()
{
    startPageWithoutHeader();
    placePageHeader();
    // Column headings of the table under way, under the page header, when
    // they leave room for a row.
    if (m_runningHeading && m_runningHeading->height < m_bodyBottom - m_cursor) {
        Band heading = *m_runningHeading;
        put(heading, std::nullopt);
        m_cursor += heading.height;
        m_bodyTop = m_cursor;
    }
}

void Paginator::setRunningHeading(std::optional<Band> heading)
{
    if (heading) {
        heading->breaks.clear();
        heading->headings.clear();
    }
    m_runningHeading = std::move(heading);
}

void Paginator::place(Band band, int rowsBottom)
{
    // Keeps rowsBottom measured from the top of what is left to place.
    auto dropBlankTop = [&rowsBottom](Band& rest) {
        const int height = rest.height;
        dropLeadingBlank(rest);
        rowsBottom -= height - rest.height;
    };
    if (!m_page) {
        startPage();
    }
    for (;;) {
        const int available = m_bodyBottom - m_cursor;
        if (band.height <= available) {
            put(band, std::nullopt);
            m_cursor += band.height;
            return;
        }
        int cut = 0;
        for (auto it = band.breaks.rbegin(); it != band.breaks.rend(); ++it) {
            if (*it <= available) {
                cut = *it;
                break;
            }
        }
        std::optional<int> clipBottom;
        if (cut <= 0) {
            if (m_cursor > m_bodyTop) {
                if (band.items.empty()) {
                    // Blank height (a spacer) that does not fit ends the page
                    // and starts none with blank space.
                    m_cursor = m_bodyBottom;
                    return;
                }
                startPage();
                dropBlankTop(band);
                continue;
            }
            if (available <= 0) {
                throw Error(ErrorNumber::Layout, QStringLiteral("Report"),
                            QStringLiteral("页眉和页脚占满了整页，没有位置打印内容"));
            }
            cut = available;
            clipBottom = m_bodyBottom;
        }
        // Headings repeat only at the breaks between rows, never where a band
        // too tall for a page is clipped.
        Band rest = band.splitOff(cut, !clipBottom);
        put(band, clipBottom);
        if (rest.items.empty()) {
            // Only blank height is left below the cut: it starts no page of
            // its own, and the page is full.
            m_cursor = m_bodyBottom;
            return;
        }
        if (cut >= rowsBottom) {
            m_runningHeading.reset();
        }
        rowsBottom -= cut;
        dropBlankTop(rest);
        startPage();
        band = std::move(rest);
    }
}

void Paginator::put(Band& band, std::optional<int> clipBottom)
{
    const QRect body(0, 0, m_settings.paperWidth, clipBottom.value_or(0));
    for (PageItem& item : band.items) {
        item.translate(m_settings.leftMargin, m_cursor);
        if (clipBottom) {
            item.clip = item.clip.isNull() ? body : item.clip.intersected(body);
        }
        m_page->addItem(std::move(item));
    }
    band.items.clear();
}

void Paginator::endPage()
{
    std::shared_ptr<Page> page = m_page;
    if (m_sections.pageFooter) {
        if (std::optional<Band> footer = m_sections.pageFooter()) {
            for (PageItem& item : footer->items) {
                item.translate(m_settings.leftMargin, m_bodyBottom);
                page->addItem(std::move(item));
            }
        }
    }
    m_page.reset();
}

void Paginator::finish()
{
    if (m_page) {
        placePageHeader();
        endPage();
    }
}

}  // namespace corvane::report

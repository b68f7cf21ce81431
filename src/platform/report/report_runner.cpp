#include "platform/report/report_runner.h"

#include "platform/report/column_fit.h"
#include "platform/report/data_source.h"
#include "platform/report/paginator.h"
#include "platform/report/report.h"
#include "platform/report/section_layout.h"

#include <deque>

namespace corvane::report {

namespace {

// The last rows of a table go to the page of the notes that close it
// together, so a page never holds a lone row under the column headings.
constexpr std::size_t rowsKeptWithFooters = 3;

}  // namespace

ReportRunner::ReportRunner(Report& report) : m_report(report) {}

void ReportRunner::findSections()
{
    for (const auto& section : m_report.sections()) {
        Section* s = section.get();
        switch (s->kind()) {
        case SectionKind::ReportHeader:
            m_reportHeader = s;
            break;
        case SectionKind::PageHeader:
            m_pageHeader = s;
            break;
        case SectionKind::GroupHeader:
            m_groupHeaders.push_back(s);
            break;
        case SectionKind::Detail:
            m_detail = s;
            break;
        case SectionKind::GroupFooter:
            m_groupFooters.push_back(s);
            break;
        case SectionKind::PageFooter:
            m_pageFooter = s;
            break;
        case SectionKind::ReportFooter:
            m_reportFooter = s;
            break;
        }
    }
    // The rows are those the data control holds once report start is over.
    const DataControl* rows = m_report.rowsControl();
    m_hasRowsControl = rows != nullptr;
    m_rows = rows ? rows->dataSource() : nullptr;
}

void ReportRunner::bindFields(Section& section)
{
    for (const auto& control : section.controls()) {
        if (control->kind() != ControlKind::TextBox) {
            continue;
        }
        auto& box = static_cast<TextBox&>(*control);
        if (box.dataField().isEmpty()) {
            continue;
        }
        const QString key = box.dataField().toLower();
        if (m_rows && !m_rows->eof()) {
            QVariant value = m_rows->value(box.dataField());
            m_lastRow.insert(key, value);
            box.setDataValue(value);
        } else {
            box.setDataValue(m_lastRow.value(key));
        }
    }
}

std::optional<Band> ReportRunner::printSection(Section* section)
{
    if (!section) {
        return std::nullopt;
    }
    bindFields(*section);
    section->fireFormat();
    if (!section->visible()) {
        return std::nullopt;
    }
    SectionLayout layout(*section, [](SubReport& sub) {
        ReportRunner inner(*sub.report());
        return inner.runInline();
    });
    layout.measure();
    const int setHeight = section->height();
    section->setHeight(layout.printedHeight());
    section->fireBeforePrint();
    Band band = layout.render();
    if (section->height() == layout.printedHeight()) {
        section->setHeight(setHeight);
    } else {
        // BeforePrint set a height of its own: it prints at that height.
        band.height = std::max(0, section->height());
        band.dropCrossedBreaks();
    }
    return band;
}

void ReportRunner::printBody(const BodySink& sink)
{
    // A group header stays with what follows it, so a page never ends on
    // column headings or a title without a line under them.
    std::optional<Band> heading;
    // The group headers that repeat on every page the rows continue on.
    std::optional<Band> repeated;
    bool rowsStarted = false;
    // The rows not yet given on: the last ones go with the footers.
    std::deque<Band> lastRows;
    enum class Role { Plain, Heading, Row };
    auto print = [&](Section* section, Role role) {
        std::optional<Band> band = printSection(section);
        if (!band) {
            return;
        }
        if (role == Role::Heading && section->repeatOnEveryPage()) {
            Band copy = *band;
            if (!repeated) {
                repeated.emplace();
            }
            repeated->append(std::move(copy), true);
        }
        if (heading) {
            heading->append(std::move(*band), true);
            band = std::move(heading);
            heading.reset();
        }
        if (role == Role::Heading) {
            heading = std::move(band);
            return;
        }
        if (role == Role::Row && !rowsStarted) {
            rowsStarted = true;
            if (repeated && sink.rowsStart) {
                sink.rowsStart(*repeated);
            }
        }
        if (role == Role::Row && m_hasRowsControl) {
            // Each row waits until enough rows follow it: the last ones go
            // with the footers.
            if (lastRows.size() == rowsKeptWithFooters) {
                sink.band(std::move(lastRows.front()));
                lastRows.pop_front();
            }
            lastRows.push_back(std::move(*band));
            return;
        }
        sink.band(std::move(*band));
    };
    for (Section* header : m_groupHeaders) {
        print(header, Role::Heading);
    }
    if (!m_hasRowsControl) {
        print(m_detail, Role::Row);
    } else if (m_rows) {
        while (!m_rows->eof()) {
            print(m_detail, Role::Row);
            m_rows->moveNext();
        }
    }
    if (!lastRows.empty()) {
        // The footers that close the table stay with its last rows (as many
        // as it has, up to three), so a page never holds them (under headings
        // repeated from the table) with a lone row or none; between the
        // footers themselves the page may still break.
        Band footers;
        for (Section* footer : m_groupFooters) {
            if (std::optional<Band> band = printSection(footer)) {
                footers.append(std::move(*band), footers.items.empty());
            }
        }
        if (std::optional<Band> band = printSection(m_reportFooter)) {
            footers.append(std::move(*band), footers.items.empty());
        }
        // Blank footers (spacing under the table) hold nothing to keep.
        const bool keep = !footers.items.empty();
        Band tail = std::move(lastRows.front());
        lastRows.pop_front();
        for (Band& row : lastRows) {
            tail.append(std::move(row), keep);
        }
        const int rowsBottom = tail.height;
        tail.append(std::move(footers), keep);
        sink.lastRow(std::move(tail), rowsBottom);
        if (repeated && sink.rowsEnd) {
            sink.rowsEnd();
        }
    } else {
        if (rowsStarted && repeated && sink.rowsEnd) {
            sink.rowsEnd();
        }
        for (Section* footer : m_groupFooters) {
            print(footer, Role::Plain);
        }
        print(m_reportFooter, Role::Plain);
    }
    if (heading) {
        sink.band(std::move(*heading));
    }
}

void ReportRunner::run(PageCollection& pages)
{
    m_report.fireReportStart();
    findSections();
    const int firstPage = pages.count();

    Paginator::Sections pageSections;
    pageSections.pageHeader = [this] { return printSection(m_pageHeader); };
    pageSections.pageFooter = [this] { return printSection(m_pageFooter); };
    pageSections.footerHeight = [this] {
        return m_pageFooter && m_pageFooter->visible() ? m_pageFooter->height() : 0;
    };
    Paginator paginator(m_report.pageSettings(), pages, std::move(pageSections));

    // The report header prints above the first page header.
    paginator.startPageWithoutHeader();
    if (std::optional<Band> header = printSection(m_reportHeader)) {
        paginator.place(std::move(*header));
    }
    paginator.placePageHeader();
    // The headings repeat from the page after the one the first row went to.
    std::optional<Band> pendingHeading;
    BodySink sink;
    sink.band = [&](Band band) {
        paginator.place(std::move(band));
        if (pendingHeading) {
            paginator.setRunningHeading(std::move(pendingHeading));
            pendingHeading.reset();
        }
    };
    sink.rowsStart = [&](const Band& heading) { pendingHeading = heading; };
    sink.lastRow = [&](Band band, int rowsBottom) {
        paginator.place(std::move(band), rowsBottom);
        if (pendingHeading) {
            paginator.setRunningHeading(std::move(pendingHeading));
            pendingHeading.reset();
        }
    };
    sink.rowsEnd = [&] { paginator.setRunningHeading(std::nullopt); };
    printBody(sink);
    paginator.finish();
    for (int i = firstPage; i < pages.count(); ++i) {
        shareColumnFigureSizes(pages.page(i));
    }

    m_report.fireReportEnd();
}

Band ReportRunner::runInline()
{
    m_report.fireReportStart();
    findSections();
    Band total;
    if (std::optional<Band> header = printSection(m_reportHeader)) {
        total.append(std::move(*header));
    }
    int rowsTop = 0;
    int rowsBottom = 0;
    std::shared_ptr<const Band> heading;
    BodySink sink;
    sink.band = [&](Band band) { total.append(std::move(band)); };
    sink.lastRow = [&](Band band, int bottom) {
        rowsBottom = total.height + bottom;
        total.append(std::move(band));
    };
    sink.rowsStart = [&](const Band& repeated) {
        rowsTop = total.height;
        heading = std::make_shared<const Band>(repeated);
    };
    sink.rowsEnd = [&] { total.headings.push_back({rowsTop, rowsBottom, 0, heading}); };
    printBody(sink);
    total.dropCrossedBreaks();
    m_report.fireReportEnd();
    return total;
}

}  // namespace corvane::report

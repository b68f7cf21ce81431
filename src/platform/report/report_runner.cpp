#include "platform/report/report_runner.h"

#include "platform/report/data_source.h"
#include "platform/report/paginator.h"
#include "platform/report/report.h"
#include "platform/report/section_layout.h"

namespace corvane::report {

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

void ReportRunner::printBody(const std::function<void(Band)>& sink)
{
    // A group header stays with what follows it, so a page never ends on
    // column headings or a title without a line under them.
    std::optional<Band> heading;
    auto print = [&](Section* section, bool isHeading = false) {
        std::optional<Band> band = printSection(section);
        if (!band) {
            return;
        }
        if (heading) {
            heading->append(std::move(*band), true);
            band = std::move(heading);
            heading.reset();
        }
        if (isHeading) {
            heading = std::move(band);
        } else {
            sink(std::move(*band));
        }
    };
    for (Section* header : m_groupHeaders) {
        print(header, true);
    }
    if (!m_hasRowsControl) {
        print(m_detail);
    } else if (m_rows) {
        while (!m_rows->eof()) {
            print(m_detail);
            m_rows->moveNext();
        }
    }
    for (Section* footer : m_groupFooters) {
        print(footer);
    }
    print(m_reportFooter);
    if (heading) {
        sink(std::move(*heading));
    }
}

void ReportRunner::run(PageCollection& pages)
{
    m_report.fireReportStart();
    findSections();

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
    printBody([&](Band band) { paginator.place(std::move(band)); });
    paginator.finish();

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
    printBody([&](Band band) { total.append(std::move(band)); });
    total.dropCrossedBreaks();
    m_report.fireReportEnd();
    return total;
}

}  // namespace corvane::report

#pragma once

#include "platform/report/band.h"
#include "platform/report/page_collection.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvane::report {

class Report;
class ReportDataSource;
class Section;

// One run of a report. Order of events: report start; then each section as
// it prints: data fields set from the current row, Format, layout with
// CanGrow and subreports, BeforePrint, print; the detail once per row of
// the rows control (once when the report has no data control); page header
// and footer on every page; report end after the last page.
class ReportRunner {
public:
    explicit ReportRunner(Report& report);

    // Runs to finished pages.
    void run(PageCollection& pages);
    // Runs inside a section of another report: no page header or footer, the
    // sections stacked into one band that may break between them.
    Band runInline();

private:
    void findSections();
    // Where the printed body goes: its bands in order; and, for a table whose
    // group headers repeat on every page, those headings just before the band
    // of the first row, and the end of the rows after the last one. The last
    // row comes with the footers kept to it; its own bottom is `rowsBottom`.
    struct BodySink {
        std::function<void(Band)> band;
        std::function<void(Band band, int rowsBottom)> lastRow;
        std::function<void(const Band& heading)> rowsStart;
        std::function<void()> rowsEnd;
    };
    void printBody(const BodySink& sink);
    std::optional<Band> printSection(Section* section);
    void bindFields(Section& section);

    Report& m_report;
    Section* m_reportHeader = nullptr;
    Section* m_pageHeader = nullptr;
    Section* m_detail = nullptr;
    Section* m_pageFooter = nullptr;
    Section* m_reportFooter = nullptr;
    std::vector<Section*> m_groupHeaders;
    std::vector<Section*> m_groupFooters;
    bool m_hasRowsControl = false;
    std::shared_ptr<ReportDataSource> m_rows;
    // The fields read from the last row, for the sections that print after
    // the rows ran out (group and report footers, the last page footer).
    QHash<QString, QVariant> m_lastRow;
};

}  // namespace corvane::report

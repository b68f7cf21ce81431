#pragma once

#include "platform/report/report_controls.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace corvane::report {

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

// A band of a report: printed once (report header and footer), on every
// page (page header and footer), around the rows (group header and footer)
// or once per row (detail).
class Section {
public:
    using Handler = std::function<void(Section&)>;

    Section(SectionKind kind, QString name);
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    SectionKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    // While the section prints (in its BeforePrint handler) the height is
    // the height it prints at, CanGrow included; otherwise the height set.
    int height() const { return m_height; }
    void setHeight(int height) { m_height = height; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // A group header holding column headings: it prints again under the page
    // header of every page its rows continue on (also inside a subreport).
    bool repeatOnEveryPage() const { return m_repeat; }
    void setRepeatOnEveryPage(bool repeat) { m_repeat = repeat; }

    const std::vector<std::unique_ptr<ReportControl>>& controls() const { return m_controls; }
    ReportControl& addControl(std::unique_ptr<ReportControl> control);

    // Format runs before the section is laid out (data fields already set
    // for the current record); handlers may change controls, heights and
    // subreports. BeforePrint runs after the layout, before it is printed.
    void setFormatHandler(Handler handler) { m_format = std::move(handler); }
    void setBeforePrintHandler(Handler handler) { m_beforePrint = std::move(handler); }
    void fireFormat();
    void fireBeforePrint();

private:
    SectionKind m_kind;
    QString m_name;
    int m_height = 0;
    bool m_visible = true;
    bool m_repeat = false;
    std::vector<std::unique_ptr<ReportControl>> m_controls;
    Handler m_format;
    Handler m_beforePrint;
};

QString sectionKindName(SectionKind kind);

}  // namespace corvane::report

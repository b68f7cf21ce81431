#pragma once

#include "platform/report/page_collection.h"
#include "platform/report/report_controls.h"
#include "platform/report/report_types.h"
#include "platform/report/section.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace corvane::report {

// A report: page settings, sections with their controls, event handlers, and
// after a run its finished pages. A report that is never loaded nor run
// serves as a document collecting the pages of other reports.
//
// Controls and sections are found by name with no regard to letter case; a
// name the layout lacks, or a control of another kind than asked, is Error
// 7002 naming the layout. Built-in designs derive from Report, load their
// layout from a Qt resource and set their handlers in their constructor.
class Report {
public:
    using Handler = std::function<void()>;

    Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    virtual ~Report();

    // Loads a layout file (a path or a ":/" resource), replacing the current
    // layout. Error 7002 when the file is missing or malformed.
    void loadLayout(const QString& path);
    // Loads a layout from XML text; `sourceName` names it in errors, relative
    // file names in it are found in `baseFolder`.
    void loadLayoutXml(const QByteArray& xml, const QString& sourceName, const QString& baseFolder = QString());
    // The layout's file name (or source name), for messages.
    const QString& layoutName() const { return m_layoutName; }
    void setLayoutName(const QString& name) { m_layoutName = name; }
    // Removes sections, controls and pages.
    void clearLayout();

    PageSettings& pageSettings() { return m_pageSettings; }
    const PageSettings& pageSettings() const { return m_pageSettings; }

    // Sections in layout order.
    const std::vector<std::unique_ptr<Section>>& sections() const { return m_sections; }
    Section& addSection(SectionKind kind, const QString& name);
    Section& section(const QString& name) const;
    Section* findSection(const QString& name) const;

    ReportControl& control(const QString& name) const;
    ReportControl* findControl(const QString& name) const;
    Label& label(const QString& name) const;
    TextBox& textBox(const QString& name) const;
    // Labels and text boxes alike.
    TextControl& textControl(const QString& name) const;
    LineControl& line(const QString& name) const;
    ShapeControl& shape(const QString& name) const;
    PictureControl& picture(const QString& name) const;
    SubReport& subReport(const QString& name) const;
    DataControl& dataControl(const QString& name) const;

    // The data control whose rows drive the detail: the first one in the
    // detail section, else the first one in the layout; null when the layout
    // has none, in which case the detail prints once.
    DataControl* rowsControl() const;
    // A field of the current row, for handlers (Error 3021 when there is no
    // current row).
    QVariant field(const QString& name) const;

    // Report start runs before the first section, report end after the last
    // page is finished; both also for a run as a subreport.
    void setReportStartHandler(Handler handler) { m_reportStart = std::move(handler); }
    void setReportEndHandler(Handler handler) { m_reportEnd = std::move(handler); }
    void fireReportStart();
    void fireReportEnd();

    // Runs the report: its pages are replaced by the pages of this run.
    // A report without a layout yields no pages.
    void run();

    PageCollection& pages() { return m_pages; }
    const PageCollection& pages() const { return m_pages; }

private:
    // Error 7002 for a name the layout lacks.
    [[noreturn]] void throwMissing(const QString& what, const QString& name) const;
    template <class T>
    T& controlOfKind(const QString& name, ControlKind kind, const char16_t* kindName) const;

    QString m_layoutName;
    PageSettings m_pageSettings;
    std::vector<std::unique_ptr<Section>> m_sections;
    Handler m_reportStart;
    Handler m_reportEnd;
    PageCollection m_pages;
};

}  // namespace corvane::report

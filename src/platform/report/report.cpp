/*
 * Holds a report's layout and runs it. Sections own their controls. Every lookup walks the
 * sections in layout order and matches names without regard to letter case. The typed lookups
 * check the control's kind before casting it, and run hands the whole report to a ReportRunner,
 * which fills the page collection.
 */
#include "platform/report/report.h"

#include "platform/base/error.h"
#include "platform/report/data_source.h"
#include "platform/report/layout_loader.h"
#include "platform/report/report_runner.h"

namespace corvane::report {

Report::Report() = default;

Report::~Report() = default;

void Report::loadLayout(const QString& path)
{
    loadLayoutFile(*this, path);
}

void Report::loadLayoutXml(const QByteArray& xml, const QString& sourceName, const QString& baseFolder)
{
    report::loadLayoutXml(*this, xml, sourceName, baseFolder);
}

// The layout name and the start and end handlers are kept; only sections with their controls,
// pages and page settings go.
void Report::clearLayout()
{
    m_sections.clear();
    m_pages.clear();
    m_pageSettings = PageSettings();
}

Section& Report::addSection(SectionKind kind, const QString& name)
{
    // Each section lives on the heap, so the reference returned stays valid while later sections
    // grow the vector.
    m_sections.push_back(std::make_unique<Section>(kind, name));
    return *m_sections.back();
}

Section* Report::findSection(const QString& name) const
{
    // The first match in layout order wins: of two sections whose names differ only in case, the
    // later one is never found.
    for (const auto& section : m_sections) {
        if (section->name().compare(name, Qt::CaseInsensitive) == 0) {
            return section.get();
        }
    }
    return nullptr;
}

Section& Report::section(const QString& name) const
{
    Section* found = findSection(name);
    if (!found) {
        // throwMissing never returns, so the dereference below never sees a null pointer.
        throwMissing(QStringLiteral("节"), name);
    }
    return *found;
}

ReportControl* Report::findControl(const QString& name) const
{
    // Sections are searched in layout order, so a control name used in two sections finds the one
    // in the earlier section.
    for (const auto& section : m_sections) {
        for (const auto& control : section->controls()) {
            if (control->name().compare(name, Qt::CaseInsensitive) == 0) {
                return control.get();
            }
        }
    }
    return nullptr;
}

ReportControl& Report::control(const QString& name) const
{
    ReportControl* found = findControl(name);
    if (!found) {
        throwMissing(QStringLiteral("控件"), name);
    }
    return *found;
}

void Report::throwMissing(const QString& what, const QString& name) const
{
    // The message names the layout, or a placeholder when no layout name has been set.
    throw Error(ErrorNumber::Layout, QStringLiteral("Report"),
                QStringLiteral("报表布局 %1 中没有名为 %2 的%3")
                    .arg(m_layoutName.isEmpty() ? QStringLiteral("（未加载）") : m_layoutName, name, what));
}

template <class T>
T& Report::controlOfKind(const QString& name, ControlKind kind, const char16_t* kindName) const
{
    ReportControl& found = control(name);
    // The kind check is what makes the static_cast below sound; a control of another kind throws
    // ErrorNumber::Layout instead.
    if (found.kind() != kind) {
        throw Error(ErrorNumber::Layout, QStringLiteral("Report"),
                    QStringLiteral("报表布局 %1 中的控件 %2 不是%3").arg(m_layoutName, name, QString::fromUtf16(kindName)));
    }
    return static_cast<T&>(found);
}

Label& Report::label(const QString& name) const
{
    return controlOfKind<Label>(name, ControlKind::Label, u"标签");
}

TextBox& Report::textBox(const QString& name) const
{
    return controlOfKind<TextBox>(name, ControlKind::TextBox, u"文本框");
}

TextControl& Report::textControl(const QString& name) const
{
    ReportControl& found = control(name);
    // Label and TextBox both derive from TextControl, so either kind passes the cast.
    if (found.kind() != ControlKind::Label && found.kind() != ControlKind::TextBox) {
        throw Error(ErrorNumber::Layout, QStringLiteral("Report"),
                    QStringLiteral("报表布局 %1 中的控件 %2 不是标签或文本框").arg(m_layoutName, name));
    }
    return static_cast<TextControl&>(found);
}

LineControl& Report::line(const QString& name) const
{
    return controlOfKind<LineControl>(name, ControlKind::Line, u"线条");
}

ShapeControl& Report::shape(const QString& name) const
{
    return controlOfKind<ShapeControl>(name, ControlKind::Shape, u"形状");
}

PictureControl& Report::picture(const QString& name) const
{
    return controlOfKind<PictureControl>(name, ControlKind::Picture, u"图片");
}

SubReport& Report::subReport(const QString& name) const
{
    return controlOfKind<SubReport>(name, ControlKind::SubReport, u"子报表");
}

DataControl& Report::dataControl(const QString& name) const
{
    return controlOfKind<DataControl>(name, ControlKind::DataControl, u"数据控件");
}

DataControl* Report::rowsControl() const
{
    // With a data control in a header section and another in the detail, the detail's one is
    // returned even though the header's comes first. With none in the detail, the first one met
    // anywhere is kept.
    DataControl* first = nullptr;
    for (const auto& section : m_sections) {
        for (const auto& control : section->controls()) {
            if (control->kind() != ControlKind::DataControl) {
                continue;
            }
            auto* data = static_cast<DataControl*>(control.get());
            if (section->kind() == SectionKind::Detail) {
                return data;
            }
            if (!first) {
                first = data;
            }
        }
    }
    return first;
}

QVariant Report::field(const QString& name) const
{
    const DataControl* rows = rowsControl();
    // There is no current row when the layout has no data control, the control has no source, or
    // the source is at eof.
    if (!rows || !rows->dataSource() || rows->dataSource()->eof()) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("Report"),
                    QStringLiteral("报表 %1 没有当前记录，无法读取字段 %2").arg(m_layoutName, name));
    }
    return rows->dataSource()->value(name);
}

void Report::fireReportStart()
{
    // An unset handler is skipped, so firing is always allowed.
    if (m_reportStart) {
        m_reportStart();
    }
}

void Report::fireReportEnd()
{
    if (m_reportEnd) {
        m_reportEnd();
    }
}

void Report::run()
{
    // Pages are cleared first, so a layout with no sections ends the run with no pages.
    m_pages.clear();
    if (m_sections.empty()) {
        return;
    }
    ReportRunner runner(*this);
    try {
        runner.run(m_pages);
    } catch (...) {
        // A failed run leaves no half-finished pages to append.
        m_pages.clear();
        throw;
    }
}

}  // namespace corvane::report

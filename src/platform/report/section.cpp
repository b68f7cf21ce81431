/*
 * Builds sections and runs their handlers: controls are moved into the section, which owns them;
 * Format and BeforePrint call their stored handler only when one is set; sectionKindName turns a
 * kind into its enumerator's name.
 */
#include "platform/report/section.h"

namespace corvane::report {

Section::Section(SectionKind kind, QString name) : m_kind(kind), m_name(std::move(name)) {}

ReportControl& Section::addControl(std::unique_ptr<ReportControl> control)
{
    m_controls.push_back(std::move(control));
    // The pointee lives on the heap, so this reference stays valid when later additions grow the
    // vector.
    return *m_controls.back();
}

void Section::fireFormat()
{
    if (m_format) {
        m_format(*this);
    }
}

void Section::fireBeforePrint()
{
    if (m_beforePrint) {
        m_beforePrint(*this);
    }
}

QString sectionKindName(SectionKind kind)
{
    switch (kind) {
    case SectionKind::ReportHeader:
        return QStringLiteral("ReportHeader");
    case SectionKind::PageHeader:
        return QStringLiteral("PageHeader");
    case SectionKind::GroupHeader:
        return QStringLiteral("GroupHeader");
    case SectionKind::Detail:
        return QStringLiteral("Detail");
    case SectionKind::GroupFooter:
        return QStringLiteral("GroupFooter");
    case SectionKind::PageFooter:
        return QStringLiteral("PageFooter");
    case SectionKind::ReportFooter:
        return QStringLiteral("ReportFooter");
    }
    // Reached only for a value outside the enumerators; gives an empty string.
    return {};
}

}  // namespace corvane::report

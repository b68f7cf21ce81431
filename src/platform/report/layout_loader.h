#pragma once

#include <QByteArray>
#include <QString>

namespace corvane::report {

class Report;

// Reads a layout in the XML format of README.md into a report, replacing its
// sections and controls (handlers set on the report object itself stay).
// Every fault is Error 7002 naming the file and, for a malformed file, the
// line: a missing or unreadable file, bad XML, an unknown element or
// attribute, a bad number, colour, style or enum value, sections out of
// order, a missing detail section, a duplicate name, a missing picture or
// subreport layout. A failed load leaves the report without a layout.
void loadLayoutFile(Report& report, const QString& path);
void loadLayoutXml(Report& report, const QByteArray& xml, const QString& sourceName, const QString& baseFolder);

}  // namespace corvane::report

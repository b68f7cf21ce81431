#pragma once

#include <QByteArray>
#include <QString>

class QXmlStreamReader;

namespace corvane::report {

// A fault the XML parser found, said in Chinese: the line it is on and what
// is wrong, never the parser's own English.
struct XmlFault {
    qint64 line = 0;
    QString reason;
};

// `reader` has stopped with an error while reading `document`, the whole
// document it was given, which is meant to be UTF-8.
XmlFault describeXmlFault(const QXmlStreamReader& reader, const QByteArray& document);

}  // namespace corvane::report

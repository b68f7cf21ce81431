#include "platform/report/xml_fault.h"

#include <QCoreApplication>
#include <QList>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace corvane::report {

namespace {

// Where the parser stopped: the elements still open there, and the root
// when it had already ended. The parser tells only that the document is
// broken and on which line; its English says what broke, in many wordings
// that a translation may change. So the document is read again up to the
// same fault, to say in which element it lies.
struct PlaceOfFault {
    QList<QString> open;
    QString endedRoot;
};

PlaceOfFault placeOfFault(const QByteArray& document)
{
    PlaceOfFault place;
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            place.open.append(reader.qualifiedName().toString());
        } else if (reader.isEndElement() && !place.open.isEmpty()) {
            const QString ended = place.open.takeLast();
            if (place.open.isEmpty()) {
                place.endedRoot = ended;
            }
        }
    }
    return place;
}

// Where the line that starts at `start` ends, its line end included. Lines
// are counted as the parser counts them: a line ends at LF, at a lone CR, and
// at CR LF as one.
qsizetype endOfLine(const QByteArray& document, qsizetype start)
{
    for (qsizetype at = start; at < document.size(); ++at) {
        if (document.at(at) == '\n') {
            return at + 1;
        }
        if (document.at(at) == '\r') {
            return at + 1 < document.size() && document.at(at + 1) == '\n' ? at + 2 : at + 1;
        }
    }
    return document.size();
}

// The parser reads the whole document through its decoder before it parses
// it, so a byte the decoder refuses is blamed on the first line whatever
// line holds it. Layouts are UTF-8: the decoder is asked line by line.
qint64 lineOfFirstNonUtf8Byte(const QByteArray& document)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    qint64 line = 1;
    qsizetype start = 0;
    while (start < document.size()) {
        const qsizetype end = endOfLine(document, start);
        // The decoder works when its result is taken as text.
        static_cast<void>(QString(decoder.decode(QByteArrayView(document).sliced(start, end - start))));
        if (decoder.hasError()) {
            return line;
        }
        ++line;
        start = end;
    }
    return 0;
}

// The parser's line for a document cut short varies with the blanks before
// the cut; the true one is the line the file ends on (a line end that ends
// the file starts no line).
qint64 lastLine(const QByteArray& document)
{
    qint64 line = 1;
    for (qsizetype end = endOfLine(document, 0); end < document.size(); end = endOfLine(document, end)) {
        ++line;
    }
    return line;
}

bool isEncodingFault(const QXmlStreamReader& reader)
{
    // The parser's own text for it, in whatever language it speaks now.
    return reader.errorString() ==
           QCoreApplication::translate("QXmlStream", "Encountered incorrectly encoded content.");
}

QString tag(const QString& name)
{
    return QStringLiteral("<%1>").arg(name);
}

}  // namespace

XmlFault describeXmlFault(const QXmlStreamReader& reader, const QByteArray& document)
{
    const qint64 line = reader.lineNumber();
    switch (reader.error()) {
    case QXmlStreamReader::CustomError:
        return {line, reader.errorString()};
    case QXmlStreamReader::UnexpectedElementError:
        // Raised only where an element may hold nothing but text.
        return {line, QStringLiteral("此处只能有文本，不能有 %1").arg(tag(reader.qualifiedName().toString()))};
    case QXmlStreamReader::PrematureEndOfDocumentError: {
        const qint64 end = lastLine(document);
        if (document.isEmpty()) {
            return {end, QStringLiteral("文件是空的")};
        }
        const PlaceOfFault place = placeOfFault(document);
        if (!place.open.isEmpty()) {
            return {end, QStringLiteral("文件提前结束，%1 没有结束").arg(tag(place.open.last()))};
        }
        if (!place.endedRoot.isEmpty()) {
            return {end, QStringLiteral("文件提前结束，根元素 %1 之后的内容不完整").arg(tag(place.endedRoot))};
        }
        return {end, QStringLiteral("文件提前结束，没有一个完整的元素")};
    }
    case QXmlStreamReader::NotWellFormedError:
    case QXmlStreamReader::NoError:
        break;
    }
    if (isEncodingFault(reader)) {
        if (const qint64 badLine = lineOfFirstNonUtf8Byte(document); badLine > 0) {
            return {badLine, QStringLiteral("有不符合 UTF-8 编码的字节")};
        }
        return {line, QStringLiteral("有不符合文件编码的字节")};
    }
    const PlaceOfFault place = placeOfFault(document);
    if (!place.open.isEmpty()) {
        return {line, QStringLiteral("%1 中的XML格式有误").arg(tag(place.open.last()))};
    }
    if (!place.endedRoot.isEmpty()) {
        return {line, QStringLiteral("XML格式有误，根元素 %1 结束之后还有内容").arg(tag(place.endedRoot))};
    }
    return {line, QStringLiteral("XML格式有误")};
}

}  // namespace corvane::report

#include "core/change_list.h"

#include "platform/base/app_paths.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace corvane {

QString decodeChangeList(const QByteArray& bytes)
{
    QString text;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8(bytes);
    if (utf8.hasError()) {
        QStringDecoder gbk("GB18030");
        text = gbk(bytes);
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    if (text.isEmpty()) {
        return QString();
    }
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (lines.last().isEmpty()) {
        lines.removeLast();  // the break after the last line is not a line of its own
    }
    QString out;
    for (const QString& line : lines) {
        out += line;
        out += u'\n';
    }
    return out;
}

std::optional<QString> ReadChangeList()
{
    QFile file(GetDatabasePath() + QStringLiteral("ChangeList.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return decodeChangeList(bytes);
}

}  // namespace corvane

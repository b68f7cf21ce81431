#include "core/change_list.h"

#include "platform/base/app_paths.h"
#include "platform/base/system_error.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <cerrno>
#include <cstring>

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

std::optional<QString> ReadChangeList(QString* failure)
{
    QFile file(GetDatabasePath() + QStringLiteral("ChangeList.txt"));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError) {
            return decodeChangeList(bytes);
        }
    }
    // The system's word for a folder in the file's place, not Qt's own.
    const QString reason =
        QFileInfo(file.fileName()).isDir() ? systemText(EISDIR) : file.errorString();
    *failure = file.fileName() + QStringLiteral("：") + reason;
    return std::nullopt;
}

}  // namespace corvane

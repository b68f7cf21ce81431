#include "core/change_list.h"

#include "platform/base/app_paths.h"
#include "platform/base/system_error.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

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
    // Read by the system's calls, so that the reason shown is the system's
    // own error number said for the agent (a folder in the file's place
    // opens and fails at the first read).
    const QString file = GetDatabasePath() + QStringLiteral("ChangeList.txt");
    QByteArray bytes;
    int error = 0;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
    } else {
        error = readAll(fd, &bytes);
        ::close(fd);
    }
    if (error == 0) {
        return decodeChangeList(bytes);
    }
    *failure = file + QStringLiteral("：") + systemReason(error);
    return std::nullopt;
}

}  // namespace corvane

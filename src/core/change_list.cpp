#include "core/change_list.h"

#include "platform/base/app_paths.h"
#include "platform/base/judged_file.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace corvane {

namespace {

// An empty change list is a list of no changes. The history of every version
// in words runs to tens of KB; four MB is beyond any and still shows in the
// window's text box within a second.
constexpr FileSizes kChangeListSizes{0, qint64(4) << 20};

}  // namespace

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
    const QString file = GetDatabasePath() + QStringLiteral("ChangeList.txt");
    QString why;
    const std::optional<QByteArray> bytes = readJudgedFile(file, kChangeListSizes, &why);
    if (!bytes) {
        *failure = file + QStringLiteral("：") + why;
        return std::nullopt;
    }
    return decodeChangeList(*bytes);
}

}  // namespace corvane

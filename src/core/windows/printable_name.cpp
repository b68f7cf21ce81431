#include "core/windows/printable_name.h"

#include "platform/report/printable_text.h"
#include "platform/ui/window_services.h"

#include <QLineEdit>

namespace corvane {

QString unprintableNameMessage(const QString& name, const QString& noun)
{
    const QList<char32_t> characters = report::charactersNoFaceDraws(name);
    if (characters.isEmpty()) {
        return QString();
    }
    QStringList named;
    for (const char32_t c : characters) {
        const QString code = QStringLiteral("%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
        named << QStringLiteral("“") + QString::fromUcs4(&c, 1) + QStringLiteral("”（U+") + code + u'）';
    }
    return noun + QStringLiteral("中的字符") + named.join(u'、') +
           QStringLiteral("无法打印，请改用其他写法（如汉字或拼音）。");
}

QString unprintableNameTitle()
{
    return QStringLiteral("无法打印");
}

bool checkNamePrints(QLineEdit* box, const QString& noun)
{
    const QString message = unprintableNameMessage(box->text(), noun);
    if (message.isEmpty()) {
        return true;
    }
    refuseAndAskAgain(box, message, unprintableNameTitle());
    return false;
}

}  // namespace corvane

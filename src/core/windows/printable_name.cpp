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
    // By code only: no face of the message box draws them either, and a
    // character of such a script drawn there takes the punctuation after it
    // into its own hollow boxes.
    QStringList codes;
    for (const char32_t c : characters) {
        codes << QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    }
    return noun + QStringLiteral("中有无法打印的字符：") + codes.join(u'、') +
           QStringLiteral("。请改用其他写法（如汉字或拼音）。");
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

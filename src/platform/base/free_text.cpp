#include "platform/base/free_text.h"

#include <QStringView>

namespace corvane {

namespace {

// Format characters that print a visible sign before the figures they mark.
bool printsASign(char32_t u)
{
    return (u >= 0x0600 && u <= 0x0605) || u == 0x06DD || u == 0x070F || u == 0x0890 || u == 0x0891 ||
           u == 0x08E2 || u == 0x110BD || u == 0x110CD;
}

bool isRefused(char32_t u)
{
    switch (QChar::category(u)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Other_Format:
        return !printsASign(u);
    default:
        return false;
    }
}

}  // namespace

QString cleanFreeText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    // By code point: the tags and other format characters beyond the basic
    // plane are surrogate pairs.
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
        const qsizetype from = i;
        char32_t u = view[i].unicode();
        ++i;
        if (QChar::isHighSurrogate(u) && i < view.size() && view[i].isLowSurrogate()) {
            u = QChar::surrogateToUcs4(view[from], view[i]);
            ++i;
        }
        if (!isRefused(u)) {
            kept.append(view.mid(from, i - from));
        }
    }
    return kept;
}

}  // namespace corvane

#include "platform/base/free_text.h"

namespace corvane {

namespace {

bool isRefused(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

}  // namespace

QString cleanFreeText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!isRefused(c)) {
            kept.append(c);
        }
    }
    return kept;
}

}  // namespace corvane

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

// Default-ignorable code points (Unicode's DerivedCoreProperties) outside the
// format category, which Qt does not expose as a property: the combining
// grapheme joiner, the Hangul fillers, the Khmer inherent vowels and the
// unassigned code points reserved as default-ignorable. The variation
// selectors are left out: they pick the glyph of the character they follow.
bool isIgnorableBeyondFormat(char32_t u)
{
    switch (u) {
    case 0x034F:  // combining grapheme joiner
    case 0x115F:  // Hangul choseong filler
    case 0x1160:  // Hangul jungseong filler
    case 0x17B4:  // Khmer vowel inherent aq
    case 0x17B5:  // Khmer vowel inherent aa
    case 0x3164:  // Hangul filler
    case 0xFFA0:  // halfwidth Hangul filler
        return true;
    default:
        break;
    }
    if (QChar::category(u) != QChar::Other_NotAssigned) {
        return false;
    }
    return u == 0x2065 || (u >= 0xFFF0 && u <= 0xFFF8) || (u >= 0xE0000 && u <= 0xE0FFF);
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
        return isIgnorableBeyondFormat(u);
    }
}

constexpr char16_t kBrailleBlank = 0x2800;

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
        if (QChar::isSurrogate(u)) {
            if (!QChar::isHighSurrogate(u) || i == view.size() || !view[i].isLowSurrogate()) {
                continue;  // half a pair
            }
            u = QChar::surrogateToUcs4(view[from], view[i]);
            ++i;
        }
        if (u == kBrailleBlank) {
            kept.append(u' ');
        } else if (!isRefused(u)) {
            kept.append(view.mid(from, i - from));
        }
    }
    return kept;
}

}  // namespace corvane

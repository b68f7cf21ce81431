#include "platform/report/printable_text.h"

#include <QStringView>

namespace corvane::report {

namespace {

// Only a character with a decomposition can print as another. None below
// U+00A0 has one, nor has a Chinese character, so most characters cost this
// look-up alone; the others (full-width punctuation among them) are judged
// once per font and then found in its table.
bool mayPrintAsAnother(char32_t c)
{
    return c >= 0xA0 && QChar::decompositionTag(c) != QChar::NoDecomposition;
}

}  // namespace

PrintableText::PrintableText(const QFont& font) : m_metrics(font)
{
}

QString PrintableText::operator()(const QString& text) const
{
    QString printed;  // made only once a character prints as another
    qsizetype copied = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        if (mayPrintAsAnother(c)) {
            const QString replacement = replacementOf(c);
            if (!replacement.isEmpty()) {
                printed.append(QStringView(text).mid(copied, i - copied));
                printed.append(replacement);
                copied = i + length;
            }
        }
        i += length;
    }
    if (copied == 0) {
        return text;
    }
    printed.append(QStringView(text).mid(copied));
    return printed;
}

bool PrintableText::shows(const QString& text) const
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!m_metrics.inFontUcs4(c)) {
            return false;
        }
    }
    return !text.isEmpty();
}

QString PrintableText::replacementOf(char32_t c) const
{
    auto it = m_replacements.constFind(c);
    if (it != m_replacements.constEnd()) {
        return *it;
    }
    // The font's own verdict, as its text layout takes it: a character is
    // shown when any face the font falls back to has its glyph. The nearest
    // equivalent first: the character's own decomposition (a half-width
    // form's full form: "ﾡ" is "ㄱ", which a face has), then its full
    // compatibility form (which takes "ㄱ" on to a conjoining letter no face has).
    QString replacement;
    const QString itself = QString::fromUcs4(&c, 1);
    if (!m_metrics.inFontUcs4(c)) {
        for (const QString& equivalent :
             {QChar::decomposition(c), itself.normalized(QString::NormalizationForm_KC)}) {
            if (equivalent != itself && shows(equivalent)) {
                replacement = equivalent;
                break;
            }
        }
    }
    m_replacements.insert(c, replacement);
    return replacement;
}

}  // namespace corvane::report

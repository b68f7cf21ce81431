#include "platform/report/printable_text.h"

#include "platform/report/fonts.h"
#include "platform/report/packaged_faces.h"

#include <QCoreApplication>
#include <QStringView>

#include <memory>

namespace corvane::report {

namespace {

// Every face of the layouts draws the printable ASCII characters, most of
// what the documents print: they cost no look-up.
bool isPlainAscii(char32_t c)
{
    return c >= 0x20 && c < 0x7F;
}

// Characters that print as a blank or as nothing whether a face has a glyph
// for them or not: the shaping shows controls and format characters as
// nothing and makes blanks of the spaces; a variation selector or the
// combining grapheme joiner only changes how the character before it prints.
bool printsWithoutAGlyph(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    return c == 0x034F || (c >= 0x180B && c <= 0x180D) || c == 0x180F || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// What a character no face draws, nor an equivalent of it, prints as: a
// hollow box every family of the layouts draws, the same in every face
// and on every page, and measured as it prints.
constexpr char16_t kHollowBox = u'\u25A1';

// Calls the function for each character of the text, by code point (a
// character beyond the basic plane is a surrogate pair), with its offset and
// length in the text.
template <typename Visit>
void forEachCharacter(const QString& text, Visit visit)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        visit(c, i, length);
        i += length;
    }
}

}  // namespace

PrintableText::PrintableText(const QFont& font) : m_metrics(font)
{
}

QString PrintableText::operator()(const QString& text) const
{
    QString printed;  // made only once a character prints as another
    qsizetype copied = 0;
    forEachCharacter(text, [&](char32_t c, qsizetype at, qsizetype length) {
        if (isPlainAscii(c) || printsWithoutAGlyph(c)) {
            return;
        }
        const Printed& form = printedAs(c);
        if (!form.text.isEmpty()) {
            printed.append(QStringView(text).mid(copied, at - copied));
            printed.append(form.text);
            copied = at + length;
        }
    });
    if (copied == 0) {
        return text;
    }
    printed.append(QStringView(text).mid(copied));
    return printed;
}

QList<char32_t> PrintableText::undrawn(const QString& text) const
{
    QList<char32_t> characters;
    forEachCharacter(text, [&](char32_t c, qsizetype, qsizetype) {
        if (!isPlainAscii(c) && !printsWithoutAGlyph(c) && !printedAs(c).drawn && !characters.contains(c)) {
            characters << c;
        }
    });
    return characters;
}

bool PrintableText::draws(char32_t c) const
{
    // Qt's own verdict, as its text layout takes it: true when a face the
    // font falls back to has the glyph. A script no face declares gets no
    // face at all, only Qt's stand-in whose glyphs the PDF writer fills
    // solid; the verdict is false then, whatever a face holds.
    return m_metrics.inFontUcs4(c);
}

bool PrintableText::shows(const QString& text) const
{
    bool shown = !text.isEmpty();
    forEachCharacter(text, [&](char32_t c, qsizetype, qsizetype) { shown = shown && draws(c); });
    return shown;
}

const PrintableText::Printed& PrintableText::printedAs(char32_t c) const
{
    auto it = m_printed.constFind(c);
    if (it != m_printed.constEnd()) {
        return *it;
    }
    Printed form;
    if (!draws(c)) {
        // The nearest equivalent first: the character's own decomposition
        // (a half-width form's full form: "ﾡ" is "ㄱ", which a face has),
        // then its full compatibility form (which takes "ㄱ" on to a
        // conjoining letter no face has). Only a character with a
        // decomposition has one; no Chinese character has.
        const QString itself = QString::fromUcs4(&c, 1);
        form.drawn = false;
        if (QChar::decompositionTag(c) != QChar::NoDecomposition) {
            for (const QString& equivalent :
                 {QChar::decomposition(c), itself.normalized(QString::NormalizationForm_KC)}) {
                if (equivalent != itself && shows(equivalent)) {
                    form = Printed{equivalent, true};
                    break;
                }
            }
        }
        if (!form.drawn && draws(kHollowBox)) {
            form.text = QString(QChar(kHollowBox));
        }
    }
    return *m_printed.insert(c, form);
}

QList<char32_t> charactersNoFaceDraws(const QString& text)
{
    // The faces the program draws with, all of them: whatever family a
    // layout names, Qt falls back to each of them for a character its own
    // faces lack, so what none of them draws prints as the box in every
    // family.
    static std::unique_ptr<PrintableText> anyFace;
    if (!anyFace) {
        installFontSubstitutions();
        QFont font;
        font.setFamilies(packagedFaceFamilies());
        anyFace = std::make_unique<PrintableText>(font);
        // Gone with the application, while the font database exists.
        qAddPostRoutine([] { anyFace.reset(); });
    }
    return anyFace->undrawn(text);
}

}  // namespace corvane::report

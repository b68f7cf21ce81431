#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QString>

namespace corvane::report {

// A text as one font prints it. A character that no face the font draws with
// has a glyph for (neither its own faces nor the other packaged faces Qt
// falls back to: the program sees no others) has no glyph to print; an input
// method types some such (the half-width name dot "･", half-width katakana
// and hangul), and the fonts have their full forms. Such a character prints
// as its compatibility equivalent (its decomposition, or its NFKC form, taken
// alone) where that can be shown, and as the hollow box "□" otherwise (a
// Devanagari, Khmer or Thai letter): handed to Qt as it is, it would print
// as a glyph of no face, which the PDF writer fills solid, or as a face's
// missing glyph, which some faces draw as nothing. Every other character
// stays as it is. Measuring and drawing both take the text through here, so
// it is measured as it prints.
class PrintableText {
public:
    explicit PrintableText(const QFont& font);

    // The text as it prints: the text itself, shared, when the font shows
    // each of its characters (nearly every text).
    QString operator()(const QString& text) const;

    // The characters of the text that print as the hollow box: each once, in
    // the order they stand.
    QList<char32_t> undrawn(const QString& text) const;

private:
    struct Printed {
        // What prints in the character's place; empty when it prints as itself.
        QString text;
        // Whether a face draws the character or the equivalent it prints as.
        bool drawn = true;
    };

    // How the character prints (judged once per character).
    const Printed& printedAs(char32_t c) const;
    // The verdict every other judgement rests on: a face of the font (or
    // one Qt falls back to) has the character's glyph and Qt draws it with
    // that face.
    bool draws(char32_t c) const;
    // Whether the font draws each character of the text.
    bool shows(const QString& text) const;

    QFontMetricsF m_metrics;
    // Each character asked about, once: a text is measured many times over.
    mutable QHash<char32_t, Printed> m_printed;
};

// The characters of a text that no packaged face draws, nor an equivalent
// of theirs: what prints as the hollow box in every document font. Each
// once, in the order they stand. The entry boxes refuse a name that holds
// any, by this same verdict the pages print by. Needs a QGuiApplication.
QList<char32_t> charactersNoFaceDraws(const QString& text);

}  // namespace corvane::report

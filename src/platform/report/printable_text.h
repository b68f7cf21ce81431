#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

namespace corvane::report {

// A text as one font prints it. A character that no face the font draws with
// has a glyph for (neither its own faces nor the other packaged faces Qt
// falls back to: the program sees no others) would print as the empty box
// of a missing glyph; an input method types some such
// (the half-width name dot "･", half-width katakana and hangul), and the
// fonts have their full forms. Such a character prints as its compatibility
// equivalent (its decomposition, or its NFKC form, taken alone) where that
// can be shown, and as it is otherwise; every other character stays as it
// is. Measuring and drawing both take the text through here, so it is
// measured as it prints.
class PrintableText {
public:
    explicit PrintableText(const QFont& font);

    // The text as it prints: the text itself, shared, when the font shows
    // each of its characters (nearly every text).
    QString operator()(const QString& text) const;

private:
    // What the character prints as; empty when it prints as itself.
    QString replacementOf(char32_t c) const;
    // Whether a face of the font has a glyph for each character of the text.
    bool shows(const QString& text) const;

    QFontMetricsF m_metrics;
    // Each character asked about, once: a text is measured many times over.
    mutable QHash<char32_t, QString> m_replacements;
};

}  // namespace corvane::report

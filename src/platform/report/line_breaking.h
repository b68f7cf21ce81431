#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace corvane::report {

// The width a piece of text takes in the font being laid out.
using TextWidth = std::function<qreal(QStringView)>;

// The lines a text prints on in a box `width` wide. A line feed always ends
// a line. A short text (three lines at most when filled) breaks between
// words where that takes no more lines: after a blank (which hangs at the
// line's end and is not printed there), a slash, a plus sign or a closing
// bracket, before an opening bracket, and where Latin letters meet Chinese.
// Running text, and a word wider than the box, fill their lines breaking
// between Chinese characters (never inside a Latin word or a number unless
// it is wider than the box). A line never starts with a closing mark
// (，。、）and the like) nor ends with an opening one, and the last line of
// a paragraph never holds one character alone when the line above can give
// it one more. Break marks (below) break like a blank and never print.
QStringList breakLines(const QString& text, qreal width, const TextWidth& widthOf);

// A zero-width space marks where a heading may break between two Chinese
// words that print with no blank between them: "现金\u200B价值" prints
// "现金价值" on one line, "现金" over "价值" on two. A blank between Chinese
// characters stays a blank that prints, since headings spaced out on purpose
// ("专 为 您 设 计") rely on it.
inline constexpr char16_t BreakMark = 0x200B;

// The text as it prints on one line: its break marks dropped (the text
// itself, shared, when it has none).
QString withoutBreakMarks(const QString& text);

}  // namespace corvane::report

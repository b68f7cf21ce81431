#pragma once

#include "platform/report/line_breaking.h"
#include "platform/report/report_types.h"

#include <QSize>
#include <QString>

#include <optional>

namespace corvane::report {

class TextControl;

// The smallest type a text shrinks to so that it keeps to its box.
inline constexpr double MinFittedFontSize = 6.0;

// Whether a text reads as a number: digits with an optional sign, thousands
// grouped by commas or not, decimals, a trailing per cent sign ("-1,234.50",
// "1000000.00", "12%"). However the text came about (an output format, a
// handler's text), a number is never wrapped or cut.
bool isNumberText(const QString& text);

// Whether a text box keeps its text to one line: it holds a number, or it
// cannot grow and is not tall enough for a second line of its font. Wrapping
// such a text would cut the number or show the top of a second line.
bool keepsToOneLine(const TextControl& control);

// The font in which the text fits the width on one line: the font itself when
// it fits, else the same font a half point smaller at a time, down to
// MinFittedFontSize (at which a text that is still too wide stays).
FontSpec fitFontToWidth(const FontSpec& font, const QString& text, int width);

// How a text kept to one line is drawn in its box.
struct OneLineFit {
    FontSpec font;
    // Below 1 the glyphs are condensed to this share of their width: a
    // number still too wide at the smallest type, which must not lose a digit.
    double stretch = 1.0;
    // The text is wider than the box even so (only a text that is no number).
    bool overflows = false;
};
OneLineFit fitOneLine(const FontSpec& font, const QString& text, int width);

// What a name's lines cut in a box `width` wide in the font: nameCut, or
// NameCut::PastTheEdge where a line is wider than the box (a dot or a
// closing mark hung after a word the line holds) and that is worse.
NameCut nameCutInBox(const FontSpec& font, const QString& name, const QString& lines, int width);

// The worst a name's lines must cut it in a box `width` wide (nameCutInBox): what
// they cut at the smallest type, which keeps whole every part that any type
// does and cuts one that none does at its softest place, or what the box
// lets them cut at any size (`tolerated`) when that is worse. A size whose
// lines cut harder (inside a word where the smallest type cuts at a no-break
// space) is no fit for the name.
NameCut unavoidableNameCut(const FontSpec& font, const QString& text, int width, NameCut tolerated);

// Room the ink of a wrapped text keeps over the bottom of its box.
inline constexpr int RoomUnderWrappedLines = 20;

// A text that one line cannot hold even at the smallest type, wrapped instead
// at the largest size (down to MinFittedFontSize) whose lines the box holds
// with RoomUnderWrappedLines under their ink, or else fill it; broken as the
// role breaks (a name between its parts). A name takes no size at which its
// lines cut a part (a word, a run of Chinese characters) that a smaller size
// keeps whole, or cut it harder than the smallest type must: a name that one
// line holds stays on it rather than print larger cut.
struct WrappedFit {
    FontSpec font;
    QString lines;
};
std::optional<WrappedFit> fitWrapped(const FontSpec& font, const QString& text, QSize box,
                                     TextRole role = TextRole::Paragraph);

}  // namespace corvane::report

#pragma once

#include "platform/report/line_breaking.h"
#include "platform/report/report_types.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

namespace corvane::report {

// The Windows family names the layouts use are served by free fonts:
// 宋体 and 新宋体 by AR PL UMing CN, 楷体_GB2312 by AR PL UKai CN, 黑体 by
// WenQuanYi Zen Hei; Latin letters and digits of 宋体 and 新宋体 by Liberation
// Serif, of 楷体_GB2312 by CMU Typewriter Text, of 黑体 by Liberation Sans.
// Rare characters of names that no Chinese face has (王𠮷) come from HanaMinB.
// installFontSubstitutions hides every other face on the machine from Qt
// (limitToPackagedFaces) and registers the substitutions once (the engine
// calls it itself; the program calls it at start, before its first window,
// so windows show the same faces); it needs a QGuiApplication.
void installFontSubstitutions();

// Loads the document fonts (their metrics and the font data the PDF embeds)
// and the picture format plugins once, so that the first print of a run does
// not pay for them. The program calls it early, right after its first window
// shows; later calls do nothing.
void preloadDocumentFonts();

// The installed Chinese family that draws a layout family name (the name
// itself when no substitution applies).
QString resolveFontFamily(const QString& name);
// The families that draw a layout family name, in the order Qt tries them
// for each character: the Latin face, the Chinese face, then the face of the
// rare characters of names (the CJK extensions beyond the basic plane).
QStringList fontFamilies(const QString& name);

// The Qt font for a font spec, sized in twips (pixel size = points x 20), so
// that a painter whose unit is the twip draws it at its point size on every
// device: the PDF at 1440 dpi, a preview at any scale.
QFont toQFont(const FontSpec& font);

// The text as the font prints it (PrintableText): a character no face of
// the font has prints as its compatibility equivalent where that can be
// shown ("･" as "・"). The measuring below measures what this prints, and the
// page renderer draws it.
QString printableText(const FontSpec& font, const QString& text);

// Text measuring in the fonts of the PDF, in whole twips (rounded up).
// A text with line breaks (CR LF, LF or CR) measures as several lines: the
// widest line's width and the height of all lines.
QSize measureText(const FontSpec& font, const QString& text);
// The height one line of the font takes.
int lineHeight(const FontSpec& font);
// The text wrapped into the width (breakLines), its lines joined by line
// feeds: what a wrapped text box prints.
QString wrapText(const FontSpec& font, const QString& text, int width, TextRole role = TextRole::Paragraph);
// The height of the text wrapped into the width; justified text is broken
// by Qt, which fills its lines to both edges.
int wrappedTextHeight(const FontSpec& font, const QString& text, int width,
                      TextAlign align = TextAlign::Left, TextRole role = TextRole::Paragraph);
// True when the text fits the width on one line without a break.
bool fitsOneLine(const FontSpec& font, const QString& text, int width);

// Line breaks of the documents (CR LF or CR) as the single LF Qt breaks on.
QString normalizeLineBreaks(const QString& text);

}  // namespace corvane::report

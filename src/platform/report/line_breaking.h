#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace corvane::report {

// The width a piece of text takes in the font being laid out.
using TextWidth = std::function<qreal(QStringView)>;

// How a text wraps: the column headings and titles of a table (the texts of
// page and group header sections) keep their words whole where they can;
// running text fills its lines; a person's name keeps its parts whole.
enum class TextRole { Paragraph, Heading, Name };

// The lines a text prints on in a box `width` wide. A line feed always ends
// a line. Running text fills its lines, breaking between Chinese characters,
// after a blank and where Latin letters meet Chinese; a Latin word or a
// number is never broken (unless it is wider than the box) and keeps the
// character after it (its unit: "1.5倍", "40000.0元"). A heading breaks
// between words where that takes no more lines than filling: after a blank
// (which hangs at the line's end and is not printed there), a slash, a plus
// sign or a closing bracket, before an opening bracket, and where Latin
// letters meet Chinese; a word wider than the box is filled like running
// text. Brackets that hold no Chinese word (a formula "(②+⑧)", a reckoning
// "（80000.0×50％）") are not broken inside unless they are wider than the
// box; in running text they also stay with what stands before them
// ("40000.0元（80000.0×50％）"). A line never starts with a closing mark (，。、）and the like) nor ends
// with an opening one, and the last line of a paragraph never holds one
// character alone (its closing marks aside) when the line above can give it
// one more. Break marks (below) break like a blank and never print.
// A name breaks only between its parts: after a blank between Latin words,
// after a hyphen inside a Latin name, after the dot between the parts of a
// transliterated name ("玛丽亚·" over "何塞"), and before a bracket; inside a
// run of Chinese characters only when that run alone is wider than the box
// (a Chinese name is one word). Latin letters and digits typed in an input
// method's full-width mode ("ＪＯＨＮ　ＳＭＩＴＨ") are Latin there, and so is
// the full-width form of a Latin mark between them ("ＭＡＲＹ－ＪＡＮＥ").
// Brackets that hold a Latin name start the next line whole where they
// cannot end the line they start on
// ("张曼玉" over "（Maggie Cheung Man-yuk）"), unless that takes more lines
// than breaking between the Latin words inside them ("王小明（Michael" over
// "Alexander Wang Xiaoming）"): a line more would cost a name in a box of
// few lines its size. A part wider than the box breaks at the softest place
// its line offers (NameCut below); a no-break space it breaks at prints on
// neither line. A name dot or a closing mark that the word before it leaves
// no room for ends that word's line past the box's edge: it starts no line,
// and a word a line holds is never cut for it.
QStringList breakLines(const QString& text, qreal width, const TextWidth& widthOf,
                       TextRole role = TextRole::Paragraph);

// What the lines of a name part, from the softest to the worst of their
// breaks: nothing but its parts (the breaks above), a run of Chinese
// characters (a Chinese name written without separators is one part, broken
// between its characters where no line holds it), a no-break space that
// joins two words into one part ("Venkataramanasubrahmanyam\u00A0Srinivasaraghavan"),
// a place after a punctuation mark inside a part ("Wolfeschlegelsteinhausen,"
// over "Bergerdorffvoralt"), a line that reaches past the box's edge (a dot
// or a closing mark hung after a word the line holds: what the lines alone
// do not show, told by the fitting, which measures them: nameCutInBox), or
// a word (cut at the box's edge).
enum class NameCut { None, ChineseRun, NoBreakSpace, Punctuation, PastTheEdge, Word };

// The worst cut among the breaks of `lines`, a name broken into lines as
// breakLines breaks `name` (joined by line feeds; the name's own line breaks
// may be CR LF or CR). Fitting code goes down in size while it is worse than
// what the smallest type must cut.
NameCut nameCut(const QString& name, const QString& lines);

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

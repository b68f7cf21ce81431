#include "platform/report/line_breaking.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace corvane::report {

namespace {

// Blanks, and the break mark that breaks like one: what hangs at a break.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x3000) || c == QChar(BreakMark);
}

bool isChinese(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x2FDF) || (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) ||
           (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF) ||
           (u >= 0x2460 && u <= 0x24FF) || c.isSurrogate();
}

// A character of a Chinese word (not a mark, a circled number or a full-width sign).
bool isIdeograph(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
           c.isSurrogate();
}

bool isLatinLetter(QChar c)
{
    return c.isLetter() && !isChinese(c);
}

// Marks that close what stands before them: no line starts with one. The
// dot between the parts of a transliterated name ("玛丽亚·何塞") is one.
bool isClosing(QChar c)
{
    static const QString marks = QStringLiteral("，。、；：！？）】》」』〉〕”’,.;:!?)]}%％·・");
    return marks.contains(c);
}

// Brackets that open what follows: no line ends with one.
bool isOpening(QChar c)
{
    static const QString marks = QStringLiteral("（【《「『〈〔“‘([{");
    return marks.contains(c);
}

// The dot between the parts of a transliterated name, as it is written or
// often typed and pasted instead: a middle dot of either width, a bullet, a
// hyphenation point, a full-width full stop. Wherever it stands it parts the
// name, between Latin words as between Chinese ones.
bool isNameDot(QChar c)
{
    static const QString dots = QStringLiteral("·・･•‧．");
    return dots.contains(c);
}

// A name dot at `i`, or a full stop between Chinese characters, typed for
// one (in a Latin name a full stop marks an initial).
bool isNameDotAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (isNameDot(c)) {
        return true;
    }
    return c == u'.' && i > 0 && i + 1 < text.size() && isIdeograph(text[i - 1]) && isIdeograph(text[i + 1]);
}

bool isHyphen(QChar c)
{
    return c == u'-' || c == QChar(0x2010);
}

// The ASCII character a full-width form stands for ("Ａ" for "A"), as its
// compatibility decomposition says; none (0) for any other character.
char16_t halfWidthForm(QChar c)
{
    if (c.decompositionTag() != QChar::Wide) {
        return 0;
    }
    const QString plain = c.decomposition();
    return plain.size() == 1 && plain[0].unicode() < 0x80 ? plain[0].unicode() : 0;
}

bool isLatinLetterOrDigit(QChar c)
{
    return (c.isLetter() && c.script() == QChar::Script_Latin) || (c.isDigit() && c.unicode() < 0x80);
}

// A name as its breaks read it, character for character: Latin letters and
// digits typed in an input method's full-width mode read as the Latin ones
// they are ("ＪＯＨＮ" as "JOHN", one word), and so does the full-width form
// of a Latin mark between two of them ("ＭＡＲＹ－ＪＡＮＥ", "Ｏ＇ＢＲＩＥＮ").
// A name dot stays a name dot, between Latin words too
// ("Venkataramanasubrahmanyam．Srinivasaraghavan" has two parts, not one
// word with an initial's full stop); full-width marks elsewhere ("张三，李四")
// keep their own reading.
QString readAsName(QStringView name)
{
    QString reading = name.toString();
    for (qsizetype i = 0; i < reading.size(); ++i) {
        const char16_t half = halfWidthForm(reading[i]);
        if (half != 0 && QChar(half).isLetterOrNumber()) {
            reading[i] = QChar(half);
        }
    }
    for (qsizetype i = 1; i + 1 < reading.size(); ++i) {
        const char16_t half = halfWidthForm(reading[i]);
        if (half != 0 && QChar(half).isPunct() && !isNameDot(reading[i]) && isLatinLetterOrDigit(reading[i - 1]) &&
            isLatinLetterOrDigit(reading[i + 1])) {
            reading[i] = QChar(half);
        }
    }
    return reading;
}

// A space that joins what it stands between, as Unicode marks it (U+00A0
// and its narrow and figure kin): a pasted name keeps its words together so.
bool isNoBreakSpace(QChar c)
{
    return c.decompositionTag() == QChar::NoBreak && c.category() == QChar::Separator_Space;
}

// Punctuation that ends what stands before it: a comma, a full stop, a
// hyphen, an apostrophe, a closing bracket or quote (an opening one belongs
// to what follows it).
bool endsWithPunctuation(QChar c)
{
    switch (c.category()) {
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
        return true;
    default:
        return false;
    }
}

// What a break before position i (between text[i - 1] and text[i]) is.
enum class Break { None, Character, Word };

Break breakBefore(QStringView text, qsizetype i)
{
    const QChar before = text[i - 1];
    const QChar after = text[i];
    if (after.isLowSurrogate() || isBlank(after) || isClosing(after) || isOpening(before)) {
        return Break::None;
    }
    if (isBlank(before) || before == u'/' || before == u'+' || isOpening(after) || before == u')' ||
        before == u'）') {
        return Break::Word;
    }
    if ((isLatinLetter(before) && isChinese(after)) || (isChinese(before) && isLatinLetter(after))) {
        return Break::Word;
    }
    if (before.isDigit() && isChinese(after)) {
        return Break::None;  // a number keeps its unit
    }
    if (isChinese(before) || isChinese(after)) {
        return Break::Character;
    }
    return Break::None;
}

// Whether a name may break before position i whatever the width of its
// box: between its parts, after a blank between words, after a name dot or
// a hyphen inside a Latin name, before a bracket. A no-break space hangs at
// the end of a line like a blank, so a break never falls before one, and
// one after a part's end ("玛丽亚·\u00A0何塞") leaves that break after it.
bool breaksBetweenNameParts(QStringView text, qsizetype i)
{
    qsizetype last = i - 1;  // the last character before i that is no no-break space
    while (last > 0 && isNoBreakSpace(text[last])) {
        --last;
    }
    const QChar before = text[last];
    const QChar after = text[i];
    if (isNoBreakSpace(after) || isNoBreakSpace(before) || after.isLowSurrogate() || isBlank(after) ||
        isClosing(after) || isNameDotAt(text, i) || isOpening(before)) {
        return false;
    }
    const bool hyphenated = isHyphen(before) && last >= 1 && isLatinLetter(text[last - 1]) && isLatinLetter(after);
    return isBlank(before) || isNameDotAt(text, last) || isOpening(after) || hyphenated;
}

// What a break of a name's lines before position i parts: inside a part,
// a no-break space or a punctuation mark before it is the softer cut. No
// line starts with a no-break space (it hangs on the line before, where it
// does not print) nor with a name dot (it ends the part before it), so a
// break before either is no place to cut: a no-break space between a
// Chinese name and a Latin one ("李\u00A0Venkataramanasubrahmanyam") is cut
// after it, as a no-break space; a half-width dot, which stands among the
// full-width forms ("Venkataramanasubrahmanyam･Srinivasaraghavan"), is no
// place where Latin meets Chinese.
NameCut cutBefore(QStringView text, qsizetype i)
{
    const QChar after = text[i];
    if (isNoBreakSpace(after) || isNameDotAt(text, i)) {
        return NameCut::Word;
    }
    if (breaksBetweenNameParts(text, i)) {
        return NameCut::None;
    }
    const bool startsSomething = !after.isLowSurrogate() && !isBlank(after) && !isClosing(after);
    if (startsSomething && isNoBreakSpace(text[i - 1])) {
        return NameCut::NoBreakSpace;
    }
    switch (breakBefore(text, i)) {
    case Break::Word:
        return NameCut::None;  // where Latin letters meet Chinese, after a slash
    case Break::Character:
        return NameCut::ChineseRun;
    case Break::None:
        break;
    }
    if (startsSomething && endsWithPunctuation(text[i - 1])) {
        return NameCut::Punctuation;
    }
    return NameCut::Word;
}

bool isRoundOpening(QChar c)
{
    return c == u'(' || c == u'（';
}

bool isRoundClosing(QChar c)
{
    return c == u')' || c == u'）';
}

struct Line {
    qsizetype from;
    qsizetype to;
};

// How a name's bracketed Latin part meets the end of a line: it starts the
// next line whole, or it may part between its words like the rest of the name.
enum class LatinBrackets { Whole, Parted };

class ParagraphBreaker {
public:
    ParagraphBreaker(QStringView text, qreal width, const TextWidth& widthOf, TextRole role,
                     LatinBrackets brackets = LatinBrackets::Whole)
        : m_text(text), m_width(width), m_widthOf(widthOf), m_role(role), m_brackets(brackets),
          m_hasMarks(text.contains(QChar(BreakMark))),
          m_nameReading(role == TextRole::Name ? readAsName(text) : QString())
    {
        markUnbrokenGroups(role);
        if (role == TextRole::Name) {
            markNameBreaks();
        }
    }

    // Lines filled as far as breaks of the allowed kind let them; a word too
    // wide for a line of its own is broken between its characters.
    std::vector<Line> fill(bool wordsOnly) const
    {
        std::vector<Line> lines;
        const qsizetype n = m_text.size();
        qsizetype start = 0;
        while (start < n) {
            const qsizetype end = lineEnd(start, wordsOnly);
            lines.push_back({start, end});
            start = end;
            while (start < n && hangs(m_text[start])) {
                ++start;
            }
        }
        if (lines.empty()) {
            lines.push_back({0, 0});
        }
        return lines;
    }

    // One more character for a last line that would hold one alone.
    void keepNoCharacterAlone(std::vector<Line>& lines) const
    {
        if (lines.size() < 2) {
            return;
        }
        Line& above = lines[lines.size() - 2];
        Line& last = lines.back();
        if (characters(last) != 1) {
            return;
        }
        for (qsizetype cut = trimmedEnd(above) - 1; cut > above.from; --cut) {
            if (breakAt(cut) == Break::None) {
                continue;
            }
            if (characters({above.from, cut}) < 2 || !fits(cut, last.to)) {
                return;
            }
            above.to = cut;
            last.from = cut;
            return;
        }
    }

    bool fits(qsizetype from, qsizetype to) const
    {
        if (to > from && to < m_text.size() && m_text[to].isLowSurrogate()) {
            // Half a character measures as a whole sign of its own, wider
            // than some characters beyond the basic plane: measured so, the
            // search for the longest piece that fits took an end too early.
            --to;
        }
        const QStringView piece = m_text.mid(from, trimmedEnd({from, to}) - from);
        if (!m_hasMarks || !piece.contains(QChar(BreakMark))) {
            return m_widthOf(piece) <= m_width + 1e-4;
        }
        return m_widthOf(withoutBreakMarks(piece.toString())) <= m_width + 1e-4;
    }

    qsizetype trimmedEnd(Line line) const
    {
        qsizetype end = line.to;
        while (end > line.from && hangs(m_text[end - 1])) {
            --end;
        }
        return end;
    }

    // What hangs at a break, printed on neither line: a blank, and a name's
    // no-break space, which breaks like one where it must.
    bool hangs(QChar c) const { return isBlank(c) || (m_role == TextRole::Name && isNoBreakSpace(c)); }

    // Whether the text holds a name's bracketed Latin part kept whole.
    bool keepsLatinBracketsWhole() const { return !m_groupOpening.empty(); }

    qsizetype characters(Line line) const
    {
        qsizetype count = 0;
        for (qsizetype i = line.from; i < trimmedEnd(line); ++i) {
            if (!m_text[i].isLowSurrogate() && !isBlank(m_text[i]) && !closesAt(i)) {
                ++count;
            }
        }
        return count;
    }

private:
    // Brackets that hold no Chinese word hold a formula or a reckoning
    // ("(②+⑧)", "（80000.0×50％）"): what is inside them stays on one line.
    // In running text the reckoning also stays with the amount before it
    // ("40000.0元（80000.0×50％）"); a heading may break before its formula.
    void markUnbrokenGroups(TextRole role)
    {
        if (!m_text.contains(u'(') && !m_text.contains(u'（')) {
            return;
        }
        std::vector<qsizetype> open;
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            const QChar c = m_text[i];
            if (isRoundOpening(c)) {
                open.push_back(i);
            } else if (isRoundClosing(c) && !open.empty()) {
                const qsizetype from = open.back();
                open.pop_back();
                bool words = false;
                for (qsizetype j = from + 1; j < i && !words; ++j) {
                    words = isIdeograph(m_text[j]);
                }
                if (!words && m_role == TextRole::Name) {
                    if (m_brackets == LatinBrackets::Parted) {
                        continue;  // its words part like the name's other parts
                    }
                    markLatinGroup(from, i);
                }
                // One wider than the box breaks like the text around it.
                if (!words && fits(from, i + 1)) {
                    if (m_unbroken.empty()) {
                        m_unbroken.assign(static_cast<std::size_t>(m_text.size()) + 1, false);
                    }
                    // It keeps to the word before it only where the two fit
                    // a line together: else that line would be cut at the
                    // box edge, inside the brackets or before the closing one.
                    const bool keepsToWordBefore = role == TextRole::Paragraph && fits(wordStart(from), i + 1);
                    for (qsizetype j = keepsToWordBefore ? from : from + 1; j < i; ++j) {
                        m_unbroken[static_cast<std::size_t>(j)] = true;
                    }
                }
            }
        }
    }

    // A name's bracketed Latin part (its brackets at `from` and `to`): a line
    // that would end inside it ends before it instead.
    void markLatinGroup(qsizetype from, qsizetype to)
    {
        if (m_groupOpening.empty()) {
            m_groupOpening.assign(static_cast<std::size_t>(m_text.size()) + 1, -1);
        }
        for (qsizetype j = from + 1; j <= to; ++j) {
            m_groupOpening[static_cast<std::size_t>(j)] = from;
        }
    }

    // Where a name may break: between its parts, and inside a run of
    // Chinese characters only when the run is wider than a line. A run a
    // line holds is a word: cutting it is a cut inside a word, after the
    // no-break space or the punctuation beside it ("诸葛" over
    // "Wolfeschlegel…", never "诸" over "葛 Wolfeschlegel…"); a dot or a
    // closing mark it leaves no room for hangs after it (lineEnd).
    void markNameBreaks()
    {
        const qsizetype n = m_text.size();
        m_nameBreaks.assign(static_cast<std::size_t>(n) + 1, Break::None);
        m_nameCuts.assign(static_cast<std::size_t>(n) + 1, NameCut::Word);
        for (qsizetype i = 1; i < n; ++i) {
            if (breaksBetweenNameParts(reading(), i)) {
                m_nameBreaks[static_cast<std::size_t>(i)] = Break::Word;
            }
            m_nameCuts[static_cast<std::size_t>(i)] = cutBefore(reading(), i);
        }
        for (qsizetype from = 0; from < n;) {
            if (!isIdeograph(m_text[from])) {
                ++from;
                continue;
            }
            qsizetype to = from;
            while (to < n && isIdeograph(m_text[to])) {
                ++to;
            }
            const bool wide = !fits(from, to);
            for (qsizetype j = from + 1; j < to; ++j) {
                if (!m_text[j].isLowSurrogate()) {
                    if (wide) {
                        m_nameBreaks[static_cast<std::size_t>(j)] = Break::Character;
                    }
                    m_nameCuts[static_cast<std::size_t>(j)] = wide ? NameCut::ChineseRun : NameCut::Word;
                }
            }
            from = to;
        }
    }

    // Where the word that ends before position i starts: the last break
    // before it, or the paragraph's start.
    qsizetype wordStart(qsizetype i) const
    {
        qsizetype start = std::max<qsizetype>(i - 1, 0);
        while (start > 0 && breakAt(start) == Break::None) {
            --start;
        }
        return start;
    }

    // The break before position i: none inside a formula's brackets.
    Break breakAt(qsizetype i) const
    {
        if (!m_unbroken.empty() && m_unbroken[static_cast<std::size_t>(i)]) {
            return Break::None;
        }
        if (!m_nameBreaks.empty()) {
            return m_nameBreaks[static_cast<std::size_t>(i)];
        }
        return breakBefore(reading(), i);
    }

    // What the kinds of characters are judged on: a name as its breaks read it.
    QStringView reading() const { return m_role == TextRole::Name ? QStringView(m_nameReading) : m_text; }

    // Whether the character at i closes what stands before it, so that no
    // line starts with it: a closing mark, and in a name any name dot.
    bool closesAt(qsizetype i) const
    {
        return isClosing(reading()[i]) || (m_role == TextRole::Name && isNameDotAt(reading(), i));
    }

    // A line of a name that would end at `end`, inside a bracketed Latin
    // part that opened on it, ends before the bracket.
    qsizetype beforeLatinGroup(qsizetype start, qsizetype end) const
    {
        if (m_groupOpening.empty()) {
            return end;
        }
        const qsizetype opening = m_groupOpening[static_cast<std::size_t>(end)];
        return opening > start && breakAt(opening) != Break::None ? opening : end;
    }

    qsizetype lineEnd(qsizetype start, bool wordsOnly) const
    {
        const qsizetype n = m_text.size();
        // The longest start of the rest that fits (widths grow with length).
        // Ends twice as far each time, then halving between the last that
        // fits and the first that does not: each line measures about as
        // much as it holds, not the whole rest of a long text.
        qsizetype low = start + 1;
        qsizetype high = n;
        for (qsizetype length = 2;; length *= 2) {
            const qsizetype end = std::min(n, start + length);
            if (end <= low) {
                break;
            }
            if (!fits(start, end)) {
                high = end - 1;
                break;
            }
            low = end;
            if (end == n) {
                return n;
            }
        }
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (fits(start, mid)) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        qsizetype limit = low;
        while (limit < n && isBlank(m_text[limit])) {
            ++limit;  // blanks hang past the edge
        }
        if (limit >= n) {
            return n;
        }
        for (const Break wanted : {wordsOnly ? Break::Word : Break::Character, Break::Character}) {
            for (qsizetype i = limit; i > start; --i) {
                const Break kind = breakAt(i);
                if (kind == Break::Word || (kind == Break::Character && wanted == Break::Character)) {
                    return beforeLatinGroup(start, i);
                }
            }
        }
        if (m_role == TextRole::Name) {
            // A part wider than the line breaks at the softest place the
            // line offers: where Latin meets Chinese, beside a Chinese
            // sign, at a no-break space, after a punctuation mark.
            for (const NameCut wanted :
                 {NameCut::None, NameCut::ChineseRun, NameCut::NoBreakSpace, NameCut::Punctuation}) {
                for (qsizetype i = limit; i > start; --i) {
                    const bool unbroken = !m_unbroken.empty() && m_unbroken[static_cast<std::size_t>(i)];
                    if (!unbroken && m_nameCuts[static_cast<std::size_t>(i)] <= wanted) {
                        return i;
                    }
                }
            }
        }
        // No break at all: cut where the box ends, never inside a character.
        qsizetype cut = std::max(limit, start + 1);
        if (m_role == TextRole::Name) {
            if (cut > start + 1 && m_text[cut].isLowSurrogate()) {
                --cut;  // the character goes down whole
            }
            // What may not start a line (a name dot, a closing mark) and
            // stands after letters the line holds ends the line, past its
            // edge: the letters before it are a word, or the end of one, and
            // it ends their part ("…subrahmanyam･" over "Srinivasaraghavan",
            // never "…subrahmanya" over "m･Srinivasaraghavan"). Fitting
            // takes smaller type where that keeps it inside the box.
            while (cut < n && (closesAt(cut) || isNoBreakSpace(m_text[cut]))) {
                ++cut;
            }
        }
        if (cut < n && m_text[cut].isLowSurrogate()) {
            cut = cut + 1 < n ? cut + 1 : n;
        }
        return cut;
    }

    QStringView m_text;
    qreal m_width;
    const TextWidth& m_widthOf;
    TextRole m_role;
    LatinBrackets m_brackets;
    bool m_hasMarks;
    // A name as its breaks read it (readAsName); empty for other texts.
    QString m_nameReading;
    // Positions a break before is kept from (inside a formula's brackets);
    // empty when there are none.
    std::vector<bool> m_unbroken;
    // For a name: where it may break, and the opening bracket of the
    // bracketed Latin part each position lies in (-1 outside one); empty
    // for other texts.
    std::vector<Break> m_nameBreaks;
    // For a name: what a break before each position would cut (cutBefore).
    std::vector<NameCut> m_nameCuts;
    std::vector<qsizetype> m_groupOpening;
};

}  // namespace

QStringList breakLines(const QString& text, qreal width, const TextWidth& widthOf, TextRole role)
{
    QStringList result;
    for (QStringView paragraph : QStringView(text).split(u'\n')) {
        const ParagraphBreaker whole(paragraph, width, widthOf, role);
        std::optional<ParagraphBreaker> parted;
        const ParagraphBreaker* breaker = &whole;
        std::vector<Line> lines = whole.fill(false);
        if (lines.size() > 1) {
            if (role == TextRole::Heading) {
                // Between words when that takes no more lines.
                std::vector<Line> words = whole.fill(true);
                if (words.size() <= lines.size()) {
                    lines = std::move(words);
                }
            }
            if (whole.keepsLatinBracketsWhole()) {
                // A bracketed Latin name goes down whole only where that
                // takes no more lines: in a box of two lines a third would
                // cost the whole name its size.
                parted.emplace(paragraph, width, widthOf, role, LatinBrackets::Parted);
                std::vector<Line> partedLines = parted->fill(false);
                if (partedLines.size() < lines.size()) {
                    lines = std::move(partedLines);
                    breaker = &*parted;
                }
            }
            breaker->keepNoCharacterAlone(lines);
        }
        for (const Line& line : lines) {
            result << withoutBreakMarks(paragraph.mid(line.from, breaker->trimmedEnd(line) - line.from).toString());
        }
    }
    return result;
}

NameCut nameCut(const QString& name, const QString& lines)
{
    NameCut worst = NameCut::None;
    const QString reading = readAsName(name);
    const qsizetype n = name.size();
    qsizetype at = 0;
    bool first = true;
    for (QStringView line : QStringView(lines).split(u'\n')) {
        if (!first) {
            while (at < n && (isBlank(name[at]) || (isNoBreakSpace(name[at]) && !line.startsWith(name[at])))) {
                ++at;  // hung at the break
            }
            if (at < n && (name[at] == u'\r' || name[at] == u'\n')) {
                // The end of a paragraph (CR LF, CR or LF), no break of a line.
                at += name.mid(at, 2) == QLatin1String("\r\n") ? 2 : 1;
            } else if (at > 0 && at < n) {
                worst = std::max(worst, cutBefore(reading, at));
            }
        }
        first = false;
        for (QChar c : line) {
            while (at < n && name[at] == QChar(BreakMark) && c != QChar(BreakMark)) {
                ++at;  // the line dropped it
            }
            ++at;
        }
    }
    return worst;
}

QString withoutBreakMarks(const QString& text)
{
    if (!text.contains(QChar(BreakMark))) {
        return text;
    }
    QString printed = text;
    printed.remove(QChar(BreakMark));
    return printed;
}

}  // namespace corvane::report

// How wrapped text reads on the finished pages of sample proposals: formula
// headings break between their parts, running text fills its lines, a last
// line never holds one character alone, a number keeps its unit, a row of
// headings keeps one size, a client's name breaks only between its parts,
// and type stays clear of the rules around it.
// Checked in the page model with the metrics of the PDF's fonts.
#include "document/ar_benefit.h"
#include "document/page_builders.h"
#include "document/proposal_globals.h"
#include "sample_proposal.h"

#include "core/catalog.h"
#include "core/connections.h"
#include "core/product_text_keys.h"
#include "document/product_text_copy.h"
#include "core/working_tables.h"
#include "platform/base/app_paths.h"
#include "platform/db/recordset.h"
#include "platform/report/fonts.h"
#include "platform/report/text_fit.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace corvane;

namespace {

bool isIdeograph(QChar c)
{
    return (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) || (c.unicode() >= 0x3400 && c.unicode() <= 0x4DBF);
}

bool isClosingMark(QChar c)
{
    return QStringLiteral("，。、；：！？）】》」』〉〕”’,.;:!?)]}%％").contains(c);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x3000);
}

// A line of a wrapped text as it prints, and where it stands in the text.
struct PrintedLine {
    QString text;
    qsizetype from;
    qsizetype to;
    bool endsParagraph;
};

// The lines a text item prints, found back in its text.
std::vector<PrintedLine> printedLines(const report::PageItem& item)
{
    const QString text = report::normalizeLineBreaks(item.text);
    const QStringList lines = (item.lines.isEmpty() ? text : item.lines).split(u'\n');
    std::vector<PrintedLine> out;
    qsizetype position = 0;
    for (const QString& line : lines) {
        while (position < text.size() && isBlank(text[position]) && !line.startsWith(text[position])) {
            ++position;  // the blank a line broke at
        }
        const qsizetype from = line.isEmpty() ? position : text.indexOf(line, position);
        if (from < 0) {
            ADD_FAILURE() << item.controlName.toStdString() << ": \"" << line.toStdString() << "\" is not in its text";
            return out;
        }
        qsizetype to = from + line.size();
        while (to < text.size() && isBlank(text[to])) {
            ++to;
        }
        const bool paragraphEnd = to >= text.size() || text[to] == u'\n';
        out.push_back({line, from, from + line.size(), paragraphEnd});
        position = paragraphEnd && to < text.size() ? to + 1 : to;
    }
    return out;
}

// What a line would have to take from the next one to be fuller: a Latin word
// or a number with its unit, else one character with the marks that close it.
qsizetype nextPieceEnd(const QString& text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && isBlank(text[end])) {
        ++end;
    }
    if (end < text.size() && text[end].isLetterOrNumber() && !isIdeograph(text[end])) {
        const bool number = text[end].isDigit();
        while (end < text.size() &&
               ((text[end].isLetterOrNumber() && !isIdeograph(text[end])) || (number && text[end] == u'.'))) {
            ++end;
        }
        if (number && end < text.size() && isIdeograph(text[end])) {
            ++end;  // its unit
        }
    } else if (end < text.size()) {
        ++end;
        if (end < text.size() && text[end].isLowSurrogate()) {
            ++end;  // a character beyond the basic plane
        }
    }
    while (end < text.size() && isClosingMark(text[end])) {
        ++end;
    }
    return end;
}

// A running text's lines are full: each but the last of its paragraph could
// not have taken the next piece of text.
void expectFilledLines(const report::PageItem& item)
{
    const QString text = report::normalizeLineBreaks(item.text);
    const std::vector<PrintedLine> lines = printedLines(item);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].endsParagraph) {
            continue;
        }
        const qsizetype pieceEnd = nextPieceEnd(text, lines[i].to);
        if (lines[i + 1].endsParagraph) {
            // It may have given the last line a character, so that it holds two.
            qsizetype left = 0;
            for (qsizetype j = pieceEnd; j < lines[i + 1].to; ++j) {
                left += isBlank(text[j]) || isClosingMark(text[j]) || text[j].isLowSurrogate() ? 0 : 1;
            }
            if (left < 2) {
                continue;
            }
        }
        const QString fuller = text.mid(lines[i].from, pieceEnd - lines[i].from);
        EXPECT_FALSE(report::fitsOneLine(item.font, fuller, item.rect.width()))
            << item.controlName.toStdString() << ": \"" << lines[i].text.toStdString() << "\" could hold more of \""
            << lines[i + 1].text.toStdString() << "\"";
    }
}

// No paragraph of the item ends in a line of one character (closing marks
// aside), and no line parts a number from the unit after it.
void expectTidyBreaks(const report::PageItem& item, const std::string& where)
{
    const std::vector<PrintedLine> lines = printedLines(item);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i].text;
        const std::string what = where + " " + item.controlName.toStdString() + " \"" + line.toStdString() + "\"";
        const bool wrappedOnto = i > 0 && !lines[i - 1].endsParagraph;
        if (wrappedOnto && lines[i].endsParagraph) {
            qsizetype characters = 0;
            for (QChar c : line) {
                characters += isBlank(c) || isClosingMark(c) || c.isLowSurrogate() ? 0 : 1;
            }
            EXPECT_GE(characters, 2) << what << ": one character alone";
        }
        if (wrappedOnto && !line.isEmpty() && isIdeograph(line[0]) && !lines[i - 1].text.isEmpty()) {
            EXPECT_FALSE(lines[i - 1].text.back().isDigit()) << what << ": parted from its number";
        }
    }
}

void forEachText(const report::Report& report, const std::function<void(const report::PageItem&, int)>& check)
{
    for (int p = 0; p < report.pages().count(); ++p) {
        for (const report::PageItem& item : report.pages().page(p).items()) {
            if (item.kind == report::PageItemKind::Text && !item.text.isEmpty()) {
                check(item, p);
            }
        }
    }
}

const report::PageItem* findContaining(const report::Report& report, const QString& words)
{
    for (int p = 0; p < report.pages().count(); ++p) {
        for (const report::PageItem& item : report.pages().page(p).items()) {
            if (item.kind == report::PageItemKind::Text && item.text.contains(words)) {
                return &item;
            }
        }
    }
    return nullptr;
}

// Where the ink of a text item's lines lies: from the top of its first line's
// tallest glyph to the bottom of its last line's lowest one.
std::pair<qreal, qreal> inkSpan(const report::PageItem& item)
{
    const QFont font = report::toQFont(item.font);
    const QFontMetricsF metrics(font);
    const QString shown = item.lines.isEmpty() ? item.text : item.lines;
    const int flags = (item.verticalAlign == report::VerticalAlign::Middle   ? Qt::AlignVCenter
                       : item.verticalAlign == report::VerticalAlign::Bottom ? Qt::AlignBottom
                                                                             : Qt::AlignTop) |
                      Qt::AlignLeft;
    const QRectF laid = metrics.boundingRect(QRectF(item.rect), flags, shown);
    const QStringList lines = shown.split(u'\n');
    const qreal firstBaseline = laid.top() + metrics.ascent();
    const qreal lastBaseline = laid.bottom() - metrics.descent();
    return {firstBaseline + metrics.tightBoundingRect(lines.front()).top(),
            lastBaseline + metrics.tightBoundingRect(lines.back()).bottom()};
}

// The dot between the parts of a transliterated name, in the forms it is
// typed or pasted in.
bool isNameDot(QChar c)
{
    return QStringLiteral("·・･•‧．").contains(c);
}

// A name's lines part only between its parts: after a blank, a hyphen
// between Latin letters or a name dot, before a bracket, where Latin letters
// (of either width) meet Chinese, or inside a run of Chinese characters too
// wide for the line on its own; a part that even the smallest type cannot
// hold on a line may part at a no-break space or after a punctuation mark.
// No line ends with the bracket it opens, and none reaches past its box.
void expectBreaksBetweenNameParts(const report::PageItem& item)
{
    const QString text = report::normalizeLineBreaks(item.text);
    const std::vector<PrintedLine> lines = printedLines(item);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i].text;
        const std::string what = item.controlName.toStdString() + " \"" + line.toStdString() + "\"";
        EXPECT_FALSE(line.endsWith(u'（') || line.endsWith(u'(')) << what << ": a bracket parted from its name";
        EXPECT_TRUE(report::fitsOneLine(item.font, line, item.rect.width())) << what << ": wider than its box";
        if (i > 0) {
            EXPECT_FALSE(line.startsWith(QChar(0x00A0))) << what << ": the no-break space it broke at printed";
            EXPECT_FALSE(!line.isEmpty() && isNameDot(line[0])) << what << ": a name dot parted from its part";
        }
        if (i + 1 == lines.size()) {
            break;
        }
        EXPECT_FALSE(line.endsWith(QChar(0x00A0))) << what << ": the no-break space it broke at printed";
        const qsizetype end = lines[i].to;
        const qsizetype next = lines[i + 1].from;
        const QChar before = text[end - 1];
        const QChar after = text[next];
        // The part a cut at a no-break space or after a punctuation mark falls in.
        const auto expectNoLineHoldsThePart = [&] {
            qsizetype from = end;
            while (from > 0 && !isBlank(text[from - 1])) {
                --from;
            }
            qsizetype to = next;
            while (to < text.size() && !isBlank(text[to])) {
                ++to;
            }
            report::FontSpec smallest = item.font;
            smallest.size = report::MinFittedFontSize;
            EXPECT_FALSE(report::fitsOneLine(smallest, text.mid(from, to - from), item.rect.width()))
                << what << ": a part cut though the smallest type holds it whole";
        };
        if (text[end] == QChar(0x00A0)) {
            expectNoLineHoldsThePart();
            continue;
        }
        if (next > end || isNameDot(before) || after == u'（' || after == u'(' ||
            (before == u'-' && end >= 2 && text[end - 2].isLetter() && !isIdeograph(text[end - 2])) ||
            (before.isLetter() && after.isLetter() && isIdeograph(before) != isIdeograph(after))) {
            continue;
        }
        if (before.isPunct()) {
            expectNoLineHoldsThePart();
            continue;
        }
        ASSERT_TRUE(isIdeograph(before) && isIdeograph(after)) << what << ": broken inside a Latin word";
        qsizetype from = end - 1;
        while (from > 0 && isIdeograph(text[from - 1])) {
            --from;
        }
        qsizetype to = next;
        while (to < text.size() && isIdeograph(text[to])) {
            ++to;
        }
        EXPECT_FALSE(report::fitsOneLine(item.font, text.mid(from, to - from), item.rect.width()))
            << what << ": \"" << text.mid(from, to - from).toStdString() << "\" broken though a line holds it";
    }
}

class PrintedText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid()) << "the staged sample program folder is missing";
        DuoProposal = false;
        JointInsured = false;
    }

    static std::unique_ptr<arBenefit> benefitPage(std::int16_t product, std::int16_t pageId = 0)
    {
        auto page = std::make_unique<arBenefit>();
        const std::int16_t age = GetProductByID(product)->MinAge;
        page->nAnnage = test::WriteSampleProposal(product, age);
        if (pageId == 200) {
            // The combination's own texts and its member under the main cover.
            CopyProductFeature(GetProductFeatureKey(pageId));
            CopyProductAdvantage(GetProductAdvantageKey(pageId, age));
            Recordset plan;
            plan.open(QStringLiteral("SELECT * FROM tbPlanDetail"), investDb(), CursorType::Dynamic,
                      LockType::Optimistic);
            AddPlanDetailRow(plan, 2, 1, QStringLiteral("附加意外伤害保险（B）"), Currency(100000),
                             QStringLiteral("1年"), QStringLiteral("1年"), QStringLiteral("年缴"), Currency(100),
                             Currency(100));
            plan.close();
        }
        BuildBenefitPage(*page, pageId == 0 ? product : pageId);
        return page;
    }

    static void writeCoverPictures()
    {
        QDir().mkpath(GetPicsPath());
        for (const char* picture : {"Cooperator.jpg", "NordaCompany.jpg"}) {
            QImage image(60, 20, QImage::Format_RGB32);
            image.fill(Qt::gray);
            ASSERT_TRUE(image.save(GetPicsPath() + QLatin1String(picture), "JPG"));
        }
    }

    test::SampleProgramFolder folder;
};

TEST_F(PrintedText, FormulaHeadingsBreakBetweenTheirPartsNeverInsideTheirBrackets)
{
    test::WriteSampleProposal(107, 30, 1, Currency(200000));
    report::Report table;
    BuildBenefitTablePage(table, 107);
    ASSERT_GE(table.pages().count(), 1);
    const struct {
        const char* box;
        const char* lines;
    } cases[] = {
        {"lblCol4", "现金领取③=\n(② -⑥)*给付比例"},
        {"lblCol6", "满期生存保险金④=\n(②+⑧)\n*交费年度数"},
        {"lblCol8", "身故保险金⑤=\n(②+⑧)\n*交费年度数"},
    };
    for (const auto& c : cases) {
        // The dividend tables' headings (the guaranteed table heads these columns otherwise).
        const QString firstLine = QString::fromUtf8(c.lines).section(u'\n', 0, 0);
        int seen = 0;
        for (int p = 0; p < table.pages().count(); ++p) {
            for (const report::PageItem* heading : table.pages().page(p).itemsOf(QLatin1String(c.box))) {
                if (heading->text.startsWith(firstLine)) {
                    EXPECT_EQ(heading->lines.toStdString(), c.lines) << c.box << " page " << p + 1;
                    ++seen;
                }
            }
        }
        EXPECT_GE(seen, 3) << c.box;  // high, middle and low
    }
}

TEST_F(PrintedText, RunningTextFillsItsLinesKeepingLatinWordsWhole)
{
    const struct {
        std::int16_t product;
        std::int16_t pageId;
        const char* words;  // of the note that wraps
    } cases[] = {
        {107, 0, "和附加Cavendry重大疾病保险"},
        {86, 0, "复效之日起90日内"},
        {71, 200, "身故保险金：给付Pellawin两全保险基本保额"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const auto page = benefitPage(c.product, c.pageId);
        const report::PageItem* note = findContaining(*page, QString::fromUtf8(c.words));
        ASSERT_NE(note, nullptr);
        ASSERT_GT(printedLines(*note).size(), 1U) << note->text.toStdString();
        expectFilledLines(*note);
    }
}

TEST_F(PrintedText, LastLinesHoldMoreThanOneCharacterAndNumbersKeepTheirUnits)
{
    for (const std::int16_t product : {3, 16, 102, 107}) {
        const auto page = benefitPage(product);
        forEachText(*page, [&](const report::PageItem& item, int p) {
            expectTidyBreaks(item, "product " + std::to_string(product) + " page " + std::to_string(p + 1));
        });
    }
}

TEST_F(PrintedText, EachRowOfHeadingsKeepsOneSizeWhereItsWordsFit)
{
    for (const std::int16_t product : {66, 86}) {
        SCOPED_TRACE(product);
        test::WriteSampleProposal(product, GetProductByID(product)->MinAge);
        report::Report table;
        BuildBenefitTablePage(table, product);
        ASSERT_GE(table.pages().count(), 1);
        const report::Page& page = table.pages().page(0);
        const report::PageItem* year = page.findItem(QStringLiteral("lblYear"));
        ASSERT_NE(year, nullptr);
        int row = 0;
        for (const report::PageItem& item : page.items()) {
            if (item.kind == report::PageItemKind::Text && item.rect.top() == year->rect.top() &&
                item.rect.height() == year->rect.height()) {
                EXPECT_EQ(item.font.size, year->font.size)
                    << item.controlName.toStdString() << " \"" << item.text.toStdString() << "\"";
                ++row;
            }
        }
        EXPECT_GE(row, 6);  // the row was found
    }
}

TEST_F(PrintedText, HeadingsAndNamesKeepClearOfTheRulesAboveAndBelow)
{
    constexpr qreal kRoom = 40;
    // The plan summary's headings in the row's type, and one in smaller type (product 64).
    for (const std::int16_t product : {3, 64}) {
        SCOPED_TRACE(product);
        const auto page = benefitPage(product);
        const report::Page& first = page->pages().page(0);
        if (product == 64) {
            const report::PageItem* smaller = first.findItem(QStringLiteral("lblPayingTerm"));
            ASSERT_NE(smaller, nullptr);
            ASSERT_EQ(smaller->text, QStringLiteral("年金给付开始"));
        }
        for (const char* name : {"lblPlanItem", "lblSA", "lblCoverTerm", "lblPayingTerm", "lblPremFreq",
                                 "lblFirstTermPremium", "lblYearlyPremium"}) {
            const report::PageItem* heading = first.findItem(QLatin1String(name));
            ASSERT_NE(heading, nullptr) << name;
            const auto [top, bottom] = inkSpan(*heading);
            for (const char* ruleName : {"linGHTop", "linGHBottom"}) {
                const report::PageItem* rule = first.findItem(QLatin1String(ruleName));
                ASSERT_NE(rule, nullptr);
                const qreal y = rule->from.y();
                EXPECT_GE(y < top ? top - y : y - bottom, kRoom)
                    << name << " \"" << heading->text.toStdString() << "\" at " << heading->font.size << " pt: "
                    << ruleName << " at " << y << ", ink " << top << "–" << bottom;
            }
        }
    }
    // A name on three lines of the cover, over its underline.
    writeCoverPictures();
    // Names wrapped onto two and three lines in small type, with descenders.
    const QString names[] = {
        QStringLiteral("Jorje Benjamin Fitzgerald-Pejovic Sanjay Rajagopalan Jayaraj Ojukwu Majewski Jovanovic "
                       "Bojangles Jennings"),
        QStringLiteral("Jorje Benjamin Fitzgerald-Pejovic Sanjay Rajagopalan Jayaraj Ojukwu Majewski Jovanovic "
                       "Bojangles Jennings Jagjit Pujara Jankowski Jiménez Jorgensen Jayasuriya"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        test::WriteSampleProposal(71, 30, 1, Currency(100000), name);
        report::Report cover;
        BuildCoverPage(cover);
        ASSERT_GE(cover.pages().count(), 1);
        const report::PageItem* owner = cover.pages().page(0).findItem(QStringLiteral("txtOwner"));
        const report::PageItem* underline = cover.pages().page(0).findItem(QStringLiteral("linOwner"));
        ASSERT_NE(owner, nullptr);
        ASSERT_NE(underline, nullptr);
        ASSERT_GE(owner->lines.count(u'\n'), 1) << owner->lines.toStdString();
        const auto [top, bottom] = inkSpan(*owner);
        EXPECT_GE(underline->from.y() - bottom, 20)
            << owner->lines.count(u'\n') + 1 << " lines at " << owner->font.size << " pt end at " << bottom;
        EXPECT_GE(top, owner->rect.top());
    }
}

// On the cover a name breaks between its parts, as in the client frame, and
// prints in the largest type whose lines its box holds with their ink clear
// of the underline: on two lines where they hold it larger than one line
// does, unless they cut a part that one line keeps whole (a long word, a
// Chinese name written without separators). Chinese characters sit on their
// line, so a name of Chinese only gives up no size for descenders it lacks.
TEST_F(PrintedText, CoverNamesBreakBetweenTheirPartsInTheLargestTypeTheirBoxHolds)
{
    writeCoverPictures();
    const struct {
        const char* name;
        const char* lines;  // parted by "|"; empty for one line
        double leastSize;
        bool descends;
        double size = 0;  // the size it prints at, where a case gives it
    } cases[] = {
        {"尼古拉·亚历山德罗维奇·罗曼诺夫（Nikolai Alexandrovich Romanov）",
         "尼古拉·亚历山德罗维奇·罗曼诺夫|（Nikolai Alexandrovich Romanov）", 9.0, true},
        {"阿卜杜热合曼·买买提明·艾则孜·吐尔逊·阿不都热依木·努尔麦麦提", "阿卜杜热合曼·买买提明·艾则孜·吐尔逊·|阿不都热依木·努尔麦麦提",
         9.0, false},
        {"欧阳慕容诸葛上官司马东方皇甫尉迟公孙长孙宇文轩辕令狐钟离端木", "欧阳慕容诸葛上官司马东方皇甫尉迟公孙|长孙宇文轩辕令狐钟离端木",
         9.0, false},
        // One line held these at 7.5, 6 and 7.5 pt.
        {"陈大文（Christopher Jonathan Chan Tai-man）", "陈大文（Christopher Jonathan Chan|Tai-man）", 9.0, true},
        {"玛丽亚·何塞·费尔南德斯（Maria Jose Fernandez Garcia）", "玛丽亚·何塞·费尔南德斯|（Maria Jose Fernandez Garcia）", 9.0,
         true},
        {"爱新觉罗·溥仪（Aisin-Gioro Puyi Henry Emperor Xuantong）", "爱新觉罗·溥仪（Aisin-Gioro Puyi Henry|Emperor Xuantong）",
         8.0, true},
        // One line holds it larger than two would.
        {"欧阳慕容诸葛上官司马东方皇甫尉迟", "", 10.5, false},
        // Nor larger on two lines that cut a word or a Chinese name.
        {"Wolfeschlegelsteinhausenbergerdorff", "", 9.0, true},
        {"欧阳慕容诸葛上官司马东方皇甫尉迟公孙长孙", "", 8.5, false},
        // Latin typed in full width parts from the Chinese name before it.
        {"诸葛亮ＷＯＬＦＥＳＣＨＬＥＧＥＬＳＴＥＩＮＨＡ", "诸葛亮|ＷＯＬＦＥＳＣＨＬＥＧＥＬＳＴＥＩＮＨＡ", 8.5, false, 8.5},
        // No size holds them whole on one line: cut at a no-break space, or
        // after the comma, never inside a word.
        {"Venkataramanasubrahmanyam\u00A0Srinivasaraghavan\u00A0Ramachandran",
         "Venkataramanasubrahmanyam|Srinivasaraghavan\u00A0Ramachandran", 9.5, true, 9.5},
        {"Wolfeschlegelsteinhausenbergerdorff,Venkataramanasubrahmanyam",
         "Wolfeschlegelsteinhausenbergerdorff,|Venkataramanasubrahmanyam", 8.5, true, 8.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteSampleProposal(3, 30, 1, Currency(100000), QString::fromUtf8(c.name));
        report::Report cover;
        BuildCoverPage(cover);
        ASSERT_GE(cover.pages().count(), 1);
        const report::PageItem* owner = cover.pages().page(0).findItem(QStringLiteral("txtOwner"));
        const report::PageItem* underline = cover.pages().page(0).findItem(QStringLiteral("linOwner"));
        ASSERT_NE(owner, nullptr);
        ASSERT_NE(underline, nullptr);
        EXPECT_EQ(QString(owner->lines).replace(u'\n', u'|').toStdString(), c.lines) << owner->font.size << " pt";
        EXPECT_GE(owner->font.size, c.leastSize);
        if (c.size > 0) {
            EXPECT_EQ(owner->font.size, c.size);
        }
        expectBreaksBetweenNameParts(*owner);
        const qreal bottom = inkSpan(*owner).second;
        EXPECT_GE(underline->from.y() - bottom, 20) << owner->font.size << " pt ends at " << bottom;
        if (!c.descends) {
            // No larger size holds it in the box without cutting it more.
            report::FontSpec larger = owner->font;
            larger.size += 0.5;
            const QString lines = report::wrapText(larger, owner->text, owner->rect.width(), report::TextRole::Name);
            const QString printed = owner->lines.isEmpty() ? owner->text : owner->lines;
            EXPECT_TRUE(report::measureText(larger, lines).height() > owner->rect.height() ||
                        report::nameCut(owner->text, lines) > report::nameCut(owner->text, printed))
                << "printed at " << owner->font.size << " pt, its box holds it at " << larger.size << " pt";
        }
    }
}

// Names with a part in brackets (a Latin name beside the Chinese one): kept
// whole where they fit a line, such brackets make smaller type take more
// lines at some widths, yet each name prints at the largest size at which it
// keeps to two lines.
TEST_F(PrintedText, BracketedNamesPrintAtTheLargestSizeTheirBoxAllows)
{
    const char* const names[] = {
        "王小明（Michael Alexander Wang Xiaoming）",
        "司马相如（Sima Xiangru Christopher）",
        "玛丽亚·何塞·费尔南德斯（Maria Jose Fernandez Garcia）",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        test::WriteSampleProposal(3, 30, 1, Currency(100000), QString::fromUtf8(name));
        arBenefit benefit;
        BuildBenefitPage(benefit, 3);
        ASSERT_GE(benefit.pages().count(), 1);
        for (const char* box : {"txtInsurant", "txtOwner"}) {
            SCOPED_TRACE(box);
            const report::PageItem* item = benefit.pages().page(0).findItem(QLatin1String(box));
            ASSERT_NE(item, nullptr);
            // No larger size, up to the layout's, holds it on two lines.
            for (report::FontSpec larger = item->font; (larger.size += 0.5) <= 10.5;) {
                const QString lines = report::wrapText(larger, item->text, item->rect.width(), report::TextRole::Name);
                EXPECT_GT(lines.count(u'\n') + 1, 2)
                    << "printed at " << item->font.size << " pt: \"" << item->lines.toStdString()
                    << "\", on two lines at " << larger.size << " pt";
            }
        }
    }
}

// A bracketed part goes down with the word before it only where the two fit
// a line: else the line above would be cut at the box edge, before the
// closing bracket, and the name printed in smaller type. In a joint
// proposal's narrow name boxes the Chinese name stays whole over its
// bracketed Latin one.
TEST_F(PrintedText, BracketedNamesInNarrowBoxesKeepTheNameBeforeTheBracketWhole)
{
    const struct {
        const char* name;
        const char* firstLine;
    } cases[] = {
        {"王五（Wang Wu Jr）", "王五"},
        {"阿卜杜热合曼·买买提明（Abdurahman Mamatimin）", "阿卜杜热合曼·买买提明"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteSampleProposal(3, 30);
        JointInsured = true;
        Insurant1 = {QString::fromUtf8(c.name), QDate(1975, 1, 2), 1, 51};
        Insurant2 = {QStringLiteral("乙"), QDate(1977, 12, 31), 2, 48};
        arBenefit benefit;
        BuildBenefitPage(benefit, 3);
        ASSERT_GE(benefit.pages().count(), 1);
        const report::PageItem* item = benefit.pages().page(0).findItem(QStringLiteral("txtInsurant"));
        ASSERT_NE(item, nullptr);
        const QStringList lines = item->lines.split(u'\n');
        EXPECT_EQ(lines.front().toStdString(), c.firstLine) << item->font.size << " pt: " << item->lines.toStdString();
        for (const QString& line : lines) {
            EXPECT_FALSE(line.isEmpty() || isClosingMark(line[0])) << "a line \"" << line.toStdString() << "\"";
        }
    }
}

// A client's name breaks between its parts, never inside a Chinese name
// that a line holds, nor inside a part of a transliterated name where the
// dot before it would do, and keeps the largest type at which these breaks
// hold it on two lines: a Latin name in brackets that cannot follow the
// Chinese name on its line starts the next one where that costs no size,
// else it parts between its words. A word is never cut where smaller type
// keeps it whole. In the client frame of the general, the combination and
// the two-product proposals alike.
TEST_F(PrintedText, ClientNamesBreakOnlyBetweenTheirParts)
{
    // The insured's box is wider than the owner's; lines parted by "|". The
    // first three names printed at 10.5, 10 and 8.5 pt in the owner's box
    // when they still broke anywhere: they may lose half a point at most.
    const struct {
        const char* name;
        std::int16_t product;
        std::int16_t pageId;
        double leastSize;
        const char* insured;
        const char* owner;
        bool twoProducts = false;
        // The sizes the name prints at in each box, where a case gives them.
        double insuredSize = 0;
        double ownerSize = 0;
    } cases[] = {
        {"陈大文（Christopher Jonathan Chan Tai-man）", 3, 0, 10.0, "陈大文（Christopher|Jonathan Chan Tai-man）",
         "陈大文（Christopher|Jonathan Chan Tai-man）"},
        {"王小明（Michael Alexander Wang Xiaoming）", 3, 0, 9.5, "王小明（Michael Alexander|Wang Xiaoming）",
         "王小明（Michael Alexander|Wang Xiaoming）"},
        {"爱新觉罗·溥仪（Aisin-Gioro Puyi Henry Emperor Xuantong）", 3, 0, 8.0,
         "爱新觉罗·溥仪（Aisin-Gioro|Puyi Henry Emperor Xuantong）", "爱新觉罗·溥仪（Aisin-Gioro|Puyi Henry Emperor Xuantong）"},
        {"陈大文（Christopher Jonathan Chan Tai-man）", 64, 0, 10.0, "陈大文（Christopher|Jonathan Chan Tai-man）",
         "陈大文（Christopher|Jonathan Chan Tai-man）"},
        {"王小明（Michael Alexander Wang Xiaoming）", 64, 0, 9.5, "王小明（Michael Alexander|Wang Xiaoming）",
         "王小明（Michael Alexander|Wang Xiaoming）"},
        {"爱新觉罗·溥仪（Aisin-Gioro Puyi Henry Emperor Xuantong）", 64, 0, 8.0,
         "爱新觉罗·溥仪（Aisin-Gioro|Puyi Henry Emperor Xuantong）", "爱新觉罗·溥仪（Aisin-Gioro|Puyi Henry Emperor Xuantong）"},
        // Whole, the bracket would take a third line in the owner's box.
        {"张曼玉（Maggie Cheung Man-yuk）", 3, 0, 10.5, "张曼玉|（Maggie Cheung Man-yuk）", "张曼玉（Maggie Cheung|Man-yuk）"},
        {"谭咏麟（Alan Tam Wing-lun）", 3, 0, 10.5, "谭咏麟（Alan Tam Wing-lun）", "谭咏麟|（Alan Tam Wing-lun）"},
        {"司徒雷登（John Leighton Stuart）", 64, 0, 10.5, "司徒雷登|（John Leighton Stuart）", "司徒雷登|（John Leighton Stuart）"},
        {"买买提·艾力（Maimaiti Aili）", 3, 0, 10.5, "买买提·艾力|（Maimaiti Aili）", "买买提·艾力|（Maimaiti Aili）"},
        {"爱新觉罗·溥仪（Aisin-Gioro Puyi）", 3, 0, 10.5, "爱新觉罗·溥仪|（Aisin-Gioro Puyi）", "爱新觉罗·溥仪|（Aisin-Gioro Puyi）"},
        {"玛丽亚·何塞·德·拉·克鲁斯·费尔南德斯", 3, 0, 10.5, "玛丽亚·何塞·德·拉·克鲁斯·|费尔南德斯", "玛丽亚·何塞·德·拉·|克鲁斯·费尔南德斯"},
        {"列夫·尼古拉耶维奇·托尔斯泰", 3, 0, 10.5, "列夫·尼古拉耶维奇·托尔斯泰", "列夫·尼古拉耶维奇·|托尔斯泰"},
        // A run of Chinese characters wider than the line fills it.
        {"欧阳慕容诸葛上官司马东方皇甫尉迟", 3, 0, 10.5, "欧阳慕容诸葛上官司马东方皇甫|尉迟", "欧阳慕容诸葛上官司马东方|皇甫尉迟"},
        {"Jean-Pierre Rampal-Dubois de la Fontaine", 3, 0, 10.5, "Jean-Pierre Rampal-Dubois|de la Fontaine",
         "Jean-Pierre Rampal-|Dubois de la Fontaine"},
        {"张曼玉（Maggie Cheung Man-yuk）", 71, 200, 10.5, "张曼玉|（Maggie Cheung Man-yuk）", "张曼玉（Maggie Cheung|Man-yuk）"},
        {"玛丽亚·何塞·德·拉·克鲁斯·费尔南德斯", 71, 200, 10.5, "玛丽亚·何塞·德·拉·克鲁斯·|费尔南德斯", "玛丽亚·何塞·德·拉·|克鲁斯·费尔南德斯"},
        // A word that a line holds only in smaller type takes it, on the
        // general, the combination and the two-product proposals alike.
        {"Venkataramanasubrahmanyam Srinivasaraghavan", 3, 0, 10.0, "Venkataramanasubrahmanyam|Srinivasaraghavan",
         "Venkataramanasubrahmanyam|Srinivasaraghavan"},
        {"Wolfeschlegelsteinhausenbergerdorff", 3, 0, 7.0, "Wolfeschlegelsteinhausenbergerdorff",
         "Wolfeschlegelsteinhausenbergerdorff"},
        {"Venkataramanasubrahmanyam Srinivasaraghavan", 71, 200, 10.0, "Venkataramanasubrahmanyam|Srinivasaraghavan",
         "Venkataramanasubrahmanyam|Srinivasaraghavan"},
        {"Wolfeschlegelsteinhausenbergerdorff", 71, 200, 7.0, "Wolfeschlegelsteinhausenbergerdorff",
         "Wolfeschlegelsteinhausenbergerdorff"},
        {"Venkataramanasubrahmanyam Srinivasaraghavan", 71, 0, 10.0, "Venkataramanasubrahmanyam|Srinivasaraghavan",
         "Venkataramanasubrahmanyam|Srinivasaraghavan", true},
        {"Wolfeschlegelsteinhausenbergerdorff", 84, 0, 7.0, "Wolfeschlegelsteinhausenbergerdorff",
         "Wolfeschlegelsteinhausenbergerdorff", true},
        // Typed in full width, a Latin word too: its 20 letters, an em each,
        // take 3000 twips at 7.5 pt, more than either box holds.
        {"ＷＯＬＦＥＳＣＨＬＥＧＥＬＳＴＥＩＮＨＡ", 3, 0, 6.5, "ＷＯＬＦＥＳＣＨＬＥＧＥＬＳＴＥＩＮＨＡ",
         "ＷＯＬＦＥＳＣＨＬＥＧＥＬＳＴＥＩＮＨＡ", false, 7.0, 6.5},
        {"ＷＯＬＦＥＳＣＨＬＥＧＥＬＳＴＥＩＮＨＡ", 71, 200, 6.5, "ＷＯＬＦＥＳＣＨＬＥＧＥＬＳＴＥＩＮＨＡ",
         "ＷＯＬＦＥＳＣＨＬＥＧＥＬＳＴＥＩＮＨＡ", false, 7.0, 6.5},
        {"ＷＯＬＦＥＳＣＨＬＥＧＥＬＳＴＥＩＮＨＡ", 71, 0, 6.5, "ＷＯＬＦＥＳＣＨＬＥＧＥＬＳＴＥＩＮＨＡ",
         "ＷＯＬＦＥＳＣＨＬＥＧＥＬＳＴＥＩＮＨＡ", true, 7.0, 6.5},
        // No size holds these whole in the owner's box: they are cut at the
        // no-break space or after the comma, in the largest type at which
        // each word fits a line. The insured's box holds them whole.
        {"Venkataramanasubrahmanyam\u00A0Srinivasaraghavan", 3, 0, 6.5,
         "Venkataramanasubrahmanyam\u00A0Srinivasaraghavan", "Venkataramanasubrahmanyam|Srinivasaraghavan", false, 6.5,
         10.0},
        {"Wolfeschlegelsteinhausen,Bergerdorffvoralt", 3, 0, 6.5, "Wolfeschlegelsteinhausen,Bergerdorffvoralt",
         "Wolfeschlegelsteinhausen,|Bergerdorffvoralt", false, 6.5, 10.0},
        {"Venkataramanasubrahmanyam\u00A0Srinivasaraghavan", 71, 200, 6.5,
         "Venkataramanasubrahmanyam\u00A0Srinivasaraghavan", "Venkataramanasubrahmanyam|Srinivasaraghavan", false, 6.5,
         10.0},
        {"Wolfeschlegelsteinhausen,Bergerdorffvoralt", 71, 200, 6.5, "Wolfeschlegelsteinhausen,Bergerdorffvoralt",
         "Wolfeschlegelsteinhausen,|Bergerdorffvoralt", false, 6.5, 10.0},
        {"Venkataramanasubrahmanyam\u00A0Srinivasaraghavan", 71, 0, 6.5,
         "Venkataramanasubrahmanyam\u00A0Srinivasaraghavan", "Venkataramanasubrahmanyam|Srinivasaraghavan", true, 6.5,
         10.0},
        {"Wolfeschlegelsteinhausen,Bergerdorffvoralt", 84, 0, 6.5, "Wolfeschlegelsteinhausen,Bergerdorffvoralt",
         "Wolfeschlegelsteinhausen,|Bergerdorffvoralt", true, 6.5, 10.0},
        // A Chinese name joined to a Latin one by a no-break space is one
        // part, which the type that holds it whole keeps on one line; and a
        // half-width or full-width name dot stays on the line of the part
        // it ends, as the middle dot does (the half-width one, which no face
        // has, prints as the full-width one, and in its size).
        {"李\u00A0Venkataramanasubrahmanyam", 3, 0, 9.0, "李\u00A0Venkataramanasubrahmanyam",
         "李\u00A0Venkataramanasubrahmanyam", false, 10.0, 9.0},
        {"Venkataramanasubrahmanyam･Srinivasaraghavan", 3, 0, 9.0, "Venkataramanasubrahmanyam･|Srinivasaraghavan",
         "Venkataramanasubrahmanyam･|Srinivasaraghavan", false, 10.5, 9.0},
        {"Venkataramanasubrahmanyam・Srinivasaraghavan", 3, 0, 9.0, "Venkataramanasubrahmanyam・|Srinivasaraghavan",
         "Venkataramanasubrahmanyam・|Srinivasaraghavan", false, 10.5, 9.0},
        {"李\u00A0Venkataramanasubrahmanyam", 71, 200, 9.0, "李\u00A0Venkataramanasubrahmanyam",
         "李\u00A0Venkataramanasubrahmanyam", false, 10.0, 9.0},
        {"Venkataramanasubrahmanyam･Srinivasaraghavan", 71, 200, 9.0, "Venkataramanasubrahmanyam･|Srinivasaraghavan",
         "Venkataramanasubrahmanyam･|Srinivasaraghavan", false, 10.5, 9.0},
        {"李\u00A0Venkataramanasubrahmanyam", 71, 0, 9.0, "李\u00A0Venkataramanasubrahmanyam",
         "李\u00A0Venkataramanasubrahmanyam", true, 10.0, 9.0},
        {"Venkataramanasubrahmanyam･Srinivasaraghavan", 71, 0, 9.0, "Venkataramanasubrahmanyam･|Srinivasaraghavan",
         "Venkataramanasubrahmanyam･|Srinivasaraghavan", true, 10.5, 9.0},
        // Nor is the Chinese name cut ("诸" over "葛 Wolfe…") where smaller
        // type holds the whole on one line.
        {"诸葛\u00A0Wolfeschlegelsteinhausenbergerdorff", 3, 0, 6.0, "诸葛\u00A0Wolfeschlegelsteinhausenbergerdorff",
         "诸葛\u00A0Wolfeschlegelsteinhausenbergerdorff", false, 7.0, 6.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on page " + std::to_string(c.pageId ? c.pageId : c.product) +
                     (c.twoProducts ? " of two products" : ""));
        DuoProposal = c.twoProducts;
        test::WriteSampleProposal(c.product, std::max<std::int16_t>(30, GetProductByID(c.product)->MinAge), 1,
                                  Currency(100000), QString::fromUtf8(c.name));
        arBenefit benefit;
        BuildBenefitPage(benefit, c.pageId ? c.pageId : c.product);
        ASSERT_GE(benefit.pages().count(), 1);
        for (const auto& [box, expected, size] :
             {std::tuple{"txtInsurant", c.insured, c.insuredSize}, std::tuple{"txtOwner", c.owner, c.ownerSize}}) {
            SCOPED_TRACE(box);
            const report::PageItem* item = benefit.pages().page(0).findItem(QLatin1String(box));
            ASSERT_NE(item, nullptr);
            const QString printed = item->lines.isEmpty() ? item->text : item->lines;
            EXPECT_EQ(QString(printed).replace(u'\n', u'|').toStdString(), expected) << item->font.size << " pt";
            EXPECT_GE(item->font.size, c.leastSize) << "\"" << printed.toStdString() << "\"";
            if (size > 0) {
                EXPECT_EQ(item->font.size, size) << "\"" << printed.toStdString() << "\"";
            }
            expectBreaksBetweenNameParts(*item);
        }
    }
}

// Characters beyond the basic plane (rare characters of names) are measured
// whole: a line of a name takes them where they fit, as it takes any other.
TEST_F(PrintedText, NamesWithRareCharactersFillTheirLines)
{
    const QString name = QStringLiteral("𠮷田𠮷子𠀀𪚥𠮷田𠮷子𠀀𪚥𠮷田");
    test::WriteSampleProposal(3, 30);
    JointInsured = true;
    Insurant1 = {name, QDate(1975, 1, 2), 1, 51};
    Insurant2 = {name, QDate(1977, 12, 31), 2, 48};
    arBenefit benefit;
    BuildBenefitPage(benefit, 3);
    ASSERT_GE(benefit.pages().count(), 1);
    for (const char* box : {"txtInsurant", "txtInsurant2"}) {
        const report::PageItem* item = benefit.pages().page(0).findItem(QLatin1String(box));
        ASSERT_NE(item, nullptr);
        ASSERT_FALSE(item->lines.isEmpty()) << box << " on one line";
        expectFilledLines(*item);
    }
}

// The dot between the parts of a transliterated name never starts a line: it
// stays with the part before it.
TEST_F(PrintedText, NamePartsKeepTheirDotOnTheLineAbove)
{
    const QString names[] = {
        QStringLiteral("阿卜杜热合曼·买买提明·艾则孜·吐尔逊·阿不都热依木·努尔麦麦提·热合曼"),
        QStringLiteral("玛丽亚·何塞·费尔南德斯·加西亚·洛佩斯·马丁内斯·罗德里格斯"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        test::WriteSampleProposal(3, 30, 1, Currency(100000), name);
        arBenefit benefit;
        BuildBenefitPage(benefit, 3);
        ASSERT_GE(benefit.pages().count(), 1);
        for (const char* box : {"txtInsurant", "txtOwner"}) {
            const report::PageItem* item = benefit.pages().page(0).findItem(QLatin1String(box));
            ASSERT_NE(item, nullptr);
            ASSERT_FALSE(item->lines.isEmpty()) << box << " on one line";
            for (const QString& line : item->lines.split(u'\n')) {
                EXPECT_FALSE(line.startsWith(u'·')) << box << " \"" << line.toStdString() << "\"";
            }
        }
    }
}


// The dot between the parts of a transliterated name is one dot in every
// form it is typed or pasted in: a long name parts after it, on the cover
// and in the client frame, and prints at the sizes a name parted by a dot
// as wide prints at.
struct NameDot {
    const char* name;
    char16_t dot;
};

void PrintTo(const NameDot& form, std::ostream* out)
{
    *out << form.name;
}

class NamesPartedByADot : public PrintedText, public ::testing::WithParamInterface<NameDot> {
protected:
    struct Printed {
        report::FontSpec font;
        std::string lines;  // parted by "|"
    };

    // How the name parted by `dot` prints in the cover's owner box and in the
    // insured's and the owner's boxes of the client frame.
    static std::vector<Printed> printed(char16_t dot)
    {
        const QString name = QStringLiteral("Venkataramanasubrahmanyam%1Srinivasaraghavan").arg(QChar(dot));
        test::WriteSampleProposal(3, 30, 1, Currency(100000), name);
        report::Report cover;
        BuildCoverPage(cover);
        arBenefit benefit;
        BuildBenefitPage(benefit, 3);
        std::vector<Printed> boxes;
        for (const report::PageItem* item :
             {cover.pages().page(0).findItem(QStringLiteral("txtOwner")),
              benefit.pages().page(0).findItem(QStringLiteral("txtInsurant")),
              benefit.pages().page(0).findItem(QStringLiteral("txtOwner"))}) {
            if (item == nullptr) {
                ADD_FAILURE() << "a name box is missing";
                return {};
            }
            expectBreaksBetweenNameParts(*item);
            const QString lines = item->lines.isEmpty() ? item->text : item->lines;
            boxes.push_back({item->font, QString(lines).replace(u'\n', u'|').toStdString()});
        }
        return boxes;
    }
};

TEST_P(NamesPartedByADot, PartAfterTheDotAtTheSizesOfADotAsWide)
{
    writeCoverPictures();
    const char16_t dot = GetParam().dot;
    const std::vector<Printed> boxes = printed(dot);
    const std::vector<Printed> middleDot = printed(u'·');
    const std::vector<Printed> fullWidthDot = printed(u'・');
    ASSERT_EQ(boxes.size(), 3u);
    ASSERT_EQ(middleDot.size(), 3u);
    ASSERT_EQ(fullWidthDot.size(), 3u);
    const std::string parted =
        QStringLiteral("Venkataramanasubrahmanyam%1|Srinivasaraghavan").arg(QChar(dot)).toStdString();
    const char* const where[] = {"the cover's owner box", "the insured's box", "the owner's box"};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(where[i]);
        const double size = boxes[i].font.size;
        EXPECT_EQ(boxes[i].lines, parted) << size << " pt";
        const auto width = [&](char16_t c) { return report::measureText(boxes[i].font, QString(QChar(c))).width(); };
        if (width(dot) == width(u'·')) {
            EXPECT_EQ(size, middleDot[i].font.size) << "with \"·\": " << middleDot[i].lines;
        } else if (width(dot) == width(u'・')) {
            EXPECT_EQ(size, fullWidthDot[i].font.size) << "with \"・\": " << fullWidthDot[i].lines;
        } else {
            // A dot of a width between theirs, at a size between theirs.
            EXPECT_LE(size, middleDot[i].font.size);
            EXPECT_GE(size, fullWidthDot[i].font.size);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, NamesPartedByADot,
                         ::testing::Values(NameDot{"MiddleDot", u'·'}, NameDot{"KatakanaMiddleDot", u'・'},
                                           NameDot{"HalfWidthKatakanaMiddleDot", u'･'}, NameDot{"Bullet", u'•'},
                                           NameDot{"HyphenationPoint", u'‧'}, NameDot{"FullWidthFullStop", u'．'}),
                         [](const ::testing::TestParamInfo<NameDot>& info) { return std::string(info.param.name); });

}  // namespace

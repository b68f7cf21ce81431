// Where wrapped text breaks into lines, measured with a fixed pitch (a
// Chinese character 10, anything else 5) so that the cases show the rules,
// not the fonts.
#include "platform/report/line_breaking.h"

#include <gtest/gtest.h>

namespace corvane::report {
namespace {

qreal pitch(QStringView text)
{
    qreal width = 0;
    for (QChar c : text) {
        width += c.unicode() >= 0x2E80 ? 10 : 5;
    }
    return width;
}

// A name broken at `width`: its lines, joined by "|", and what they cut.
void expectNameLines(const char16_t* text, qreal width, const std::vector<const char16_t*>& lines, NameCut cut)
{
    QStringList expected;
    for (const char16_t* line : lines) {
        expected << QString::fromUtf16(line);
    }
    const QString name = QString::fromUtf16(text);
    const QStringList broken = breakLines(name, width, pitch, TextRole::Name);
    EXPECT_EQ(broken.join(u'|').toStdString(), expected.join(u'|').toStdString());
    EXPECT_EQ(nameCut(name, broken.join(u'\n')), cut);
}

TEST(LineBreakingTest, HeadingsBreakBetweenWordsAndRunningTextFillsItsLines)
{
    constexpr TextRole H = TextRole::Heading;
    constexpr TextRole P = TextRole::Paragraph;
    const struct {
        const char* name;
        TextRole role;
        const char16_t* text;
        qreal width;
        std::vector<const char16_t*> lines;
    } cases[] = {
        // Greedy filling would print "保单 年" over "度末".
        {"at the blank, which hangs", H, u"保单 年度末", 35, {u"保单", u"年度末"}},
        {"after a slash", H, u"身故/满期保险金", 70, {u"身故/", u"满期保险金"}},
        {"before a bracket", H, u"两全保险（分红型）", 60, {u"两全保险", u"（分红型）"}},
        {"where Latin letters meet Chinese", H, u"Pellawin两全保险", 60, {u"Pellawin", u"两全保险"}},
        // A title: the last word goes down as a unit instead of its last character.
        {"title before its last word", H, u"Corvane两全保险计划 产品说明书", 125, {u"Corvane两全保险计划", u"产品说明书"}},
        // A word too wide for the box breaks inside, but gives the last line two characters.
        {"word wider than the box", H, u"重大疾病保险金", 60, {u"重大疾病保", u"险金"}},
        // Breaking only between words would take more lines: the lines are filled.
        {"a heading that words would lengthen", H, u"本附加险的保险期间为一年。在主合同有效期间，本附加险可自动续保。",
         100, {u"本附加险的保险期间为", u"一年。在主合同有效期", u"间，本附加险可自动", u"续保。"}},
        // A formula breaks between its parts, never inside its brackets.
        {"a formula's brackets", H, u"现金领取③=(② -⑥)*给付比例", 75, {u"现金领取③=", u"(② -⑥)*给付比例"}},
        {"a formula wider than the box", H, u"(②+⑧+⑨)", 30, {u"(②+⑧", u"+⑨)"}},
        // A break mark breaks like a blank, prints nothing and takes no room.
        {"at a break mark", H, u"现金\u200B价值", 35, {u"现金", u"价值"}},
        {"a break mark not taken", H, u"现金\u200B价值", 40, {u"现金价值"}},
        {"break marks inside a line", H, u"累积\u200B年度\u200B保额红利", 60, {u"累积年度", u"保额红利"}},
        // Running text: a Latin word is kept whole, but the line goes on after it.
        {"a Latin word inside a line", P, u"由两全保险和附加Cavendry重大疾病保险组成", 130,
         {u"由两全保险和附加Cavendry重", u"大疾病保险组成"}},
        {"a Latin word that does not fit", P, u"由两全保险和附加Cavendry重大疾病保险组成", 100,
         {u"由两全保险和附加", u"Cavendry重大疾病保险", u"组成"}},
        {"brackets in running text", P, u"复效之日起90日内（等待期）出现症状", 110, {u"复效之日起90日内（等待", u"期）出现症状"}},
        // A number keeps its unit; an amount in brackets stays whole.
        {"a number and its unit", P, u"给付基本保额的1.5倍。", 90, {u"给付基本保额的", u"1.5倍。"}},
        {"an amount and its reckoning", P, u"可领取保险金: 40000.0元（80000.0×50％）。", 185,
         {u"可领取保险金:", u"40000.0元（80000.0×50％）。"}},
        // Brackets too wide to share a line with the word before them start the next one whole.
        {"brackets that cannot stay with their word", P, u"王五（Wang Wu）", 60, {u"王五", u"（Wang Wu）"}},
        // The last line takes a character from the line above; its closing marks do not count.
        {"one character and its full stop", P, u"现金价值的较大者。", 80, {u"现金价值的较", u"大者。"}},
        {"no line starts with a closing mark", P, u"一二三四五，六七", 50, {u"一二三四", u"五，六七"}},
        {"line feeds always break", P, u"第一行\n\n第二行", 100, {u"第一行", u"", u"第二行"}},
        {"a text that fits stays whole", H, u"保单 年度末", 55, {u"保单 年度末"}},
        {"empty", P, u"", 50, {u""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expected;
        for (const char16_t* line : c.lines) {
            expected << QString::fromUtf16(line);
        }
        // Compared as one text, lines parted by "|", for a readable failure.
        EXPECT_EQ(breakLines(QString::fromUtf16(c.text), c.width, pitch, c.role).join(u'|').toStdString(),
                  expected.join(u'|').toStdString());
    }
}

// A name breaks between its parts; running text would break the same names
// inside a part ("张曼" over "玉（Maggie Cheung Man-yuk）", "…克鲁" over "斯·…").
// What its lines cut is said of them: a run of Chinese characters or a word
// that no line holds.
TEST(LineBreakingTest, NamesBreakOnlyBetweenTheirParts)
{
    constexpr NameCut Run = NameCut::ChineseRun;
    const struct {
        const char* name;
        const char16_t* text;
        qreal width;
        std::vector<const char16_t*> lines;
        NameCut cut = NameCut::None;
    } cases[] = {
        {"a bracketed Latin name starts the next line", u"张曼玉（Maggie Cheung Man-yuk）", 140,
         {u"张曼玉", u"（Maggie Cheung Man-yuk）"}},
        {"a bracketed name that fits stays on the line", u"谭咏麟（Alan Tam）", 130, {u"谭咏麟（Alan Tam）"}},
        // Sent down whole it would take a line more: it parts between its
        // words, as the name's other parts do, never inside one.
        {"a bracketed name that a line more would keep whole", u"张曼玉（Maggie Cheung Man-yuk）", 90,
         {u"张曼玉（Maggie", u"Cheung Man-yuk）"}},
        {"a bracketed name parted between its words", u"王小明（Michael Alexander Wang Xiaoming）", 130,
         {u"王小明（Michael Alexander", u"Wang Xiaoming）"}},
        {"a bracketed name parted after a hyphen", u"爱新觉罗·溥仪（Aisin-Gioro Puyi Henry）", 120,
         {u"爱新觉罗·溥仪（Aisin-", u"Gioro Puyi Henry）"}},
        // Too wide for any line, the bracket starts one where parting it takes no fewer lines.
        {"a bracketed name wider than a line", u"张曼玉（Maggie Cheung Man-yuk）", 75,
         {u"张曼玉", u"（Maggie Cheung", u"Man-yuk）"}},
        {"after a hyphen", u"（Aisin-Gioro Puyi）", 60, {u"（Aisin-", u"Gioro Puyi）"}},
        {"after the dot, which stays above", u"玛丽亚·何塞·德·拉·克鲁斯·费尔南德斯", 150,
         {u"玛丽亚·何塞·德·拉·克鲁斯·", u"费尔南德斯"}},
        {"the dot before a short part", u"列夫·尼古拉耶维奇·托尔斯泰", 110, {u"列夫·尼古拉耶维奇·", u"托尔斯泰"}},
        // The dot as it is often typed or pasted: a bullet, a hyphenation point,
        // a half-width katakana dot, a full stop of either width.
        {"after a bullet", u"玛丽亚•何塞•德•拉•克鲁斯•费尔南德斯", 150, {u"玛丽亚•何塞•德•拉•克鲁斯•", u"费尔南德斯"}},
        {"after a hyphenation point", u"列夫‧尼古拉耶维奇‧托尔斯泰", 110, {u"列夫‧尼古拉耶维奇‧", u"托尔斯泰"}},
        {"after a half-width dot", u"列夫･尼古拉耶维奇･托尔斯泰", 110, {u"列夫･尼古拉耶维奇･", u"托尔斯泰"}},
        {"after a full-width full stop", u"列夫．尼古拉耶维奇．托尔斯泰", 110, {u"列夫．尼古拉耶维奇．", u"托尔斯泰"}},
        {"after a full stop between Chinese parts", u"列夫.尼古拉耶维奇.托尔斯泰", 110,
         {u"列夫.尼古拉耶维奇.", u"托尔斯泰"}},
        {"a dotted name and its bracket", u"买买提·艾力（Maimaiti Aili）", 100, {u"买买提·艾力", u"（Maimaiti Aili）"}},
        // A Chinese run wider than the line fills it; the last line keeps two characters.
        {"a Chinese run wider than the line", u"诸葛慕容上官东方皇甫", 40, {u"诸葛慕容", u"上官东方", u"皇甫"}, Run},
        {"a run wider than the line after a dot", u"艾力·诸葛慕容上官东方", 50, {u"艾力·诸葛", u"慕容上官", u"东方"}, Run},
        // Latin joined to Chinese with no blank parts where they meet.
        {"a part wider than the line", u"Maggie张曼玉", 40, {u"Maggie", u"张曼玉"}},
        // Latin typed in full width is Latin: it parts from Chinese and after
        // its hyphen, and a word of it no line holds is a word cut. A
        // full-width comma between Chinese names breaks as it did.
        {"where Chinese meets full-width Latin", u"诸葛亮ＷＯＬＦＥ", 60, {u"诸葛亮", u"ＷＯＬＦＥ"}},
        {"after a full-width hyphen", u"ＭＡＲＹ－ＪＡＮＥ", 60, {u"ＭＡＲＹ－", u"ＪＡＮＥ"}},
        {"a full-width word wider than the line", u"ＷＯＬＦＥＳＣＨＬＥＧＥＬ", 50, {u"ＷＯＬＦＥ", u"ＳＣＨＬＥ", u"ＧＥＬ"},
         NameCut::Word},
        {"a full-width comma between Chinese names", u"张三，李四", 30, {u"张三，", u"李四"}, Run},
        // A word no line holds is cut at the box's edge; the cut is the
        // worst break of the lines, whatever the others are.
        {"a word wider than the line", u"Wolfeschlegelsteinhausenbergerdorff Smith", 100,
         {u"Wolfeschlegelsteinha", u"usenbergerdorff", u"Smith"}, NameCut::Word},
        {"a word cut after a Chinese run", u"诸葛慕容上官东方皇甫 Venkataramanasubrahmanyam", 80,
         {u"诸葛慕容上官东方", u"皇甫", u"Venkataramanasub", u"rahmanyam"}, NameCut::Word},
        // A part no line holds breaks at its softest place: a no-break space
        // (which then does not print), before a place after a punctuation
        // mark, before its box's edge. Where a line holds it, it stays whole.
        {"at a no-break space", u"Venkataramana\u00A0Srinivasa", 90, {u"Venkataramana", u"Srinivasa"},
         NameCut::NoBreakSpace},
        {"after a comma inside a part", u"Wolfeschlegel,Bergerdorff", 90, {u"Wolfeschlegel,", u"Bergerdorff"},
         NameCut::Punctuation},
        {"a no-break space before a later comma", u"Venkataramana\u00A0Srini,Ramachandra", 100,
         {u"Venkataramana", u"Srini,Ramachandra"}, NameCut::NoBreakSpace},
        {"a no-break space a line holds", u"John\u00A0Smith Wolfe", 60, {u"John\u00A0Smith", u"Wolfe"}},
        // Cut beside a Chinese name, a no-break space is still the cut, made
        // after it: it starts no line, and it prints on neither.
        {"a no-break space after a Chinese name", u"李\u00A0Venkataramanasubrahmanyam", 130,
         {u"李", u"Venkataramanasubrahmanyam"}, NameCut::NoBreakSpace},
        {"a no-break space before a Chinese name", u"Venkataramanasubrahmanyam\u00A0李", 130,
         {u"Venkataramanasubrahmanyam", u"李"}, NameCut::NoBreakSpace},
        {"a no-break space after a two-character Chinese name", u"诸葛\u00A0Venkataramanasubrahmanyam", 130,
         {u"诸葛", u"Venkataramanasubrahmanyam"}, NameCut::NoBreakSpace},
        {"no-break spaces after a Chinese name", u"李\u00A0\u00A0Venkataramanasubrahmanyam", 130,
         {u"李", u"Venkataramanasubrahmanyam"}, NameCut::NoBreakSpace},
        {"a half-width dot its word leaves room for", u"Venkataramanasubrahmanyam･Srinivasaraghavan", 140,
         {u"Venkataramanasubrahmanyam･", u"Srinivasaraghavan"}},
        // A full-width full stop parts Latin words as a dot, not as an initial's full stop.
        {"a full-width full stop between Latin words", u"Venkataramanasubrahmanyam．Srinivasaraghavan", 140,
         {u"Venkataramanasubrahmanyam．", u"Srinivasaraghavan"}},
        {"a run's line feed is no cut", u"诸葛慕容\n上官东方", 40, {u"诸葛慕容", u"上官东方"}},
        {"a name that fits", u"张曼玉", 30, {u"张曼玉"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectNameLines(c.text, c.width, c.lines, c.cut);
    }
}

// A word that a line holds is never cut for the dot or the closing mark
// after it that the line has no room for: a word that can go down goes down
// with it; one that starts its line keeps it at the line's end, past the
// edge, since no line starts with it. The dot parts the name there as it
// does anywhere, so the lines cut nothing (what reaches past the edge is
// for the fitting to measure).
struct MarkAfterAWord {
    const char* name;
    const char16_t* text;
    qreal width;
    std::vector<const char16_t*> lines;
    NameCut cut = NameCut::None;
};

void PrintTo(const MarkAfterAWord& c, std::ostream* out)
{
    *out << c.name;
}

class WordsThatALineHolds : public ::testing::TestWithParam<MarkAfterAWord> {};

TEST_P(WordsThatALineHolds, AreNeverCutForTheMarkAfterThem)
{
    const MarkAfterAWord& c = GetParam();
    expectNameLines(c.text, c.width, c.lines, c.cut);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WordsThatALineHolds,
    ::testing::Values(
        MarkAfterAWord{"MiddleDot", u"Venkataramanasubrahmanyam·Srinivasaraghavan", 125,
                       {u"Venkataramanasubrahmanyam·", u"Srinivasaraghavan"}},
        MarkAfterAWord{"Bullet", u"Venkataramanasubrahmanyam•Srinivasaraghavan", 125,
                       {u"Venkataramanasubrahmanyam•", u"Srinivasaraghavan"}},
        MarkAfterAWord{"HalfWidthDot", u"Venkataramanasubrahmanyam･Srinivasaraghavan", 130,
                       {u"Venkataramanasubrahmanyam･", u"Srinivasaraghavan"}},
        MarkAfterAWord{"FullWidthDot", u"Venkataramanasubrahmanyam・Srinivasaraghavan", 130,
                       {u"Venkataramanasubrahmanyam・", u"Srinivasaraghavan"}},
        MarkAfterAWord{"FullWidthFullStop", u"Venkataramanasubrahmanyam．Srinivasaraghavan", 130,
                       {u"Venkataramanasubrahmanyam．", u"Srinivasaraghavan"}},
        MarkAfterAWord{"WordGoingDownWithItsDot", u"李 Venkataramanasubrahmanyam·Srinivasaraghavan", 125,
                       {u"李", u"Venkataramanasubrahmanyam·", u"Srinivasaraghavan"}},
        // A Chinese name that a line holds is a word as well.
        MarkAfterAWord{"ChineseNameAndBullet", u"克里斯蒂亚诺•罗纳尔多", 60, {u"克里斯蒂亚诺•", u"罗纳尔多"}},
        MarkAfterAWord{"ChineseNameAndMiddleDot", u"克里斯蒂亚诺·罗纳尔多", 60, {u"克里斯蒂亚诺·", u"罗纳尔多"}},
        MarkAfterAWord{"ChineseNameAndHyphenationPoint", u"克里斯蒂亚诺‧罗纳尔多", 60, {u"克里斯蒂亚诺‧", u"罗纳尔多"}},
        // A part no line holds is cut after the comma inside it, not inside the word before the comma.
        MarkAfterAWord{"Comma", u"Wolfeschlegel,Bergerdorff", 65, {u"Wolfeschlegel,", u"Bergerdorff"},
                       NameCut::Punctuation}),
    [](const ::testing::TestParamInfo<MarkAfterAWord>& info) { return std::string(info.param.name); });

// A long text (a name pasted many times over) breaks in time that grows with
// its length: each line measures about what it holds, never the whole rest.
TEST(LineBreakingTest, TheMeasuringGrowsWithTheTextNotWithItsSquare)
{
    for (const qreal width : {100.0, 1000.0}) {
        SCOPED_TRACE(width);
        qsizetype measured[2] = {};
        for (const int half : {0, 1}) {
            const QString text = QStringLiteral("诸葛慕容上官东方皇甫").repeated(800 * (half + 1));
            const QStringList lines = breakLines(text, width, [&measured, half](QStringView piece) {
                measured[half] += piece.size();
                return pitch(piece);
            });
            ASSERT_EQ(lines.size(), text.size() / static_cast<qsizetype>(width / 10));
        }
        EXPECT_LE(measured[1], measured[0] * 21 / 10) << measured[0] << " characters measured for half the text";
    }
}

}  // namespace
}  // namespace corvane::report

// Loading layouts: the model a file gives, names in any letter case, and a
// clear Error 7002 for every kind of fault instead of a crash.
#include "platform/base/error.h"
#include "platform/report/report.h"
#include "platform/report/text_style.h"
#include "report_test_support.h"
#include "support/case_names.h"
#include "support/pipe_wait_watch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <functional>

#include <sys/stat.h>

namespace corvane::report {
namespace {

// Runs the action and returns the Error it throws. Only Error is caught, so any other exception
// leaves the test. If nothing is thrown, the test gets a non-fatal failure and receives a
// placeholder Error, so the caller can go on with its own checks on number and description.
Error layoutErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    ADD_FAILURE() << "no error";
    return Error(0, {}, {});
}

// Loads one layout file and checks the whole model built from it: the page settings, the sections
// in order, controls of several kinds with their properties, and a subreport whose layout comes
// from a second file.
TEST(LayoutLoaderTest, FileGivesSectionsControlsAndPaper)
{
    Report report;
    report.loadLayout(testing::layoutPath(QStringLiteral("statement.rpx")));

    // The name is compared with the bare file name, while the load was given the path that
    // testing::layoutPath builds.
    EXPECT_EQ(report.layoutName(), QStringLiteral("statement.rpx"));
    // The page settings are compared as one value, so a wrong field fails the whole check.
    EXPECT_EQ(report.pageSettings(), (PageSettings{A4Width, A4Height, 1134, 1134, 1440, 1440}));
    // sections() yields pointers in file order, and their kinds are collected so the order can be
    // checked as one list.
    std::vector<SectionKind> kinds;
    for (const auto& section : report.sections()) {
        kinds.push_back(section->kind());
    }
    EXPECT_EQ(kinds, (std::vector<SectionKind>{SectionKind::ReportHeader, SectionKind::PageHeader, SectionKind::Detail,
                                               SectionKind::PageFooter, SectionKind::ReportFooter}));
    // section() looks up a section by its name and returns a reference.
    EXPECT_EQ(report.section(QStringLiteral("PageHeader")).height(), 400);

    const Label& title = report.label(QStringLiteral("lblTitle"));
    EXPECT_EQ(title.geometry(), QRect(0, 100, 9638, 500));
    EXPECT_EQ(title.caption(), QStringLiteral("基本保险利益表"));
    EXPECT_EQ(title.font().name, QStringLiteral("黑体"));
    EXPECT_EQ(title.font().size, 16.0);
    EXPECT_EQ(title.alignment(), TextAlign::Center);
    EXPECT_FALSE(title.canGrow());

    const LineControl& rule = report.line(QStringLiteral("linHeader"));
    // Both sides pack the endpoints into a QRect in the same way. QRect's third and fourth
    // arguments are width and height, so here it only holds four numbers for one comparison and
    // does not describe a rectangle.
    EXPECT_EQ(QRect(rule.x1(), rule.y1(), rule.x2(), rule.y2()), QRect(0, 380, 9638, 380));
    EXPECT_TRUE(report.textBox(QStringLiteral("txtMemo")).canGrow());

    // The subreport's own layout, loaded from the file it names.
    Report* years = report.subReport(QStringLiteral("srYears")).report();
    // ASSERT rather than EXPECT: the lines below dereference the pointer, so the test must stop
    // here if it is null.
    ASSERT_NE(years, nullptr);
    const TextBox& cash = years->textBox(QStringLiteral("txtCashValue"));
    EXPECT_EQ(cash.dataField(), QStringLiteral("curCashValue"));
    EXPECT_EQ(cash.outputFormat(), QStringLiteral("###0.00"));
    EXPECT_EQ(cash.alignment(), TextAlign::Right);
    // rowsControl() returns a pointer. It is compared with the address of the data control named
    // DC, so it must be that same object, not an equal copy.
    EXPECT_EQ(years->rowsControl(), &years->dataControl(QStringLiteral("DC")));
}

// Each lookup is made once in a different case and once as written in the file. The addresses are
// compared to prove that both return the same object.
TEST(LayoutLoaderTest, NamesMatchInAnyLetterCase)
{
    Report report;
    report.loadLayout(testing::layoutPath(QStringLiteral("statement.rpx")));
    EXPECT_EQ(&report.control(QStringLiteral("LBLTITLE")), &report.control(QStringLiteral("lblTitle")));
    EXPECT_EQ(&report.section(QStringLiteral("pageheader")), &report.section(QStringLiteral("PageHeader")));
    Report& years = *report.subReport(QStringLiteral("SRYEARS")).report();
    // Layouts call their data control DC or dc.
    EXPECT_EQ(&years.dataControl(QStringLiteral("dc")), years.rowsControl());
    // findSection is the pointer-returning lookup. With "gf" it must reach the same section that
    // section("GF") returns.
    EXPECT_EQ(&years.section(QStringLiteral("GF")), years.findSection(QStringLiteral("gf")));
}

// Each case is a lookup that must throw: an absent control, an absent section, a label asked for
// as a text box, and a line asked for as a picture. Every one must give Error 7002, and its
// description must name both the control and the layout file.
TEST(LayoutLoaderTest, MissingNameOrWrongKindIs7002NamingBoth)
{
    Report report;
    report.loadLayout(testing::layoutPath(QStringLiteral("statement.rpx")));
    const struct {
        std::function<void()> lookup;
        const char* name;
    } cases[] = {
        {[&] { report.control(QStringLiteral("txtAgentNo")); }, "txtAgentNo"},
        {[&] { report.section(QStringLiteral("gf")); }, "gf"},
        {[&] { report.textBox(QStringLiteral("lblTitle")); }, "lblTitle"},
        {[&] { report.picture(QStringLiteral("linHeader")); }, "linHeader"},
    };
    // The lambdas capture report by reference, so all four cases look up in the one loaded layout.
    for (const auto& c : cases) {
        const Error error = layoutErrorOf(c.lookup);
        EXPECT_EQ(error.number(), ErrorNumber::Layout) << c.name;
        // On failure, error.what() is streamed so the full message shows in the output.
        EXPECT_TRUE(error.description().contains(QLatin1String(c.name))) << error.what();
        EXPECT_TRUE(error.description().contains(QStringLiteral("statement.rpx"))) << error.what();
    }
    // findControl answers a miss with nullptr instead of throwing, and the failed lookups above
    // must not have added the name.
    EXPECT_EQ(report.findControl(QStringLiteral("txtAgentNo")), nullptr);
}

// One malformed layout. what names the case, xml is the raw bytes to load, and phrase is a piece
// that the description must contain.
struct MalformedCase {
    const char* what;
    const char* xml;
    const char* phrase;  // part of the description that names the fault
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.what;
}

// Value-parameterised fixture: the test below runs once for each MalformedCase in the Faults
// instantiation.
class MalformedLayoutTest : public ::testing::TestWithParam<MalformedCase> {};

// Each malformed layout must fail with Error 7002 whose description names the file "bad.rpx" and
// the specific fault. The Report must be left with no sections.
TEST_P(MalformedLayoutTest, IsLayoutErrorWithAClearDescription)
{
    const MalformedCase& c = GetParam();
    Report report;
    // loadLayoutXml takes the bytes, the name that goes into messages, and a folder path. The
    // folder here is layoutPath of an empty name, which is where the missing picture and the
    // missing subreport layout are looked for.
    const Error error = layoutErrorOf(
        [&] { report.loadLayoutXml(QByteArray(c.xml), QStringLiteral("bad.rpx"), testing::layoutPath(QString())); });
    EXPECT_EQ(error.number(), ErrorNumber::Layout);
    EXPECT_TRUE(error.description().contains(QStringLiteral("bad.rpx"))) << error.what();
    // phrase is UTF-8 source text, so it is converted with fromUtf8 before searching the
    // description.
    EXPECT_TRUE(error.description().contains(QString::fromUtf8(c.phrase))) << error.what();
    // A failed load leaves no half-built layout behind.
    EXPECT_TRUE(report.sections().empty());
}

// A minimal Detail section, spliced into several cases by string-literal concatenation, so those
// cases differ from a valid layout only in the fault they test.
#define DETAIL R"(<section kind="Detail" name="Detail" height="300"/>)"

// Each case breaks one rule: bad XML, the wrong root, the number, order or kind of sections, page
// placement and margins, unknown elements or attributes, bad values, duplicate names in any case,
// text in a line, and missing referenced files. test::namedBy makes each case's what into the
// test's name.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedLayoutTest,
    ::testing::Values(
        MalformedCase{"not XML", "<report><section kind=\"Detail\"", "第"},
        MalformedCase{"wrong root", "<layout/>", "<report>"},
        MalformedCase{"no detail", R"(<report><section kind="PageHeader" name="ph"/></report>)", "Detail"},
        MalformedCase{"two details", "<report>" DETAIL R"(<section kind="Detail" name="d2"/></report>)", "只能有一个"},
        MalformedCase{"out of order", "<report>" DETAIL R"(<section kind="PageHeader" name="ph"/></report>)", "顺序"},
        MalformedCase{"unknown kind", R"(<report><section kind="Body" name="b"/></report>)", "Body"},
        MalformedCase{"repeat on a detail", R"(<report><section kind="Detail" name="d" repeat="true"/></report>)",
                      "repeat"},
        MalformedCase{"unpaired group",
                      R"(<report><section kind="GroupHeader" name="gh"/>)" DETAIL "</report>", "成对"},
        MalformedCase{"page after sections", "<report>" DETAIL "<page/></report>", "<page>"},
        MalformedCase{"margins wider than paper", R"(<report><page leftMargin="6000" rightMargin="6000"/>)" DETAIL
                                                  "</report>",
                      "页边距"},
        MalformedCase{"unknown element", R"(<report><section kind="Detail" name="d"><button name="b"/></section></report>)",
                      "button"},
        MalformedCase{"unknown attribute",
                      R"(<report><section kind="Detail" name="d"><label name="a" colour="red"/></section></report>)",
                      "colour"},
        MalformedCase{"bad number",
                      R"(<report><section kind="Detail" name="d"><label name="a" left="12px"/></section></report>)",
                      "12px"},
        MalformedCase{"negative width",
                      R"(<report><section kind="Detail" name="d"><label name="a" width="-5"/></section></report>)",
                      "-5"},
        MalformedCase{"bad colour",
                      R"(<report><section kind="Detail" name="d"><line name="l" lineColor="red"/></section></report>)",
                      "red"},
        MalformedCase{"bad line style",
                      R"(<report><section kind="Detail" name="d"><line name="l" lineStyle="9"/></section></report>)",
                      "线型"},
        MalformedCase{"bad style value", R"(<report><section kind="Detail" name="d">
                      <label name="a" style="font-size: big"/></section></report>)",
                      "big"},
        MalformedCase{"style without colon", R"(<report><section kind="Detail" name="d">
                      <label name="a" style="bold"/></section></report>)",
                      "bold"},
        MalformedCase{"missing name", R"(<report><section kind="Detail" name="d"><label left="0"/></section></report>)",
                      "name"},
        MalformedCase{"duplicate control in another case", R"(<report><section kind="Detail" name="d">
                      <label name="lblA"/><textbox name="LBLA"/></section></report>)",
                      "LBLA"},
        MalformedCase{"duplicate section",
                      R"(<report><section kind="GroupHeader" name="g"/>)" DETAIL
                      R"(<section kind="GroupFooter" name="G"/></report>)",
                      "重复"},
        MalformedCase{"text inside a line",
                      R"(<report><section kind="Detail" name="d"><line name="l">x</line></section></report>)", "x"},
        MalformedCase{"missing picture", R"(<report><section kind="Detail" name="d">
                      <picture name="img" file="NoSuchPicture.jpg"/></section></report>)",
                      "NoSuchPicture.jpg"},
        MalformedCase{"missing subreport layout", R"(<report><section kind="Detail" name="d">
                      <subreport name="sr" layout="NoSuchLayout.rpx"/></section></report>)",
                      "NoSuchLayout.rpx"}),
    test::namedBy(&MalformedCase::what));

// A fault of the XML itself is said in Chinese, on the line that holds it,
// and never in the parser's English.
struct XmlFaultCase {
    // Shown as the case's name in test output.
    const char* what;
    const char* xml;
    // The exact, complete description expected, including the file name and the line number.
    const char* message;
};

void PrintTo(const XmlFaultCase& c, std::ostream* os)
{
    *os << c.what;
}

// Value-parameterised fixture over XmlFaultCase. Unlike MalformedLayoutTest, it compares the whole
// description.
class XmlFaultTest : public ::testing::TestWithParam<XmlFaultCase> {};

TEST_P(XmlFaultTest, IsSaidInChineseOnItsLine)
{
    const XmlFaultCase& c = GetParam();
    Report report;
    // No folder argument is passed here; these faults all lie in the XML itself.
    const Error error = layoutErrorOf([&] { report.loadLayoutXml(QByteArray(c.xml), QStringLiteral("bad.rpx")); });
    EXPECT_EQ(error.number(), ErrorNumber::Layout);
    // Compared as std::string so that a mismatch prints as readable UTF-8 text.
    EXPECT_EQ(error.description().toStdString(), std::string(c.message));
    EXPECT_TRUE(report.sections().empty());
}

#define SECTION_OPEN "<report>\n<section kind=\"Detail\" name=\"d\">\n"
// The same lines ended as other systems end them: the parser ends a line at
// a lone CR too, and at CR LF once.
#define SECTION_OPEN_CR "<report>\r<section kind=\"Detail\" name=\"d\">\r"
#define SECTION_OPEN_CRLF "<report>\r\n<section kind=\"Detail\" name=\"d\">\r\n"

// The expected messages pin the wording, the reported line and the file name for empty files,
// truncation, malformed tags, text in the wrong place, invalid characters, bytes that are not
// UTF-8, and content after the root. The cases for each line-ending style must give identical
// messages.
INSTANTIATE_TEST_SUITE_P(
    Faults, XmlFaultTest,
    ::testing::Values(
        XmlFaultCase{"empty file", "", "报表布局文件 bad.rpx 有误（第 1 行）：文件是空的"},
        XmlFaultCase{"blank file", "\n\n", "报表布局文件 bad.rpx 有误（第 2 行）：文件提前结束，没有一个完整的元素"},
        XmlFaultCase{"cut off mid element", SECTION_OPEN R"(<label name="a">合)",
                     "报表布局文件 bad.rpx 有误（第 3 行）：文件提前结束，<label> 没有结束"},
        XmlFaultCase{"cut off, lines ending in CR", SECTION_OPEN_CR R"(<label name="a">合)",
                     "报表布局文件 bad.rpx 有误（第 3 行）：文件提前结束，<label> 没有结束"},
        XmlFaultCase{"cut off, lines ending in CR LF", SECTION_OPEN_CRLF R"(<label name="a">合)",
                     "报表布局文件 bad.rpx 有误（第 3 行）：文件提前结束，<label> 没有结束"},
        XmlFaultCase{"cut off after a line's CR", SECTION_OPEN_CR "<label name=\"a\">合\r",
                     "报表布局文件 bad.rpx 有误（第 3 行）：文件提前结束，<label> 没有结束"},
        XmlFaultCase{"blank file of CRs", "\r\r", "报表布局文件 bad.rpx 有误（第 2 行）：文件提前结束，没有一个完整的元素"},
        XmlFaultCase{"blank file of CR LFs", "\r\n\r\n",
                     "报表布局文件 bad.rpx 有误（第 2 行）：文件提前结束，没有一个完整的元素"},
        XmlFaultCase{"cut off in a start tag", SECTION_OPEN R"(<label name="a)",
                     "报表布局文件 bad.rpx 有误（第 3 行）：文件提前结束，<section> 没有结束"},
        XmlFaultCase{"mismatched closing tag", SECTION_OPEN "</label>\n</report>",
                     "报表布局文件 bad.rpx 有误（第 3 行）：<section> 中的XML格式有误"},
        XmlFaultCase{"unquoted attribute", SECTION_OPEN "<label name=a/>",
                     "报表布局文件 bad.rpx 有误（第 3 行）：<section> 中的XML格式有误"},
        XmlFaultCase{"element inside a label", SECTION_OPEN R"(<label name="a">合计<b>元</b></label>)",
                     "报表布局文件 bad.rpx 有误（第 3 行）：此处只能有文本，不能有 <b>"},
        XmlFaultCase{"text where an element should be", "<report>\n" DETAIL "\n  合计\n</report>",
                     "报表布局文件 bad.rpx 有误（第 3 行）：此处不能有文本“合计”"},
        XmlFaultCase{"text among controls", SECTION_OPEN "x\n<label name=\"a\"/>",
                     "报表布局文件 bad.rpx 有误（第 3 行）：此处不能有文本“x”"},
        XmlFaultCase{"invalid character", SECTION_OPEN "<label name=\"a\">\x01</label>",
                     "报表布局文件 bad.rpx 有误（第 3 行）：<label> 中的XML格式有误"},
        XmlFaultCase{"not UTF-8", SECTION_OPEN "<label name=\"a\">\xba\xcf\xbc\xc6</label>",
                     "报表布局文件 bad.rpx 有误（第 3 行）：有不符合 UTF-8 编码的字节"},
        XmlFaultCase{"not UTF-8, lines ending in CR", SECTION_OPEN_CR "<label name=\"a\">\xba\xcf\xbc\xc6</label>",
                     "报表布局文件 bad.rpx 有误（第 3 行）：有不符合 UTF-8 编码的字节"},
        XmlFaultCase{"not UTF-8, lines ending in CR LF",
                     SECTION_OPEN_CRLF "<label name=\"a\">\xba\xcf\xbc\xc6</label>",
                     "报表布局文件 bad.rpx 有误（第 3 行）：有不符合 UTF-8 编码的字节"},
        XmlFaultCase{"text instead of a layout", "合计",
                     "报表布局文件 bad.rpx 有误（第 1 行）：XML格式有误"},
        XmlFaultCase{"second root", "<report>\n" DETAIL "\n</report>\n<report/>",
                     "报表布局文件 bad.rpx 有误（第 4 行）：XML格式有误，根元素 <report> 结束之后还有内容"}),
    test::namedBy(&XmlFaultCase::what));

// A valid layout is loaded first, so the test shows that a failed second load clears the earlier
// layout rather than leaving it in place.
TEST(LayoutLoaderTest, MissingFileIs7002AndLeavesNoLayout)
{
    Report report;
    report.loadLayout(testing::layoutPath(QStringLiteral("years.rpx")));
    const Error error = layoutErrorOf([&] { report.loadLayout(testing::layoutPath(QStringLiteral("CoverPage.rpx"))); });
    EXPECT_EQ(error.number(), ErrorNumber::Layout);
    EXPECT_TRUE(error.description().contains(QStringLiteral("CoverPage.rpx"))) << error.what();
    EXPECT_TRUE(report.sections().empty());
    // Running after a failed load produces zero pages and does not throw.
    report.run();
    EXPECT_EQ(report.pages().count(), 0);
}

// A layout that is there but cannot be read is not "missing": the agent is
// told the real reason, in Chinese, at once: a pipe would hold the print for
// good, a device would be read without end, and megabytes are no layout.
TEST(LayoutLoaderTest, UnreadableFileIs7002WithTheSystemsReason)
{
    // All six cases create their files in this directory, which is removed together with its
    // contents when the test ends.
    QTemporaryDir dir;
    const struct {
        const char* what;
        // Creates the kind of unreadable thing at the path and reports whether that worked.
        std::function<bool(const QString&)> make;
        const char* message;  // %1: the file
    } cases[] = {
        {"a folder", [](const QString& p) { return QDir().mkdir(p); }, "无法读取报表布局文件 %1：这是一个文件夹"},
        {"a symbolic link to itself", [](const QString& p) { return QFile::link(p, p); },
         "无法读取报表布局文件 %1：路径中的符号链接过多，或互相指向成环"},
        {"a named pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         "无法读取报表布局文件 %1：不是普通文件，而是一个管道"},
        {"a link to /dev/zero", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); },
         "无法读取报表布局文件 %1：不是普通文件，而是一个设备"},
        {"empty", [](const QString& p) { return QFile(p).open(QIODevice::WriteOnly); },
         "无法读取报表布局文件 %1：文件是空的"},
        {"of 5 MB",
         [](const QString& p) {
             // resize to 5 << 20 = 5,242,880 bytes gives the 5 MB file that the message compares
             // with its 4 MB limit.
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.resize(qint64(5) << 20);
         },
         "无法读取报表布局文件 %1：文件过大（有5\u00A0MB，这种文件最多4\u00A0MB）"},
    };
    // Numbers the files l1.rpx to l6.rpx, so each case gets a fresh path that no earlier case has
    // used.
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("l%1.rpx").arg(++made));
        // If the setup fails, the test stops, because the checks below would then test nothing.
        ASSERT_TRUE(c.make(path));
        Report report;
        // The watch is started before the load and stopped after it. A true result from stop()
        // fails the test as a load that waited on the pipe.
        test::PipeWaitWatch watch(path);
        const Error error = layoutErrorOf([&] { report.loadLayout(path); });
        EXPECT_FALSE(watch.stop()) << "the load waited for the pipe";
        EXPECT_EQ(error.number(), ErrorNumber::Layout);
        // The whole message is compared after %1 is replaced with the full path, so both the
        // reason and the path must match exactly.
        EXPECT_EQ(error.description().toStdString(), QString::fromUtf8(c.message).arg(path).toStdString());
    }
}

// A layout whose subreport names its own file must give Error 7002 naming that file, instead of
// loading itself again and again.
TEST(LayoutLoaderTest, LayoutThatNamesItselfAsSubreportIsAnErrorNotARunaway)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("self.rpx")));
    // The file is written and closed before the load, so the bytes are on disk when loadLayout
    // reads them.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<report><section kind="Detail" name="d"><subreport name="sr" layout="self.rpx"/></section></report>)");
    file.close();
    Report report;
    const Error error = layoutErrorOf([&] { report.loadLayout(file.fileName()); });
    EXPECT_EQ(error.number(), ErrorNumber::Layout);
    EXPECT_TRUE(error.description().contains(QStringLiteral("self.rpx"))) << error.what();
}

TEST(TextStyleTest, StyleTextSetsWhatItNamesAndKeepsTheRest)
{
    TextStyle style;
    style.font.bold = true;
    style.foreColor = bgrColor(0, 0, 255);
    // Only the properties the text names change. Bold and the fore colour set above must survive,
    // and ddo-char-set must be accepted without an error.
    applyStyleText(style, QStringLiteral("text-align: center; font-family: '新宋体'; font-size: 11pt; ddo-char-set: 134"));
    EXPECT_EQ(style.align, TextAlign::Center);
    EXPECT_EQ(style.font.name, QStringLiteral("新宋体"));
    EXPECT_EQ(style.font.size, 11.0);
    EXPECT_TRUE(style.font.bold);
    EXPECT_EQ(style.foreColor, 0xff0000);

    // The two literals join into one style text. The first ends in ";", so the properties stay
    // separated.
    applyStyleText(style, QStringLiteral("color: #ff0000; background-color: rgb(240, 240, 240); font-weight: normal;"
                                         "font-style: italic; vertical-align: middle; text-decoration: underline"));
    // "#ff0000" is red, with red in the low byte in BGR, giving 255.
    EXPECT_EQ(style.foreColor, 255);  // red is 255 in BGR
    // Setting a background colour also makes the style opaque.
    EXPECT_TRUE(style.opaque);
    EXPECT_EQ(style.backColor, bgrColor(240, 240, 240));
    EXPECT_FALSE(style.font.bold);
    EXPECT_TRUE(style.font.italic);
    EXPECT_TRUE(style.font.underline);
    EXPECT_EQ(style.verticalAlign, VerticalAlign::Middle);

    // The style text a control reports reads back to the same style.
    TextStyle copy;
    // toStyleText followed by applyStyleText on a default TextStyle must rebuild an equal style,
    // including the opaque flag and both colours.
    applyStyleText(copy, toStyleText(style));
    EXPECT_EQ(copy, style);
}

}  // namespace
}  // namespace corvane::report

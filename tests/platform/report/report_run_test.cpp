// Running reports to the page model: positions, rows and fields, events,
// CanGrow, page headers and footers, and subreports that break between rows.
#include "platform/base/error.h"
#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/report/value_format.h"
#include "report_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane::report {
namespace {

// A long text: at the 3000- or 1500-twip widths used below it wraps onto several lines, which the
// CanGrow and clipping tests need.
const QString longText = QStringLiteral("本附加险的保险期间为一年。在主合同有效期间，本附加险可自动免费续保。"
                                        "本附加合同的效力在主合同中止或终止时自动终止。");

// Every inline layout is loaded under the same file name, test.rpx.
void load(Report& report, const char* xml)
{
    report.loadLayoutXml(QByteArray(xml), QStringLiteral("test.rpx"));
}

// Texts of a control's items over all pages, in print order.
QStringList textsOf(const Report& report, const QString& control)
{
    QStringList texts;
    for (int p = 0; p < report.pages().count(); ++p) {
        for (const PageItem* item : report.pages().page(p).itemsOf(control)) {
            texts << item->text;
        }
    }
    return texts;
}

// Decimal strings from `from` to `to` inclusive: numbers(1, 3) gives "1", "2", "3", and from
// greater than to gives an empty list.
QStringList numbers(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i) {
        list << QString::number(i);
    }
    return list;
}

TEST(ReportRunTest, PositionsAreTwipsFromTheMarginsAndTheSectionTop)
{
    Report report;
    load(report, R"(<report>
      <page leftMargin="1000" rightMargin="1000" topMargin="1000" bottomMargin="1000"/>
      <section kind="ReportHeader" name="rh" height="500">
        <label name="lblTitle" left="100" top="50" width="2000" height="300">标题</label>
      </section>
      <section kind="PageHeader" name="ph" height="400">
        <line name="linRule" x1="0" y1="390" x2="9906" y2="390" lineWeight="2" lineStyle="2"/>
      </section>
      <section kind="Detail" name="Detail" height="300">
        <textbox name="txtA" left="200" top="10" width="1000" height="283">甲</textbox>
        <shape name="shpDot" left="0" top="0" width="500" height="200" shape="ellipse" backColor="#f0f0f0"/>
      </section>
      <section kind="PageFooter" name="pf" height="600">
        <label name="lblFoot" left="0" top="100" width="3000" height="300">页脚</label>
      </section></report>)");
    report.run();

    // Only one detail with no data control, so everything fits on a single page.
    ASSERT_EQ(report.pages().count(), 1);
    const Page& page = report.pages().page(0);
    // The layout gives no paper size, so the page takes the A4 size in twips.
    EXPECT_EQ(page.size(), QSize(A4Width, A4Height));
    // The report header prints above the page header on the first page.
    EXPECT_EQ(page.findItem(QStringLiteral("lblTitle"))->rect, QRect(1100, 1050, 2000, 300));
    // The page header follows the 500-twip report header: 1000 + 500 = 1500, so the rule's y of
    // 390 prints at 1890. Its x runs from the left margin, 1000, to 1000 + 9906.
    const PageItem* rule = page.findItem(QStringLiteral("linRule"));
    EXPECT_EQ(rule->from, QPoint(1000, 1890));
    EXPECT_EQ(rule->to, QPoint(10906, 1890));
    // lineStyle 2 becomes a dashed pen, and lineWeight 2 is kept as the pen width, in black.
    EXPECT_EQ(rule->pen, (PenSpec{Black, LineStyle::Dash, 2}));
    // The detail starts below both headers, at 1000 + 500 + 400 = 1900; txtA's offsets of 200 and
    // 10 give (1200, 1910).
    EXPECT_EQ(page.findItem(QStringLiteral("txtA"))->rect, QRect(1200, 1910, 1000, 283));
    const PageItem* dot = page.findItem(QStringLiteral("shpDot"));
    EXPECT_EQ(dot->kind, PageItemKind::Ellipse);
    // The shape keeps its ellipse kind and its designed box at the detail top, 1900, and its
    // backColor turns into a fill.
    EXPECT_EQ(dot->rect, QRect(1000, 1900, 500, 200));
    EXPECT_TRUE(dot->filled);
    EXPECT_EQ(dot->fillColor, bgrColor(240, 240, 240));
    // The page footer stands on the bottom margin.
    EXPECT_EQ(page.findItem(QStringLiteral("lblFoot"))->rect.top(), A4Height - 1000 - 600 + 100);
}

TEST(ReportRunTest, DetailPrintsOncePerRowWithFieldsSetBeforeFormat)
{
    Report report;
    load(report, R"(<report><page topMargin="1000"/>
      <section kind="GroupHeader" name="gh" height="0"/>
      <section kind="Detail" name="Detail" height="300">
        <datacontrol name="dc"/>
        <textbox name="txtYear" width="1000" height="283" dataField="nYear"/>
        <textbox name="txtCashValue" left="1000" width="2000" height="283" dataField="curCashValue" outputFormat="###0.00"/>
      </section>
      <section kind="GroupFooter" name="gf" height="300">
        <textbox name="txtLastYear" width="1000" height="283" dataField="NYEAR"/>
      </section></report>)");
    // The layout names the data control dc and txtLastYear's field NYEAR, while the code uses DC
    // and nYear: control and field names both match regardless of case.
    report.dataControl(QStringLiteral("DC")).setDataSource(testing::yearRows(3));
    std::vector<bool> fieldsSet;
    // The format handler runs once per row. It records whether the row's field already sits in the
    // bound text box, so the fields must be set before format runs.
    report.section(QStringLiteral("Detail")).setFormatHandler([&](Section&) {
        TextBox& cash = report.textBox(QStringLiteral("txtCashValue"));
        fieldsSet.push_back(report.field(QStringLiteral("nYear")) == report.textBox(QStringLiteral("txtYear")).dataValue());
        // Zero amounts print as empty cells.
        if (isNumericZero(cash.dataValue())) {
            // Clearing the text in format replaces what outputFormat would have printed for this
            // row only.
            cash.setText(QString());
        }
    });
    report.run();

    EXPECT_EQ(fieldsSet, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(textsOf(report, QStringLiteral("txtYear")), numbers(1, 3));
    // The first row's cash value is zero, so the handler blanked it. The others are printed
    // through ###0.00.
    EXPECT_EQ(textsOf(report, QStringLiteral("txtCashValue")),
              (QStringList{QString(), QStringLiteral("2469.14"), QStringLiteral("3703.70")}));
    std::vector<int> tops;
    for (const PageItem* item : report.pages().page(0).itemsOf(QStringLiteral("txtYear"))) {
        tops.push_back(item->rect.top());
    }
    // Rows stack by the detail height of 300 from the top margin: 1000, 1300, 1600. The
    // zero-height group header takes no room.
    EXPECT_EQ(tops, (std::vector<int>{1000, 1300, 1600}));
    // A footer printed after the rows ran out shows the last row.
    EXPECT_EQ(textsOf(report, QStringLiteral("txtLastYear")), QStringList{QStringLiteral("3")});
}

TEST(ReportRunTest, DetailWithoutRowsOrWithoutDataControl)
{
    const char* withDataControl = R"(<report>
      <section kind="GroupHeader" name="gh" height="300"><label name="lblHead" width="1000" height="283">表头</label></section>
      <section kind="Detail" name="Detail" height="300"><datacontrol name="dc"/>
        <label name="lblRow" width="1000" height="283">行</label></section>
      <section kind="GroupFooter" name="gf" height="300"><label name="lblFoot" width="1000" height="283">表尾</label></section>
      </report>)";
    // Each case gives a layout, the rows to attach (null attaches none) and how many times the
    // detail should print.
    const struct {
        const char* what;
        const char* xml;
        std::shared_ptr<ReportDataSource> rows;
        int details;
    } cases[] = {
        {"no rows given", withDataControl, nullptr, 0},
        {"no rows in the source", withDataControl, std::make_shared<MemoryDataSource>(QStringList{"a"}, QList<QVariantList>{}), 0},
        {"two rows", withDataControl,
         std::make_shared<MemoryDataSource>(QStringList{"a"}, QList<QVariantList>{{1}, {2}}), 2},
        {"no data control", R"(<report><section kind="Detail" name="Detail" height="300">
           <label name="lblRow" width="1000" height="283">行</label></section></report>)",
         nullptr, 1},
    };
    for (const auto& c : cases) {
        // A fresh report for each case, so one run's pages and row position can't carry into the
        // next.
        Report report;
        load(report, c.xml);
        if (c.rows) {
            report.dataControl(QStringLiteral("dc")).setDataSource(c.rows);
        }
        report.run();
        // Even with no detail printed, the run yields one page for the headers and footers.
        ASSERT_EQ(report.pages().count(), 1) << c.what;
        // With a data control, the detail prints once per row and never without rows. Without a
        // data control it prints exactly once.
        EXPECT_EQ(textsOf(report, QStringLiteral("lblRow")).size(), c.details) << c.what;
        // Only the first layout has a group header and footer; they print once whether or not any
        // row exists.
        if (report.findControl(QStringLiteral("lblHead"))) {
            EXPECT_EQ(textsOf(report, QStringLiteral("lblHead")).size(), 1) << c.what;
            EXPECT_EQ(textsOf(report, QStringLiteral("lblFoot")).size(), 1) << c.what;
        }
    }
}

TEST(ReportRunTest, EventsRunInOrderWithSubreportsInsideTheirSection)
{
    Report report;
    load(report, R"(<report>
      <section kind="ReportHeader" name="rh" height="100"/>
      <section kind="PageHeader" name="ph" height="100"/>
      <section kind="GroupHeader" name="gh" height="100"/>
      <section kind="Detail" name="Detail" height="100"><datacontrol name="dc"/>
        <subreport name="srItem" width="5000" height="100"/></section>
      <section kind="GroupFooter" name="gf" height="100"/>
      <section kind="PageFooter" name="pf" height="100"/>
      <section kind="ReportFooter" name="rf" height="100"/></report>)");
    // The subreport's layout is a lone detail without a data control, so it prints that detail
    // once each time it runs.
    auto item = std::make_unique<Report>();
    item->loadLayoutXml(R"(<report><section kind="Detail" name="Detail" height="100"/></report>)", QStringLiteral("item.rpx"));

    std::vector<std::string> log;
    // Logs the start and end of a report and the format and beforeprint of every section. Names
    // carry a prefix, so the subreport's events can be told apart from the main report's.
    auto watch = [&log](Report& r, const std::string& prefix) {
        r.setReportStartHandler([&log, prefix] { log.push_back(prefix + "start"); });
        r.setReportEndHandler([&log, prefix] { log.push_back(prefix + "end"); });
        for (const auto& section : r.sections()) {
            const std::string name = prefix + section->name().toStdString();
            section->setFormatHandler([&log, name](Section&) { log.push_back(name + " format"); });
            section->setBeforePrintHandler([&log, name](Section&) { log.push_back(name + " beforeprint"); });
        }
    };
    watch(report, "");
    // The handlers go onto the subreport while item still owns it; after the move below, item is
    // empty.
    watch(*item, "sub ");
    report.subReport(QStringLiteral("srItem")).setReport(std::move(item));
    report.dataControl(QStringLiteral("dc")).setDataSource(
        std::make_shared<MemoryDataSource>(QStringList{"a"}, QList<QVariantList>{{1}, {2}}));
    report.run();

    // For each row, the whole subreport runs from start to end between the Detail's format and its
    // beforeprint.
    const std::vector<std::string> subRun = {"sub start", "sub Detail format", "sub Detail beforeprint", "sub end"};
    std::vector<std::string> expected = {"start",      "rh format", "rh beforeprint", "ph format",
                                         "ph beforeprint", "gh format", "gh beforeprint"};
    for (int row = 0; row < 2; ++row) {
        expected.push_back("Detail format");
        expected.insert(expected.end(), subRun.begin(), subRun.end());
        expected.push_back("Detail beforeprint");
    }
    // After the rows come the group footer and then the report footer; the page footer follows
    // them, and the report's end is logged last.
    for (const char* tail : {"gf format", "gf beforeprint", "rf format", "rf beforeprint", "pf format",
                             "pf beforeprint", "end"}) {
        expected.push_back(tail);
    }
    EXPECT_EQ(log, expected);
}

TEST(ReportRunTest, CanGrowMovesWhatLiesBelowAndGrowsTheSection)
{
    Report report;
    load(report, R"(<report><page leftMargin="1000" topMargin="1000"/>
      <section kind="Detail" name="Detail" height="600">
        <textbox name="txtMemo" width="3000" height="300" style="font-family: '楷体_GB2312'; font-size: 10.5pt"/>
        <label name="lblBelow" top="400" width="2000" height="300">下方</label>
        <label name="lblBeside" left="4000" top="100" width="2000" height="300">旁边</label>
      </section>
      <section kind="ReportFooter" name="rf" height="400">
        <label name="lblFixed" width="3000" height="300" style="font-family: '楷体_GB2312'; font-size: 10.5pt"/>
        <label name="lblShort" left="4000" width="3000" height="300">短</label>
      </section></report>)");
    // The text is set before the run, so format already sees the long text and the box can grow.
    report.textBox(QStringLiteral("txtMemo")).setText(longText);
    report.label(QStringLiteral("lblFixed")).setCaption(longText);
    report.run();

    const FontSpec font{QStringLiteral("楷体_GB2312"), 10.5};
    // The expected height is measured by wrapping the same text at the box's 3000-twip width in
    // the box's font.
    const int grown = wrappedTextHeight(font, longText, 3000);
    ASSERT_GT(grown, 2 * lineHeight(font));  // several lines: the box must grow
    // Growth is measured against the designed 300 twips. Controls below the box and the following
    // section shift down by it.
    const int growth = grown - 300;
    const Page& page = report.pages().page(0);
    EXPECT_EQ(page.findItem(QStringLiteral("txtMemo"))->rect, QRect(1000, 1000, 3000, grown));
    // A grown text box holds all its lines, so it gets no clip (a null rect).
    EXPECT_TRUE(page.findItem(QStringLiteral("txtMemo"))->clip.isNull());
    // lblBelow starts at 400, below txtMemo, so it moves by the growth. lblBeside's top of 100
    // lies inside the box's rows, but its left of 4000 is clear of the box's 0 to 3000, so it
    // stays at 1000 + 100.
    EXPECT_EQ(page.findItem(QStringLiteral("lblBelow"))->rect.top(), 1000 + 400 + growth);
    EXPECT_EQ(page.findItem(QStringLiteral("lblBeside"))->rect.top(), 1100);
    // The next section starts below the grown section.
    const PageItem* fixed = page.findItem(QStringLiteral("lblFixed"));
    // The report footer starts at 1000 + 600, plus the same growth, because the detail section
    // grew with its box.
    EXPECT_EQ(fixed->rect, QRect(1000, 1000 + 600 + growth, 3000, 300));
    // A label does not grow: what its box cannot hold is cut off.
    EXPECT_EQ(fixed->clip, QRect(1000, fixed->rect.top(), 3000, std::max(300, lineHeight(fixed->font))));
    // lblShort's one character fits its box, so it gets no clip.
    EXPECT_TRUE(page.findItem(QStringLiteral("lblShort"))->clip.isNull());
}

TEST(ReportRunTest, GrowthPushesDownAControlThatStartsInsideTheGrownBox)
{
    // The second block starts one twip inside the first one's box (1276 + 425
    // = 1701 against 1700); once the first grows, both must still not overlap
    // more than that twip. A control beside the grown box stays where it is.
    Report report;
    load(report, R"(<report><page leftMargin="1000" topMargin="1000"/>
      <section kind="Detail" name="Detail" height="2100">
        <textbox name="txtFirst" top="1276" width="3000" height="425"/>
        <textbox name="txtSecond" top="1700" width="3000" height="300">第二段</textbox>
        <label name="lblAside" left="3000" top="1500" width="2000" height="300">旁注</label>
      </section></report>)");
    // Doubling the long text makes txtFirst grow far past its designed 425.
    report.textBox(QStringLiteral("txtFirst")).setText(longText + longText);
    report.run();

    const Page& page = report.pages().page(0);
    const PageItem* first = page.findItem(QStringLiteral("txtFirst"));
    // Growth is read from the printed box rather than computed, so the test holds whatever the
    // font's line height is.
    const int growth = first->rect.height() - 425;
    ASSERT_GT(growth, 0);
    // txtSecond's top of 1700 lies inside txtFirst's designed box, yet it still moves by the full
    // growth.
    EXPECT_EQ(page.findItem(QStringLiteral("txtSecond"))->rect.top(), 1000 + 1700 + growth);
    // lblAside starts at x 3000, where txtFirst's 3000-twip width ends, so it counts as beside the
    // box and keeps 1000 + 1500.
    EXPECT_EQ(page.findItem(QStringLiteral("lblAside"))->rect.top(), 1000 + 1500);
}

TEST(ReportRunTest, ControlsAreDrawnInLayoutOrder)
{
    // The frame line starts above the opaque caption but comes after it in
    // the layout, so it is drawn over the caption, not hidden under it.
    Report report;
    load(report, R"(<report>
      <section kind="Detail" name="Detail" height="1000">
        <label name="lblCaption" left="0" top="200" width="2000" height="300"
               style="background-color: #ffffff">保险利益</label>
        <line name="linFrame" x1="1000" y1="100" x2="1000" y2="900"/>
        <label name="lblTop" left="0" top="0" width="2000" height="200">上</label>
      </section></report>)");
    report.run();

    QStringList order;
    // The page's items are listed in the order they were added, which the test expects to be the
    // layout order.
    for (const PageItem& item : report.pages().page(0).items()) {
        order << item.controlName;
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("lblCaption"), QStringLiteral("linFrame"), QStringLiteral("lblTop")}));
}

TEST(ReportRunTest, BeforePrintSeesThePrintedHeight)
{
    Report report;
    load(report, R"(<report><page topMargin="1000"/>
      <section kind="Detail" name="Detail" height="290">
        <textbox name="txtItem" width="1500" height="283"/>
        <line name="linDV0" x1="0" y1="0" x2="0" y2="283"/>
      </section></report>)");
    report.textBox(QStringLiteral("txtItem")).setText(longText);
    int seen = 0;
    // The handler reads the section's height after growth and stretches the column line to it, so
    // the divider spans the whole grown row.
    report.section(QStringLiteral("Detail")).setBeforePrintHandler([&](Section& detail) {
        seen = detail.height();
        report.line(QStringLiteral("linDV0")).setY2(detail.height());
    });
    report.run();

    // The long text in the 1500-wide box grows the section past its designed 290.
    EXPECT_GT(seen, 290);
    const PageItem* line = report.pages().page(0).findItem(QStringLiteral("linDV0"));
    // The layout gives no left margin, so x lands at DefaultMargin, and the line runs from the
    // section top to the grown height.
    EXPECT_EQ(line->from, QPoint(DefaultMargin, 1000));
    EXPECT_EQ(line->to, QPoint(DefaultMargin, 1000 + seen));
    // Growth belongs to one printing; the section keeps the height it was given.
    EXPECT_EQ(report.section(QStringLiteral("Detail")).height(), 290);
}

// A box laid out for a number keeps to one line and is not grown; a handler
// that then gives it a long text must not draw that text's lines over the
// label below it.
TEST(ReportRunTest, TextGivenMoreLinesBeforePrintIsCutAtItsBox)
{
    Report report;
    load(report, R"(<report><page topMargin="1000"/>
      <section kind="Detail" name="Detail" height="700">
        <textbox name="txtItem" width="1500" height="600">123.00</textbox>
        <label name="lblBelow" top="620" width="1500" height="283">下一行</label>
      </section></report>)");
    // The long text arrives in beforeprint, after the box's height was settled for "123.00", so
    // the box doesn't grow.
    report.section(QStringLiteral("Detail")).setBeforePrintHandler(
        [&](Section&) { report.textBox(QStringLiteral("txtItem")).setText(longText); });
    report.run();

    const PageItem* item = report.pages().page(0).findItem(QStringLiteral("txtItem"));
    ASSERT_NE(item, nullptr);
    // The text's lines are still laid out and stored; only the clip, equal to the box, keeps them
    // off the label at 620.
    EXPECT_FALSE(item->lines.isEmpty());
    EXPECT_EQ(item->rect.height(), 600);  // not grown
    EXPECT_EQ(item->clip, item->rect);
}

TEST(ReportRunTest, HandlersHideSectionsAndChangeControlsAndHeights)
{
    Report report;
    load(report, R"(<report><page leftMargin="1000" topMargin="1000"/>
      <section kind="GroupHeader" name="gh" height="500"><label name="lblHead" width="1000" height="283">表头</label></section>
      <section kind="Detail" name="Detail" height="300">
        <label name="lblHidden" width="1000" height="283" visible="false">隐藏</label></section>
      <section kind="GroupFooter" name="gf" height="900">
        <label name="lblNote" width="8000" height="383"/></section>
      <section kind="ReportFooter" name="rf" height="300"><label name="lblEnd" width="1000" height="283">完</label></section>
      </report>)");
    bool headBeforePrint = false;
    // A section hidden in format skips its beforeprint and prints none of its controls.
    report.section(QStringLiteral("gh")).setFormatHandler([](Section& s) { s.setVisible(false); });
    report.section(QStringLiteral("gh")).setBeforePrintHandler([&](Section&) { headBeforePrint = true; });
    // Changes made in format apply to this printing: the note's caption, left and font size, and
    // the footer's height.
    report.section(QStringLiteral("gf")).setFormatHandler([&](Section& gf) {
        Label& note = report.label(QStringLiteral("lblNote"));
        note.setCaption(QStringLiteral("注: 本合同的年金给付开始日为被保险人年满 60 周岁后的首个保险合同周年日。"));
        note.setLeft(142);
        note.setFontSize(9);
        // The footer grows from 900 to 1300, which pushes the report footer down.
        gf.setHeight(1300);
    });
    report.run();

    const Page& page = report.pages().page(0);
    EXPECT_EQ(page.findItem(QStringLiteral("lblHead")), nullptr);
    EXPECT_FALSE(headBeforePrint);
    EXPECT_EQ(page.findItem(QStringLiteral("lblHidden")), nullptr);
    // The hidden header leaves no gap: the detail starts at the top margin.
    const PageItem* note = page.findItem(QStringLiteral("lblNote"));
    // With the header hidden, the detail (no data control, so printed once) fills 1000 to 1300,
    // and gf starts at 1300. The note's left is 1000 + 142.
    EXPECT_EQ(note->rect.topLeft(), QPoint(1142, 1300));
    EXPECT_EQ(note->font.size, 9.0);
    // The report footer follows gf's new height: 1300 + 1300.
    EXPECT_EQ(page.findItem(QStringLiteral("lblEnd"))->rect.top(), 1300 + 1300);
}

TEST(ReportRunTest, PageHeaderAndFooterOnEveryPageAndRowsNeverCut)
{
    Report report;
    load(report, R"(<report><page topMargin="1000" bottomMargin="1000"/>
      <section kind="PageHeader" name="ph" height="500"><label name="lblHead" width="3000" height="300">页眉</label></section>
      <section kind="Detail" name="Detail" height="1000"><datacontrol name="dc"/>
        <textbox name="txtYear" width="1000" height="1000" dataField="nYear"/></section>
      <section kind="PageFooter" name="pf" height="400"><label name="lblFoot" width="3000" height="300">页脚</label></section>
      </report>)");
    report.dataControl(QStringLiteral("dc")).setDataSource(testing::yearRows(40));
    int footers = 0;
    // Counts page footer formats; one per page is expected.
    report.section(QStringLiteral("pf")).setFormatHandler([&](Section&) { ++footers; });
    report.run();

    // Body from 1000 + 500 to 16838 - 1000 - 400: 13938 twips, 13 rows a page.
    const int bodyTop = 1500;
    // The footer's top is the paper height minus the bottom margin and its own 400: 16838 − 1000 −
    // 400 = 15438.
    const int bodyBottom = A4Height - 1000 - 400;
    ASSERT_EQ(report.pages().count(), 4);
    EXPECT_EQ(footers, 4);
    std::vector<int> rowsPerPage;
    for (int p = 0; p < report.pages().count(); ++p) {
        const Page& page = report.pages().page(p);
        ASSERT_EQ(page.itemsOf(QStringLiteral("lblHead")).size(), 1u) << p;
        EXPECT_EQ(page.findItem(QStringLiteral("lblHead"))->rect.top(), 1000);
        ASSERT_EQ(page.itemsOf(QStringLiteral("lblFoot")).size(), 1u) << p;
        EXPECT_EQ(page.findItem(QStringLiteral("lblFoot"))->rect.top(), bodyBottom);
        const auto rows = page.itemsOf(QStringLiteral("txtYear"));
        rowsPerPage.push_back(static_cast<int>(rows.size()));
        EXPECT_EQ(rows.front()->rect.top(), bodyTop) << p;
        for (const PageItem* row : rows) {
            // rect.bottom() is the last twip inside the row, so + 1 is where the row ends, which
            // must not pass the footer's top.
            EXPECT_LE(row->rect.bottom() + 1, bodyBottom) << p;
        }
    }
    // 40 rows at 13 a page give 13 + 13 + 13 + 1, so four pages, each with its header and footer.
    EXPECT_EQ(rowsPerPage, (std::vector<int>{13, 13, 13, 1}));
    EXPECT_EQ(textsOf(report, QStringLiteral("txtYear")), numbers(1, 40));
}

TEST(ReportRunTest, SubreportBreaksAcrossPagesBetweenItsRows)
{
    Report report;
    report.loadLayout(testing::layoutPath(QStringLiteral("statement.rpx")));
    // The years go into the subreport's own data control; the main report's rows are left as the
    // layout has them.
    report.subReport(QStringLiteral("srYears")).report()->dataControl(QStringLiteral("DC")).setDataSource(
        testing::yearRows(106));
    report.run();

    const PageSettings& paper = report.pageSettings();
    const int headerHeight = report.section(QStringLiteral("PageHeader")).height();
    // Heights come from the loaded layout, so the checks follow statement.rpx's margins and
    // sections rather than fixed numbers.
    const int bodyBottom = paper.paperHeight - paper.bottomMargin - report.section(QStringLiteral("PageFooter")).height();
    const int rowHeight = 300;
    ASSERT_GE(report.pages().count(), 3);
    for (int p = 0; p < report.pages().count(); ++p) {
        const Page& page = report.pages().page(p);
        const auto years = page.itemsOf(QStringLiteral("txtYear"));
        if (years.empty()) {
            continue;
        }
        // Whole rows only: each row brings its cells and column lines along.
        EXPECT_EQ(page.itemsOf(QStringLiteral("txtCashValue")).size(), years.size()) << p;
        // Column lines count per row as well, so a row never leaves its dividers behind on the
        // previous page.
        EXPECT_EQ(page.itemsOf(QStringLiteral("linDV4")).size(), years.size()) << p;
        for (std::size_t i = 1; i < years.size(); ++i) {
            EXPECT_EQ(years[i]->rect.top() - years[i - 1]->rect.top(), rowHeight) << p;
        }
        // The last row on each page ends above the page footer.
        EXPECT_LE(years.back()->rect.top() + rowHeight, bodyBottom) << p;
        // Only when rows go on to the next page must this page be full.
        if (p + 1 < report.pages().count() && !report.pages().page(p + 1).itemsOf(QStringLiteral("txtYear")).empty()) {
            // The page was full: the next row would not have fit.
            EXPECT_GT(years.back()->rect.top() + 2 * rowHeight, bodyBottom) << p;
        }
        if (p > 0) {
            // A continued table starts right under the page header.
            EXPECT_EQ(years.front()->rect.top(), paper.topMargin + headerHeight) << p;
        }
    }
    // Across all pages each year prints once and in order, so no row was lost or repeated at a
    // break.
    EXPECT_EQ(textsOf(report, QStringLiteral("txtYear")), numbers(1, 106));
    // The column headings print once, above the first row.
    EXPECT_EQ(textsOf(report, QStringLiteral("lblYear")).size(), 1);
}

TEST(ReportRunTest, StackedSubreportsFollowEachOtherAsTheyGrow)
{
    Report report;
    load(report, R"(<report><page topMargin="1000"/>
      <section kind="Detail" name="Detail" height="600">
        <subreport name="SubReport1" width="5000" height="300"/>
        <subreport name="SubReport2" top="300" width="5000" height="300"/>
      </section>
      <section kind="ReportFooter" name="rf" height="300"><label name="lblAfter" width="1000" height="300">后</label></section>
      </report>)");
    const char* rowsLayout = R"(<report><section kind="Detail" name="Detail" height="300"><datacontrol name="DC"/>
        <textbox name="txtYear" width="1000" height="283" dataField="nYear"/></section></report>)";
    // Counts the detail formats of each table, to show each table ran over all its rows exactly
    // once.
    int rowsSeen[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        auto table = std::make_unique<Report>();
        table->loadLayoutXml(rowsLayout, QStringLiteral("rows.rpx"));
        // yearRows(3 - i): the first table gets three rows, the second two.
        table->dataControl(QStringLiteral("DC")).setDataSource(testing::yearRows(3 - i));
        int& seen = rowsSeen[i];
        // The count resets at the table's start, so it covers one run of that table.
        table->setReportStartHandler([&seen] { seen = 0; });
        table->section(QStringLiteral("Detail")).setFormatHandler([&seen](Section&) { ++seen; });
        report.subReport(QStringLiteral("SubReport%1").arg(i + 1)).setReport(std::move(table));
    }
    report.run();

    std::vector<int> tops;
    for (const PageItem* item : report.pages().page(0).itemsOf(QStringLiteral("txtYear"))) {
        tops.push_back(item->rect.top());
    }
    // Three rows of the first table, then the two of the second right under them.
    EXPECT_EQ(tops, (std::vector<int>{1000, 1300, 1600, 1900, 2200}));
    EXPECT_EQ(rowsSeen[0], 3);
    EXPECT_EQ(rowsSeen[1], 2);
    // 2500 = 2200 + 300: the report footer follows the second table's last row rather than the
    // detail's designed end at 1600, because the detail grew with its subreports.
    EXPECT_EQ(report.pages().page(0).findItem(QStringLiteral("lblAfter"))->rect.top(), 2500);
}

TEST(ReportRunTest, ColumnHeadingsMoveToTheNextPageWithTheFirstRow)
{
    Report report;
    load(report, R"(<report><page topMargin="1000" bottomMargin="1000"/>
      <section kind="ReportHeader" name="rh" height="14000"><label name="lblCover" width="3000" height="300">前文</label></section>
      <section kind="GroupHeader" name="gh" height="500"><label name="lblHead" width="3000" height="300">表头</label></section>
      <section kind="Detail" name="Detail" height="1000"><datacontrol name="dc"/>
        <textbox name="txtYear" width="1000" height="283" dataField="nYear"/></section>
      <section kind="GroupFooter" name="gf" height="0"/></report>)");
    report.dataControl(QStringLiteral("dc")).setDataSource(testing::yearRows(2));
    report.run();

    // 838 twips are left under the report header: room for the headings,
    // not for them and a row.
    ASSERT_EQ(report.pages().count(), 2);
    EXPECT_EQ(report.pages().page(0).findItem(QStringLiteral("lblHead")), nullptr);
    // The headings move to the next page with the first row: with no page header they sit at the
    // top margin, and the first row follows at 1000 + 500.
    EXPECT_EQ(report.pages().page(1).findItem(QStringLiteral("lblHead"))->rect.top(), 1000);
    EXPECT_EQ(report.pages().page(1).itemsOf(QStringLiteral("txtYear")).front()->rect.top(), 1500);
}

// Tops of a control's items on each page (an empty list for a page without it).
std::vector<std::vector<int>> topsByPage(const Report& report, const QString& control)
{
    std::vector<std::vector<int>> pages;
    for (int p = 0; p < report.pages().count(); ++p) {
        std::vector<int> tops;
        for (const PageItem* item : report.pages().page(p).itemsOf(control)) {
            tops.push_back(item->rect.top());
        }
        // A page without the control still gets an empty entry, so entry p always belongs to page
        // p.
        pages.push_back(tops);
    }
    return pages;
}

TEST(ReportRunTest, RepeatedHeadingsOfTheReportsOwnRowsOnEveryContinuedPage)
{
    // Body 1000 + 500 to 16838 - 1000: the headings (500) and 13 rows of 1000
    // a page; the group footer (3000) does not fit under the last rows and
    // takes the last three rows along, under the repeated headings.
    Report report;
    load(report, R"(<report><page topMargin="1000" bottomMargin="1000"/>
      <section kind="PageHeader" name="ph" height="500"><label name="lblPage" width="3000" height="300">页眉</label></section>
      <section kind="GroupHeader" name="gh" height="500" repeat="true">
        <label name="lblHead" width="3000" height="300">保单年度</label></section>
      <section kind="Detail" name="Detail" height="1000"><datacontrol name="dc"/>
        <textbox name="txtYear" width="1000" height="283" dataField="nYear"/></section>
      <section kind="GroupFooter" name="gf" height="3000"><label name="lblNote" width="3000" height="300">注</label></section>
      </report>)");
    report.dataControl(QStringLiteral("dc")).setDataSource(testing::yearRows(26));
    report.run();

    // Pages hold 13 rows each. The 3000-twip footer takes the last three rows onto a third page,
    // which leaves 10 on the second.
    ASSERT_EQ(report.pages().count(), 3);
    // The repeated headings sit right under the page header, at 1000 + 500, on all three pages.
    EXPECT_EQ(topsByPage(report, QStringLiteral("lblHead")),
              (std::vector<std::vector<int>>{{1500}, {1500}, {1500}}));
    const auto rows = topsByPage(report, QStringLiteral("txtYear"));
    EXPECT_EQ(rows[0].size(), 13u);
    EXPECT_EQ(rows[1].size(), 10u);
    EXPECT_EQ(rows[1].front(), 2000);  // right under the repeated headings
    EXPECT_EQ(rows[2], (std::vector<int>{2000, 3000, 4000}));
    EXPECT_EQ(textsOf(report, QStringLiteral("txtYear")), numbers(1, 26));
    // On the third page the note follows the three rows: 2000 + 3 × 1000 = 5000.
    EXPECT_EQ(topsByPage(report, QStringLiteral("lblNote"))[2], std::vector<int>{5000});

    // Without the flag the headings print once.
    Report once;
    load(once, R"(<report><page topMargin="1000" bottomMargin="1000"/>
      <section kind="GroupHeader" name="gh" height="500"><label name="lblHead" width="3000" height="300">保单年度</label></section>
      <section kind="Detail" name="Detail" height="1000"><datacontrol name="dc"/>
        <textbox name="txtYear" width="1000" height="283" dataField="nYear"/></section>
      <section kind="GroupFooter" name="gf" height="0"/></report>)");
    once.dataControl(QStringLiteral("dc")).setDataSource(testing::yearRows(26));
    once.run();
    // Without repeat="true" the same 26 rows span pages, but the headings print only once.
    EXPECT_EQ(textsOf(once, QStringLiteral("lblHead")).size(), 1);
}

TEST(ReportRunTest, HeadingsNeverPrintWithoutARowWhenTheRowsFillAPageExactly)
{
    // Column headings in the page header (as in the benefit tables) or in a
    // repeated group header; the rows fill the first page to its last twip.
    // Notes that fit under the rows stay there; notes that do not take the
    // last three rows along (all rows of a shorter table), so no page holds a
    // lone row; a later footer that breaks away goes alone, without headings.
    const char* pageHeaderTable = R"(<report><page topMargin="1000" bottomMargin="1000"/>
      <section kind="PageHeader" name="ph" height="838"><label name="lblHead" width="3000" height="300">保单年度</label></section>
      <section kind="GroupHeader" name="gh" height="0"/>
      <section kind="Detail" name="Detail" height="1000"><datacontrol name="dc"/>
        <textbox name="txtYear" width="1000" height="283" dataField="nYear"/></section>
      <section kind="GroupFooter" name="gf" height="1000"><line name="linBottom" x1="0" y1="0" x2="3000" y2="0"/>
        <label name="lblNote" top="100" width="3000" height="300">注</label></section></report>)";
    const char* repeatedTable = R"(<report><page topMargin="1000" bottomMargin="838"/>
      <section kind="GroupHeader" name="gh" height="500" repeat="true">
        <label name="lblHead" width="3000" height="300">保单年度</label></section>
      <section kind="Detail" name="Detail" height="500"><datacontrol name="dc"/>
        <textbox name="txtYear" width="1000" height="283" dataField="nYear"/></section>
      <section kind="GroupFooter" name="gf" height="600"><label name="lblNote" width="3000" height="300">注</label></section>
      <section kind="ReportFooter" name="rf" height="14000"><label name="lblMore" width="3000" height="300">说明</label></section>
      </report>)";
    // Each case lists, page by page, the rows, headings and notes expected; a page without one of
    // them counts 0.
    struct Case {
        const char* name;
        const char* layout;
        int rows;
        std::vector<int> rowsPerPage;
        std::vector<int> headingsPerPage;
        std::vector<int> notesPerPage;
    };
    // Page-header table: 14 rows leave no room for the 1000-twip notes, so rows 12 to 14 go with
    // the notes (11 and 3). 15 rows give 12 and 3. With 28 rows the first page keeps all 14 and
    // the last three of the second page's 14 move on (14, 11, 3).
    const Case cases[] = {
        // 14 rows of 1000 fill the body (1838 to 15838); 13 leave room for the notes.
        {"page header, notes fit", pageHeaderTable, 13, {13}, {1}, {1}},
        {"page header, rows fill the page", pageHeaderTable, 14, {11, 3}, {1, 1}, {0, 1}},
        {"page header, notes one row short", pageHeaderTable, 15, {12, 3}, {1, 1}, {0, 1}},
        {"page header, two full pages", pageHeaderTable, 28, {14, 11, 3}, {1, 1, 1}, {0, 0, 1}},
        // The headings (500) and 29 rows of 500 fill the body (1000 to 16000);
        // the report footer (14000) then needs a page of its own.
        {"repeated heading, rows fill the page", repeatedTable, 29, {26, 3, 0}, {1, 1, 0}, {0, 1, 0}},
        {"repeated heading, two rows", repeatedTable, 2, {2, 0}, {1, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report report;
        load(report, c.layout);
        report.dataControl(QStringLiteral("dc")).setDataSource(testing::yearRows(c.rows));
        report.run();
        // Counts are taken on every page, including a page without rows, so the lists also check
        // the number of pages.
        std::vector<int> rows, headings, notes;
        for (int p = 0; p < report.pages().count(); ++p) {
            const Page& page = report.pages().page(p);
            rows.push_back(static_cast<int>(page.itemsOf(QStringLiteral("txtYear")).size()));
            headings.push_back(static_cast<int>(page.itemsOf(QStringLiteral("lblHead")).size()));
            notes.push_back(static_cast<int>(page.itemsOf(QStringLiteral("lblNote")).size()));
        }
        EXPECT_EQ(rows, c.rowsPerPage);
        EXPECT_EQ(headings, c.headingsPerPage);
        EXPECT_EQ(notes, c.notesPerPage);
        // However the rows are split, each year prints once and in order.
        EXPECT_EQ(textsOf(report, QStringLiteral("txtYear")), numbers(1, c.rows));
    }
}

TEST(ReportRunTest, RepeatedHeadingsOfASubreportTableWhereverItBreaks)
{
    // The table of years in a subreport beside a caption, under a report
    // header, over several pages; its headings repeat at the top of each
    // continued page, shifted with the subreport, with their rules.
    Report report;
    report.loadLayout(testing::layoutPath(QStringLiteral("statement.rpx")));
    auto years = std::make_unique<Report>();
    QFile file(testing::layoutPath(QStringLiteral("years.rpx")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    // Turns on repeat for the years table's group header by editing the XML text. This only takes
    // effect if years.rpx contains exactly this attribute text.
    xml.replace(R"(name="gh" height="360")", R"(name="gh" height="360" repeat="true")");
    years->loadLayoutXml(xml, QStringLiteral("years.rpx"));
    years->dataControl(QStringLiteral("DC")).setDataSource(testing::yearRows(106));
    SubReport& table = report.subReport(QStringLiteral("srYears"));
    // The subreport is moved 200 twips right, and its repeated headings must move with it.
    table.setLeft(200);
    table.setReport(std::move(years));
    report.run();

    const PageSettings& paper = report.pageSettings();
    const int bodyTop = paper.topMargin + report.section(QStringLiteral("PageHeader")).height();
    int pagesWithRows = 0;
    for (int p = 0; p < report.pages().count(); ++p) {
        const Page& page = report.pages().page(p);
        const auto rows = page.itemsOf(QStringLiteral("txtYear"));
        const auto headings = page.itemsOf(QStringLiteral("lblYear"));
        // A page without rows must carry no headings, so headings never print alone.
        if (rows.empty()) {
            EXPECT_TRUE(headings.empty()) << p;
            continue;
        }
        ++pagesWithRows;
        ASSERT_EQ(headings.size(), 1u) << p;
        EXPECT_EQ(headings.front()->rect.left(), paper.leftMargin + 200) << p;
        // Each page with rows also carries the header's top rule, linGHTop, once.
        EXPECT_EQ(page.itemsOf(QStringLiteral("linGHTop")).size(), 1u) << p;
        // The first row follows the headings at once.
        EXPECT_EQ(rows.front()->rect.top(), headings.front()->rect.top() - 40 + 360) << p;
        if (p > 0) {
            // On continued pages the header starts at the body top, and its heading label sits 40
            // twips into it.
            EXPECT_EQ(headings.front()->rect.top(), bodyTop + 40) << p;
        }
    }
    EXPECT_GE(pagesWithRows, 3);
    EXPECT_EQ(textsOf(report, QStringLiteral("txtYear")), numbers(1, 106));
}

TEST(ReportRunTest, FieldWithoutACurrentRowIs3021)
{
    Report report;
    // The detail has a data control but no source, and the report has not run, so no row is
    // current.
    load(report, R"(<report><section kind="Detail" name="Detail"><datacontrol name="dc"/></section></report>)");
    try {
        report.field(QStringLiteral("nItem"));
        FAIL() << "no error";
    } catch (const Error& error) {
        // field throws an Error numbered NoCurrentRecord instead of returning a null value.
        EXPECT_EQ(error.number(), ErrorNumber::NoCurrentRecord);
    }
}

}  // namespace
}  // namespace corvane::report

// A ten-page proposal document built and exported: a cover, four pages of
// product texts, a 106-row benefit table in a subreport over three pages, a
// chart page with a hundred drawn items and a feedback page, each page then
// decorated with header and footer, as the document driver does.
#include "platform/base/currency.h"
#include "platform/report/data_source.h"
#include "platform/report/page_canvas.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"
#include "support/offscreen_benchmarks.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

using namespace corvane;
using namespace corvane::report;

// Builds one multi-part report document from the embedded XML layouts and generated in-memory
// data, and times how long it takes to build with and without PDF export. Each part is its own
// Report: it loads a layout, has its controls filled or gets a child Report with a data source
// attached through a subreport, and is then run to produce pages. appendPages copies those pages,
// in order, into one shared document. After all parts are appended, drawChart paints onto the
// chart page and decorate stamps a header and footer on every page except the first. Both
// benchmarks call buildDocument in every iteration, so the measured time covers layout parsing,
// running and painting.
const char* const coverLayout = R"(<report><page leftMargin="1134" rightMargin="1134"/>
  <section kind="Detail" name="Detail" height="12000">
    <picture name="imgCooperator" left="0" top="0" width="4000" height="1500"/>
    <label name="lblPlan" left="0" top="3000" width="9638" height="600"
           style="font-family: '黑体'; font-size: 22pt; text-align: center"/>
    <label name="lblFor" left="2000" top="5000" width="2000" height="400" style="font-family: '楷体_GB2312'; font-size: 16pt">尊敬的</label>
    <textbox name="txtOwner" left="4000" top="5000" width="2500" height="400" style="font-family: '楷体_GB2312'; font-size: 16pt"/>
    <textbox name="txtDividendShow" left="1000" top="7000" width="7638" height="400" style="font-family: '新宋体'; font-size: 11pt"/>
    <line name="linPhoneNumber" x1="3500" y1="9400" x2="7500" y2="9400"/>
    <label name="lblPhoneNumber" left="2000" top="9000" width="1500" height="400" style="font-family: '宋体'; font-size: 12pt">电话：</label>
    <textbox name="txtPhoneNumber" left="3500" top="9000" width="4000" height="400" style="font-family: '宋体'; font-size: 12pt"/>
  </section></report>)";

// A report header holds the product title, and the detail section holds only a subreport. The
// subreport's rows come from the child report that buildDocument attaches to srProductFeature, so
// this layout has no data control of its own.
const char* const textLayout = R"(<report><page leftMargin="1134" rightMargin="1134" topMargin="1800" bottomMargin="1800"/>
  <section kind="ReportHeader" name="ReportHeader" height="700">
    <label name="lblProduct" left="354" top="100" width="8717" height="425"
           style="font-family: '黑体'; font-size: 16pt; text-align: center"/>
  </section>
  <section kind="Detail" name="Detail" height="425">
    <subreport name="srProductFeature" left="0" top="0" width="9709" height="425"/>
  </section></report>)";

// Child layout for the product texts: one detail row per data row. The detail section has no bound
// fields; the format handler set in buildDocument fills txtDetail and toggles lblStar for each
// row. The group header gives the block a title and a rule.
const char* const textBlockLayout = R"(<report>
  <section kind="GroupHeader" name="gh" height="480">
    <label name="lblTitle" left="0" top="71" width="3331" height="354" style="font-family: '黑体'; font-size: 10.5pt">保险利益</label>
    <line name="linHeader" x1="0" y1="425" x2="9709" y2="425"/>
  </section>
  <section kind="Detail" name="Detail" height="320">
    <datacontrol name="dc"/>
    <label name="lblStar" left="0" top="0" width="425" height="283">※</label>
    <textbox name="txtDetail" left="567" top="0" width="9142" height="283" style="font-family: '楷体_GB2312'; font-size: 10.5pt"/>
  </section>
  <section kind="GroupFooter" name="gf" height="120"/></report>)";

// Parent layout for the benefit table. The title sits in a PageHeader section, so it repeats on
// each page the table spills onto. The detail section only hosts the srTable subreport.
const char* const tableLayout = R"(<report><page leftMargin="1134" rightMargin="1134" topMargin="1800" bottomMargin="1800"/>
  <section kind="PageHeader" name="PageHeader" height="500">
    <label name="Label1" left="0" top="0" width="9638" height="400" style="font-family: '黑体'; font-size: 14pt; text-align: center">基本保险利益表</label>
  </section>
  <section kind="Detail" name="Detail" height="300">
    <subreport name="srTable" left="0" top="0" width="9638" height="300"/>
  </section></report>)";

// Each column header label sits directly above the detail textbox with the same left edge. For
// example, the cash value header starts at 4400, and so does txtCashValue. Detail textboxes are 50
// units narrower than their headers, which leaves room before the next column. Vertical rules
// appear only at 0, 900, 1800 and the right edge 9638, so the money columns share one undivided
// block. With format ###0.00, a premium of 246912 prints as 246912.00.
const char* const tableRowsLayout = R"(<report>
  <section kind="GroupHeader" name="gh" height="560">
    <line name="linTop" x1="0" y1="0" x2="9638" y2="0"/>
    <label name="lblYear" left="0" top="40" width="900" height="480" style="font-family: '黑体'; font-size: 9pt; text-align: center">保单年度</label>
    <label name="lblAge" left="900" top="40" width="900" height="480" style="font-family: '黑体'; font-size: 9pt; text-align: center">年龄</label>
    <label name="lblYearPremium" left="1800" top="40" width="1300" height="480" style="font-family: '黑体'; font-size: 9pt; text-align: center">累积年保费</label>
    <label name="lblDeathBenefit" left="3100" top="40" width="1300" height="480" style="font-family: '黑体'; font-size: 9pt; text-align: center">身故保险金</label>
    <label name="lblCashValue" left="4400" top="40" width="1300" height="480" style="font-family: '黑体'; font-size: 9pt; text-align: center">现金价值</label>
    <label name="lblDividend1" left="5700" top="40" width="1300" height="480" style="font-family: '黑体'; font-size: 9pt; text-align: center">红利(低)</label>
    <label name="lblDividend2" left="7000" top="40" width="1300" height="480" style="font-family: '黑体'; font-size: 9pt; text-align: center">红利(中)</label>
    <label name="lblDividend3" left="8300" top="40" width="1338" height="480" style="font-family: '黑体'; font-size: 9pt; text-align: center">红利(高)</label>
    <line name="linBottom" x1="0" y1="560" x2="9638" y2="560"/>
  </section>
  <section kind="Detail" name="Detail" height="300">
    <datacontrol name="DC"/>
    <textbox name="txtYear" left="0" width="900" height="283" dataField="nYear" style="font-family: '楷体_GB2312'; font-size: 9pt; text-align: center"/>
    <textbox name="txtAge" left="900" width="900" height="283" dataField="nAge" style="font-family: '楷体_GB2312'; font-size: 9pt; text-align: center"/>
    <textbox name="txtYearPremium" left="1800" width="1250" height="283" dataField="curYearPremium" outputFormat="###0.00" style="font-family: '楷体_GB2312'; font-size: 9pt; text-align: right"/>
    <textbox name="txtDeathBenefit" left="3100" width="1250" height="283" dataField="curDeathBenefit" outputFormat="###0.00" style="font-family: '楷体_GB2312'; font-size: 9pt; text-align: right"/>
    <textbox name="txtCashValue" left="4400" width="1250" height="283" dataField="curCashValue" outputFormat="###0.00" style="font-family: '楷体_GB2312'; font-size: 9pt; text-align: right"/>
    <textbox name="txtDividend1" left="5700" width="1250" height="283" dataField="curDividend1" outputFormat="###0.00" style="font-family: '楷体_GB2312'; font-size: 9pt; text-align: right"/>
    <textbox name="txtDividend2" left="7000" width="1250" height="283" dataField="curDividend2" outputFormat="###0.00" style="font-family: '楷体_GB2312'; font-size: 9pt; text-align: right"/>
    <textbox name="txtDividend3" left="8300" width="1288" height="283" dataField="curDividend3" outputFormat="###0.00" style="font-family: '楷体_GB2312'; font-size: 9pt; text-align: right"/>
    <line name="linDV0" x1="0" y1="0" x2="0" y2="300"/>
    <line name="linDV1" x1="900" y1="0" x2="900" y2="300"/>
    <line name="linDV2" x1="1800" y1="0" x2="1800" y2="300"/>
    <line name="linDV3" x1="9638" y1="0" x2="9638" y2="300"/>
  </section>
  <section kind="GroupFooter" name="gf" height="40">
    <line name="linGF" x1="0" y1="0" x2="9638" y2="0"/>
  </section></report>)";

// The axes and arrowheads are fixed lines in the page header: the vertical axis runs from 4535 up
// to 1063, and the horizontal axis runs from 1134 to 8504. The Detail section has height 0, so
// running this report yields only the header frame. The curve itself is painted afterwards by
// drawChart.
const char* const chartLayout = R"(<report><page leftMargin="1076" rightMargin="1076" topMargin="1435" bottomMargin="1000"/>
  <section kind="PageHeader" name="PageHeader" height="6510">
    <label name="lblTitle" left="0" top="142" width="2268" height="283" style="font-family: '黑体'; font-size: 12pt">基本保险利益图</label>
    <line name="linAmount" x1="1134" y1="4535" x2="1134" y2="1063"/>
    <line name="linAmountArrow1" x1="1134" y1="1063" x2="1094" y2="1263"/>
    <line name="linAmountArrow2" x1="1134" y1="1063" x2="1174" y2="1263"/>
    <line name="linAge" x1="1134" y1="4535" x2="8504" y2="4535"/>
    <line name="linAgeArrow1" x1="8504" y1="4535" x2="8291" y2="4485"/>
    <line name="linAgeArrow2" x1="8504" y1="4535" x2="8291" y2="4585"/>
    <label name="lblBenefit" left="567" top="638" width="1134" height="354" style="font-family: '黑体'; font-size: 10.5pt">利益(元)</label>
    <label name="lblAge" left="8504" top="4323" width="567" height="354" style="font-family: '黑体'; font-size: 10.5pt">年龄</label>
    <label name="lblMemoTitle" left="0" top="5173" width="2268" height="284" style="font-family: '黑体'; font-size: 12pt">图表说明</label>
    <line name="linMemo" x1="0" y1="5528" x2="9638" y2="5528"/>
    <textbox name="txtMemo" left="71" top="5669" width="9567" height="496" style="font-family: '楷体_GB2312'; font-size: 10.5pt"/>
  </section>
  <section kind="Detail" name="Detail" height="0"/>
  <section kind="PageFooter" name="PageFooter" height="120"/></report>)";

// Static feedback page: three label and textbox pairs stacked 500 units apart. The textboxes are
// filled in buildDocument before run.
const char* const feedbackLayout = R"(<report><page leftMargin="1134" rightMargin="1134"/>
  <section kind="Detail" name="Detail" height="6000">
    <label name="lblTitle" left="0" top="0" width="9638" height="500" style="font-family: '黑体'; font-size: 16pt; text-align: center">反馈信息</label>
    <label name="lblAgentNo" left="1000" top="1000" width="1500" height="300" style="font-family: '宋体'; font-size: 11pt">工号：</label>
    <textbox name="txtAgentNo" left="2500" top="1000" width="3000" height="300" style="font-family: '宋体'; font-size: 11pt"/>
    <label name="lblName" left="1000" top="1500" width="1500" height="300" style="font-family: '宋体'; font-size: 11pt">姓名：</label>
    <textbox name="txtName" left="2500" top="1500" width="3000" height="300" style="font-family: '宋体'; font-size: 11pt"/>
    <label name="lblAddress" left="1000" top="2000" width="1500" height="300" style="font-family: '宋体'; font-size: 11pt">地址：</label>
    <textbox name="txtAddress" left="2500" top="2000" width="7000" height="300" style="font-family: '宋体'; font-size: 11pt"/>
  </section></report>)";

std::shared_ptr<MemoryDataSource> productTexts()
{
    QList<QVariantList> rows;
    for (int line = 1; line <= 55; ++line) {
        // The line number is inserted into the template through %1, so each row's text differs.
        rows.append({line % 3 == 0 ? 1 : 0,
                     QStringLiteral("第%1条 被保险人于本合同生效之日起一年内因疾病身故，本公司按本合同所交保险费（不计利息）"
                                    "给付身故保险金，本合同终止；被保险人因意外伤害或于一年后因疾病身故，本公司按基本保险金额给付。")
                         .arg(line)});
    }
    return std::make_shared<MemoryDataSource>(QStringList{QStringLiteral("nType"), QStringLiteral("sDetail")}, rows);
}

// Returns 106 yearly rows whose eight values, in this order, match the dataField names in
// tableRowsLayout. Money values are wrapped as Currency variants.
std::shared_ptr<MemoryDataSource> benefitRows()
{
    const QStringList fields = {"nYear",       "nAge",         "curYearPremium", "curDeathBenefit",
                                "curCashValue", "curDividend1", "curDividend2",   "curDividend3"};
    QList<QVariantList> rows;
    for (int year = 1; year <= 106; ++year) {
        auto money = [](double v) { return QVariant::fromValue(Currency::fromDouble(v)); };
        // The premium stops growing after year 20, because min caps the multiplier. For year 25
        // the values are: premium 12345.6·20 = 246912, death benefit 200000 + 1234.5·25 =
        // 230862.5, and cash value 8765.43·25 = 219135.75. Cash value is 0 only in year 1.
        rows.append({year, year - 1, money(12345.6 * std::min(year, 20)), money(200000 + 1234.5 * year),
                     money(year == 1 ? 0 : 8765.43 * year), money(101.1 * year), money(202.2 * year),
                     money(303.3 * year)});
    }
    return std::make_shared<MemoryDataSource>(fields, rows);
}

// Appends every page of a finished report to the end of document, keeping their order. Parts must
// be appended in reading order, because decorate numbers pages by their position in the document.
void appendPages(Report& document, Report& page)
{
    for (int i = 0; i < page.pages().count(); ++i) {
        // Inserting at count() always adds the page at the end. sharedPage(i) hands over page i of
        // the source report, not a newly drawn one.
        document.pages().insert(document.pages().count(), page.pages().sharedPage(i));
    }
}

// Paints a 25-point curve on a page that has already been run. Each iteration draws four items
// (tick, age label, segment and dot), giving 100 items in total. Point i sits at x = 2210 + 280·i,
// so the last point is at 8930 and its segment ends at 9210. Age labels run from 30 to 102 in
// steps of 3.
void drawChart(Page& page)
{
    PageCanvas canvas(page);
    for (int i = 0; i < 25; ++i) {
        const int x = 2210 + 280 * i;
        canvas.setForeColor(Black);
        canvas.drawLine(x, 5970, x, 5920);  // age tick
        canvas.setFontName(QStringLiteral("楷体_GB2312"));
        canvas.setFontSize(10);
        const QString age = QString::number(30 + 3 * i);
        const QSize size = canvas.measureText(age);
        // The label is centred on the tick, then shifted 80 units right.
        canvas.drawText(age, x - size.width() / 2 + 80, 6070, size.width(), size.height());
        canvas.setForeColor(255);
        canvas.setPenWidth(2);
        // Height follows 3000·sin(i/8) above the baseline 5970. For i = 12, sin(1.5) ≈ 0.9975, so
        // y ≈ 5970 − 2992 = 2978. Each segment joins point i to point i + 1, so the last one
        // reaches past the final tick.
        canvas.drawLine(x, 5970 - int(3000 * std::sin(i / 8.0)), x + 280, 5970 - int(3000 * std::sin((i + 1) / 8.0)));
        canvas.setPenWidth(4);
        // The 16-unit dot is offset by 8 in both directions so that it is centred on point i.
        canvas.drawEllipse(x - 8, 5970 - int(3000 * std::sin(i / 8.0)) - 8, 16, 16);
        canvas.setPenWidth(1);
    }
}

// Stamps a header (logo, right-aligned slogan, rule at y 1200) and a footer (rule, three text
// lines, page number) onto each page. The loop starts at 1, so page 0, the cover, stays bare. It
// must run after every part is appended, because count is read once and used as the total in "page
// N of M".
void decorate(Report& document, const QImage& logo)
{
    const int count = document.pages().count();
    for (int p = 1; p < count; ++p) {
        Page& page = document.pages().page(p);
        PageCanvas canvas(page);
        const int width = canvas.pageWidth();
        // The 1200×400 box has the same 3:1 shape as the 300×100 sample picture.
        canvas.drawPicture(logo, 1080, 660, 1200, 400);
        canvas.setForeColor(Black);
        canvas.setFontName(QStringLiteral("楷体_GB2312"));
        canvas.setFontSize(10);
        const QString slogan = QStringLiteral("专 为 您 设 计 的 保 障 计 划");
        QSize size = canvas.measureText(slogan);
        // The right edge is pinned at width − 1080, so the x position depends on the measured text
        // width.
        canvas.drawText(slogan, width - 1080 - size.width(), 960, size.width(), size.height());
        canvas.setPenStyle(LineStyle::Solid);
        canvas.setPenWidth(2);
        canvas.drawLine(1080, 1200, width - 1080, 1200);
        // The footer rule sits 1200 units above the page bottom. The three text lines start 50
        // below it and are spaced 250 apart (rule+50, +300, +550).
        const int rule = canvas.pageHeight() - 1200;
        canvas.drawLine(1080, rule, width - 1080, rule);
        canvas.setFontName(QStringLiteral("宋体"));
        const QString lines[] = {QStringLiteral("北京市朝阳区建国路88号"),
                                 QStringLiteral("总机电话：010-12345678   服务热线:95500"),
                                 QStringLiteral("传真号码：010-12345679   邮政编码：100022")};
        for (int i = 0; i < 3; ++i) {
            size = canvas.measureText(lines[i]);
            canvas.drawText(lines[i], 1140, rule + 50 + 250 * i, size.width(), size.height());
        }
        // The number is p + 1, so with 10 pages the second page reads 2 of 10. Like the slogan, it
        // is right-aligned, at the height of the second footer line.
        const QString number = QStringLiteral("第 %1 页, 共 %2 页").arg(p + 1).arg(count);
        size = canvas.measureText(number);
        canvas.drawText(number, width - 1080 - size.width(), rule + 300, size.width(), size.height());
    }
}

// Assembles the parts in a fixed order: cover, product texts, benefit table, chart, feedback. Each
// part is appended as soon as it has run. Each part's Report lives only in its own block, and its
// pages survive through appendPages.
std::unique_ptr<Report> buildDocument(const QImage& picture)
{
    auto document = std::make_unique<Report>();
    {
        Report cover;
        cover.loadLayoutXml(coverLayout, QStringLiteral("CoverPage.rpx"));
        cover.picture(QStringLiteral("imgCooperator")).setPicture(picture);
        cover.label(QStringLiteral("lblPlan")).setCaption(QStringLiteral("CorvanePellawin两全保险（分红型） 产品说明书"));
        cover.textBox(QStringLiteral("txtOwner")).setText(QStringLiteral("张三"));
        cover.textBox(QStringLiteral("txtDividendShow")).setText(QStringLiteral("该产品是分红产品，且红利分配是不确定的。"));
        cover.textBox(QStringLiteral("txtPhoneNumber")).setText(QStringLiteral("13800138000"));
        cover.run();
        appendPages(*document, cover);
    }
    {
        Report texts;
        texts.loadLayoutXml(textLayout, QStringLiteral("arBenefit"));
        auto block = std::make_unique<Report>();
        block->loadLayoutXml(textBlockLayout, QStringLiteral("arProductFeature"));
        Report& blockRef = *block;
        // The handler captures blockRef, a reference to the heap Report. Moving the unique_ptr
        // into the subreport does not move the object itself, so the reference stays valid for as
        // long as the subreport keeps the Report. For each detail row, the handler reads that
        // row's current nType and sDetail. The star is shown only when nType is 0.
        block->section(QStringLiteral("Detail")).setFormatHandler([&blockRef](Section&) {
            const bool marker = blockRef.field(QStringLiteral("nType")).toInt() == 0;
            blockRef.label(QStringLiteral("lblStar")).setVisible(marker);
            blockRef.textBox(QStringLiteral("txtDetail")).setText(blockRef.field(QStringLiteral("sDetail")).toString());
        });
        block->dataControl(QStringLiteral("dc")).setDataSource(productTexts());
        texts.subReport(QStringLiteral("srProductFeature")).setReport(std::move(block));
        texts.label(QStringLiteral("lblProduct")).setCaption(QStringLiteral("CorvanePellawin两全保险（分红型）保障计划书"));
        // Running the parent also runs the attached child report. Its 55 rows flow across as many
        // pages as the detail needs.
        texts.run();
        appendPages(*document, texts);
    }
    {
        Report table;
        table.loadLayoutXml(tableLayout, QStringLiteral("BenefitTable_Dividend.rpx"));
        auto rows = std::make_unique<Report>();
        rows->loadLayoutXml(tableRowsLayout, QStringLiteral("BenefitTableRows"));
        rows->dataControl(QStringLiteral("DC")).setDataSource(benefitRows());
        // The child gets its data source before it is handed to the subreport; after the move,
        // rows no longer points to it.
        table.subReport(QStringLiteral("srTable")).setReport(std::move(rows));
        table.run();
        appendPages(*document, table);
    }
    {
        Report chart;
        chart.loadLayoutXml(chartLayout, QStringLiteral("BenefitChart.rpx"));
        chart.textBox(QStringLiteral("txtMemo"))
            .setText(QStringLiteral("1、若被保险人于60周岁保单周年日生存，可领取满期生存保险金。\r\n"
                                    "2、若被保险人身故，可领取身故保险金。\r\n3、红利分配是不确定的。"));
        chart.run();
        // The chart is drawn after run because the page exists only then. Page 0 is used because
        // this part produces a single page.
        drawChart(chart.pages().page(0));
        appendPages(*document, chart);
    }
    {
        Report feedback;
        feedback.loadLayoutXml(feedbackLayout, QStringLiteral("Feedback.rpx"));
        feedback.textBox(QStringLiteral("txtAgentNo")).setText(QStringLiteral("A0012345"));
        feedback.textBox(QStringLiteral("txtName")).setText(QStringLiteral("李四"));
        feedback.textBox(QStringLiteral("txtAddress")).setText(QStringLiteral("北京市朝阳区建国路88号"));
        feedback.run();
        appendPages(*document, feedback);
    }
    // Decorating comes last so that page numbers reflect the complete document.
    decorate(*document, picture);
    return document;
}

// Makes a 300×100 image: a blue fill with a 260×60 yellow inset, leaving a 20-pixel border. The
// same image serves as the cover picture and as the header logo.
QImage samplePicture()
{
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(QColor(20, 60, 140));
    QPainter painter(&picture);
    painter.fillRect(20, 20, 260, 60, QColor(240, 200, 40));
    return picture;
}

// Each iteration builds and exports a fresh document to the same temp path, overwriting the
// previous file. The counters report the last iteration's page count and the size of the file left
// on disk after the loop.
void BM_BuildAndExport(benchmark::State& state)
{
    const QImage picture = samplePicture();
    const QString path = QDir::temp().filePath(QStringLiteral("corvane_report_bench.pdf"));
    int pages = 0;
    for (auto _ : state) {
        std::unique_ptr<Report> document = buildDocument(picture);
        pages = document->pages().count();
        exportPdf(document->pages(), path);
    }
    state.counters["pages"] = pages;
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_BuildAndExport)->Unit(benchmark::kMillisecond);

void BM_BuildOnly(benchmark::State& state)
{
    const QImage picture = samplePicture();
    for (auto _ : state) {
        // The returned unique_ptr is a temporary that dies at the end of the statement, so freeing
        // the document is timed together with building it.
        benchmark::DoNotOptimize(buildDocument(picture));
    }
}
BENCHMARK(BM_BuildOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// A QGuiApplication is passed as the application type because this code measures and paints fonts
// and images through QPainter, which requires a GUI application object.
int main(int argc, char** argv)
{
    return corvane::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}

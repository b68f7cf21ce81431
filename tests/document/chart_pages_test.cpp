// The chart page of every product with a chart, built from the illustration
// of the sample data, and the rider benefit page: present or declined, the
// figure about the axes' crossing, the summary in the text box and in the
// exported PDF.
#include "chart/benefit_chart_memo.h"
#include "chart/chart_geometry.h"
#include "chart/sample_proposal.h"
#include "core/catalog.h"
#include "core/product_union.h"
#include "core/connections.h"
#include "core/working_tables.h"
#include "document/page_builders.h"
#include "platform/base/error.h"
#include "platform/report/pdf_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QLineF>
#include <QRect>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct ChartPlan {
    std::int16_t id, age, term;
    std::int32_t sa;
};

// A plan of every product with a chart, as the general form and the combination form would write it.
const ChartPlan kPlans[] = {
    {20, 30, 10, 100000}, {22, 30, -1, 100000}, {40, 30, 20, 100000}, {41, 30, 20, 100000},  {42, 40, -1, 100000},
    {47, 30, 10, 100000}, {48, 30, 20, 100000}, {49, 30, 20, 10000},  {61, 40, 10, 100000},  {64, 50, 10, 100000},
    {66, 5, -18, 10000},  {70, 30, 20, 100000}, {71, 30, 20, 100000}, {75, 30, 20, 100000},  {84, 50, 10, 10000},
    {86, 3, 20, 100000},  {100, 0, 5, 100000},  {101, 30, 10, 200},   {102, 0, 2, 100000},   {104, 30, 20, 100000},
    {105, 30, 20, 100000}, {200, 30, 20, 100000},
};

// The youngest and the oldest entry age of a product or of the union, as the catalog has them.
std::pair<std::int16_t, std::int16_t> entryAges(std::int16_t productId)
{
    if (const ProductUnion* productUnion = GetProductUnionByID(productId)) {
        return {productUnion->MinAge(), productUnion->MaxAge()};
    }
    const Product* product = GetProductByID(productId);
    return {product->MinAge, product->MaxAge};
}

// A paying term that every entry age of the product may choose: the shortest
// one the oldest may take (single premiums and the children's plan have one).
std::int16_t termForEveryAge(std::int16_t productId)
{
    switch (productId) {
    case 22: case 42: return -1;
    case 66: return -18;
    case 102: return 2;
    case 48: case 49: case 70: case 75: case 84: case 86: case 104: return 10;
    default: return 5;
    }
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A developer looking at the pages sets CORVANE_KEEP_PAGES to a folder.
void keepForLooking(const QString& pdf)
{
    const QString folder = qEnvironmentVariable("CORVANE_KEEP_PAGES");
    if (!folder.isEmpty()) {
        const QString copy = QDir(folder).filePath(QFileInfo(pdf).fileName());
        QFile::remove(copy);
        QFile::copy(pdf, copy);
    }
}

// The white between a text box and the ink of a line (or a dot's ring): the
// distance to the line's middle less half its thickness. A pen unit is 15 twips.
double gapToInk(const QRect& text, const report::PageItem& drawing)
{
    const QRectF box(text.left(), text.top(), text.width(), text.height());
    const double halfPen = std::max(1, drawing.pen.width) * 15 / 2.0;
    if (drawing.kind == report::PageItemKind::Ellipse) {
        // A dot: the distance from its centre to the box, less its radius and half its pen.
        const QPointF c = QRectF(drawing.rect).center();
        const double dx = std::max({box.left() - c.x(), 0.0, c.x() - box.right()});
        const double dy = std::max({box.top() - c.y(), 0.0, c.y() - box.bottom()});
        return std::hypot(dx, dy) - drawing.rect.width() / 2.0 - halfPen;
    }
    const QLineF line(drawing.from, drawing.to);
    const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    if (box.contains(line.p1()) || box.contains(line.p2())) return -halfPen;
    for (int i = 0; i < 4; ++i) {
        if (line.intersects(QLineF(corners[i], corners[(i + 1) % 4])) == QLineF::BoundedIntersection) return -halfPen;
    }
    const auto pointToBox = [&box](QPointF p) {
        return std::hypot(std::max({box.left() - p.x(), 0.0, p.x() - box.right()}),
                          std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()}));
    };
    const auto pointToLine = [&line](QPointF p) {
        const QPointF d = line.p2() - line.p1();
        const double length2 = QPointF::dotProduct(d, d);
        const double t = length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - line.p1(), d) / length2, 0.0, 1.0);
        const QPointF nearestPoint = line.p1() + t * d;
        return std::hypot(p.x() - nearestPoint.x(), p.y() - nearestPoint.y());
    };
    double gap = std::min(pointToBox(line.p1()), pointToBox(line.p2()));
    for (const QPointF& corner : corners) gap = std::min(gap, pointToLine(corner));
    return gap - halfPen;
}

// Texts need this much white around them to read apart from a line, an arrow
// head, a stop bar or a dot.
constexpr double TextClearance = 30;

// What would print over something else on a chart page: texts whose boxes
// meet, texts side by side closer than an age label's gap (digits that close
// read as one number), and texts closer than TextClearance to the ink of a
// line or dot, the layout's own as well as the figure's.
QStringList overprints(const report::Page& page)
{
    std::vector<const report::PageItem*> texts;
    std::vector<const report::PageItem*> drawings;
    for (const report::PageItem& item : page.items()) {
        if (item.kind == report::PageItemKind::Text && !item.text.isEmpty()) texts.push_back(&item);
        if (item.kind == report::PageItemKind::Line || item.kind == report::PageItemKind::Ellipse) {
            drawings.push_back(&item);
        }
    }
    const auto name = [](const report::PageItem* item) {
        return QStringLiteral("\"%1\" at (%2, %3)")
            .arg(item->text.left(12))
            .arg(item->rect.left() - chart::OriginX)
            .arg(item->rect.top() - chart::OriginY);
    };
    QStringList found;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const QRect a = texts[i]->rect;
            const QRect b = texts[j]->rect;
            const bool sideBySide = a.top() <= b.bottom() && b.top() <= a.bottom();
            if (a.intersects(b) || (sideBySide && a.adjusted(-chart::AgeLabelGap, 0, chart::AgeLabelGap, 0).intersects(b))) {
                found << name(texts[i]) + QStringLiteral(" and ") + name(texts[j]);
            }
        }
    }
    for (const report::PageItem* text : texts) {
        for (const report::PageItem* drawing : drawings) {
            const double gap = gapToInk(text->rect, *drawing);
            if (gap < TextClearance) {
                const QPoint from = (drawing->kind == report::PageItemKind::Line ? drawing->from : drawing->rect.center());
                const QPoint to = (drawing->kind == report::PageItemKind::Line ? drawing->to : drawing->rect.center());
                found << name(text) + QStringLiteral(" %1 twips from the %2 (%3, %4)-(%5, %6)")
                                          .arg(gap, 0, 'f', 1)
                                          .arg(drawing->kind == report::PageItemKind::Line ? QStringLiteral("line")
                                                                                           : QStringLiteral("dot"))
                                          .arg(from.x() - chart::OriginX)
                                          .arg(from.y() - chart::OriginY)
                                          .arg(to.x() - chart::OriginX)
                                          .arg(to.y() - chart::OriginY);
            }
        }
    }
    return found;
}

class ChartPages : public test::SampleProposalTest {};

TEST_F(ChartPages, EveryProductWithAChartPrintsItsFigureAndSummary)
{
    report::Report document;
    QStringList headers;
    for (const ChartPlan& plan : kPlans) {
        SCOPED_TRACE(plan.id);
        ASSERT_NO_THROW(illustrate(this->plan(plan.id, plan.age, plan.term, plan.sa, 200)));
        report::Report page;
        ASSERT_TRUE(BuildBenefitChartPage(page, plan.id));
        ASSERT_EQ(page.pages().count(), 1);
        const report::Page& p = page.pages().page(0);

        // The layout's axes cross at the chart origin.
        EXPECT_EQ(p.findItem(QStringLiteral("linAgeAxis"))->from, QPoint(chart::OriginX, chart::OriginY));
        EXPECT_EQ(p.findItem(QStringLiteral("linAmountAxis"))->from, QPoint(chart::OriginX, chart::OriginY));

        const QString memo = GetBenefitChartMemo(plan.id);
        ASSERT_FALSE(memo.isEmpty());
        EXPECT_EQ(p.findItem(QStringLiteral("txtMemo"))->text, memo);
        headers << memo.section(QStringLiteral("\r\n"), 0, 0).trimmed();

        // The figure: drawn after the run, inside the page and clear of the summary below it.
        int drawn = 0;
        const int memoTop = p.findItem(QStringLiteral("lblMemoTitle"))->rect.top();
        for (const report::PageItem& item : p.items()) {
            if (!item.controlName.isEmpty()) continue;
            ++drawn;
            const QRect box = item.kind == report::PageItemKind::Line ? QRect(item.from, item.to).normalized() : item.rect;
            EXPECT_TRUE(QRect(0, 0, p.width(), memoTop).contains(box))
                << "item " << item.text.toStdString() << " at " << box.x() << "," << box.y() << " " << box.width()
                << "x" << box.height();
        }
        EXPECT_GT(drawn, 5);
        const QStringList found = overprints(p);
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        AppendReportPages(document, page);
    }

    const QString pdf = dir.filePath(QStringLiteral("charts.pdf"));
    report::exportPdf(document.pages(), pdf);
    keepForLooking(pdf);
    const QString text = pdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("基本保险利益图")), static_cast<int>(std::size(kPlans)));
    for (const QString& header : headers) {
        EXPECT_TRUE(text.contains(header)) << header.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("投保Serelle综合保险")));
    EXPECT_TRUE(text.contains(QStringLiteral("住院和手术补贴医疗保险金200000.0元")));
}

TEST_F(ChartPages, NoTextPrintsOverAnotherAtTheEdgesOfTheAges)
{
    // The figures whose marks move with the proposal: every entry age of the
    // children's plan (its entry-age mark nears 15), the first policy year of
    // 102 narrowing with the entry age, the survival and union scales, the
    // four variants of 84 and the child mark of 86.
    std::vector<ChartPlan> plans;
    for (std::int16_t age = 0; age <= 12; ++age) plans.push_back({66, age, -18, 10000});
    for (const std::int16_t age : {0, 10, 20, 40, 60}) plans.push_back({102, age, 2, 100000});
    for (const std::int16_t age : {0, 45}) plans.push_back({71, age, 20, 100000});
    for (const std::int16_t age : {0, 55}) plans.push_back({100, age, 5, 100000});
    for (const std::int16_t age : {0, 45}) plans.push_back({200, age, 20, 100000});
    for (const auto& [age, term] : {std::pair{60, 5}, {50, 5}, {51, 10}, {55, 10}}) {
        plans.push_back({84, static_cast<std::int16_t>(age), static_cast<std::int16_t>(term), 10000});
    }
    for (const std::int16_t age : {0, 4}) plans.push_back({86, age, 20, 100000});
    // Every figure at the youngest and the oldest entry age of its product,
    // with a term both may choose.
    for (const ChartPlan& plan : kPlans) {
        const auto [youngest, oldest] = entryAges(plan.id);
        const std::int16_t term = termForEveryAge(plan.id);
        plans.push_back({plan.id, youngest, term, plan.sa});
        plans.push_back({plan.id, oldest, term, plan.sa});
    }
    report::Report document;
    for (const ChartPlan& plan : plans) {
        SCOPED_TRACE(testing::Message() << plan.id << " at " << plan.age);
        ASSERT_NO_THROW(illustrate(this->plan(plan.id, plan.age, plan.term, plan.sa, 200)));
        report::Report page;
        ASSERT_TRUE(BuildBenefitChartPage(page, plan.id));
        const QStringList found = overprints(page.pages().page(0));
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        AppendReportPages(document, page);
    }
    const QString pdf = dir.filePath(QStringLiteral("chart_edges.pdf"));
    report::exportPdf(document.pages(), pdf);
    keepForLooking(pdf);
}

TEST_F(ChartPages, TheSummaryKeepsEachAmountWithItsUnitAndItsReckoning)
{
    const struct {
        std::int16_t id, age, term;
        std::int32_t sa;
    } plans[] = {{84, 50, 10, 6000}, {84, 50, 10, 10000}, {84, 50, 10, 12000}, {86, 3, 20, 80000}};
    for (const auto& plan : plans) {
        SCOPED_TRACE(testing::Message() << plan.id << " at " << plan.sa);
        ASSERT_NO_THROW(illustrate(this->plan(plan.id, plan.age, plan.term, plan.sa)));
        report::Report page;
        ASSERT_TRUE(BuildBenefitChartPage(page, plan.id));
        const report::PageItem* memo = page.pages().page(0).findItem(QStringLiteral("txtMemo"));
        ASSERT_NE(memo, nullptr);
        const QStringList lines = memo->lines.split(u'\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines[i - 1].isEmpty() && lines[i - 1].back().isDigit() && !lines[i].isEmpty()) {
                EXPECT_NE(lines[i][0], QChar(u'元')) << lines[i - 1].toStdString() << " | " << lines[i].toStdString();
            }
            EXPECT_FALSE(lines[i].startsWith(u'（')) << "a reckoning parted from its amount: "
                                                    << lines[i].toStdString();
        }
        if (plan.id == 86) {
            // Not pushed apart by blanks: the amount goes down with its reckoning.
            EXPECT_TRUE(lines.contains(QStringLiteral("40000.0元（80000.0×50％）。"))) << memo->lines.toStdString();
        }
    }
}

TEST_F(ChartPages, LongRiderTextsWrapAndBreakAcrossPages)
{
    investDb().execute(QStringLiteral("DELETE FROM tbRiderBenefit"));
    const QString clause = QStringLiteral("被保险人因遭受意外伤害事故，并自事故发生之日起一百八十日内以该次意外伤害为直接原因身故的，公司按合同约定给付身故保险金，合同终止。");
    for (int i = 1; i <= 30; ++i) {
        investDb().execute(QStringLiteral("INSERT INTO tbRiderBenefit (nLine, sRiderBenefit) VALUES (?, ?)"),
                           {Value(static_cast<std::int16_t>(i)), Value(QStringLiteral("附加险%1：").arg(i) + clause + clause)});
    }
    report::Report page;
    ASSERT_TRUE(BuildRiderBenefitPage(page));
    EXPECT_GT(page.pages().count(), 1);
    int rows = 0;
    for (int n = 0; n < page.pages().count(); ++n) {
        const report::Page& p = page.pages().page(n);
        const auto items = p.itemsOf(QStringLiteral("txtRiderBenefit"));
        rows += static_cast<int>(items.size());
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            EXPECT_LE(items[i]->rect.bottom(), items[i + 1]->rect.top()) << "page " << n << " row " << i;
        }
        for (const auto* item : items) {
            EXPECT_LE(item->rect.bottom(), p.height() - 1000) << "inside the bottom margin";
        }
    }
    EXPECT_EQ(rows, 30);
    const QString pdf = dir.filePath(QStringLiteral("long_riders.pdf"));
    report::exportPdf(page.pages(), pdf);
    keepForLooking(pdf);
}

TEST_F(ChartPages, ProductsWithoutAChartAndProduct107)
{
    report::Report none;
    EXPECT_FALSE(BuildBenefitChartPage(none, 24));
    EXPECT_EQ(none.pages().count(), 0);
    EXPECT_TRUE(none.sections().empty()) << "no layout loaded";

    // 107 has neither summary nor figure: the bare layout.
    ClearWorkingTables();  // 107 writes no chart row
    report::Report bare;
    ASSERT_TRUE(BuildBenefitChartPage(bare, 107));
    ASSERT_EQ(bare.pages().count(), 1);
    const report::Page& page = bare.pages().page(0);
    const report::PageItem* memo = page.findItem(QStringLiteral("txtMemo"));
    EXPECT_TRUE(memo == nullptr || memo->text.isEmpty());
    for (const report::PageItem& item : page.items()) {
        EXPECT_FALSE(item.controlName.isEmpty()) << "nothing drawn after the run";
    }
}

TEST_F(ChartPages, AMissingChartRowFailsThePage)
{
    illustrate(plan(71, 30, 20, 100000));
    investDb().execute(QStringLiteral("DELETE FROM tbBenefitChart"));
    report::Report page;
    try {
        BuildBenefitChartPage(page, 71);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    }
}

TEST_F(ChartPages, RiderBenefitRowsPrintInLineOrder)
{
    investDb().execute(QStringLiteral("DELETE FROM tbRiderBenefit"));
    report::Report empty;
    EXPECT_FALSE(BuildRiderBenefitPage(empty));
    EXPECT_EQ(empty.pages().count(), 0);
    EXPECT_TRUE(empty.sections().empty()) << "no layout loaded";

    const char* texts[] = {"附加意外伤害保险：第三条", "附加意外伤害医疗保险：第一条", "附加住院补贴保险：第二条"};
    const int lines[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        investDb().execute(QStringLiteral("INSERT INTO tbRiderBenefit (nLine, sRiderBenefit) VALUES (?, ?)"),
                           {Value(static_cast<std::int16_t>(lines[i])), Value(texts[i])});
    }
    report::Report page;
    ASSERT_TRUE(BuildRiderBenefitPage(page));
    ASSERT_EQ(page.pages().count(), 1);
    const auto items = page.pages().page(0).itemsOf(QStringLiteral("txtRiderBenefit"));
    ASSERT_EQ(items.size(), 3U);
    EXPECT_EQ(items[0]->text, QString::fromUtf8(texts[1]));
    EXPECT_EQ(items[1]->text, QString::fromUtf8(texts[2]));
    EXPECT_EQ(items[2]->text, QString::fromUtf8(texts[0]));
    EXPECT_LT(items[0]->rect.top(), items[1]->rect.top());
    EXPECT_NE(page.pages().page(0).findText(QStringLiteral("附加保险利益 (若有)")), nullptr);

    const QString pdf = dir.filePath(QStringLiteral("riders.pdf"));
    report::exportPdf(page.pages(), pdf);
    keepForLooking(pdf);
    const QString text = pdfText(pdf);
    EXPECT_LT(text.indexOf(QStringLiteral("第一条")), text.indexOf(QStringLiteral("第二条")));
    EXPECT_LT(text.indexOf(QStringLiteral("第二条")), text.indexOf(QStringLiteral("第三条")));
}

}  // namespace
}  // namespace corvane

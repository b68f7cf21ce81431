// The figures of DrawBenefitChart on a page model, from chart rows and series
// written by hand: the marks and lines of the fixed figures, the scales of
// the series figures at their edges, and the failures.
#include "chart/benefit_chart_drawing.h"
#include "chart/chart_figures.h"
#include "chart_page_model.h"
#include "core/connections.h"
#include "illustration/chart_series.h"
#include "platform/base/error.h"
#include "platform/db/connection.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace corvane {
namespace {

using test::chartLines;
using test::chartTexts;
using test::findLine;

class ChartFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        InvestConnection = std::make_unique<Connection>();
        InvestConnection->open(folder.databaseFile(QStringLiteral("Invest.db")), QString());
        saved = {ChartSeries1, ChartSeries2, ChartSeries3};
    }
    void TearDown() override
    {
        InvestConnection.reset();
        ChartSeries1 = saved[0];
        ChartSeries2 = saved[1];
        ChartSeries3 = saved[2];
    }

    // One chart row with the named columns.
    void row(std::map<QString, Value> columns)
    {
        InvestConnection->execute(QStringLiteral("DELETE FROM tbBenefitChart"));
        QStringList names;
        QStringList marks;
        std::vector<Value> values;
        for (auto& [name, value] : columns) {
            names << name;
            marks << QStringLiteral("?");
            values.push_back(value);
        }
        InvestConnection->execute(
            QStringLiteral("INSERT INTO tbBenefitChart (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')),
            values);
    }

    report::Page& draw(std::int16_t productId)
    {
        pages.emplace_back(std::make_unique<report::Page>(report::A4Width, report::A4Height));
        report::PageCanvas canvas(*pages.back());
        DrawBenefitChart(canvas, productId);
        return *pages.back();
    }

    // The age labels, in their row under the axis: 0 the first.
    static bool isAgeLabel(const report::PageItem& t)
    {
        const int below = t.rect.top() - (chart::OriginY + 100);
        return below >= 0 && below % t.rect.height() == 0 && below / t.rect.height() < 3;
    }
    // Chart x of the age labels (box centre less 80) and their texts.
    static std::map<int, QString> ageLabels(const report::Page& page)
    {
        std::map<int, QString> labels;
        for (const report::PageItem* t : chartTexts(page)) {
            if (isAgeLabel(*t)) {
                labels[t->rect.left() + t->rect.width() / 2 - 80 - chart::OriginX] = t->text;
            }
        }
        return labels;
    }
    // The row of each age label by its text.
    static std::map<QString, int> ageLabelRows(const report::Page& page)
    {
        std::map<QString, int> rows;
        for (const report::PageItem* t : chartTexts(page)) {
            if (isAgeLabel(*t)) {
                rows[t->text] = (t->rect.top() - (chart::OriginY + 100)) / t->rect.height();
            }
        }
        return rows;
    }
    // Chart y of the amount labels (right edge just left of the axis) and their texts.
    static std::map<int, QString> amountLabels(const report::Page& page)
    {
        std::map<int, QString> labels;
        for (const report::PageItem* t : chartTexts(page)) {
            if (t->rect.right() + 1 == chart::OriginX - chart::AmountLabelGap) {
                labels[test::chartCentreY(*t)] = t->text;
            }
        }
        return labels;
    }
    static std::vector<int> ageTicks(const report::Page& page)
    {
        std::vector<int> ticks;
        for (const auto& l : chartLines(page)) {
            if (l.from.y() == 0 && l.to == l.from + QPoint(0, -50)) ticks.push_back(l.from.x());
        }
        return ticks;
    }
    static std::vector<int> amountTicks(const report::Page& page)
    {
        std::vector<int> ticks;
        for (const auto& l : chartLines(page)) {
            if (l.from.x() == 0 && l.to == l.from + QPoint(-50, 0)) ticks.push_back(l.from.y());
        }
        return ticks;
    }
    static const report::PageItem* caption(const report::Page& page, const QString& text)
    {
        return test::chartText(page, text);
    }
    // Chart position of a caption (left edge, centre).
    static QPoint captionAt(const report::Page& page, const QString& text)
    {
        const report::PageItem* item = caption(page, text);
        return item ? QPoint(item->rect.left() - chart::OriginX, test::chartCentreY(*item)) : QPoint(-99999, -99999);
    }

    test::TempProgramFolder folder;
    std::vector<std::unique_ptr<report::Page>> pages;
    std::array<ChartSeries, 3> saved;
};

using Labels = std::map<int, QString>;

TEST_F(ChartFigures, Product86MarksAge4OnlyForAChildUnder4)
{
    row({{"nAge1", 3}, {"nAge2", 55}, {"nAge3", 69}, {"nAge4", 70}, {"nAge5", 4}, {"curSA", 100000.0}});
    const report::Page& young = draw(86);
    EXPECT_EQ(ageLabels(young), (Labels{{0, "3"}, {500, "4"}, {2000, "55"}, {4600, "69"}, {5000, "70"}}));
    EXPECT_TRUE(findLine(chartLines(young), {100, -1200}, {500, -3000}));
    EXPECT_TRUE(findLine(chartLines(young), {500, -3000}, {4940, -3000}));
    EXPECT_EQ(amountLabels(young), (Labels{{-300, "2000"}, {-2100, "50000"}, {-3000, "100000"}}));
    EXPECT_EQ(captionAt(young, QStringLiteral("生存年金：每年领取2000.0元")), QPoint(5100, -1400));

    row({{"nAge1", 4}, {"nAge2", 55}, {"nAge3", 69}, {"nAge4", 70}, {"curSA", 100000.0}});
    const report::Page& older = draw(86);
    EXPECT_EQ(ageTicks(older), (std::vector<int>{2000, 4600, 5000}));
    EXPECT_TRUE(findLine(chartLines(older), {100, -3000}, {4940, -3000}));
    EXPECT_EQ(ageLabels(older).count(500), 0U);
}

TEST_F(ChartFigures, Product84ChoosesItsVariantByTheLastPayingAge)
{
    struct Case {
        int age, years, nAge2;
        Labels labels;
        QPoint solidFrom, solidTo;
    };
    const Case cases[] = {
        {60, 5, 64, {{0, "60"}, {2000, "64"}, {4500, "74"}, {5000, "75"}}, {100, -625}, {2000, -3000}},
        {50, 5, 54, {{0, "50"}, {1500, "54"}, {3000, "60"}, {4500, "74"}, {5000, "75"}}, {100, -667}, {1500, -3000}},
        {51, 10, 60, {{0, "51"}, {2000, "60"}, {4500, "74"}, {5000, "75"}}, {100, -625}, {2000, -3000}},
        {55, 10, 64, {{0, "55"}, {1500, "60"}, {3000, "64"}, {4500, "74"}, {5000, "75"}}, {100, -583}, {3000, -3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        row({{"nAge1", c.age}, {"nAge2", c.nAge2}, {"nPayingTerm", c.years}, {"curSA", 10000.0}});
        const report::Page& page = draw(84);
        EXPECT_EQ(ageLabels(page), c.labels);
        const test::ChartLine* solid = findLine(chartLines(page), c.solidFrom, c.solidTo);
        ASSERT_TRUE(solid);
        EXPECT_EQ(solid->width, 2);
        // The amounts: 1.1 times the sum assured, and per paying year.
        const int paid = 10000 * c.years;
        EXPECT_EQ(amountLabels(page), (Labels{{-500, "11000"}, {-3000, QString::number(paid * 11 / 10)}}));
        EXPECT_TRUE(caption(page, QStringLiteral("满期生存保险金：%1.0元").arg(paid)));
    }
}

TEST_F(ChartFigures, FixedFiguresPlaceTheirAmountsAndCaptions)
{
    row({{"nAge1", 30}, {"curSA", 10000.0}});
    const report::Page& annuity = draw(20);
    EXPECT_EQ(amountLabels(annuity), (Labels{{-500, "1200"}, {-3000, "10000"}}));
    EXPECT_EQ(captionAt(annuity, QStringLiteral("生存保险金：首年为1200.0元，")), QPoint(5500, -1400));
    const report::PageItem* dot = nullptr;
    for (const auto& item : annuity.items()) {
        if (item.kind == report::PageItemKind::Ellipse) dot = &item;
    }
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->pen.color, chart::Red);
    EXPECT_EQ(dot->rect.center() + QPoint(1, 1), chart::toPage(5000, -3000));

    row({{"nAge1", 30}, {"nAge2", 40}, {"curSA", 200.0}});
    EXPECT_EQ(amountLabels(draw(101)), (Labels{{-3000, "200000"}}));

    row({{"nAge1", 30}, {"nAge2", 55}, {"curSA", 3000.0}});
    EXPECT_EQ(captionAt(draw(49), QStringLiteral("身故保险金3000.0元/月，直至保险期满为止。")), QPoint(3800, -2700));
    const report::Page& term = draw(40);
    EXPECT_EQ(captionAt(term, QStringLiteral("身故保险金3000.0元")), QPoint(4800, -2700));
    EXPECT_EQ(ageLabels(term), (Labels{{0, "30"}, {5000, "55"}}));
    EXPECT_TRUE(findLine(chartLines(term), {5000, -3040}, {5000, -2960})) << "the cover ends with a bar";
    const report::Page& wholeLife = draw(41);
    EXPECT_EQ(ageLabels(wholeLife), (Labels{{0, "30"}, {3000, "55"}}));
    EXPECT_TRUE(findLine(chartLines(wholeLife), {5000, -3000}, {4859, -3051})) << "the cover goes on: an arrow";

    // Every product with a figure draws something; those without draw nothing.
    row({{"nAge1", 30}, {"nAge2", 50}, {"nAge3", 70}, {"nAge4", 70}, {"nPayingTerm", 10}, {"curSA", 10000.0},
         {"curDeathBenefit", 5000.0}, {"curBenefit1", 10000.0}, {"curBenefit2", 20000.0}});
    for (const std::int16_t id : {20, 22, 40, 41, 42, 47, 48, 49, 61, 64, 70, 75, 84, 86, 101, 104, 105}) {
        EXPECT_FALSE(draw(id).items().empty()) << id;
    }
    for (const std::int16_t id : {3, 7, 16, 17, 24, 107}) {
        EXPECT_TRUE(draw(id).items().empty()) << id;
    }
}

TEST_F(ChartFigures, AFigureWithoutItsRowOrColumnFails)
{
    InvestConnection->execute(QStringLiteral("DELETE FROM tbBenefitChart"));
    try {
        draw(71);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    }
    row({{"nAge1", 30}, {"curSA", 100000.0}});  // 40 needs nAge2
    EXPECT_THROW(draw(40), Error);
    EXPECT_NO_THROW(draw(107)) << "no figure reads nothing";
}

// ------------------------------------------------------- series figures --

// Accumulated survival benefits from the entry age: `step` more each second year.
void survivalSeries(int age, std::int64_t step)
{
    ChartSeries1.nStart = static_cast<std::int16_t>(age);
    ChartSeries1.nEnd = 106;
    ChartSeries1.curValue.fill(Currency());
    for (int j = 1; age + j <= 106; ++j) {
        ChartSeries1.at(age + j) = Currency::fromTicks(step * 10000 * (j / 2) * (100 + j) / 100);
    }
}

TEST_F(ChartFigures, Product71ScalesTheYearsToTheFirstAboveTheSumAssured)
{
    survivalSeries(30, 6000);
    ChartSeries1.bEveryOther = false;  // left so by an earlier figure: the product decides
    row({{"nAge1", 30}, {"nAge2", 50}, {"curSA", 100000.0}});
    const report::Page& page = draw(71);
    const auto lines = chartLines(page);
    // X = 3000 / 20 = 150: the cash survival benefit line runs from 2X = 300 to 5000.
    const test::ChartLine* cash = findLine(lines, {300, -90}, {5000, -90});
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->style, 3);
    EXPECT_EQ(amountLabels(page), (Labels{{-1500, "100000"}, {-90, "6000"}}));
    EXPECT_EQ(ageLabels(page), (Labels{{0, "30"}, {3000, "50"}}));
    // The series joins every second age from the entry age; the point at the
    // entry age lies on the axis, outside the clip, so the curve starts at 32.
    const double y = 1500.0 / 100000;
    const auto at = [&](int age) { return QPoint((age - 30) * 150, chart::nearest(-y * ChartSeries1.at(age).toDouble())); };
    const test::ChartLine* second = findLine(lines, at(32), at(34));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->style, 3);
    EXPECT_FALSE(findLine(lines, at(32), at(33)));
    EXPECT_FALSE(findLine(lines, at(30), at(32)));
    EXPECT_TRUE(caption(page, QStringLiteral("生存保险金（累积生息）")));
}

TEST_F(ChartFigures, SeriesScalesAtTheirEdges)
{
    const auto s71 = chart::survivalScale(30, 50, Currency(100000));
    EXPECT_DOUBLE_EQ(s71.x, 150.0);
    EXPECT_DOUBLE_EQ(s71.y, 0.015);
    const auto s200 = chart::unionScale(0, 1, Currency(1));
    EXPECT_DOUBLE_EQ(s200.x, 2000.0);
    EXPECT_DOUBLE_EQ(s200.y, 2500.0);

    // Every zero divisor is an error, not a figure off the page.
    EXPECT_THROW(chart::survivalScale(30, 30, Currency(100000)), Error);  // no year above the sum assured
    EXPECT_THROW(chart::survivalScale(30, 50, Currency()), Error);
    EXPECT_THROW(chart::unionScale(30, 30, Currency(100000)), Error);
    EXPECT_THROW(chart::childrensScale(Currency()), Error);
    ChartSeries flat;
    flat.nStart = 70;
    flat.nEnd = 70;
    EXPECT_THROW(chart::endowment102Scale(flat, Currency(100000)), Error);
    flat.nStart = -2;
    EXPECT_THROW(chart::endowment102Scale(flat, Currency()), Error);  // nothing to scale the amounts by

    // 102: the larger of the maturity value and 2.5 times the sum assured.
    flat.at(70) = Currency(300000);
    EXPECT_DOUBLE_EQ(chart::endowment102Scale(flat, Currency(100000)).y, 0.01);
    flat.at(70) = Currency(200000);
    EXPECT_DOUBLE_EQ(chart::endowment102Scale(flat, Currency(100000)).y, 3000.0 / 250000);
}

TEST_F(ChartFigures, ZeroScaleOfASeriesFigureFailsTheChart)
{
    survivalSeries(30, 6000);
    row({{"nAge1", 30}, {"nAge2", 30}, {"curSA", 100000.0}});
    try {
        draw(100);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), chart::DivisionByZero);
    }
}

TEST_F(ChartFigures, Product102AtEntryAge0)
{
    ChartSeries1.nStart = -2;
    ChartSeries1.nEnd = 70;
    ChartSeries1.bEveryOther = true;  // left so by an earlier figure: the product decides
    ChartSeries1.curValue.fill(Currency());
    ChartSeries1.at(1) = Currency(100000);
    for (int k = 2; k <= 70; ++k) {
        ChartSeries1.at(k) = Currency(100000 + 1000 * k);
    }
    row({{"nAge1", 0}, {"curSA", 100000.0}});
    const report::Page& page = draw(102);
    // 72 indices across 5000; the first policy year spans three of them.
    EXPECT_EQ(ageLabels(page), (Labels{{0, "0"}, {208, "1"}, {5000, "70"}}));
    // Maturity 170000 is below 2.5 x 100000: the figure scales to 250000, the family line at -3000.
    const auto lines = chartLines(page);
    EXPECT_TRUE(findLine(lines, {0, -3000}, {5000, -3000}));
    EXPECT_EQ(amountLabels(page), (Labels{{-600, "50000"}, {-1200, "100000"}}));
    // The curve starts at index 1 (x 3 * 5000 / 72) at the height of the sum assured, and joins every index.
    const QPoint first(208, -1200);
    const auto from = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.from == first; });
    ASSERT_NE(from, lines.end());
    EXPECT_EQ(from->to, QPoint(chart::nearest(4 * 5000.0 / 72), chart::nearest(-0.012 * 102000)));
    // It starts 30 clear of the ink of the red dot, whose pen of 5 units reaches 48 from its centre at 5000.
    EXPECT_EQ(captionAt(page, QStringLiteral("满期生存保险金")), QPoint(5078, chart::nearest(-0.012 * 170000 - 50)));
    EXPECT_EQ(caption(page, QStringLiteral("满期生存保险金"))->color, chart::Red);
}

TEST_F(ChartFigures, Product66MarksItsAgesAndMultiplesOfTheSumAssured)
{
    ChartSeries2.nStart = 0;
    ChartSeries2.nEnd = 85;
    ChartSeries3.nStart = 0;
    ChartSeries3.nEnd = 85;
    ChartSeries2.curValue.fill(Currency());
    ChartSeries3.curValue.fill(Currency());
    for (int age = 1; age <= 85; ++age) {
        ChartSeries2.at(age) = Currency(10000 + 100 * age);
        ChartSeries3.at(age) = Currency(age < 15 ? 0 : 1000 * (age - 14));
    }
    ChartSeries2.bEveryOther = true;  // the product decides, not the flag left behind
    row({{"nAge1", 0}, {"curBenefit1", 10000.0}, {"curDeathBenefit", 18500.0}});
    const report::Page& page = draw(66);
    EXPECT_EQ(ageTicks(page), (std::vector<int>{6000, 0, 1059, 1271, 1482, 1976, 4235}));
    EXPECT_EQ(ageLabels(page), (Labels{{0, "0"}, {1059, "15"}, {1271, "18"}, {1482, "21"}, {1976, "28"},
                                       {4235, "60"}, {6000, "85"}}));
    // 18 lies too close to 15 and 21 to stand between them: it drops a row.
    EXPECT_EQ(ageLabelRows(page), (std::map<QString, int>{{"0", 0}, {"15", 0}, {"18", 1}, {"21", 0}, {"28", 0},
                                                          {"60", 0}, {"85", 0}}));
    EXPECT_EQ(amountTicks(page), (std::vector<int>{-3000, -508, -1017, -1525, -2034, -2542}));
    EXPECT_EQ(amountLabels(page)[-3000], QStringLiteral("59000"));
    EXPECT_EQ(amountLabels(page)[-2542], QStringLiteral("50000"));
    // The death benefit curve ends at age 85 and carries its caption there.
    const double y = 3000 / (5.9 * 10000);
    const QPoint end(6000, chart::nearest(-y * 18500));
    EXPECT_EQ(captionAt(page, QStringLiteral("身故保险金")), end + QPoint(100, 50));
    const auto lines = chartLines(page);
    EXPECT_TRUE(findLine(lines, {chart::nearest(84 * 6000.0 / 85), chart::nearest(-y * 18400)}, end))
        << "every index is joined";

    // The oldest entry age of the plan sits as close to 15: 15 and 21 drop instead.
    row({{"nAge1", 12}, {"curBenefit1", 10000.0}, {"curDeathBenefit", 18500.0}});
    EXPECT_EQ(ageLabelRows(draw(66)), (std::map<QString, int>{{"12", 0}, {"15", 1}, {"18", 0}, {"21", 1},
                                                              {"28", 0}, {"60", 0}, {"85", 0}}));
}

TEST_F(ChartFigures, CaptionsBesideAxisAndLinesEndClearOfThem)
{
    // The age axis' arrow head begins 213 left of its end at chart x 7370.
    const int arrowHead = 7370 - 213;
    survivalSeries(30, 6000);
    row({{"nAge1", 30}, {"nAge2", 50}, {"curSA", 100000.0}, {"curBenefit1", 100000.0}, {"curBenefit2", 200.0}});
    for (const std::int16_t id : {71, 100, 200}) {
        SCOPED_TRACE(id);
        // Too long for one line before the arrow head: two, broken before the bracket.
        const report::PageItem* cash = caption(draw(id), QStringLiteral("生存保险金\r\n（每2年现金领取）"));
        ASSERT_TRUE(cash);
        EXPECT_EQ(cash->font.size, chart::CaptionFontSize);
        EXPECT_EQ(cash->rect.left(), chart::OriginX + 5200);
        EXPECT_LE(cash->rect.right() + 1 - chart::OriginX, arrowHead - chart::halfInk(1) - chart::TextClearance);
        EXPECT_EQ(cash->rect.bottom() + 1 - chart::OriginY, -chart::AgeAxisClearance);
    }

    // 105: the caption of death after the annuity start sits above its falling
    // line, the annuity captions right of the bar at 5100.
    row({{"nAge1", 30}, {"nAge2", 50}, {"nAge3", 60}, {"curSA", 100000.0}});
    const report::Page& pension = draw(105);
    const report::PageItem* after = caption(pension, QStringLiteral("年金给付开始日后身故"));
    ASSERT_TRUE(after);
    const int left = after->rect.left() - chart::OriginX;
    const double lineAtLeft = -500 + 270.0 * (left - 2500) / 2580;  // the line falls to the right
    EXPECT_LT(after->rect.bottom() + 1 - chart::OriginY, lineAtLeft);
    EXPECT_EQ(captionAt(pension, QStringLiteral("每年领取10000.0元")), QPoint(5160, -250));
    EXPECT_EQ(captionAt(pension, QStringLiteral("生存年金：")), QPoint(5160, -450));
}

TEST_F(ChartFigures, Product66CaptionsStayAtTheOriginWhenNoCurveIsInside)
{
    ChartSeries2.nStart = ChartSeries3.nStart = 0;
    ChartSeries2.nEnd = ChartSeries3.nEnd = 85;
    ChartSeries2.curValue.fill(Currency());
    ChartSeries3.curValue.fill(Currency());
    row({{"nAge1", 5}, {"curBenefit1", 10000.0}, {"curDeathBenefit", 0.0}});
    const report::Page& page = draw(66);
    EXPECT_EQ(captionAt(page, QStringLiteral("身故保险金")), QPoint(100, 50));
}

}  // namespace
}  // namespace corvane

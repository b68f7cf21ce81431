// The drawing primitives of the chart on a page model: geometry of ticks,
// arrow heads, bars, dots, labels and clipped series, and the pen state they
// leave behind.
#include "chart/chart_geometry.h"
#include "chart/chart_primitives.h"
#include "chart_page_model.h"
#include "platform/base/error.h"
#include "platform/report/fonts.h"
#include "platform/report/page_canvas.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using report::PageItemKind;
using test::ChartLine;
using test::chartLines;

class ChartPrimitives : public ::testing::Test {
protected:
    report::Page page{report::A4Width, report::A4Height};
    report::PageCanvas canvas{page};

    void expectPenReset() const
    {
        EXPECT_EQ(canvas.foreColor(), report::Black);
        EXPECT_EQ(canvas.penStyle(), report::LineStyle::Solid);
        EXPECT_EQ(canvas.penWidth(), 1);
    }
};

TEST_F(ChartPrimitives, TicksPointByDirectionAndOthersDrawNothing)
{
    DrawTick(canvas, -1, 100, 100, 50);
    DrawTick(canvas, 4, 100, 100, 50);
    EXPECT_TRUE(page.items().empty());

    DrawTick(canvas, 0, 100, -100, 50);
    DrawTick(canvas, 1, 100, -100, 50);
    DrawTick(canvas, 2, 100, -100, 50);
    DrawTick(canvas, 3, 100, -100, 50);
    DrawAgeTick(canvas, 3000);
    DrawAmountTick(canvas, -1500);
    const std::vector<ChartLine> expected = {
        {{100, -100}, {150, -100}, 1, 1, 0}, {{100, -100}, {100, -150}, 1, 1, 0},
        {{100, -100}, {50, -100}, 1, 1, 0},  {{100, -100}, {100, -50}, 1, 1, 0},
        {{3000, 0}, {3000, -50}, 1, 1, 0},   {{0, -1500}, {-50, -1500}, 1, 1, 0},
    };
    EXPECT_EQ(chartLines(page), expected);
    // The page's top-left corner is the chart origin's offset.
    EXPECT_EQ(page.items().back().from, QPoint(2210, 5970 - 1500));
}

TEST_F(ChartPrimitives, ArrowHeadsTurn160DegreesFromTheLine)
{
    DrawArrowHead(canvas, 500, -500, 0, 0, 1, 2, chart::Red);
    EXPECT_TRUE(page.items().empty());

    // A line to the right: both strokes go back left, one up and one down.
    DrawArrowHead(canvas, 5000, -1500, 4900, 0, 1, 2, chart::Red);
    // A line pointing up: both strokes open downwards.
    DrawArrowHead(canvas, 0, -3000, 0, -100, 1, 1, report::Black);
    const std::vector<ChartLine> lines = chartLines(page);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], (ChartLine{{5000, -1500}, {4859, -1551}, 1, 2, chart::Red}));
    EXPECT_EQ(lines[1], (ChartLine{{5000, -1500}, {4859, -1449}, 1, 2, chart::Red}));
    EXPECT_EQ(lines[2].to, QPoint(-51, -2859));
    EXPECT_EQ(lines[3].to, QPoint(51, -2859));
    expectPenReset();
}

TEST_F(ChartPrimitives, BenefitLineEndMarks)
{
    struct Case {
        int dx, dy, mark;
        std::size_t lines;
    };
    // Arrow: line and two strokes; bar: line and a bar only on a line that moves sideways; others: no mark.
    const Case cases[] = {{4900, 0, 1, 3}, {4900, 0, 2, 2}, {0, -500, 2, 1}, {4900, 0, 0, 1}, {4900, 0, 3, 1}};
    for (const Case& c : cases) {
        report::Page p(report::A4Width, report::A4Height);
        report::PageCanvas pc(p);
        DrawBenefitLine(pc, 100, -3000, c.dx, c.dy, 3, 2, c.mark, chart::Red);
        const auto lines = chartLines(p);
        ASSERT_EQ(lines.size(), c.lines) << "mark " << c.mark << " dx " << c.dx;
        EXPECT_EQ(lines[0], (ChartLine{{100, -3000}, {100 + c.dx, -3000 + c.dy}, 3, 2, chart::Red}));
        if (c.mark == 2 && c.lines == 2) {
            // The bar is solid whatever the line's style.
            EXPECT_EQ(lines[1], (ChartLine{{5000, -3040}, {5000, -2960}, 1, 2, chart::Red}));
        }
    }
}

TEST_F(ChartPrimitives, DotsAreCirclesWithAPenOfHalfTheRadius)
{
    DrawDot(canvas, 5000, -3000, 10, chart::Red);
    DrawDot(canvas, 2500, -1980, 8, report::Black);
    ASSERT_EQ(page.items().size(), 2U);
    const report::PageItem& red = page.items()[0];
    EXPECT_EQ(red.kind, PageItemKind::Ellipse);
    EXPECT_EQ(red.rect, QRect(2210 + 4990, 5970 - 3010, 20, 20));
    EXPECT_EQ(red.pen, (report::PenSpec{chart::Red, 1, 5}));
    EXPECT_EQ(page.items()[1].pen.width, 4);
    expectPenReset();
}

TEST_F(ChartPrimitives, AmountLabelsAreWholeAmountsHalvesToEven)
{
    struct Case {
        Currency amount;
        const char* text;
    };
    const Case cases[] = {{Currency::fromTicks(25000), "2"},
                          {Currency::fromTicks(35000), "4"},
                          {Currency::fromTicks(1000004000), "100000"},
                          {Currency::fromTicks(-25001), "-3"},
                          {Currency(1200), "1200"},
                          // Beyond 32 bits: a large sum assured still has its label.
                          {Currency::fromTicks(21474836480000), "2147483648"},
                          {Currency::fromTicks(9999999999995000), "1000000000000"},
                          {Currency::fromTicks(std::int64_t{1} << 50), "112589990684"}};
    for (const Case& c : cases) {
        EXPECT_EQ(chart::amountText(c.amount), QString::fromUtf8(c.text));
    }

    DrawAmountLabel(canvas, -1500, Currency(100000));
    const report::PageItem& label = page.items().at(0);
    EXPECT_EQ(label.text, QStringLiteral("100000"));
    EXPECT_EQ(label.font.name, QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(label.font.size, 10.0);
    const QSize size = report::measureText(label.font, label.text);
    EXPECT_EQ(label.rect, QRect(2210 - chart::AmountLabelGap - size.width(), 5970 - 1500 - size.height() / 2, size.width(), size.height()));
}

TEST_F(ChartPrimitives, AgeLabelsCentreOn80RightOfTheTickAndCaptionsStartAtX)
{
    DrawAgeLabel(canvas, 3000, 50);
    DrawCaption(canvas, 5200, -90, QStringLiteral("身故保险金"), chart::Red);
    const report::PageItem& age = page.items().at(0);
    const QSize ageSize = report::measureText(age.font, QStringLiteral("50"));
    EXPECT_EQ(age.rect.top(), 6070);
    EXPECT_EQ(age.rect.left(), chart::nearest(3000 + 2210 - ageSize.width() / 2.0 + 80));

    const report::PageItem& caption = page.items().at(1);
    EXPECT_EQ(caption.font.size, 8.0);
    EXPECT_EQ(caption.color, chart::Red);
    const QSize size = report::measureText(caption.font, caption.text);
    EXPECT_EQ(caption.rect, QRect(2210 + 5200, 5970 - 90 - size.height() / 2, size.width(), size.height()));
    expectPenReset();
}

TEST(ChartGeometry, PointInRectangle)
{
    struct Case {
        int left, top, width, height, x, y;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, 0, 100, 0, 0, false},         // no width: nothing is inside
        {0, 0, 100, 0, 0, 0, false},
        {200, 0, -100, 10, 100, 5, true},    // a negative width reaches left: 100 to 200
        {200, 0, -100, 10, 200, 5, true},
        {200, 0, -100, 10, 99, 5, false},
        {200, 0, -100, 10, 201, 5, false},
        {10, -5, 6000, -3000, 10, -5, true}, // edges are inside
        {10, -5, 6000, -3000, 6010, -3005, true},
        {10, -5, 6000, -3000, 6011, -100, false},
        {10, -5, 6000, -3000, 100, 0, false}, // on the age axis, below the clip
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart::IsPointInRect(c.left, c.top, c.width, c.height, c.x, c.y), c.inside)
            << c.left << "," << c.top << "," << c.width << "," << c.height << " @ " << c.x << "," << c.y;
    }
}

// A series rising 100 per index from index 30 (value 100 at index 31).
ChartSeries risingSeries(int start, int end, bool everyOther)
{
    ChartSeries s;
    s.nStart = static_cast<std::int16_t>(start);
    s.nEnd = static_cast<std::int16_t>(end);
    s.bEveryOther = everyOther;
    for (int i = std::max(start, 0); i <= end; ++i) {
        s.at(i) = Currency(std::max(0, i - 30) * 100);
    }
    return s;
}

TEST_F(ChartPrimitives, SeriesCurveJoinsTheFlaggedIndicesInsideTheClip)
{
    const chart::ClipRect clip{0, 10, 6000, -3000};
    const QPoint end = DrawSeriesCurve(canvas, clip, risingSeries(30, 35, true), 100, 1, 3, 1, 1, report::Black);
    const auto lines = chartLines(page);
    ASSERT_EQ(lines.size(), 4U);  // 30-32, 32-34 and the two strokes of the arrow
    EXPECT_EQ(lines[0], (ChartLine{{0, 0}, {200, -200}, 3, 1, 0}));
    EXPECT_EQ(lines[1], (ChartLine{{200, -200}, {400, -400}, 3, 1, 0}));
    EXPECT_EQ(end, QPoint(400, -400));
    EXPECT_EQ(lines[2].style, 1) << "arrow heads are solid";
    expectPenReset();

    // Unflagged, from index -2: the indices below 0 are passed over.
    ChartSeries low = risingSeries(-2, 3, false);
    low.at(0) = Currency(10);
    report::Page p(report::A4Width, report::A4Height);
    report::PageCanvas pc(p);
    DrawSeriesCurve(pc, chart::ClipRect{0, 100, 6000, -3000}, low, 10, 1, 1, 1, 0, report::Black);
    const auto lowLines = chartLines(p);
    ASSERT_EQ(lowLines.size(), 3U);
    EXPECT_EQ(lowLines[0].from, QPoint(20, -10));  // index 0 lies two indices from the start
}

TEST_F(ChartPrimitives, SeriesCurveOutsideItsClipDrawsNothing)
{
    const chart::ClipRect clip{10, -5, 6000, -3000};  // the age axis (y = 0) lies below it
    ChartSeries flat = risingSeries(30, 40, false);
    flat.curValue.fill(Currency());
    EXPECT_EQ(DrawSeriesCurve(canvas, clip, flat, 100, 1, 3, 1, 1, report::Black), QPoint(0, 0));
    EXPECT_TRUE(page.items().empty()) << "neither segments nor an arrow head";

    // A bar goes to the returned end point unless the clip has no width.
    DrawSeriesCurve(canvas, clip, flat, 100, 1, 3, 1, 2, report::Black);
    EXPECT_EQ(chartLines(page).size(), 1U);
    DrawSeriesCurve(canvas, chart::ClipRect{10, -5, 0, -3000}, flat, 100, 1, 3, 1, 2, report::Black);
    EXPECT_EQ(chartLines(page).size(), 1U);
}

TEST(ChartGeometry, SeriesIndexOutsideTheTableIsAnError)
{
    const chart::ClipRect clip{0, 10, 6000, -3000};
    EXPECT_THROW(chart::seriesSegments(clip, risingSeries(-2, 10, true), 1, 1), Error);
    ChartSeries beyond = risingSeries(100, 106, true);
    beyond.nEnd = 108;
    EXPECT_THROW(chart::seriesSegments(clip, beyond, 1, 1), Error);
}

TEST(ChartGeometry, CurveCaptionGoesBesideTheFirstHighPointOrAfterTheLastInside)
{
    const chart::ClipRect clip{10, -5, 6000, -3000};
    // Rises 100 twips per index from index 30: above 2250 from index 53 on.
    const ChartSeries rising = risingSeries(30, 80, false);
    EXPECT_EQ(chart::FindCurveLabelPosition(clip, rising, 50, 1), QPoint(24 * 50 + 200, -2400));

    // Never above three quarters of the clip: after the last inside point, whatever the flag.
    ChartSeries low = risingSeries(30, 50, true);
    EXPECT_EQ(chart::FindCurveLabelPosition(clip, low, 50, 1), QPoint(18 * 50 + 400, -1800 + 50));

    ChartSeries outside = low;
    outside.curValue.fill(Currency());
    EXPECT_EQ(chart::FindCurveLabelPosition(clip, outside, 50, 1), QPoint(400, 50));
}

TEST(ChartGeometry, AgeLabelsTooCloseSideBySideDropARow)
{
    // Labels 200 wide and 220 high: 212 apart leaves 12 between them, too
    // little to read two numbers; 424 apart keeps clear.
    const auto box = [](int left) { return QRect(left, 6070, 200, 220); };
    chart::AgeLabelRows rows;
    EXPECT_EQ(rows.place(box(1039)), box(1039));
    EXPECT_EQ(rows.place(box(1251)), box(1251).translated(0, 220));
    EXPECT_EQ(rows.place(box(1462)), box(1462)) << "clear of the first: stays on the first row";
    EXPECT_EQ(rows.place(box(1300)), box(1300).translated(0, 440)) << "both rows taken there: a third";

    chart::AgeLabelRows pair;
    pair.place(box(0));
    EXPECT_EQ(pair.place(box(200 + chart::AgeLabelGap)), box(260)) << "exactly the gap is clear";
    EXPECT_EQ(pair.place(box(519)), box(519).translated(0, 220)) << "one twip less is not";
}

TEST(ChartGeometry, CaptionsCentredNearTheAgeAxisKeepClearAboveIt)
{
    // A box of height 155 centred on y reaches y + 78 downwards.
    EXPECT_EQ(chart::clearOfAgeAxis(-90, 155), -chart::AgeAxisClearance - 78);
    EXPECT_EQ(chart::clearOfAgeAxis(-150, 155), -150);
    EXPECT_EQ(chart::clearOfAgeAxis(-116, 155), -116) << "30 of white under it, 8 of the axis' ink";
    EXPECT_EQ(chart::clearOfAgeAxis(-115, 155), -116);
}

TEST(ChartGeometry, CaptionsKeepClearAboveTheInkOfTheLineUnderThem)
{
    // A caption 400 wide and 155 high centred on y reaches y + 78 downwards.
    const QSize size(400, 155);
    struct Case {
        const char* what;
        int x, y;
        QPoint a, b;
        int penWidth;
        int expected;
    };
    const Case cases[] = {
        {"a level line of pen 2: 15 of ink and 30 of white", 2200, -3100, {100, -3000}, {4950, -3000}, 2, -3123},
        {"already clear", 2200, -3200, {100, -3000}, {4950, -3000}, 2, -3200},
        {"a line given right to left", 2200, -3100, {4950, -3000}, {100, -3000}, 2, -3123},
        {"no common x", 5000, -3100, {100, -3000}, {4950, -3000}, 2, -3100},
        {"a vertical line is beside, not under", 2200, -3100, {2300, -3000}, {2300, -2000}, 2, -3100},
        // Highest under the caption's left edge at -479.07; ink and white of 38
        // take 38.21 upright across the slope.
        {"a falling line, by its highest point under the caption", 2700, -580, {2500, -500}, {5080, -230}, 1, -596},
        // Highest at the line's right end, -500; 38 across the slope take 41.67 upright.
        {"a rising line, by its right end under the caption", 2700, -600, {2500, -230}, {3100, -500}, 1, -620},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart::clearAboveLine(c.x, c.y, size, c.a, c.b, c.penWidth), c.expected) << c.what;
    }
    // Beside a mark: a dot of radius 10 has a pen of 5 units, its ink reaching 48 from its centre.
    EXPECT_EQ(chart::clearRightOf(5050, 5000 + chart::dotInkRadius(10)), 5078);
    EXPECT_EQ(chart::clearRightOf(5160, 5108), 5160);
    // The age axis' arrow head begins at 7157; its ink and white end a text at 7119.
    EXPECT_FALSE(chart::reachesAgeArrowHead(5200, 1919));
    EXPECT_TRUE(chart::reachesAgeArrowHead(5200, 1920));
}

TEST(ChartGeometry, ScalesRefuseAZeroDivisor)
{
    EXPECT_DOUBLE_EQ(chart::scale(3000, 20, QStringLiteral("x")), 150.0);
    try {
        chart::scale(1500, 0, QStringLiteral("金额刻度"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), chart::DivisionByZero);
        EXPECT_TRUE(e.description().contains(QStringLiteral("金额刻度")));
    }
    EXPECT_THROW(chart::nearest(1e12), Error);
}

}  // namespace
}  // namespace corvane

// The figures that plot a yearly series of the illustration to scale.
#include "chart/chart_figures.h"

#include "platform/base/rounding.h"

namespace corvane::chart {

namespace {

// Whether a figure joins every second point of its series is the product's
// own: 71, 100 and 200 pay a survival benefit every second year; 66 and 102
// change every year. The figure draws a copy with its flag, so no earlier
// figure or illustration of the run decides it.
ChartSeries seriesOf(const ChartSeries& series, bool everyOther)
{
    ChartSeries copy = series;
    copy.bEveryOther = everyOther;
    return copy;
}

QString withAmount(const char* before, const QString& amount, const char* after)
{
    return QString::fromUtf8(before) + amount + QString::fromUtf8(after);
}

// The caption of the survival benefit taken in cash every second year, right
// of the end of its dotted line just above the age axis. The axis' arrow head
// and title follow on that level: a caption that would run into them on one
// line goes onto two, broken before its bracket, and it keeps clear above
// the axis.
void cashSurvivalCaption(report::PageCanvas& canvas, int y)
{
    constexpr int X = 5200;
    QString text = QStringLiteral("生存保险金（每2年现金领取）");
    canvas.setFontName(chartFontName());
    canvas.setFontSize(CaptionFontSize);
    if (reachesAgeArrowHead(X, canvas.measureText(text).width())) {
        text.replace(QStringLiteral("（"), QStringLiteral("\r\n（"));
    }
    DrawCaption(canvas, X, clearOfAgeAxis(y, canvas.measureText(text).height()), text);
}

// An amount shown first with one decimal and then as a whole number.
Currency viaOneDecimal(double amount)
{
    return Currency::fromDouble(FormatNumValue(amount, 1));
}

// The survival benefit taken in cash every second year: a dotted line from the
// second year at height y, its caption, and its amount on the amount axis.
void cashSurvivalLine(report::PageCanvas& canvas, const SeriesScale& s, int y, Currency amount)
{
    DrawBenefitLine(canvas, nearest(s.x + s.x), y, nearest(5000 - (s.x + s.x)), 0, Dotted, 1, ArrowMark,
                    report::Black);
    cashSurvivalCaption(canvas, y);
    DrawAmountTick(canvas, y);
    DrawAmountLabel(canvas, y, amount);
}

// The caption of the survival benefit left to accumulate, set where the
// curve leaves room for it.
void accumulatedSurvivalCaption(report::PageCanvas& canvas, const ClipRect& clip, const ChartSeries& series,
                                const SeriesScale& s)
{
    const QPoint p = FindCurveLabelPosition(clip, series, s.x, s.y);
    DrawCaption(canvas, p.x(), p.y(), QStringLiteral("生存保险金（累积生息）"));
}

void survivalFigure(report::PageCanvas& canvas, const ChartRowReader& row, double k)
{
    const std::int16_t nAge1 = row.age("nAge1");
    const std::int16_t nAge2 = row.age("nAge2");
    const Currency sa = row.amount("curSA");
    const SeriesScale s = survivalScale(nAge1, nAge2, sa);
    const ChartSeries series = seriesOf(ChartSeries1, true);
    const ClipRect clip{10, -5, 6000, -3000};
    AgeLabelRows ages;

    DrawAgeTick(canvas, 3000);
    DrawAgeLabel(canvas, ages, 0, nAge1);
    DrawAgeLabel(canvas, ages, 3000, nAge2);
    DrawAmountTick(canvas, -1500);
    DrawAmountLabel(canvas, -1500, sa);
    DrawBenefitLine(canvas, 100, -1500, 4900, 0, Solid, 2, ArrowMark, report::Black);
    DrawSeriesCurve(canvas, clip, series, s.x, s.y, Dotted, 1, ArrowMark, report::Black);
    cashSurvivalLine(canvas, s, -90, viaOneDecimal(sa * k));
    DrawCaption(canvas, 5200, -1500, QStringLiteral("身故保险金"));
    accumulatedSurvivalCaption(canvas, clip, series, s);
}

void unionFigure(report::PageCanvas& canvas, const ChartRowReader& row)
{
    const std::int16_t nAge1 = row.age("nAge1");
    const std::int16_t nAge2 = row.age("nAge2");
    const Currency b1 = row.amount("curBenefit1");
    const double hospital = row.number("curBenefit2") * 1000;
    const SeriesScale s = unionScale(nAge1, nAge2, b1);
    const ChartSeries series = seriesOf(ChartSeries1, true);
    const ClipRect clip{10, -5, 5000, -3000};
    AgeLabelRows ages;

    DrawAgeTick(canvas, 2000);
    DrawAgeLabel(canvas, ages, 0, nAge1);
    DrawAgeLabel(canvas, ages, 2000, nAge2);
    DrawAmountTick(canvas, -3000);
    DrawAmountLabel(canvas, -3000, Currency::fromDouble(b1.toDouble() + hospital));
    DrawBenefitLine(canvas, 100, -3000, 4900, 0, Solid, 2, ArrowMark, report::Black);
    DrawSeriesCurve(canvas, clip, series, s.x, s.y, Dotted, 1, ArrowMark, report::Black);
    cashSurvivalLine(canvas, s, -150, viaOneDecimal(b1 * 0.06));
    DrawCaption(canvas, 5200, -3200, withAmount("住院和手术补贴医疗保险金", oneDecimal(hospital), "元"));
    DrawCaption(canvas, 5200, -2900, withAmount("身故保险金", oneDecimal(b1), "元"));
    DrawCaption(canvas, 5200, -2600, withAmount("合计", oneDecimal(b1.toDouble() + hospital), "元"));
    accumulatedSurvivalCaption(canvas, clip, series, s);
}

void endowment102Figure(report::PageCanvas& canvas, const ChartRowReader& row)
{
    const std::int16_t nAge1 = row.age("nAge1");
    const Currency sa = row.amount("curSA");
    const ChartSeries series = seriesOf(ChartSeries1, false);
    const SeriesScale sc = endowment102Scale(series, sa);
    const double s = -sc.y * sa.toDouble();                      // height of the sum assured
    const double v = -sc.y * series.at(70).toDouble();           // height of the maturity benefit
    const int firstYear = checkedInt16(nearest(3 * sc.x));       // the first policy year spans three indices

    AgeLabelRows ages;

    DrawAgeTick(canvas, firstYear);
    DrawAgeTick(canvas, 5000);
    DrawAgeLabel(canvas, ages, 0, nAge1);
    DrawAgeLabel(canvas, ages, firstYear, checkedInt16(std::int64_t{nAge1} + 1));
    DrawAgeLabel(canvas, ages, 5000, 70);
    DrawAmountTick(canvas, nearest(0.5 * s));
    DrawAmountTick(canvas, nearest(s));
    DrawAmountLabel(canvas, nearest(0.5 * s), Currency::fromDouble(sa * 0.5));
    DrawAmountLabel(canvas, nearest(s), sa);
    DrawDot(canvas, 5000, nearest(v), 10, Red);
    DrawChartLine(canvas, 0, nearest(s * 0.5 * 1.1), nearest(3 * sc.x), 0, Solid, 1, report::Black);
    DrawChartLine(canvas, nearest(3 * sc.x), nearest(s * 0.5 * 1.1), 0, nearest(s * 0.45), Dotted, 1, report::Black);
    // Only the death benefit from just below the sum assured upwards.
    DrawSeriesCurve(canvas, ClipRect{0, nearest(s + 20), 5000, -5000}, series, sc.x, sc.y, Solid, 1, NoMark,
                    report::Black);
    DrawChartLine(canvas, 0, nearest(2.5 * s), 5000, 0, Dotted, 1, report::Black);
    // The maturity caption starts clear of the dot it names; the family cover's
    // caption keeps clear above its dotted line.
    DrawCaption(canvas, clearRightOf(5050, 5000 + dotInkRadius(10)), nearest(v - 50),
                QStringLiteral("满期生存保险金"), Red);
    DrawCaption(canvas, 4100, nearest(v + 200), QStringLiteral("普通身故保险金"));
    DrawCaptionAbove(canvas, 2000, nearest(2.5 * s - 100), QStringLiteral("家庭意外保障"), QPoint(0, nearest(2.5 * s)),
                     QPoint(5000, nearest(2.5 * s)), 1);
}

void childrensFigure(report::PageCanvas& canvas, const ChartRowReader& row)
{
    const std::int16_t nAge1 = row.age("nAge1");
    const Currency sa = row.amount("curBenefit1");
    const SeriesScale s = childrensScale(sa);

    // 15, 18 and 21 lie 212 twips apart, too close for their labels side by side.
    AgeLabelRows ages;

    DrawAgeTick(canvas, 6000);
    DrawAgeLabel(canvas, ages, 6000, 85);
    const int entry = nearest(nAge1 * s.x);
    DrawAgeTick(canvas, entry);
    DrawAgeLabel(canvas, ages, entry, nAge1);
    for (const std::int16_t age : {15, 18, 21, 28, 60}) {
        DrawAgeTick(canvas, nearest(age * s.x));
        DrawAgeLabel(canvas, ages, nearest(age * s.x), age);
    }
    DrawAmountTick(canvas, -3000);
    DrawAmountLabel(canvas, -3000, Currency::fromDouble(sa * 5.9));
    for (int k = 1; k <= 5; ++k) {
        const int y = nearest(-s.y * sa.toDouble() * k);
        DrawAmountTick(canvas, y);
        DrawAmountLabel(canvas, y, sa * k);
    }
    const QPoint survivalEnd = DrawSeriesCurve(canvas, ClipRect{entry, -5, 6200, -3200}, seriesOf(ChartSeries3, false),
                                               s.x, s.y, Solid, 1, NoMark, report::Black);
    DrawCaption(canvas, survivalEnd.x() + 100, survivalEnd.y() + 50,
                QStringLiteral("生存保险金（累计领取）\r\n与满期生存保险金"));
    const QPoint deathEnd = DrawSeriesCurve(canvas, ClipRect{entry, -5, 6000, -3200}, seriesOf(ChartSeries2, false),
                                            s.x, s.y, Dashed, 1, NoMark, report::Black);
    DrawCaption(canvas, deathEnd.x() + 100, deathEnd.y() + 50, QStringLiteral("身故保险金"));
}

}  // namespace

SeriesScale survivalScale(std::int16_t nAge1, std::int16_t nAge2, Currency curSA)
{
    return {scale(3000, nAge2 - nAge1, QStringLiteral("年龄刻度（累积生存保险金未超过保额）")),
            scale(1500, curSA.toDouble(), QStringLiteral("金额刻度（保额为零）"))};
}

SeriesScale unionScale(std::int16_t nAge1, std::int16_t nAge2, Currency curBenefit1)
{
    return {scale(2000, nAge2 - nAge1, QStringLiteral("年龄刻度（交费期为零）")),
            scale(2500, curBenefit1.toDouble(), QStringLiteral("金额刻度（保额为零）"))};
}

SeriesScale endowment102Scale(const ChartSeries& series, Currency curSA)
{
    const double atSeventy = series.at(70).toDouble();
    const double m = std::max(atSeventy, 2.5 * curSA.toDouble());
    return {scale(5000, series.nEnd - series.nStart, QStringLiteral("年龄刻度（序列为空）")),
            scale(3000, m, QStringLiteral("金额刻度（保额与满期金为零）"))};
}

SeriesScale childrensScale(Currency curBenefit1)
{
    return {6000.0 / 85, scale(3000, 5.9 * curBenefit1.toDouble(), QStringLiteral("金额刻度（保额为零）"))};
}

bool drawSeriesFigure(report::PageCanvas& canvas, const ChartRowReader& row, std::int16_t productId)
{
    switch (productId) {
    case 71:
        survivalFigure(canvas, row, 0.06);
        return true;
    case 100:
        survivalFigure(canvas, row, 0.1);
        return true;
    case 200:
        unionFigure(canvas, row);
        return true;
    case 102:
        endowment102Figure(canvas, row);
        return true;
    case 66:
        childrensFigure(canvas, row);
        return true;
    default:
        return false;
    }
}

}  // namespace corvane::chart

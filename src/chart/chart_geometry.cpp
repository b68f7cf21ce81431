/*
 * Turns the benefit chart's figures into page geometry: chart twips to page points, scaled series
 * values to clipped polyline segments, arrow-head strokes, text boxes, and the offsets that keep
 * captions clear of the axes and of lines. Arithmetic that could leave its range raises the
 * chart's errors rather than wrapping, as toPage does past int and scale does on a zero or
 * non-finite quotient. seriesSegments and FindCurveLabelPosition share seriesPoint, so a caption
 * sits on the same points the curve is drawn through. AgeLabelRows remembers the boxes already
 * placed, so one figure's labels must go through one instance, in drawing order.
 */
#include "chart/chart_geometry.h"

#include "platform/base/error.h"
#include "platform/base/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::chart {

namespace {

// The constants the chart's arrow heads have always been drawn with.
constexpr double Pi = 3.14159265358979;
constexpr double ArrowTurn = 2.7925268031909245;  // 160 degrees
constexpr int ArrowStroke = 150;

// Every coordinate overflow of the chart is raised here, so each one carries the same error number
// and source.
[[noreturn]] void overflow(const char* what)
{
    throw Error(ErrorNumber::Overflow, QStringLiteral("mdlBenefitChart"),
                QStringLiteral("溢出：利益图的%1超出范围").arg(QString::fromUtf8(what)));
}

}  // namespace

QString chartFontName()
{
    return QStringLiteral("楷体_GB2312");
}

QPoint toPage(int x, int y)
{
    // The sum is widened to 64 bits before the origin is added. Both origins are positive, so only
    // the upper bound of int can be passed, which is why the check is one-sided.
    const std::int64_t px = std::int64_t{x} + OriginX;
    const std::int64_t py = std::int64_t{y} + OriginY;
    if (px > std::numeric_limits<int>::max() || py > std::numeric_limits<int>::max()) {
        overflow("坐标");
    }
    return QPoint(static_cast<int>(px), static_cast<int>(py));
}

int nearest(double value)
{
    return toInt32(value);
}

std::int64_t wholeAmount(Currency amount)
{
    // Division truncates towards zero, so whole is the integer part and rest keeps the amount's
    // sign. Ties go to the even neighbour: 2.5 units stays 2, 3.5 becomes 4, and -3.5 becomes -4
    // through the negative branch.
    std::int64_t whole = amount.ticks() / Currency::Scale;
    const std::int64_t rest = amount.ticks() % Currency::Scale;  // same sign as the amount
    const std::int64_t half = Currency::Scale / 2;
    if (rest > half || (rest == half && whole % 2 != 0)) {
        ++whole;
    } else if (rest < -half || (rest == -half && whole % 2 != 0)) {
        --whole;
    }
    return whole;
}

double scale(double numerator, double divisor, const QString& what)
{
    // A zero divisor is turned into NaN so that a single finiteness test refuses it, together with
    // any quotient that overflows to infinity.
    const double q = divisor == 0.0 ? std::numeric_limits<double>::quiet_NaN() : numerator / divisor;
    if (!std::isfinite(q)) {
        throw Error(DivisionByZero, QStringLiteral("DrawBenefitChart"),
                    QStringLiteral("除数为零：无法计算利益图的%1").arg(what));
    }
    return q;
}

std::optional<std::array<QPoint, 2>> arrowHeadEnds(int x, int y, int dx, int dy)
{
    if (dx == 0 && dy == 0) {
        return std::nullopt;
    }
    // The direction with chart y turned upwards.
    double theta = 0.0;
    if (dx == 0) {
        theta = dy < 0 ? Pi / 2 : -Pi / 2;
    } else if (dy == 0) {
        theta = dx > 0 ? 0.0 : Pi;
    } else {
        // Chart y is negated so that theta turns anticlockwise as on paper. The -sin below turns
        // each stroke back into page y, which grows downward.
        theta = std::atan2(-static_cast<double>(dy), static_cast<double>(dx));
    }
    std::array<QPoint, 2> ends;
    const double turns[2] = {ArrowTurn, -ArrowTurn};
    for (int k = 0; k < 2; ++k) {
        // For a line going right (theta 0), cos 160° ≈ -0.94 and sin 160° ≈ 0.34. The strokes then
        // end at (x - 141, y - 51) and (x - 141, y + 51), both behind the tip.
        const int ex = nearest(ArrowStroke * std::cos(theta + turns[k]));
        const int ey = nearest(-ArrowStroke * std::sin(theta + turns[k]));
        ends[static_cast<std::size_t>(k)] = QPoint(x + ex, y + ey);
    }
    return ends;
}

bool IsPointInRect(int left, int top, int width, int height, int x, int y)
{
    if (width == 0 || height == 0) {
        return false;
    }
    // The values are widened to 64 bits so that left + width cannot overflow. A negative side is
    // flipped to start at its far edge: top 0 with height -3000 covers y from -3000 to 0, edges
    // included.
    std::int64_t l = left;
    std::int64_t t = top;
    std::int64_t w = width;
    std::int64_t h = height;
    if (w < 0) {
        l += w;
        w = -w;
    }
    if (h < 0) {
        t += h;
        h = -h;
    }
    return l <= x && x <= l + w && t <= y && y <= t + h;
}

QPoint seriesPoint(const ChartSeries& series, int index, double xScale, double yScale)
{
    const double value = series.at(index).toDouble();
    // The value is negated because chart y grows downward while amounts rise. x counts from
    // nStart, so the first index sits on the amount axis.
    return QPoint(nearest((index - series.nStart) * xScale), nearest(-yScale * value));
}

std::vector<Segment> seriesSegments(const ClipRect& clip, const ChartSeries& series, double xScale, double yScale)
{
    std::vector<Segment> segments;
    const int step = series.bEveryOther ? 2 : 1;
    // The loop stops at nEnd - step, so i + step never passes nEnd. A segment with either end
    // outside the clip is dropped whole rather than cut at the edge.
    for (int i = series.nStart; i <= series.nEnd - step; i += step) {
        if (step == 1 && i < 0) {
            continue;
        }
        const QPoint a = seriesPoint(series, i, xScale, yScale);
        const QPoint b = seriesPoint(series, i + step, xScale, yScale);
        if (clip.contains(a) && clip.contains(b)) {
            segments.push_back(Segment{a, b - a});
        }
    }
    return segments;
}

QPoint FindCurveLabelPosition(const ClipRect& clip, const ChartSeries& series, double xScale, double yScale)
{
    QPoint last;
    // For a clip that reaches upwards (negative height) this value is positive. Height -3000 gives
    // 2250, and a point qualifies when it lies more than 2250 above the age axis.
    const double high = 0.75 * -static_cast<double>(clip.height);
    for (int i = series.nStart; i <= series.nEnd - 2; i += 2) {
        const QPoint a = seriesPoint(series, i, xScale, yScale);
        const QPoint b = seriesPoint(series, i + 2, xScale, yScale);
        if (!clip.contains(a) || !clip.contains(b)) {
            continue;
        }
        last = a;
        if (-static_cast<double>(a.y()) > high) {
            return QPoint(checkedInt16(std::int64_t{a.x()} + 200), checkedInt16(a.y()));
        }
    }
    // last stays (0, 0) when no pair of points fits the clip, which gives (400, 50).
    return QPoint(checkedInt16(std::int64_t{last.x()} + 400), checkedInt16(std::int64_t{last.y()} + 50));
}

QRect ageLabelBox(int x, QSize size)
{
    // Half the width is taken in doubles, and the sum is rounded once with nearest.
    const int left = nearest(x + OriginX - size.width() / 2.0 + 80);
    return QRect(left, OriginY + 100, size.width(), size.height());
}

QRect amountLabelBox(int y, QSize size)
{
    // toPage supplies only the page y and its overflow check. The box's x is fixed by the amount
    // axis and the label's width.
    const QPoint p = toPage(0, y);
    return QRect(OriginX - AmountLabelGap - size.width(), p.y() - size.height() / 2, size.width(), size.height());
}

QRect captionBox(int x, int y, QSize size)
{
    const QPoint p = toPage(x, y);
    return QRect(p.x(), p.y() - size.height() / 2, size.width(), size.height());
}

QRect AgeLabelRows::place(QRect box)
{
    const auto tooClose = [&box](const QRect& placed) {
        // Placed boxes are widened by the gap sideways only, so a label dropped a row below
        // another needs no vertical gap.
        return placed.adjusted(-AgeLabelGap, 0, AgeLabelGap, 0).intersects(box);
    };
    // Each pass moves the box down one full height of its own. The loop ends once no widened
    // placed box meets it.
    while (std::any_of(m_placed.begin(), m_placed.end(), tooClose)) {
        box.translate(0, box.height());
    }
    m_placed.push_back(box);
    return box;
}

// With height 200, AgeAxisClearance is 8 + 30 = 38, so a caption centred lower than -138 is raised
// to -138.
int clearOfAgeAxis(int y, int height)
{
    // The caption box's top is y - height \ 2, so its bottom is y + (height - height \ 2).
    return std::min(y, -AgeAxisClearance - (height - height / 2));
}

bool reachesAgeArrowHead(int x, int width)
{
    // The threshold is 7157 - 8 - 30 = 7119. A text ending past it enters the white kept around
    // the arrow head.
    return x + width > AgeArrowHeadLeft - halfInk(1) - TextClearance;
}

int clearAboveLine(int x, int y, QSize size, QPoint a, QPoint b, int penWidth)
{
    // Ordering the two ends makes from and to a left-to-right span.
    if (a.x() > b.x()) {
        std::swap(a, b);
    }
    const int from = std::max(x, a.x());
    const int to = std::min(x + size.width(), b.x());
    if (from > to || a.x() == b.x()) {
        return y;  // no common x, or a vertical line: nothing lies under the caption
    }
    // The line's highest point under the caption; the ink and the white across
    // a sloping line take more height than across a level one.
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const auto lineAt = [&](int at) { return a.y() + dy * (at - a.x()) / dx; };
    // The line is straight, so its highest point over the span lies at one end of the span. With y
    // downwards, that is the smaller y.
    const double top = std::min(lineAt(from), lineAt(to));
    // hypot / dx is how much taller a sloping band is than a level one. At pen width 1, the
    // clearance is 38 across a level line and about 54 across a line at 45 degrees.
    const double clearance = (halfInk(penWidth) + TextClearance) * std::hypot(dx, dy) / dx;
    const int bottom = static_cast<int>(std::floor(top - clearance));
    // Subtracting the caption's lower half, as in clearOfAgeAxis, gives the highest centre
    // allowed. floor above has already rounded the bottom up the page.
    return std::min(y, bottom - (size.height() - size.height() / 2));
}

int clearRightOf(int x, int inkRight)
{
    return std::max(x, inkRight + TextClearance);
}

QString amountText(Currency amount)
{
    // Gives plain digits with a leading minus for a negative amount and no grouping.
    return QString::number(wholeAmount(amount));
}

QString oneDecimal(double amount)
{
    return FormatNum(amount, 1);
}

QString oneDecimal(Currency amount)
{
    return FormatNum(amount, 1);
}

}  // namespace corvane::chart

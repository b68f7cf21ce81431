#pragma once

#include "illustration/chart_series.h"
#include "platform/base/currency.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace corvane::chart {

// The chart's coordinate system: twips, x to the right of the amount axis,
// y downwards like the page (everything above the age axis is negative).
// Chart point (x, y) lies at page point (x + OriginX, y + OriginY).
inline constexpr int OriginX = 2210;
inline constexpr int OriginY = 5970;

inline constexpr int Red = 255;  // BGR

// White kept between a text of the chart and the ink of a line, an arrow
// head, a stop bar or a dot: any closer and the two read as touching.
inline constexpr int TextClearance = 30;
// How far the ink of a line reaches either side of its middle: half its pen
// (a pen unit is 15 twips), rounded up.
constexpr int halfInk(int penWidth)
{
    return (penWidth * 15 + 1) / 2;
}

// The ticks of both axes are this long.
inline constexpr int TickLength = 50;
// The amount labels end this far left of the amount axis, clear of the ink of
// its ticks, which would otherwise strike through their last digit.
inline constexpr int AmountLabelGap = TickLength + halfInk(1) + TextClearance;

// The layout's age axis ends at chart x 7370 with an arrow head 213 long
// (its title follows); captions on the axis' level end clear of it.
inline constexpr int AgeArrowHeadLeft = 7370 - 213;

// Fonts of the chart's texts.
inline constexpr double LabelFontSize = 10.0;
inline constexpr double CaptionFontSize = 8.0;
QString chartFontName();

// Age labels side by side keep at least this far apart, so that close ages
// (15, 18 and 21 of the children's plan) never read as one number.
inline constexpr int AgeLabelGap = 60;
// A caption just above the age axis (a line of one pen unit) ends at least
// this far above its middle.
inline constexpr int AgeAxisClearance = halfInk(1) + TextClearance;

// Error numbers of the chart's arithmetic.
inline constexpr int DivisionByZero = 11;

// A chart point as a page point.
QPoint toPage(int x, int y);

// A double taken to the nearest whole twip, halves to even; Error 6 beyond 32 bits.
int nearest(double value);
// An amount taken to the nearest whole unit, halves to even, exactly. Every
// amount a proposal carries has a label: a 32-bit label refused sums assured
// beyond about two thousand million that the boxes take and the tables print.
std::int64_t wholeAmount(Currency amount);

// The quotient n / d of a scale; Error 11 naming the scale when d is 0 or the
// quotient is no finite number.
double scale(double numerator, double divisor, const QString& what);

// The ends of the two strokes of an arrow head on the end point (x, y) of a
// line in direction (dx, dy): 150 twips each, turned ±160 degrees from the
// line. None when the direction is (0, 0).
std::optional<std::array<QPoint, 2>> arrowHeadEnds(int x, int y, int dx, int dy);

// The point lies inside the rectangle or on its edge; a negative width or
// height reaches left or up from left or top; an empty side contains nothing.
bool IsPointInRect(int left, int top, int width, int height, int x, int y);

// A series point: (nearest((i - nStart) * xScale), nearest(-yScale * value(i))).
QPoint seriesPoint(const ChartSeries& series, int index, double xScale, double yScale);

// A clip rectangle as the chart figures give it: left, top, width, height,
// where a negative height reaches upwards from top.
struct ClipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool contains(QPoint p) const { return IsPointInRect(left, top, width, height, p.x(), p.y()); }
};

struct Segment {
    QPoint from;
    QPoint delta;
    QPoint to() const { return from + delta; }
};

// The segments of a series polyline that lie wholly inside the clip: every
// second index when the series' bEveryOther is set (from nStart), else every
// index from nStart, skipping those below 0. Error 9 for an index outside
// 0 to 106.
std::vector<Segment> seriesSegments(const ClipRect& clip, const ChartSeries& series, double xScale, double yScale);

// Where the caption of a series polyline goes: 200 to the right of the first
// point (every second index) that lies above three quarters of the clip's
// height, else 400 to the right of and 50 below the last point inside the
// clip ((400, 50) when none). Error 6 beyond 16 bits.
QPoint FindCurveLabelPosition(const ClipRect& clip, const ChartSeries& series, double xScale, double yScale);

// Page boxes of the texts, from their measured sizes.
// Age label: centred on chart x + 80, its top 100 below the age axis.
QRect ageLabelBox(int x, QSize size);
// Amount label: right edge AmountLabelGap left of the amount axis, centred on chart y.
QRect amountLabelBox(int y, QSize size);
// Caption: left edge at chart x, centred on chart y.
QRect captionBox(int x, int y, QSize size);

// The age labels of one figure. A label that would come closer than
// AgeLabelGap to one already placed beside it drops below it, a row (its own
// height) at a time; every other label stays where the figure puts it.
class AgeLabelRows {
public:
    // The box moved down to the first row where it keeps clear; it counts as placed.
    QRect place(QRect box);

private:
    std::vector<QRect> m_placed;
};

// The chart y at which a caption of this height, centred on y, keeps
// AgeAxisClearance above the age axis: y itself when it already does.
int clearOfAgeAxis(int y, int height);

// A text from x of this width would come closer than TextClearance to the
// ink of the age axis' arrow head, were it on the axis' level.
bool reachesAgeArrowHead(int x, int width);

// The chart y at which a caption of this size, left edge at x and centred on
// y, keeps TextClearance above the ink of the line from a to b (of this pen
// width) wherever the two share an x: y itself when it already does, or when
// they share none.
int clearAboveLine(int x, int y, QSize size, QPoint a, QPoint b, int penWidth);

// The ink of a dot (DrawDot) reaches this far from its centre.
constexpr int dotInkRadius(int radius)
{
    return radius + halfInk(radius / 2);
}
// The chart x at which a caption starts TextClearance right of ink that ends
// at inkRight: x itself when it already does.
int clearRightOf(int x, int inkRight);

// Texts of the chart: a whole amount in decimal digits, and an amount with
// one decimal ("0.0": 15 significant digits, halves away from zero).
QString amountText(Currency amount);
QString oneDecimal(double amount);
QString oneDecimal(Currency amount);

}  // namespace corvane::chart

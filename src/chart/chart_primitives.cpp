/*
 * Draws the benefit chart's strokes, dots and texts on a report::PageCanvas, taking chart twips
 * and passing every point through chart::toPage. The private helpers carry the shared pen and font
 * state: setPen sets colour, style and width together, and resetPen returns them to black, solid,
 * width 1. Each public line primitive calls resetPen when done, so the next call starts from a
 * known pen. Texts set their font before measuring, because the measured size decides where the
 * chart geometry places the box. DrawSeriesCurve and DrawBenefitLine are built from the line,
 * arrow-head and stop-bar primitives.
 */
#include "chart/chart_primitives.h"

#include "platform/report/report_types.h"

namespace corvane {

using chart::toPage;

namespace {

void setPen(report::PageCanvas& canvas, int color, int style, int width)
{
    canvas.setForeColor(color);
    canvas.setPenStyle(style);
    canvas.setPenWidth(width);
}

void resetPen(report::PageCanvas& canvas)
{
    setPen(canvas, report::Black, report::LineStyle::Solid, 1);
}

void line(report::PageCanvas& canvas, int x1, int y1, int x2, int y2)
{
    // Both ends pass through toPage before drawLine, so a coordinate outside int range raises the
    // chart's overflow error before anything is drawn.
    const QPoint a = toPage(x1, y1);
    const QPoint b = toPage(x2, y2);
    canvas.drawLine(a.x(), a.y(), b.x(), b.y());
}

void drawTextAt(report::PageCanvas& canvas, const QString& text, const QRect& box)
{
    canvas.drawText(text, box.left(), box.top(), box.width(), box.height());
}

void useFont(report::PageCanvas& canvas, double size)
{
    canvas.setFontName(chart::chartFontName());
    canvas.setFontSize(size);
    canvas.setFontBold(false);
}

void drawStopBar(report::PageCanvas& canvas, QPoint end, std::int16_t penWidth, int color)
{
    // Draws a vertical bar 80 long, centred on the end point from y - 40 to y + 40, in the line's
    // colour and width.
    DrawChartLine(canvas, end.x(), end.y() - 40, 0, 80, report::LineStyle::Solid, penWidth, color);
}

}  // namespace

void DrawTick(report::PageCanvas& canvas, std::int16_t direction, int x, int y, int length)
{
    int x2 = x;
    int y2 = y;
    switch (direction) {
    case 0:
        x2 = x + length;
        break;
    // Chart y grows downward, so a tick going up subtracts its length.
    case 1:
        y2 = y - length;
        break;
    case 2:
        x2 = x - length;
        break;
    case 3:
        y2 = y + length;
        break;
    default:
        return;
    }
    resetPen(canvas);
    line(canvas, x, y, x2, y2);
}

void DrawAgeTick(report::PageCanvas& canvas, int x)
{
    // Runs from the age axis (y 0) up to y -50.
    DrawTick(canvas, 1, x, 0, 50);
}

void DrawAmountTick(report::PageCanvas& canvas, int y)
{
    // Direction 0 (right) with a negative length ends at x = -50, to the left of the amount axis.
    DrawTick(canvas, 0, 0, y, -50);
}

void DrawChartLine(report::PageCanvas& canvas, int x, int y, int dx, int dy, std::int16_t penStyle,
                   std::int16_t penWidth, int color)
{
    setPen(canvas, color, penStyle, penWidth);
    line(canvas, x, y, x + dx, y + dy);
    // Restoring the pen here lets callers chain primitives without setting it again.
    resetPen(canvas);
}

void DrawArrowHead(report::PageCanvas& canvas, int x, int y, int dx, int dy, std::int16_t penStyle,
                   std::int16_t penWidth, int color)
{
    const auto ends = chart::arrowHeadEnds(x, y, dx, dy);
    // A zero direction draws nothing and leaves the pen as it was.
    if (!ends) {
        return;
    }
    setPen(canvas, color, penStyle, penWidth);
    for (const QPoint& end : *ends) {
        line(canvas, x, y, end.x(), end.y());
    }
    resetPen(canvas);
}

void DrawBenefitLine(report::PageCanvas& canvas, int x, int y, int dx, int dy, std::int16_t penStyle,
                     std::int16_t penWidth, int endMark, int color)
{
    DrawChartLine(canvas, x, y, dx, dy, penStyle, penWidth, color);
    if (endMark == ArrowMark) {
        // The head takes the line's own direction and width but is always solid, so a dashed line
        // still ends in a full arrow. A stop bar needs a sideways move, so a purely vertical line
        // gets no mark.
        DrawArrowHead(canvas, x + dx, y + dy, dx, dy, report::LineStyle::Solid, penWidth, color);
    } else if (endMark == BarMark && dx != 0) {
        drawStopBar(canvas, QPoint(x + dx, y + dy), penWidth, color);
    }
}

void DrawDot(report::PageCanvas& canvas, int x, int y, int radius, int color)
{
    // The pen width is radius / 2 in integer division, so radius 40 gives pen 20. The ellipse's
    // bounding square has side 2r and starts r up and left of the centre.
    setPen(canvas, color, report::LineStyle::Solid, radius / 2);
    const QPoint topLeft = toPage(x - radius, y - radius);
    canvas.drawEllipse(topLeft.x(), topLeft.y(), 2 * radius, 2 * radius);
    resetPen(canvas);
}

void DrawAgeLabel(report::PageCanvas& canvas, int x, std::int16_t age)
{
    const QString text = QString::number(age);
    canvas.setForeColor(report::Black);
    useFont(canvas, chart::LabelFontSize);
    drawTextAt(canvas, text, chart::ageLabelBox(x, canvas.measureText(text)));
}

void DrawAgeLabel(report::PageCanvas& canvas, chart::AgeLabelRows& rows, int x, std::int16_t age)
{
    const QString text = QString::number(age);
    canvas.setForeColor(report::Black);
    useFont(canvas, chart::LabelFontSize);
    // The font is set before measureText so the box fits the text as drawn. rows shares its placed
    // boxes with every label drawn through it.
    drawTextAt(canvas, text, rows.place(chart::ageLabelBox(x, canvas.measureText(text))));
}

void DrawAmountLabel(report::PageCanvas& canvas, int y, Currency amount)
{
    const QString text = chart::amountText(amount);
    canvas.setForeColor(report::Black);
    useFont(canvas, chart::LabelFontSize);
    drawTextAt(canvas, text, chart::amountLabelBox(y, canvas.measureText(text)));
}

void DrawCaption(report::PageCanvas& canvas, int x, int y, const QString& text, int color, double fontSize)
{
    canvas.setForeColor(color);
    useFont(canvas, fontSize);
    drawTextAt(canvas, text, chart::captionBox(x, y, canvas.measureText(text)));
    // Only the colour is restored; the font stays at the caption's.
    canvas.setForeColor(report::Black);
}

void DrawCaptionAbove(report::PageCanvas& canvas, int x, int y, const QString& text, QPoint a, QPoint b,
                      std::int16_t penWidth, int color, double fontSize)
{
    // The font must be set before measuring, or the lift would be computed from the previous
    // font's size.
    useFont(canvas, fontSize);
    const int clearY = chart::clearAboveLine(x, y, canvas.measureText(text), a, b, penWidth);
    DrawCaption(canvas, x, clearY, text, color, fontSize);
}

QPoint DrawSeriesCurve(report::PageCanvas& canvas, const chart::ClipRect& clip, const ChartSeries& series,
                       double xScale, double yScale, std::int16_t penStyle, std::int16_t penWidth, int endMark,
                       int color)
{
    // The segments are found first so that the last one gives both the arrow's tip and its
    // direction.
    const std::vector<chart::Segment> segments = chart::seriesSegments(clip, series, xScale, yScale);
    setPen(canvas, color, penStyle, penWidth);
    for (const chart::Segment& s : segments) {
        line(canvas, s.from.x(), s.from.y(), s.to().x(), s.to().y());
    }
    resetPen(canvas);
    // When no segment was drawn, last is a zero segment and (0, 0) is answered.
    const chart::Segment last = segments.empty() ? chart::Segment{} : segments.back();
    if (endMark == ArrowMark) {
        if (!segments.empty()) {
            DrawArrowHead(canvas, last.to().x(), last.to().y(), last.delta.x(), last.delta.y(),
                          report::LineStyle::Solid, penWidth, color);
        }
    } else if (endMark == BarMark && clip.width != 0) {
        drawStopBar(canvas, last.to(), penWidth, color);
    }
    return last.to();
}

}  // namespace corvane

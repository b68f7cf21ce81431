#pragma once

#include "chart/chart_geometry.h"
#include "illustration/chart_series.h"
#include "platform/base/currency.h"
#include "platform/report/page_canvas.h"

#include <QPoint>
#include <QString>

#include <cstdint>

namespace corvane {

// The strokes, dots and texts the benefit chart is drawn with, on a finished
// page, in chart twips (chart::toPage). Each line primitive sets colour, pen
// style and width itself and puts them back to black, solid, width 1; the
// caption puts the colour back to black. Pen styles: 1 solid, 2 dashed,
// 3 dotted; widths in pen units of 15 twips.

enum ChartEndMark { NoMark = 0, ArrowMark = 1, BarMark = 2 };

// A tick of 50 on the age axis at x, upwards into the chart.
void DrawAgeTick(report::PageCanvas& canvas, int x);
// A tick of 50 on the amount axis at y, to the left of the axis.
void DrawAmountTick(report::PageCanvas& canvas, int y);
// A black line of width 1 from (x, y), length long: direction 0 right,
// 1 up, 2 left, 3 down; any other direction draws nothing.
void DrawTick(report::PageCanvas& canvas, std::int16_t direction, int x, int y, int length);
void DrawChartLine(report::PageCanvas& canvas, int x, int y, int dx, int dy, std::int16_t penStyle,
                   std::int16_t penWidth, int color);
// A chart line with its end mark: an arrow head, or a stop bar of 80 across
// the end (only on a line that moves sideways).
void DrawBenefitLine(report::PageCanvas& canvas, int x, int y, int dx, int dy, std::int16_t penStyle,
                     std::int16_t penWidth, int endMark, int color);
void DrawArrowHead(report::PageCanvas& canvas, int x, int y, int dx, int dy, std::int16_t penStyle,
                   std::int16_t penWidth, int color);
// A circle of radius r about the point, pen width r \ 2.
void DrawDot(report::PageCanvas& canvas, int x, int y, int radius, int color);
void DrawAgeLabel(report::PageCanvas& canvas, int x, std::int16_t age);
// The age label of a figure, dropped below the labels it would run into.
void DrawAgeLabel(report::PageCanvas& canvas, chart::AgeLabelRows& rows, int x, std::int16_t age);
void DrawAmountLabel(report::PageCanvas& canvas, int y, Currency amount);
void DrawCaption(report::PageCanvas& canvas, int x, int y, const QString& text, int color = report::Black,
                 double fontSize = chart::CaptionFontSize);
// A caption as DrawCaption, lifted where it would come closer than
// chart::TextClearance to the ink of the line from a to b under it.
void DrawCaptionAbove(report::PageCanvas& canvas, int x, int y, const QString& text, QPoint a, QPoint b,
                      std::int16_t penWidth, int color = report::Black, double fontSize = chart::CaptionFontSize);
// The series polyline, clipped; answers the end point of its last drawn
// segment ((0, 0) when none was drawn).
QPoint DrawSeriesCurve(report::PageCanvas& canvas, const chart::ClipRect& clip, const ChartSeries& series,
                       double xScale, double yScale, std::int16_t penStyle, std::int16_t penWidth, int endMark,
                       int color);

}  // namespace corvane

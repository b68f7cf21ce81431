#pragma once

// Reading the chart back from a page model, in chart coordinates.

#include "chart/chart_geometry.h"
#include "platform/report/page.h"

#include <QPoint>
#include <QString>

#include <vector>

namespace corvane::test {

struct ChartLine {
    QPoint from;
    QPoint to;
    int style = 0;
    int width = 0;
    int color = 0;
    bool operator==(const ChartLine&) const = default;
};

inline QPoint toChart(QPoint page)
{
    return page - QPoint(chart::OriginX, chart::OriginY);
}

// Every line of the page that was drawn after the run (no control name), in chart coordinates.
inline std::vector<ChartLine> chartLines(const report::Page& page)
{
    std::vector<ChartLine> lines;
    for (const report::PageItem& item : page.items()) {
        if (item.kind == report::PageItemKind::Line && item.controlName.isEmpty()) {
            lines.push_back({toChart(item.from), toChart(item.to), item.pen.style, item.pen.width, item.pen.color});
        }
    }
    return lines;
}

inline const ChartLine* findLine(const std::vector<ChartLine>& lines, QPoint from, QPoint to)
{
    for (const ChartLine& l : lines) {
        if (l.from == from && l.to == to) return &l;
    }
    return nullptr;
}

// Texts drawn after the run.
inline std::vector<const report::PageItem*> chartTexts(const report::Page& page)
{
    std::vector<const report::PageItem*> texts;
    for (const report::PageItem& item : page.items()) {
        if (item.kind == report::PageItemKind::Text && item.controlName.isEmpty()) {
            texts.push_back(&item);
        }
    }
    return texts;
}

// The vertical centre of a text box in chart y, as the primitives place it
// (top = centre - height \ 2).
inline int chartCentreY(const report::PageItem& text)
{
    return text.rect.top() + text.rect.height() / 2 - chart::OriginY;
}

// The first text drawn after the run that shows exactly this text, or null.
inline const report::PageItem* chartText(const report::Page& page, const QString& text)
{
    for (const report::PageItem* item : chartTexts(page)) {
        if (item->text == text) return item;
    }
    return nullptr;
}

}  // namespace corvane::test

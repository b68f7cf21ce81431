/*
 * Draws the product's series figure when drawSeriesFigure reports one, else its fixed figure, both
 * from one row reader.
 */
#include "chart/benefit_chart_drawing.h"

#include "chart/chart_figures.h"
#include "chart/chart_row_reader.h"

namespace corvane {

void DrawBenefitChart(report::PageCanvas& canvas, std::int16_t productId)
{
    const ChartRowReader row;
    if (!chart::drawSeriesFigure(canvas, row, productId)) {
        chart::drawFixedFigure(canvas, row, productId);
    }
}

}  // namespace corvane

#pragma once

// The figures of the benefit chart, one per product family; DrawBenefitChart
// chooses among them. Internal to the chart library and its tests.

#include "chart/chart_primitives.h"
#include "chart/chart_row_reader.h"
#include "platform/report/page_canvas.h"

#include <cstdint>

namespace corvane::chart {

// Pen styles of the chart.
inline constexpr std::int16_t Solid = 1;
inline constexpr std::int16_t Dashed = 2;
inline constexpr std::int16_t Dotted = 3;

// Figures drawn at fixed positions, with the proposal's ages and amounts as labels.
// Each answers false for a product it has no figure for.
bool drawFixedFigure(report::PageCanvas& canvas, const ChartRowReader& row, std::int16_t productId);

// Figures that plot a yearly series of the illustration to scale (66, 71, 100, 102, 200).
bool drawSeriesFigure(report::PageCanvas& canvas, const ChartRowReader& row, std::int16_t productId);

// The scales of the series figures, in twips per index (x) and per currency unit (y).
struct SeriesScale {
    double x = 0.0;
    double y = 0.0;
};
// Products 71 and 100: 3000 across the years to nAge2, 1500 for the sum assured.
SeriesScale survivalScale(std::int16_t nAge1, std::int16_t nAge2, Currency curSA);
// Union 200: 2000 across the paying years, 2500 for the member's sum assured.
SeriesScale unionScale(std::int16_t nAge1, std::int16_t nAge2, Currency curBenefit1);
// Product 102: 5000 across the series, 3000 for the larger of the maturity
// value and 2.5 times the sum assured.
SeriesScale endowment102Scale(const ChartSeries& series, Currency curSA);
// Product 66: ages 0 to 85 across 6000, 5.9 times the sum assured up 3000.
SeriesScale childrensScale(Currency curBenefit1);

}  // namespace corvane::chart

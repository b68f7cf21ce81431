#pragma once

#include "platform/report/page_canvas.h"

#include <cstdint>

namespace corvane {

// Draws the benefit chart figure of the product onto the chart page (the
// first page of the run chart report) from the proposal's tbBenefitChart row
// and, for the products that plot a yearly series, the chart series. An ID
// without a figure draws nothing. Errors (no row, an empty column, a zero
// scale, an overflow) reach the caller.
void DrawBenefitChart(report::PageCanvas& canvas, std::int16_t productId);

}  // namespace corvane

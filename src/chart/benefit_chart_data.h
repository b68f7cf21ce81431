#pragma once

#include "illustration/illustration_args.h"
#include "platform/base/currency.h"

#include <cstdint>
#include <optional>

namespace corvane {

// The one tbBenefitChart row of a proposal: the ages and amounts that the
// benefit chart and the summary text beside it show. A column the product's
// rule does not name stays empty.
struct BenefitChartRow {
    std::int16_t nAge1 = 0;
    std::optional<std::int16_t> nAge2;
    std::optional<std::int16_t> nAge3;
    std::optional<std::int16_t> nAge4;
    std::optional<std::int16_t> nAge5;
    std::optional<std::int16_t> nPayingTerm;
    std::optional<Currency> curSA;
    std::optional<Currency> curDeathBenefit;
    std::optional<Currency> curBenefit1;
    std::optional<double> curBenefit2;
};

// The chart row of the proposal from the nine values and the chart series
// that SaveBenefitTableData has just filled; nothing for a product without a
// chart rule. Pure computation: a 16-bit age that overflows is Error 6.
std::optional<BenefitChartRow> MakeBenefitChartRow(const IllustrationArgs& args);

// Adds the one tbBenefitChart row of the proposal from the nine values and the
// chart series that SaveBenefitTableData has just filled. Products without a
// chart rule write no row. Errors reach the caller; a row whose values cannot
// all be computed is not written.
void SaveBenefitChartData(IllustrationArgs args);

// The largest death benefit of ChartSeries2 at ages 0 to 85, 0 when none is
// above 0.
Currency GetMaxDeathBenefit();

}  // namespace corvane

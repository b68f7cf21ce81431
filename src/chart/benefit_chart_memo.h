#pragma once

#include <QString>

#include <cstdint>

namespace corvane {

// The benefit summary text of the chart page for the product, from the
// proposal's tbBenefitChart row: a header line and the product's points,
// every line (the last included) ending with CR LF. Empty for a product
// without a text. Errors of the database (no row, an empty column) reach the
// caller.
QString GetBenefitChartMemo(std::int16_t productId);

}  // namespace corvane

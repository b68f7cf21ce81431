#pragma once

#include "platform/report/report.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {

// The rule that thins out the rows of the longer benefit tables: a condition
// on nYear and nAge put after " WHERE ", or the empty text (every row).
QString GetBenefitTableFilter(std::int16_t productId);

// How the benefit table of a product is printed from a layout file.
struct BenefitTableLayout {
    QString file;   // in the Report folder
    QString query;  // the rows, in the order they are to print
    // Text box and the field it shows.
    std::vector<std::pair<QString, QString>> bindings;
    // Captions, visibility, sizes and shading the product changes, applied
    // after the layout is loaded.
    std::function<void(report::Report&)> adjust;
};

// The layout of a product's benefit table; none for product 107 (built-in)
// and for IDs without a table. `duo` and `couponOption` are those of a
// two-product proposal (any option other than 1 and 2 counts as 0).
std::optional<BenefitTableLayout> benefitTableLayout(std::int16_t productId, bool duo, std::int16_t couponOption);

}  // namespace corvane

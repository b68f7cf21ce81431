#pragma once

#include "illustration/illustration_args.h"

#include <cstdint>

namespace corvane {

// Chart globals a family may write (bits of IllustrationFamily::chartOutputs).
enum ChartOutput : unsigned {
    WritesChartSeries1 = 1U << 0,
    WritesChartSeries2 = 1U << 1,
    WritesChartSeries3 = 1U << 2,
    WritesCashValueAt70 = 1U << 3,
};

// One product family of the illustration. A family not built yet has no
// illustrate function and its products raise "not yet illustrated".
struct IllustrationFamily {
    const char* name;           // for developers' tools and messages
    const char* table;          // the working table its rows are appended to
    unsigned chartOutputs;      // ChartOutput bits
    void (*illustrate)(const IllustrationArgs& args);
};

// The family of a product or union ID; nullptr for an ID that no family
// covers (such a product has no illustration: nothing is written).
const IllustrationFamily* findIllustrationFamily(std::int16_t productId);

}  // namespace corvane

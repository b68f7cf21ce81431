#pragma once

#include "platform/base/currency.h"

#include <array>
#include <cstdint>

namespace corvane {

// One yearly series of the benefit chart, indexed by attained age 0 to 106.
// The illustration writes it, the chart and the chart row read it. A build
// rewrites only the fields and entries its product writes; the rest keeps what
// an earlier build (or the chart drawing) left.
struct ChartSeries {
    static constexpr int LastIndex = 106;

    std::int16_t nStart = 0;  // first attained age drawn; may lie below 0 (readers skip those)
    std::int16_t nEnd = 0;    // last attained age drawn
    std::array<Currency, LastIndex + 1> curValue{};
    float sngRate = 0.0F;
    std::int16_t nOverSAYear = 0;  // first policy year in which the series exceeds the sum assured, 0 if none
    bool bEveryOther = false;      // draw every second point
    std::int16_t nAnnuityAge = 0;

    // The entry of an attained age; error 9 outside 0 to 106.
    Currency& at(int age);
    Currency at(int age) const;

    // The reset before a build: nStart, nEnd, curValue(0 To nEnd) := 0 and
    // nOverSAYear := 0. Entries above nEnd and the flags are left alone.
    void resetForBuild(std::int16_t start, std::int16_t end);
};

// The chart globals of the run. ChartSeries1.bEveryOther is True from the
// start of the run; products 66 and 102 clear it and only the chart sets it back.
extern ChartSeries ChartSeries1;
extern ChartSeries ChartSeries2;
extern ChartSeries ChartSeries3;
extern Currency CashValueAt70;

}  // namespace corvane

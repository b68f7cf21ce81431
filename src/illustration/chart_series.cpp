/*
 * Run-wide chart globals and bounds-checked series access. ChartSeries1 starts with bEveryOther
 * set; at() throws error 9 outside 0 to LastIndex, and resetForBuild zeroes entries through at().
 */
#include "illustration/chart_series.h"

#include "illustration/illustration_errors.h"

namespace corvane {

ChartSeries ChartSeries1 = [] {
    ChartSeries s;
    s.bEveryOther = true;  // the start value the chart of products 71, 100 and 200 relies on
    return s;
}();
ChartSeries ChartSeries2;
ChartSeries ChartSeries3;
Currency CashValueAt70;

namespace {

[[noreturn]] void outOfRange(int age)
{
    throw Error(IllustrationError::SubscriptOutOfRange, QStringLiteral("ChartSeries"),
                QStringLiteral("下标越界: 图表序列没有年龄 %1 (只有 0 至 %2)").arg(age).arg(ChartSeries::LastIndex));
}

}  // namespace

Currency& ChartSeries::at(int age)
{
    if (age < 0 || age > LastIndex) {
        outOfRange(age);
    }
    return curValue[static_cast<std::size_t>(age)];
}

Currency ChartSeries::at(int age) const
{
    if (age < 0 || age > LastIndex) {
        outOfRange(age);
    }
    return curValue[static_cast<std::size_t>(age)];
}

void ChartSeries::resetForBuild(std::int16_t start, std::int16_t end)
{
    nStart = start;
    nEnd = end;
    // An end above LastIndex throws on the first entry past 106, after nStart and nEnd are set and
    // before nOverSAYear is cleared.
    for (int i = 0; i <= end; ++i) {
        at(i) = Currency();
    }
    nOverSAYear = 0;
}

}  // namespace corvane

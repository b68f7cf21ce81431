#include "chart/benefit_chart_drawing.h"
#include "chart/benefit_chart_memo.h"
#include "document/page_builders.h"
#include "platform/base/app_paths.h"

namespace corvane {

bool BuildBenefitChartPage(report::Report& report, std::int16_t productId)
{
    if (!HasBenefitChart(productId)) {
        return false;
    }
    report.loadLayout(GetReportPath() + QStringLiteral("BenefitChart.rpx"));
    report.textBox(QStringLiteral("txtMemo")).setText(GetBenefitChartMemo(productId));
    report.run();
    // The figure goes onto the finished page, about the origin where the layout's axes cross.
    report::PageCanvas canvas(report.pages().page(0));
    DrawBenefitChart(canvas, productId);
    return true;
}

}  // namespace corvane

#include "core/connections.h"
#include "document/benefit_table_layouts.h"
#include "document/page_builders.h"
#include "document/product_107_table.h"
#include "document/proposal_globals.h"
#include "platform/base/app_paths.h"
#include "platform/db/recordset.h"
#include "platform/report/recordset_data_source.h"

#include <memory>

namespace corvane {

void BuildBenefitTablePage(report::Report& report, std::int16_t productId)
{
    if (productId == 107) {
        auto rows = std::make_shared<Recordset>();
        rows->open(QStringLiteral("SELECT * FROM tbBenefitTable1 ORDER BY nYear"), investDb(), CursorType::Keyset,
                   LockType::ReadOnly);
        DesignProduct107BenefitTable(report, std::move(rows));
        report.run();
        return;
    }

    // The coupon option means something only for a two-product proposal.
    const std::optional<BenefitTableLayout> layout =
        benefitTableLayout(productId, DuoProposal, DuoProposal ? DuoCouponOption : std::int16_t{0});
    if (!layout) {
        // No table for this ID: the blank report runs to no pages.
        report.run();
        return;
    }

    Recordset rows;
    rows.open(layout->query, investDb());
    report.loadLayout(GetReportPath() + layout->file);
    if (layout->adjust) {
        layout->adjust(report);
    }
    // The report keeps the rows and releases them with itself.
    report.dataControl(QStringLiteral("DC")).setDataSource(
        std::make_shared<report::RecordsetDataSource>(std::move(rows)));
    for (const auto& [box, field] : layout->bindings) {
        report.textBox(box).setDataField(field);
    }
    report.run();
}

}  // namespace corvane

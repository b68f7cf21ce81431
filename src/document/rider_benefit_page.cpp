/*
 * Builds the rider benefit page from tbRiderBenefit in nLine order, returning false before any
 * layout is loaded when the table is empty, so appendPageIf drops the page.
 */
#include "core/connections.h"
#include "document/page_builders.h"
#include "platform/base/app_paths.h"
#include "platform/db/recordset.h"
#include "platform/report/recordset_data_source.h"

#include <memory>

namespace corvane {

bool BuildRiderBenefitPage(report::Report& report)
{
    Recordset rows;
    rows.open(QStringLiteral("SELECT * FROM tbRiderBenefit ORDER BY nLine"), investDb());
    if (rows.eof()) {
        return false;
    }
    report.loadLayout(GetReportPath() + QStringLiteral("RiderBenefit.rpx"));
    // The open recordset is moved into the data source, leaving rows empty here.
    report.dataControl(QStringLiteral("DC")).setDataSource(std::make_shared<report::RecordsetDataSource>(std::move(rows)));
    report.textBox(QStringLiteral("txtRiderBenefit")).setDataField(QStringLiteral("sRiderBenefit"));
    report.run();
    return true;
}

}  // namespace corvane

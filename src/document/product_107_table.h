#pragma once

#include "platform/db/recordset.h"
#include "platform/report/report.h"

#include <memory>

namespace corvane {

// One of the four tables of product 107's benefit table: the guaranteed
// benefits (1) or the benefits with dividends under the high (2), middle (3)
// and low (4) scenario. Zero amounts print as blank cells. The high table
// leaves a blank band under itself, taller when it is short.
class arPlanItem_ED_CVD01 : public report::Report {
public:
    explicit arPlanItem_ED_CVD01(int table);
    // The rows the table shows; it keeps them until it is released.
    void setSourceRecordset(Recordset rows);

private:
    int m_rowCount = 0;
};

// Product 107's benefit table: the four tables stacked, each walking its own
// copy of the rows, then the notes. Loaded into `report`, which keeps the
// rows (they must allow clones) and the four tables until it is released.
void DesignProduct107BenefitTable(report::Report& report, std::shared_ptr<Recordset> sourceRecordset);

}  // namespace corvane

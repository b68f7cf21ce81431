#pragma once

#include "platform/db/recordset.h"

#include <QString>

#include <cstdint>

namespace corvane {

// The rows the benefit page and its subreports print, each opened forward-only
// and read-only on the working database and handed to the caller, which gives
// it to a report. A query that fails raises its error: a page that lost rows
// must not print as if complete.

// The lines of one cover, in nSubItem order.
Recordset GetPlanDetailRecordset(std::int16_t item);
// The copied product texts, in nLine order.
Recordset GetProductFeatureRecordset();
Recordset GetProductAdvantageRecordset();
Recordset GetProductExclusionsRecordset();
Recordset GetProductDividendAndDistributionRecordset();
Recordset GetProductCollingoffPeriodSurrenderRecordset();

// The number of minimum-age notes of the proposal.
std::int16_t GetMinDayRestrictionCount();
// The n-th note (from 1) in nProduct, nLine order; empty when n is below 1
// or beyond the last note.
QString GetMinDayRestrictionItem(std::int16_t n);

}  // namespace corvane

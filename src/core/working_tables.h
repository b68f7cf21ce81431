#pragma once

#include "platform/base/currency.h"
#include "platform/db/recordset.h"

#include <QString>

#include <cstdint>

namespace corvane {

// Empties every working table of Invest.db before a proposal is written.
void ClearWorkingTables();

// Appends one plan line to the caller's open "SELECT * FROM tbPlanDetail" recordset.
void AddPlanDetailRow(Recordset& rs, std::int16_t nItem, std::int16_t nSubItem, const QString& sItem, Currency curSA,
                      const QString& sCoverTerm, const QString& sPayingTerm, const QString& sPremFreq,
                      Currency curTermPremium, Currency curYearlyPremium);

// Appends one minimum-age note to the caller's open "SELECT * FROM tbMinDayRestriction" recordset.
void AddMinDayRestrictionRow(Recordset& rs, std::int16_t nLine, const QString& sItem, std::int16_t nProduct);

}  // namespace corvane

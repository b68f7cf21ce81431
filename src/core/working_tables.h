#pragma once

#include "platform/base/currency.h"
#include "platform/db/recordset.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace corvane {

// Empties every working table of Invest.db before a proposal is written.
void ClearWorkingTables();

// The one row of tbBaseInfo: the parties, the plan's summary and the seller.
// Every form writes it through AddBaseInfoRow so that the printed pages read
// the same columns whichever form stored the proposal.
struct BaseInfoRow {
    QString sOwner;
    QDate dtOwnerDOB;  // an invalid date is stored as NULL
    std::int16_t nOwnerGender = 0;
    std::int16_t nOwnerAge = 0;
    QString sInsurant;
    QDate dtInsurantDOB;  // an invalid date is stored as NULL
    std::int16_t nInsurantGender = 0;
    std::int16_t nInsurantAge = 0;
    QString sPlan;
    QString sPremFreq;
    QString sCoverTerm;
    QString sPayingTerm;
    Currency curSA;
    Currency curAnnualPremium;
    Currency curTermPremium;
    Currency curSumTermPremium;
    Currency curYearlyPremium;
    QString sAgentNo;
    QString sBizman;
    QString sBizmanMobile;
};

// Appends the base row to tbBaseInfo of Invest.db; errors pass on. The free
// texts (the parties' names, the agent number, the seller and the seller's
// mobile) are stored under the free-text rule (cleanFreeText), so that text
// set by code or a tool is held to it as typed text is.
void AddBaseInfoRow(const BaseInfoRow& row);

// Appends one plan line to the caller's open "SELECT * FROM tbPlanDetail" recordset.
void AddPlanDetailRow(Recordset& rs, std::int16_t nItem, std::int16_t nSubItem, const QString& sItem, Currency curSA,
                      const QString& sCoverTerm, const QString& sPayingTerm, const QString& sPremFreq,
                      Currency curTermPremium, Currency curYearlyPremium);

// Appends one minimum-age note to the caller's open "SELECT * FROM tbMinDayRestriction" recordset.
void AddMinDayRestrictionRow(Recordset& rs, std::int16_t nLine, const QString& sItem, std::int16_t nProduct);

}  // namespace corvane

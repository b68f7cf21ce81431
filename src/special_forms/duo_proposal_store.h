#pragma once

#include "special_forms/duo_benefit_rows.h"

#include <QString>

#include <cstdint>

namespace corvane {

// The two-product proposal as it is stored: the one person entered is owner
// and insured at once.
struct DuoProposalEntry {
    QString name;
    std::int16_t age = 0;
    QString agentNo;
    DuoRating rating;
    std::int16_t couponOption = CouponOption::TakeInCash;
};

// Replaces the proposal of the working database with this one: the working
// tables emptied, one tbBaseInfo row, one tbPlanDetail line, the five product
// texts and one tbBenefitTable row per policy year. All of it is one
// transaction: on any Error (also a product text that cannot be copied) the
// working database keeps the previous proposal and the Error reaches the caller.
void SaveDuoProposal(const DuoProposalEntry& entry, const BenTableRowList& rows);

// The tbBenefitTable columns that depend on the option, for one row.
struct DuoBenefitTableAmounts {
    Currency maturityBenefit;  // curMaturityBenefit
    Currency surrender[3];     // curDividend1..3: cash value + dividends (+ balance left with the insurer)
    Currency death[3];         // curSumDividend1..3: death benefit + dividends (+ balance)
};
DuoBenefitTableAmounts DuoBenefitTableRow(const BenTableItem& item, std::int16_t couponOption);

}  // namespace corvane

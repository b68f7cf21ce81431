#pragma once

#include "core/working_tables.h"
#include "illustration/illustration_args.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

// A general or joint proposal as the entry form hands it to the working
// database: every value already read from the form, so that writing it
// cannot be interrupted by a box that turns out to be unreadable.

// One line of the plan summary (tbPlanDetail).
struct PlanDetailLine {
    std::int16_t nItem = 0;
    std::int16_t nSubItem = 0;
    QString sItem;
    Currency curSA;
    QString sCoverTerm;
    QString sPayingTerm;
    QString sPremFreq;
    Currency curTermPremium;
    Currency curYearlyPremium;
};

// One product-text copy: the working table and the key of its rows.
struct ProductTextCopy {
    QString table;
    QString key;
};

// The plan lines, the minimum-age notes (numbered 1, 2, ... as listed) and
// the product texts to copy, in their order.
struct PlanDetailValues {
    std::vector<PlanDetailLine> lines;
    QStringList minDayNotes;
    std::vector<ProductTextCopy> productTexts;
};

struct GeneralProposalRecord {
    // Both empty when no product is chosen: nothing of the plan is written.
    std::optional<BaseInfoRow> baseInfo;
    std::optional<PlanDetailValues> planDetail;
    // Benefit codes of the chosen riders in page order (RiderBenefitCodes).
    QStringList riderBenefitCodes;
    // The nine values of the benefit table and of the chart row.
    IllustrationArgs tableArgs;
    IllustrationArgs chartArgs;
};

// The writers; each passes every error on.
// Plan lines and notes, then the product texts. A text copy that fails is an
// error: a proposal printed without its texts would look complete.
void SavePlanDetail(const PlanDetailValues& values);

// Everything but the illustration: base row, plan lines, notes, texts and
// rider benefit texts, into the emptied working tables.
void WriteProposalRows(const GeneralProposalRecord& record);

// Empties the working tables and stores the whole proposal with its benefit
// table and chart row in one transaction: on any error, or when the program
// is ended half-way, the working database keeps the previous proposal. The
// error reaches the caller.
void StoreGeneralProposal(const GeneralProposalRecord& record);

}  // namespace corvane

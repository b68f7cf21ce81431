#pragma once

#include "core/product_union.h"
#include "illustration/illustration_args.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace corvane {

// A product-combination proposal as the combination form hands it to the
// save: the entries, already checked, and the member rows of its list.

inline constexpr std::int16_t kStoredUnionID = 200;  // the one union whose proposal is stored

struct UnionMemberRow {
    std::int16_t productID = 0;
    Currency amount;   // sum assured; the medical member's daily allowance in yuan
    Currency premium;  // premium of one payment
};

struct UnionProposal {
    QString owner;
    QDate ownerDOB;
    std::int16_t ownerGender = 0;
    std::int16_t ownerAge = 0;
    QString insurant;
    QDate insurantDOB;
    std::int16_t insurantGender = 0;
    std::int16_t insurantAge = 0;
    const ProductUnion* productUnion = nullptr;  // nullptr when none is chosen
    std::int16_t premFreq = 0;
    std::int16_t payingTerm = 0;
    Currency firstTermPremium;  // total premium of one payment
    Currency yearlyPremium;     // its annualised value
    QString agentNo;
    QString bizman;
    QString bizmanMobile;
    std::vector<UnionMemberRow> rows;
    QDate today;
};

// The nine illustration values of the proposal: the endowment member's amount
// is the sum assured, the medical member's allowance the extra term.
IllustrationArgs GetUnionIllustrationArgs(const UnionProposal& proposal);

// Writers of the working tables; each stores nothing unless the union is 200
// and passes every error on.
void SaveUnionBaseInfo(const UnionProposal& proposal);
// Plan lines, minimum-days notes and the five product texts. A text copy that
// fails is an error: a proposal without its texts is not stored.
void SaveUnionPlanDetail(const UnionProposal& proposal);
// UnionMemberSA and UnionMemberPremium, the illustration and the chart row. A
// list of more rows than those two arrays hold is an error.
void SaveUnionBenefitData(const UnionProposal& proposal);

// Empties the working tables and stores the proposal in one transaction: on
// any error nothing is changed and the error reaches the caller.
void StoreUnionProposal(const UnionProposal& proposal);

}  // namespace corvane

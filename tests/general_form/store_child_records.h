/*
 * Builds the two fixed proposals the store child alternates between. An inline helper fills a
 * GeneralProposalRecord from owner, product, gender, age, line count, amount and premium. A
 * function-local static vector builds both records once on first call and returns the same
 * reference afterwards. The records differ in product (71 versus 41), gender, age, line count (3
 * versus 5), amount and premium.
 */
#pragma once

// The two proposals the store's kill test alternates: different owners,
// products, plan lines, texts and illustrations, so that a mix of the two
// shows in every table.

#include "general_form/proposal_store.h"

#include <vector>

namespace corvane::test {

struct StoreChildRecord {
    QString owner;
    GeneralProposalRecord record;
};

inline GeneralProposalRecord storeChildRecord(const QString& owner, std::int16_t productID, std::int16_t gender,
                                              std::int16_t age, int lines, Currency sa, Currency premium)
{
    GeneralProposalRecord r;
    BaseInfoRow base;
    base.sOwner = owner;
    base.sInsurant = owner;
    base.nInsurantAge = age;
    base.sAgentNo = QStringLiteral("100001");
    base.curSA = sa;
    r.baseInfo = base;
    PlanDetailValues plan;
    // One plan line per i from 1 to lines, numbered i, each with the same amount and premium.
    for (int i = 1; i <= lines; ++i) {
        plan.lines.push_back({1, static_cast<std::int16_t>(i), owner, sa, QStringLiteral("终身"),
                              QStringLiteral("20 年"), QStringLiteral("年交"), premium, premium});
    }
    plan.minDayNotes << owner;
    plan.productTexts = {{QStringLiteral("tbProductFeature"), QStringLiteral("ED_PLW01")},
                         {QStringLiteral("tbProductExclusions"), QStringLiteral("WL_DNM01")}};
    r.planDetail = plan;
    r.riderBenefitCodes = {QStringLiteral("ADD"), QStringLiteral("CAB")};
    r.tableArgs = {gender, age, productID, 0, 20, sa, 0, premium, 0};
    // The chart uses the same arguments as the benefit table.
    r.chartArgs = r.tableArgs;
    return r;
}

inline const std::vector<StoreChildRecord>& storeChildRecords()
{
    static const std::vector<StoreChildRecord> records = {
        {QStringLiteral("甲"), storeChildRecord(QStringLiteral("甲"), 71, 1, 30, 3, Currency(100000), Currency(8010))},
        {QStringLiteral("乙"), storeChildRecord(QStringLiteral("乙"), 41, 2, 45, 5, Currency(200000), Currency(5000))},
    };
    return records;
}

}  // namespace corvane::test

/*
 * Writes a product-combination proposal into the working tables. StoreUnionProposal opens one
 * transaction, empties the tables and calls the three savers in order. The first writes base info
 * and the second the plan lines with their minimum-days notes and product texts. The third fills
 * the member amount arrays, then saves the benefit table and chart built from
 * GetUnionIllustrationArgs. Each saver does nothing unless the chosen union is the stored one, and
 * any Error thrown stops before the commit.
 */
#include "special_forms/union_proposal.h"

#include "chart/benefit_chart_data.h"
#include "core/catalog.h"
#include "core/connections.h"
#include "core/product_text_keys.h"
#include "core/term_texts.h"
#include "core/working_tables.h"
#include "document/product_text_copy.h"
#include "illustration/benefit_table_engine.h"
#include "illustration/union_members.h"
#include "platform/base/error.h"
#include "platform/base/rounding.h"
#include "platform/db/recordset.h"
#include "special_forms/merge_rows.h"

#include <cmath>

namespace corvane {

namespace {

const QString kLifelong = QStringLiteral("终身");

bool isStoredUnion(const UnionProposal& proposal)
{
    return proposal.productUnion != nullptr && proposal.productUnion->ID == kStoredUnionID;
}

// Turns a false result from a text copier into a DatabaseSql Error naming the table, which keeps
// the transaction from committing.
void copyText(bool (*copy)(const QString&), const QString& key, const char* table)
{
    if (!copy(key)) {
        throw Error(ErrorNumber::DatabaseSql, QStringLiteral("SaveUnionPlanDetail"),
                    QStringLiteral("产品说明复制失败 (%1)").arg(QLatin1String(table)));
    }
}

}  // namespace

IllustrationArgs GetUnionIllustrationArgs(const UnionProposal& proposal)
{
    IllustrationArgs args;
    args.Gender = proposal.insurantGender;
    args.Age = proposal.insurantAge;
    args.ProductID = proposal.productUnion != nullptr ? proposal.productUnion->ID : 0;
    args.CoverTerm = 0;
    args.PayingTerm = proposal.payingTerm;
    args.AnnuityAge = 0;
    args.AnnualPremium = proposal.yearlyPremium;
    // Rows are scanned in list order, so when two rows share a product ID the last one wins.
    // Without an endowment row SA keeps its default, and the allowance is converted with toInt16
    // into ExtraTerm.
    for (const UnionMemberRow& row : proposal.rows) {
        if (row.productID == kUnionEndowmentProductID) {
            args.SA = row.amount;
        } else if (row.productID == kDailyAllowanceProductID) {
            args.ExtraTerm = toInt16(row.amount.toDouble());
        }
    }
    return args;
}

void SaveUnionBaseInfo(const UnionProposal& proposal)
{
    if (!isStoredUnion(proposal)) {
        return;
    }
    BaseInfoRow row;
    row.sOwner = proposal.owner;
    row.dtOwnerDOB = proposal.ownerDOB;
    row.nOwnerGender = proposal.ownerGender;
    row.nOwnerAge = proposal.ownerAge;
    row.sInsurant = proposal.insurant;
    row.dtInsurantDOB = proposal.insurantDOB;
    row.nInsurantGender = proposal.insurantGender;
    row.nInsurantAge = proposal.insurantAge;
    row.sPlan = proposal.productUnion->PrintName;
    row.sPremFreq = GetPremFreqText(proposal.premFreq);
    row.sCoverTerm = kLifelong;
    row.sPayingTerm = GetTermText(proposal.payingTerm);
    // A combination has no single sum assured or annual premium of its own.
    row.curSumTermPremium = proposal.firstTermPremium;
    row.curYearlyPremium = proposal.yearlyPremium;
    row.sAgentNo = proposal.agentNo;
    row.sBizman = proposal.bizman;
    row.sBizmanMobile = proposal.bizmanMobile;
    AddBaseInfoRow(row);
}

void SaveUnionPlanDetail(const UnionProposal& proposal)
{
    if (!isStoredUnion(proposal)) {
        return;
    }
    const ProductUnion& productUnion = *proposal.productUnion;
    // Days are counted as GetInsurantDays does, with the birth day as 1. Without both dates days
    // is 0, so every member with MinAge 0 and a positive MinDays gets a note.
    const std::int32_t days = proposal.insurantDOB.isValid() && proposal.today.isValid()
                                  ? static_cast<std::int32_t>(proposal.insurantDOB.daysTo(proposal.today)) + 1
                                  : 0;
    {
        // The two recordsets live only in this block, which ends before the text copies start.
        Recordset plan;
        Recordset notes;
        plan.open(QStringLiteral("SELECT * FROM tbPlanDetail"), investDb(), CursorType::Dynamic, LockType::Optimistic);
        notes.open(QStringLiteral("SELECT * FROM tbMinDayRestriction"), investDb(), CursorType::Dynamic,
                   LockType::Optimistic);
        // The union's own line: sub-item 1, no sum assured, lifelong cover, and the proposal's
        // terms and premiums.
        AddPlanDetailRow(plan, 1, 1, productUnion.PrintName, Currency(), kLifelong, GetTermText(proposal.payingTerm),
                         GetPremFreqText(proposal.premFreq), proposal.firstTermPremium, proposal.yearlyPremium);
        // Members follow as sub-items 2, 3 and so on, and notes are numbered from 1.
        std::int16_t subItem = 1;
        std::int16_t noteLine = 0;
        for (const UnionMemberRow& row : proposal.rows) {
            const Product* product = GetProductByID(row.productID);
            // A member missing from the catalog throws midway, after earlier lines may already be
            // added; when called from StoreUnionProposal the uncommitted transaction discards
            // them.
            if (product == nullptr) {
                throw Error(ErrorNumber::ItemNotFound, QStringLiteral("SaveUnionPlanDetail"),
                            QStringLiteral("产品组合的成员产品 %1 不在产品目录中").arg(row.productID));
            }
            // The line shows the amount of the list row: the one that was
            // rated and that the illustration uses.
            AddPlanDetailRow(plan, 1, ++subItem, QStringLiteral("  ") + product->PrintName, row.amount, QString(),
                             QString(), QString(), Currency(), Currency());
            // Only members with no minimum age in years are checked against their minimum days.
            if (product->MinAge == 0 && days < product->MinDays) {
                AddMinDayRestrictionRow(notes, ++noteLine,
                                        product->PrintName + QStringLiteral("的最小投保年龄（天数）为") +
                                            QString::number(product->MinDays) + QStringLiteral("天"),
                                        0);
            }
        }
    }
    const std::int16_t id = productUnion.ID;
    copyText(&CopyProductFeature, GetProductFeatureKey(id), "tbProductFeature");
    // For a union the advantage key is taken with age 0.
    copyText(&CopyProductAdvantage, GetProductAdvantageKey(id, 0), "tbProductAdvantage");
    copyText(&CopyProductExclusions, GetProductExclusionsKey(id), "tbProductExclusions");
    copyText(&CopyProductDividendAndDistribution, GetProductDividendAndDistributionKey(id),
             "tbProductDividendAndDistribution");
    copyText(&CopyProductCollingoffPeriodSurrender, GetProductCollingoffPeriodSurrenderKey(id),
             "tbProductCollingoffPeriodSurrender");
}

void SaveUnionBenefitData(const UnionProposal& proposal)
{
    if (!isStoredUnion(proposal)) {
        return;
    }
    // Rows fill the arrays in list order from FirstIndex, one slot per row.
    int index = UnionMemberAmounts::FirstIndex;
    for (const UnionMemberRow& row : proposal.rows) {
        // An index beyond the two entries is an error of the arrays themselves.
        UnionMemberSA(index) = row.amount;
        UnionMemberPremium(index) = row.premium;
        ++index;
    }
    const IllustrationArgs args = GetUnionIllustrationArgs(proposal);
    SaveBenefitTableData(args);
    SaveBenefitChartData(args);
}

void StoreUnionProposal(const UnionProposal& proposal)
{
    Transaction transaction(investDb());
    // The tables are emptied whatever the union, so for a union other than the stored one the
    // commit leaves them empty.
    ClearWorkingTables();
    SaveUnionBaseInfo(proposal);
    SaveUnionPlanDetail(proposal);
    SaveUnionBenefitData(proposal);
    transaction.commit();
}

}  // namespace corvane

/*
 * Stores a rated two-product proposal in the working database. SaveDuoProposal opens one
 * transaction on the invest connection and empties the working tables. SavePlan then writes the
 * base-info row, the single plan line and the five product texts. SaveBenefitTable adds one
 * benefit-table row per illustration row, each completed by DuoBenefitTableRow. The commit is
 * reached only after every step returns, so an Error thrown by any step leaves it unreached.
 */
#include "special_forms/duo_proposal_store.h"

#include "core/catalog.h"
#include "core/connections.h"
#include "core/product_text_keys.h"
#include "core/term_texts.h"
#include "core/working_tables.h"
#include "document/product_text_copy.h"
#include "platform/base/error.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace corvane {

namespace {

const QString kSource = QStringLiteral("SavePlan");
const QString kYearly = QStringLiteral("年缴");

// Runs one product-text copier on its key and turns a false result into a DatabaseSql Error naming
// the table and key, so the transaction of SaveDuoProposal is never committed without that text.
void copyText(bool (*copy)(const QString&), const QString& key, const char* table)
{
    if (!copy(key)) {
        throw Error(ErrorNumber::DatabaseSql, kSource,
                    QStringLiteral("产品说明未能复制到 %1（%2）").arg(QLatin1String(table), key));
    }
}

void SavePlan(const DuoProposalEntry& entry)
{
    const DuoRating& r = entry.rating;
    // An ID missing from the catalog stops the save before this function writes anything.
    const Product* product = GetProductByID(r.productID);
    if (product == nullptr) {
        throw Error(ErrorNumber::InvalidArgument, kSource,
                    QStringLiteral("产品 %1 不在产品目录中").arg(r.productID));
    }
    // The cover term comes from the catalog product, the paying term from the rating's own term
    // code.
    const QString coverTerm = GetTermText(product->CoverTerm.toShort());
    const QString payingTerm = GetTermText(r.payingTerm);

    // One person is both owner and insured; the dates of birth are not kept.
    BaseInfoRow base;
    base.sOwner = base.sInsurant = entry.name;
    base.nOwnerGender = base.nInsurantGender = r.gender;
    base.nOwnerAge = base.nInsurantAge = entry.age;
    base.sPlan = product->PrintName;
    base.sPremFreq = kYearly;
    base.sCoverTerm = coverTerm;
    base.sPayingTerm = payingTerm;
    base.curSA = r.SA;
    // Payments are yearly only, so one payment, one year's premium and their sums are all the
    // rated annual premium.
    base.curAnnualPremium = base.curTermPremium = base.curSumTermPremium = base.curYearlyPremium = r.premium;
    base.sAgentNo = entry.agentNo;
    AddBaseInfoRow(base);

    Recordset plan;
    plan.open(QStringLiteral("SELECT * FROM tbPlanDetail"), investDb(), CursorType::Dynamic, LockType::Optimistic);
    AddPlanDetailRow(plan, 1, 1, product->PrintName, r.SA, coverTerm, payingTerm, kYearly, r.premium, r.premium);
    plan.close();

    // A proposal without its product texts would print an incomplete document.
    const std::int16_t id = r.productID;
    copyText(CopyProductFeature, GetProductFeatureKey(id), "tbProductFeature");
    copyText(CopyProductAdvantage, GetProductAdvantageKey(id, entry.age), "tbProductAdvantage");
    copyText(CopyProductExclusions, GetProductExclusionsKey(id), "tbProductExclusions");
    copyText(CopyProductDividendAndDistribution, GetProductDividendAndDistributionKey(id),
             "tbProductDividendAndDistribution");
    copyText(CopyProductCollingoffPeriodSurrender, GetProductCollingoffPeriodSurrenderKey(id),
             "tbProductCollingoffPeriodSurrender");
}

void SaveBenefitTable(const DuoProposalEntry& entry, const BenTableRowList& rows)
{
    // Column names indexed like the dividend scenarios: 0 low, 1 middle, 2 high.
    static const char* const kSurrender[] = {"curDividend1", "curDividend2", "curDividend3"};
    static const char* const kDeath[] = {"curSumDividend1", "curSumDividend2", "curSumDividend3"};
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM tbBenefitTable"), investDb(), CursorType::Dynamic, LockType::Optimistic);
    for (const BenTableItem& item : rows) {
        const DuoBenefitTableAmounts amounts = DuoBenefitTableRow(item, entry.couponOption);
        rs.addNew();
        rs.setField(QStringLiteral("nYear"), Value(item.year));
        rs.setField(QStringLiteral("nAge"), Value(item.age));
        // Every row carries the proposal's one sum assured.
        rs.setField(QStringLiteral("curSA"), Value(entry.rating.SA));
        rs.setField(QStringLiteral("curTermPremium"), Value(item.Yearpremium));
        rs.setField(QStringLiteral("curYearPremium"), Value(item.premium));
        rs.setField(QStringLiteral("curDeathBenefit"), Value(item.deathAmount));
        rs.setField(QStringLiteral("curAnnuity"), Value(item.coupon));
        rs.setField(QStringLiteral("curCashValue"), Value(item.cv));
        rs.setField(QStringLiteral("curMaturityBenefit"), Value(amounts.maturityBenefit));
        for (int k = 0; k < 3; ++k) {
            rs.setField(QLatin1String(kSurrender[k]), Value(amounts.surrender[k]));
            rs.setField(QLatin1String(kDeath[k]), Value(amounts.death[k]));
        }
        rs.update();
    }
    rs.close();
}

}  // namespace

// Only Accumulate and UserDrawing count the balance left with the insurer. TakeInCash and any
// other option code fall to default, where left stays 0 and the maturity benefit is the sum of
// paid survival benefits. Example under Accumulate: cv 1000, ld 50 and couponInterest 200 give
// surrender[0] 1250.
DuoBenefitTableAmounts DuoBenefitTableRow(const BenTableItem& item, std::int16_t couponOption)
{
    DuoBenefitTableAmounts amounts;
    Currency left;  // the balance left with the insurer counts under options 1 and 2
    switch (couponOption) {
    case CouponOption::Accumulate:
        amounts.maturityBenefit = item.couponInterest;
        left = item.couponInterest;
        break;
    case CouponOption::UserDrawing:
        amounts.maturityBenefit = item.sumUserCoupon;
        left = item.couponInterest;
        break;
    default:
        amounts.maturityBenefit = item.sumCouopn;
        break;
    }
    const Currency dividends[3] = {item.ld, item.md, item.hd};
    for (int k = 0; k < 3; ++k) {
        amounts.surrender[k] = item.cv + dividends[k] + left;
        amounts.death[k] = item.deathAmount + dividends[k] + left;
    }
    return amounts;
}

void SaveDuoProposal(const DuoProposalEntry& entry, const BenTableRowList& rows)
{
    Connection& db = investDb();
    // The working tables are cleared inside the transaction, so a failing save does not leave them
    // empty.
    Transaction transaction(db);
    ClearWorkingTables();
    SavePlan(entry);
    SaveBenefitTable(entry, rows);
    transaction.commit();
}

}  // namespace corvane

/*
 * Writes a general proposal into the working database. StoreGeneralProposal opens one transaction
 * on the working database and empties the working tables. WriteProposalRows then adds the base row
 * and, through SavePlanDetail, the plan lines, minimum-age notes and product texts, followed by
 * the rider benefit texts. The benefit table and chart rows come last. Every writer throws on
 * failure, so commit is never reached after an error.
 */
#include "general_form/proposal_store.h"

#include "chart/benefit_chart_data.h"
#include "core/connections.h"
#include "core/working_tables.h"
#include "document/product_text_copy.h"
#include "general_form/rider_benefit_texts.h"
#include "illustration/benefit_table_engine.h"
#include "platform/base/error.h"
#include "platform/db/recordset.h"

namespace corvane {

void SavePlanDetail(const PlanDetailValues& values)
{
    {
        Recordset plan;
        Recordset notes;
        plan.open(QStringLiteral("SELECT * FROM tbPlanDetail"), investDb(), CursorType::Dynamic,
                  LockType::Optimistic);
        notes.open(QStringLiteral("SELECT * FROM tbMinDayRestriction"), investDb(), CursorType::Dynamic,
                   LockType::Optimistic);
        for (const PlanDetailLine& l : values.lines) {
            AddPlanDetailRow(plan, l.nItem, l.nSubItem, l.sItem, l.curSA, l.sCoverTerm, l.sPayingTerm, l.sPremFreq,
                             l.curTermPremium, l.curYearlyPremium);
        }
        std::int16_t line = 0;
        for (const QString& note : values.minDayNotes) {
            AddMinDayRestrictionRow(notes, ++line, note, 0);
        }
    }
    for (const ProductTextCopy& copy : values.productTexts) {
        // A failed copy stops the remaining copies and leaves the transaction opened by
        // StoreGeneralProposal uncommitted.
        if (!CopyProductTextRows(copy.key, copy.table)) {
            throw Error(ErrorNumber::DatabaseSql, QStringLiteral("SavePlanDetail"),
                        QStringLiteral("产品说明复制失败 (%1)").arg(copy.table));
        }
    }
}

void WriteProposalRows(const GeneralProposalRecord& record)
{
    if (record.baseInfo) {
        AddBaseInfoRow(*record.baseInfo);
    }
    if (record.planDetail) {
        SavePlanDetail(*record.planDetail);
    }
    SaveRiderBenefitTexts(record.riderBenefitCodes);
}

void StoreGeneralProposal(const GeneralProposalRecord& record)
{
    Transaction transaction(investDb());
    ClearWorkingTables();
    WriteProposalRows(record);
    // The chart row reads the chart series that the benefit table has just filled.
    SaveBenefitTableData(record.tableArgs);
    SaveBenefitChartData(record.chartArgs);
    transaction.commit();
}

}  // namespace corvane

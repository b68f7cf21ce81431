// Which family illustrates which product. A new family lives in its own
// source file (its year loop declared in families.h, or a header of its own)
// and takes over its IDs here by replacing the pending entry with its record.
#include "illustration/family_registry.h"

#include "illustration/accident_schedule.h"
#include "illustration/benefit_table_writer.h"
#include "illustration/cash_value_row_plans.h"
#include "illustration/consumer_credit.h"
#include "illustration/critical_illness_endowment.h"
#include "illustration/cvd_product_store.h"
#include "illustration/families.h"
#include "illustration/non_participating.h"
#include "illustration/participating_annuity.h"
#include "illustration/participating_whole_life.h"
#include "illustration/plain_endowments.h"

namespace corvane {

namespace {

// A year loop whose rows go to tbBenefitTable.
template <void (*YearLoop)(const IllustrationArgs&, BenefitRowSink&)>
void intoBenefitTable(const IllustrationArgs& args)
{
    // The writer is the sink for the year loop: each row it is handed is appended to
    // tbBenefitTable as the loop runs. It lives only for this one call.
    BenefitTableWriter writer;
    // YearLoop is fixed as a template argument, so each family gets its own plain function. That
    // function matches IllustrationFamily::illustrate without storing any state.
    YearLoop(args, writer);
}

// Product 107 has no year loop of its own here: its illustration with the
// CVD01 rider writes tbBenefitTable1, and its result is not used.
void illustrateCvdProduct(const IllustrationArgs& args)
{
    // For product 107, AnnuityAge carries the rider premium and ExtraTerm the cover period (10 or
    // 15). The bool result is dropped, so a failure shows only through the error it raises.
    SaveCVDProductBenefitTableData(args.Gender, args.Age, args.CoverTerm, args.PayingTerm, args.SA, args.AnnuityAge,
                                   args.AnnualPremium, args.ExtraTerm);
}

// chartOutputs lists the chart globals the family's loop sets; 0 means none. Products 71 and 100
// both point at this one record, and its loop tells them apart by ProductID.
const IllustrationFamily kEvenYearEndowment{"participating endowment, survival benefit every second year",
                                            "tbBenefitTable", WritesChartSeries1,
                                            &intoBenefitTable<&illustrateEvenYearEndowment>};
const IllustrationFamily kPensionEndowment{"participating pension endowment", "tbBenefitTable", WritesChartSeries1,
                                           &intoBenefitTable<&illustratePensionEndowment>};
// This is the only family that reports all three chart series.
const IllustrationFamily kChildrensPlan{"children's participating plan", "tbBenefitTable",
                                        WritesChartSeries1 | WritesChartSeries2 | WritesChartSeries3,
                                        &intoBenefitTable<&illustrateChildrensPlan>};
const IllustrationFamily kUnionPlan{"product union PU_SERELLE", "tbBenefitTable", WritesChartSeries1,
                                    &intoBenefitTable<&illustrateUnionPlan>};
// This is the only family that reports WritesCashValueAt70, next to chart series 1.
const IllustrationFamily kShortPayEndowment{"short-pay participating endowment", "tbBenefitTable",
                                            WritesChartSeries1 | WritesCashValueAt70,
                                            &intoBenefitTable<&illustrateShortPayEndowment>};
// This family skips intoBenefitTable because SaveCVDProductBenefitTableData writes tbBenefitTable1
// itself. Its chartOutputs is 0.
const IllustrationFamily kCvdProduct{"ED_CVD01 with its CVD01 rider", "tbBenefitTable1", 0,
                                     &illustrateCvdProduct};
const IllustrationFamily kParticipatingAnnuity{"participating annuity", "tbBenefitTable", 0,
                                               &intoBenefitTable<&illustrateParticipatingAnnuity>};
const IllustrationFamily kCriticalIllnessEndowment{"critical-illness participating endowment", "tbBenefitTable", 0,
                                                   &intoBenefitTable<&illustrateCriticalIllnessEndowment>};
const IllustrationFamily kProtectionPlans{"cash-value-row protection plans", "tbBenefitTable", 0,
                                          &intoBenefitTable<&illustrateProtectionPlan>};
const IllustrationFamily kAnnuityPlans{"cash-value-row annuity plans", "tbBenefitTable", 0,
                                       &intoBenefitTable<&illustrateAnnuityPlan>};
const IllustrationFamily kParticipatingWholeLife{"participating whole life", "tbBenefitTable", 0,
                                                 &intoBenefitTable<&illustrateParticipatingWholeLife>};

// The consumer-credit and accident families save straight into their own tables, without a
// BenefitTableWriter. Their table names here must match where those functions write.
const IllustrationFamily kConsumerCredit{"consumer-credit decreasing term", "tbBenefitTable_DE_LC", 0,
                                          &saveConsumerCreditTable};
const IllustrationFamily kAccidentSchedule{"accident benefit schedule", "tbBenefitTable_PAHCY", 0,
                                           &saveAccidentSchedule};
const IllustrationFamily kNonParticipating{"non-participating products", "tbBenefitTable", 0,
                                           &intoBenefitTable<&illustrateNonParticipating>};
const IllustrationFamily kPlainEndowments{"participating endowments without survival benefits", "tbBenefitTable", 0,
                                          &intoBenefitTable<&illustratePlainEndowment>};

// Pairs a product or union ID with its family. Several IDs may share one family record, for
// example 3 and 16 both map to kProtectionPlans.
struct FamilyEntry {
    std::int16_t productId;
    // Points at one of the static records above, so the pointer stays valid for the whole program.
    const IllustrationFamily* family;
};

// The table is searched from the top, so if an ID were listed twice the first entry would win. A
// product gets an illustration only once its ID appears here.
const FamilyEntry kFamilies[] = {
    {71, &kEvenYearEndowment},
    {100, &kEvenYearEndowment},
    {105, &kPensionEndowment},
    {66, &kChildrensPlan},
    {200, &kUnionPlan},
    {102, &kShortPayEndowment},
    {107, &kCvdProduct},
    {3, &kProtectionPlans},
    {16, &kProtectionPlans},
    {20, &kAnnuityPlans},
    {22, &kAnnuityPlans},
    {7, &kConsumerCredit},
    {17, &kConsumerCredit},
    {24, &kAccidentSchedule},
    {40, &kNonParticipating},
    {49, &kNonParticipating},
    {70, &kNonParticipating},
    {75, &kNonParticipating},
    {101, &kNonParticipating},
    {104, &kNonParticipating},
    {41, &kParticipatingWholeLife},
    {42, &kParticipatingWholeLife},
    {47, &kPlainEndowments},
    {48, &kPlainEndowments},
    {84, &kParticipatingAnnuity},
    {86, &kCriticalIllnessEndowment},
};

}  // namespace

// Returns a pointer into the static records, which the caller must not free. For example, 200
// gives kUnionPlan and 24 gives kAccidentSchedule.
const IllustrationFamily* findIllustrationFamily(std::int16_t productId)
{
    // A linear scan over the table's 26 entries; order matters only for duplicate IDs.
    for (const FamilyEntry& entry : kFamilies) {
        if (entry.productId == productId) {
            return entry.family;
        }
    }
    // The scan ends here for any ID not in kFamilies, such as 64 or 0, and the caller gets
    // nullptr.
    return nullptr;
}

}  // namespace corvane

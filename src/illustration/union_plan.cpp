// Product union 200 (PU_SERELLE): the ED_PLW01 endowment (product 71) with
// the WL_MEB01 medical plan (product 101), illustrated as the product-71 member
// with the plan's premium and the medical member's benefit limit.
#include "illustration/families.h"

#include "illustration/chart_series.h"
#include "illustration/rate_tables.h"
#include "illustration/shared_rules.h"
#include "illustration/union_members.h"

namespace corvane {

namespace {
constexpr int kLastAge = 106;
constexpr std::int16_t kEndowmentMember = 71;
}  // namespace

void illustrateUnionPlan(const IllustrationArgs& args, BenefitRowSink& sink)
{
    ChartSeries1.resetForBuild(args.Age, kLastAge);
    const int rows = kLastAge - args.Age;
    const float rate = readInterestRate(kEndowmentMember);
    // The union offers paying terms in years only; the term is the key as it is.
    const DividendScale scale =
        DividendScale::load(QStringLiteral("tbDividend_ED_PLW01"), args.PayingTerm, args.Gender, args.Age);
    sink.begin();

    // The premium floor of the death benefit counts the endowment member's premium only.
    const Currency memberPremium = UnionMemberPremium(1);
    Currency memberPremiumsPaid;
    Currency planPremiumsPaid;
    SurvivalAccumulation survival(rate);
    DividendScenarios dividends(StandardDividendRates, 1000.0);
    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        applyPremiumColumns(row, j, j <= args.PayingTerm, args.AnnualPremium, planPremiumsPaid);
        if (j <= args.PayingTerm) {
            memberPremiumsPaid = memberPremium * j;
        }
        row.curCashValue = cashValueRule(args.SA, scale.cv(j));
        survival.addYear(j % 2 == 0 ? args.SA * 0.06 : 0.0);
        row.curSA = survival.benefitShown();  // the union shows the survival benefit in the sum-assured column
        row.curAnnuity = survival.accumulatedShown();
        survival.chartAccumulated(ChartSeries1, a, j, args.SA);
        const Currency death = deathBenefitRule(juvenileGrading(args.SA, a), *row.curCashValue, memberPremiumsPaid,
                                                survival.paidSoFar());
        row.curDeathBenefit = minorsCap(death, a);
        // Limit of the medical member's accumulated allowance benefits: 1000 days of its daily amount.
        row.curMaturityBenefit = Currency(args.ExtraTerm) * 1000;
        dividends.addYear(row, j, args.SA, scale, survival.previousBenefit());
        sink.add(row);
    }
}

}  // namespace corvane

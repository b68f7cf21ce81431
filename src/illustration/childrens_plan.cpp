// Children's participating plan, product 66 (ED_NBR01): premiums up to
// attained age 18, survival benefits at fixed ages, the sum assured at 85.
#include "illustration/families.h"

#include "illustration/chart_series.h"
#include "illustration/rate_tables.h"
#include "illustration/shared_rules.h"
#include "platform/base/rounding.h"

namespace corvane {

namespace {

constexpr int kMaturityAge = 85;
// The interest rate of the survival benefits left with the insurer is that of ED_PLW01.
constexpr std::int16_t kInterestRateProduct = 71;
// Dividend scenarios of this plan start from 2.25 %, not 2.5 %.
constexpr DividendRates kChildrensDividendRates = dividendRates(0.0225);

// Survival benefit paid at the end of the policy year that reaches the age.
double survivalBenefit(Currency sa, int attainedAge)
{
    switch (attainedAge) {
    case 15:
    case 16:
    case 17:
        return sa * 0.1;
    case 18:
    case 19:
    case 20:
    case 21:
        return sa * 0.4;
    case 28:
        return sa.toDouble();
    case 60:
        return (sa * 2).toDouble();
    default:
        return 0.0;
    }
}

// The death cover grows with the child: graded in the first years, then
// doubled at 18, tripled from 28, doubled again from 60.
double gradedSumAssured(Currency sa, int attainedAge)
{
    if (attainedAge <= 3) {
        return juvenileGrading(sa, attainedAge);
    }
    if (attainedAge <= 17) {
        return (sa * 1).toDouble();
    }
    if (attainedAge <= 27) {
        return (sa * 2).toDouble();
    }
    if (attainedAge <= 59) {
        return (sa * 3).toDouble();
    }
    return (sa * 2).toDouble();
}

}  // namespace

void illustrateChildrensPlan(const IllustrationArgs& input, BenefitRowSink& sink)
{
    IllustrationArgs args = input;
    ChartSeries1.bEveryOther = false;
    for (ChartSeries* series : {&ChartSeries2, &ChartSeries3}) {
        series->resetForBuild(0, kMaturityAge);
        series->bEveryOther = false;
    }
    const int rows = kMaturityAge - args.Age;
    args.PayingTerm = checkedInt16(-std::int64_t{args.PayingTerm});  // premiums up to age N, written -N
    const float rate = readInterestRate(kInterestRateProduct);
    const DividendScale scale =
        DividendScale::load(QStringLiteral("tbDividend_ED_NBR01"), args.PayingTerm, args.Gender, args.Age);
    sink.begin();

    Currency premiumsPaid;
    SurvivalAccumulation survival(rate);
    DividendScenarios dividends(kChildrensDividendRates, 1000.0);
    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        applyPremiumColumns(row, j, a <= args.PayingTerm, args.AnnualPremium, premiumsPaid);
        row.curCashValue = cashValueRule(args.SA, scale.cv(j));
        survival.addYear(survivalBenefit(args.SA, a));
        row.curSA = survival.benefitShown();  // this plan shows the survival benefit in the sum-assured column
        row.curAnnuity = survival.accumulatedShown();
        const Currency death = deathBenefitRule(gradedSumAssured(args.SA, a), *row.curCashValue, premiumsPaid,
                                                survival.paidSoFar());
        ChartSeries2.at(a) = death;  // the chart shows the death benefit before the minors' cap
        row.curDeathBenefit = minorsCap(death, a);
        row.curMaturityBenefit = a == kMaturityAge ? args.SA : Currency();
        ChartSeries3.at(a) = Currency::fromDouble(survival.paidSoFar() + row.curMaturityBenefit->toDouble());
        dividends.addYear(row, j, args.SA, scale, survival.previousBenefit());
        sink.add(row);
    }
}

}  // namespace corvane

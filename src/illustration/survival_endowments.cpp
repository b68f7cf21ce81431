// Participating endowments whose survival benefits may be left with the
// insurer at interest: products 71 and 100 (a benefit every second policy
// year, whole life to age 106) and product 105 (a yearly annuity from a chosen
// age, cover to age 80).
#include "illustration/families.h"

#include "illustration/chart_series.h"
#include "illustration/family_design.h"
#include "illustration/rate_tables.h"
#include "illustration/shared_rules.h"
#include "platform/base/rounding.h"

namespace corvane {

namespace {

// Each design makes one product of the even-year family; the product id selects its row.
struct EvenYearDesign {
    std::int16_t productId;
    const char* dividendTable;
    double survivalFraction;  // of SA, paid in every even policy year
};

constexpr EvenYearDesign kEvenYearDesigns[] = {
    {71, "tbDividend_ED_PLW01", 0.06},
    {100, "tbDividend_ED_HST01", 0.1},
};

constexpr int kLastAge = 106;
constexpr int kPensionChartEnd = 80;  // last attained age of the pension chart

}  // namespace

void illustrateEvenYearEndowment(const IllustrationArgs& input, BenefitRowSink& sink)
{
    const EvenYearDesign& design =
        familyDesign(kEvenYearDesigns, input.ProductID, QStringLiteral("隔年给付生存金的两全产品"));
    IllustrationArgs args = input;
    ChartSeries1.resetForBuild(args.Age, kLastAge);
    const int rows = kLastAge - args.Age;
    const float rate = readInterestRate(design.productId);
    const DividendScale scale =
        DividendScale::load(QLatin1String(design.dividendTable), payingTermKey(args.PayingTerm), args.Gender, args.Age);
    args.PayingTerm = payingYears(args.PayingTerm, args.Age);
    sink.begin();

    Currency premiumsPaid;
    SurvivalAccumulation survival(rate);
    DividendScenarios dividends(StandardDividendRates, 1000.0);
    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        applyPremiumColumns(row, j, j <= args.PayingTerm, args.AnnualPremium, premiumsPaid);
        row.curCashValue = cashValueRule(args.SA, scale.cv(j));
        // E.g. product 71 on SA 100000 pays 6000 in policy years 2, 4, 6 and so on.
        survival.addYear(j % 2 == 0 ? args.SA * design.survivalFraction : 0.0);
        row.curMaturityBenefit = survival.benefitShown();
        row.curAnnuity = survival.accumulatedShown();
        survival.chartAccumulated(ChartSeries1, a, j, args.SA);
        // After the paying term, premiumsPaid still holds the total paid, so the floor stays in
        // force.
        const Currency death = deathBenefitRule(juvenileGrading(args.SA, a), *row.curCashValue, premiumsPaid,
                                                survival.paidSoFar());
        row.curDeathBenefit = minorsCap(death, a);
        // previousBenefit is last year's benefit, so the year-3 dividend deducts the year-2
        // payment.
        dividends.addYear(row, j, args.SA, scale, survival.previousBenefit());
        sink.add(row);
    }
}

void illustratePensionEndowment(const IllustrationArgs& input, BenefitRowSink& sink)
{
    IllustrationArgs args = input;
    // E.g. -80 becomes 80, and entry age 40 gives 40 rows.
    args.CoverTerm = checkedInt16(-std::int64_t{args.CoverTerm});  // cover up to age N, written -N
    const int rows = args.CoverTerm - args.Age;
    ChartSeries1.resetForBuild(args.Age, kPensionChartEnd);
    const float rate = readInterestRate(105);
    // The keys here are entry age, sex, paying term as written, and annuity age.
    const DividendScale scale =
        DividendScale::load(QStringLiteral("tbDividend_ED_WYS01"), {{"Age", args.Age},
                                                                    {"sex", args.Gender},
                                                                    {"ppp", args.PayingTerm},
                                                                    {"ann_Age", checkedInt16(args.AnnuityAge)}});
    const int payingYears = args.PayingTerm;
    sink.begin();

    double deathBase = 0.0;  // premiums accumulated at 5 %, then the annuities still to come
    Currency premiumsPaid;
    SurvivalAccumulation survival(rate);
    DividendScenarios dividends(StandardDividendRates, 1000.0);
    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        applyPremiumColumns(row, j, j <= payingYears, args.AnnualPremium, premiumsPaid);
        row.curCashValue = cashValueRule(args.SA, scale.cv(j));
        // Up to the annuity age, each paying year adds the premium and grows 5 %: premium 10000
        // gives 10500, then 21525. After the annuity age the base is the annuities still to come:
        // SA 100000 at age 70 with cover to 80 gives 10000 × 11 = 110000.
        if (a <= args.AnnuityAge && j <= payingYears) {
            // deathBase passes through currency before the premium is added, so it is held at four
            // decimals.
            deathBase = (Currency::fromDouble(deathBase) + args.AnnualPremium) * 1.05;
        } else if (a <= args.AnnuityAge) {
            deathBase = deathBase * 1.05;
        } else {
            deathBase = args.SA * 0.1 * (args.CoverTerm - a + 1);
        }
        row.curDeathBenefit = Currency::fromDouble(Round(deathBase, 1));
        // The annuity starts at the annuity age itself, while deathBase only switches at the
        // following age.
        survival.addYear(a >= args.AnnuityAge ? args.SA * 0.1 : 0.0);
        row.curMaturityBenefit = survival.benefitShown();
        row.curAnnuity = survival.accumulatedShown();
        // Before the last paying year the chart shows the yearly annuity to come.
        ChartSeries1.at(a) = j < payingYears ? Currency::fromDouble(*row.curSA * 0.1) : *row.curDeathBenefit;
        dividends.addYear(row, j, args.SA, scale, survival.previousBenefit());
        sink.add(row);
    }
}

}  // namespace corvane

// Short-pay participating endowment, product 102 (ED_CBS01): two yearly
// premiums, cover to attained age 70, rates per 10000 of sum assured.
#include "illustration/families.h"

#include "illustration/chart_series.h"
#include "illustration/rate_tables.h"
#include "illustration/shared_rules.h"
#include "platform/base/rounding.h"

namespace corvane {

namespace {
constexpr int kMaturityAge = 70;
constexpr double kUnit = 10000.0;  // cv, rv and vnp of this scale are per 10000 of sum assured
}  // namespace

void illustrateShortPayEndowment(const IllustrationArgs& args, BenefitRowSink& sink)
{
    // The chart starts two years before the entry age.
    ChartSeries1.resetForBuild(checkedInt16(std::int64_t{args.Age} - 2), kMaturityAge);
    ChartSeries1.bEveryOther = false;
    const int rows = kMaturityAge - args.Age;
    const DividendScale scale = DividendScale::load(QStringLiteral("tbDividend_ED_CBS01"),
                                                    payingTermKey(args.PayingTerm), args.Gender, args.Age);
    sink.begin();

    Currency premiumsPaid;
    DividendScenarios dividends(StandardDividendRates, kUnit);
    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        applyPremiumColumns(row, j, j <= args.PayingTerm, args.AnnualPremium, premiumsPaid);
        // This product rounds its cash value half away from zero.
        const Currency cashValue = Currency::fromDouble(FormatNumValue(args.SA * scale.cv(j) / kUnit, 1));
        row.curCashValue = cashValue;
        // Accidental death benefit: half the sum assured for a minor.
        row.curMaturityBenefit = a < 18 ? Currency::fromDouble(args.SA * 0.5) : args.SA;
        row.curAnnuity = Currency();
        if (a == kMaturityAge) {
            row.curAnnuity = cashValue;
            CashValueAt70 = cashValue;
        }
        if (j == 1) {
            row.curDeathBenefit = Currency::fromDouble(*row.curYearPremium * 1.1);
        } else {
            row.curDeathBenefit = args.SA > cashValue ? args.SA : cashValue;
        }
        ChartSeries1.at(a) = j == 1 ? *row.curSA : *row.curDeathBenefit;
        dividends.addYear(row, j, args.SA, scale, std::nullopt);
        sink.add(row);
    }
}

}  // namespace corvane

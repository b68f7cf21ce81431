// Participating whole life, products 41 (WL_DNM01) and 42 (WL_DNM02).
#include "illustration/participating_whole_life.h"

#include "illustration/family_design.h"
#include "illustration/rate_tables.h"
#include "illustration/shared_rules.h"
#include "platform/base/rounding.h"

namespace corvane {

namespace {

struct WholeLifeDesign {
    std::int16_t productId;
    const char* dividendTable;
    int lastAge;        // attained age of the last row
    bool singlePremium; // one paying year, dividend key ppp=1
};

constexpr WholeLifeDesign kWholeLifeDesigns[] = {
    {41, "tbDividend_WL_DNM01", 106, false},
    {42, "tbDividend_WL_DNM02", 105, true},
};

}  // namespace

void illustrateParticipatingWholeLife(const IllustrationArgs& input, BenefitRowSink& sink)
{
    const WholeLifeDesign& design = familyDesign(kWholeLifeDesigns, input.ProductID, QStringLiteral("分红终身寿险"));
    IllustrationArgs args = input;
    if (design.singlePremium) {
        args.PayingTerm = 1;  // the form passes -1 for the single premium
    }
    const int rows = checkedInt16(design.lastAge - std::int64_t{args.Age});
    const DividendScale scale =
        DividendScale::load(QLatin1String(design.dividendTable), payingTermKey(args.PayingTerm), args.Gender, args.Age);
    args.PayingTerm = payingYears(args.PayingTerm, args.Age);
    sink.begin();

    Currency premiumsPaid;
    DividendScenarios dividends(StandardDividendRates, 1000.0);
    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        applyPremiumColumns(row, j, j <= args.PayingTerm, args.AnnualPremium, premiumsPaid);
        // The graded sum assured alone: cash value and premiums do not raise it.
        row.curDeathBenefit = gradedDeathBenefit(args.SA, a);
        row.curCashValue = cashValueRule(args.SA, scale.cv(j));
        dividends.addYear(row, j, args.SA, scale, std::nullopt);
        sink.add(row);
    }
}

}  // namespace corvane

// Participating endowments without survival benefits: products 48 (regular
// premiums) and 47 (single premium), one plan sold in two ways.
#include "illustration/plain_endowments.h"

#include "illustration/family_design.h"
#include "illustration/rate_tables.h"
#include "illustration/shared_rules.h"
#include "platform/base/rounding.h"

namespace corvane {

namespace {

struct PlainEndowmentDesign {
    std::int16_t productId;
    const char* dividendTable;
    bool singlePremium;
};

constexpr PlainEndowmentDesign kPlainEndowmentDesigns[] = {
    {48, "tbDividend_ED_LRV01", false},
    {47, "tbDividend_ED_LRV02", true},
};

}  // namespace

void illustratePlainEndowment(const IllustrationArgs& input, BenefitRowSink& sink)
{
    const PlainEndowmentDesign& design =
        familyDesign(kPlainEndowmentDesigns, input.ProductID, QStringLiteral("无生存金的分红两全产品"));
    IllustrationArgs args = input;

    // The rows cover the chosen term: N years, or up to age N (written -N).
    int rows = 0;
    std::int16_t ppp = 0;
    if (design.singlePremium) {
        // The single-premium scale is keyed by the cover term without its sign.
        if (args.CoverTerm < 0) {
            args.CoverTerm = checkedInt16(-std::int64_t{args.CoverTerm});
            rows = args.CoverTerm - args.Age;
        } else {
            rows = args.CoverTerm;
        }
        args.PayingTerm = 1;
        ppp = args.CoverTerm;
    } else {
        rows = args.CoverTerm < 0 ? -args.CoverTerm - args.Age : args.CoverTerm;
        ppp = payingTermKey(args.PayingTerm);
    }
    const DividendScale scale = DividendScale::load(QLatin1String(design.dividendTable), ppp, args.Gender, args.Age);
    if (!design.singlePremium) {
        args.PayingTerm = payingYears(args.PayingTerm, args.Age);
    }
    sink.begin();

    // The sum assured paid at maturity, to one decimal, halves to even.
    const Currency maturityBenefit = Currency::fromDouble(Round(args.SA.toDouble(), 1));
    Currency premiumsPaid;
    DividendScenarios dividends(StandardDividendRates, 1000.0);
    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        applyPremiumColumns(row, j, j <= args.PayingTerm, args.AnnualPremium, premiumsPaid);
        if (design.singlePremium) {
            row.curTermPremium = args.AnnualPremium;  // the single premium shows in every row
        }
        // The death benefit is the graded sum assured alone, in the last year too.
        row.curDeathBenefit = gradedDeathBenefit(args.SA, a);
        row.curMaturityBenefit = j == rows ? maturityBenefit : Currency();
        row.curCashValue = cashValueRule(args.SA, scale.cv(j));
        dividends.addYear(row, j, args.SA, scale, std::nullopt);
        sink.add(row);
    }
}

}  // namespace corvane

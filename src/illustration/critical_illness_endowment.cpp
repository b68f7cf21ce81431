// Critical-illness participating endowment, product 86 (ED_FNK01).
#include "illustration/critical_illness_endowment.h"

#include "illustration/rate_tables.h"
#include "illustration/shared_rules.h"
#include "platform/base/rounding.h"

namespace corvane {

namespace {
constexpr int kFirstAnnuityAge = 55;
}  // namespace

void illustrateCriticalIllnessEndowment(const IllustrationArgs& args, BenefitRowSink& sink)
{
    // CoverTerm carries the cover age negated: -70 gives coverAge 70, and entry age 30 then gives
    // 40 rows.
    const std::int16_t coverAge = checkedInt16(-std::int64_t{args.CoverTerm});
    const int rows = checkedInt16(std::int64_t{coverAge} - args.Age);
    const int payingYears = args.PayingTerm;  // 10, 15 or 20: no conversion

    const DividendScale scale =
        DividendScale::load(QStringLiteral("tbDividend_ED_FNK01"), args.PayingTerm, args.Gender, args.Age);
    const CashValueFactors cashValues = CashValueFactors::load(
        QStringLiteral("tbCashValue_ED_FNK01"),
        {{"nEntryAge", args.Age}, {"nGender", args.Gender}, {"nTerm", args.PayingTerm}});
    sink.begin();

    Currency premiumsPaid;
    double annuity = 0.0;       // survival annuity of the year
    double annuityTotal = 0.0;  // paid up to the end of the year
    DividendScenarios dividends(StandardDividendRates, 1000.0);
    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        applyPremiumColumns(row, j, j <= payingYears, args.AnnualPremium, premiumsPaid);
        row.curMaturityBenefit = Currency::fromDouble(args.SA * 0.5);  // the critical-illness benefit
        row.curDeathBenefit = gradedDeathBenefit(args.SA, a);

        // Captured before the recomputation, because the dividend step of year j takes the annuity
        // of year j - 1.
        const Currency previousAnnuity = Currency::fromDouble(annuity);
        // 2 % of SA from age 55 up to the year before the cover age: with SA 100000 and coverAge
        // 70, 2000 a year at attained ages 55 to 69, 0 otherwise.
        annuity = a >= kFirstAnnuityAge && a < coverAge ? args.SA * 0.02 : 0.0;
        annuity = Round(annuity, 1);
        annuityTotal += annuity;
        // The sum of rounded doubles is rounded to one decimal again before it becomes an amount.
        row.curAnnuity = Currency::fromDouble(Round(annuityTotal, 1));

        // The factor is looked up by policy year j, not by attained age.
        row.curCashValue = cashValueRule(args.SA, cashValues.factor(j));
        dividends.addYear(row, j, args.SA, scale, previousAnnuity);
        sink.add(row);
    }
}

}  // namespace corvane

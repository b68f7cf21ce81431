// Non-participating products 40, 49, 70, 75, 101 and 104: premiums, the
// product's own benefit columns and a cash value from a factor table.
#include "illustration/non_participating.h"

#include "illustration/family_design.h"
#include "illustration/rate_tables.h"
#include "illustration/shared_rules.h"
#include "platform/base/rounding.h"

#include <optional>

namespace corvane {

namespace {

constexpr int kLastAge = 106;        // lifelong plans run to this attained age
constexpr int kLeukaemiaLastAge = 25;  // CI_TQL01 pays its extra leukaemia benefit up to this age

struct FactorSource {
    const char* table;
    const char* entryAgeColumn;
    const char* yearColumn;
    double unit;  // the sum assured the factor is per
};

struct NonParticipatingDesign {
    std::int16_t productId;
    std::optional<FactorSource> factors;
};

const NonParticipatingDesign kNonParticipatingDesigns[] = {
    {40, FactorSource{"tbCashValue_TL_DNM01", "nEntryAge", "nDurationInforce", 1000.0}},
    {49, FactorSource{"tbCashValue_TL_INP01", "nEntryAge", "nDurationInforce", 1000.0}},
    {70, FactorSource{"tbCashValue_ED_PMB01", "nAge", "nInf", 1000.0}},
    {75, FactorSource{"tbCashValue_WL_VLM01", "nEntryAge", "nDurationInforce", 10000.0}},
    {101, std::nullopt},
    {104, FactorSource{"tbCashValue_CI_TQL01", "nEntryAge", "nDurationInforce", 1000.0}},
};

// Years of a cover of N years (N) or up to age N (written -N).
int coverYears(std::int16_t coverTerm, std::int16_t age)
{
    return coverTerm < 0 ? -coverTerm - age : coverTerm;
}

// WL_VLM01's daily hospital allowance: a thousandth of the sum assured in the
// first year, growing by 2.5 % of that amount a year until it would pass 150 %
// of it; from then on it stays at the cap.
class DailyAllowance {
public:
    explicit DailyAllowance(Currency sa) : m_sa(sa), m_cap(Currency::fromDouble(sa / 1000.0 * 1.5)) {}

    Currency ofYear(int policyYear)
    {
        double v = m_cap.toDouble();
        if (!m_capped) {
            v = m_sa / 1000.0 * (1.0 + 0.025 * (policyYear - 1));
            if (v > m_cap.toDouble()) {
                v = m_cap.toDouble();
                m_capped = true;
            }
        }
        return Currency::fromDouble(Round(v, 1));
    }

private:
    Currency m_sa;
    Currency m_cap;
    bool m_capped = false;
};

}  // namespace

void illustrateNonParticipating(const IllustrationArgs& input, BenefitRowSink& sink)
{
    const NonParticipatingDesign& design =
        familyDesign(kNonParticipatingDesigns, input.ProductID, QStringLiteral("不分红产品"));
    IllustrationArgs args = input;
    const std::int16_t id = args.ProductID;

    // Rows, paying years and the term key of the factor rows.
    int rows = 0;
    switch (id) {
    case 40:
        rows = coverYears(args.CoverTerm, args.Age);
        args.PayingTerm = checkedInt16(rows);  // premiums run to the end of the cover
        break;
    case 49:
        rows = coverYears(args.CoverTerm, args.Age);
        args.PayingTerm = payingYears(args.PayingTerm, args.Age);
        break;
    case 70:
        rows = args.CoverTerm;
        break;
    case 104:
        args.CoverTerm = checkedInt16(-std::int64_t{args.CoverTerm});  // cover up to age 70, written -70
        rows = args.CoverTerm - args.Age;
        break;
    default:  // 75, 101: lifelong
        rows = kLastAge - args.Age;
        break;
    }

    std::optional<YearlyRates> factors;
    if (design.factors) {
        const FactorSource& source = *design.factors;
        factors = YearlyRates::load(QLatin1String(source.table), QLatin1String(source.yearColumn),
                                    {QStringLiteral("curFactor")},
                                    {{source.entryAgeColumn, args.Age},
                                     {"nGender", args.Gender},
                                     {"nTerm", args.PayingTerm}});
    }
    sink.begin();

    DailyAllowance allowance(args.SA);
    Currency premiumsPaid;
    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        if (id == 101) {
            // The sum assured is the daily allowance; the allowance benefits are paid up to 1000 days of it.
            row.curSA = args.SA * 1000;
        }
        applyPremiumColumns(row, j, j <= args.PayingTerm, args.AnnualPremium, premiumsPaid);
        if (id != 40) {
            row.curTermPremium = args.AnnualPremium;  // shown in every row, also after the paying term
        }
        switch (id) {
        case 40:
            row.curDeathBenefit = args.SA;
            break;
        case 49:
            // The sum assured is the monthly benefit paid after death.
            row.curDeathBenefit = minorsCap(args.SA, a);
            break;
        case 70:
            row.curDeathBenefit = gradedDeathBenefit(args.SA, a);
            // At maturity the premiums paid come back.
            row.curMaturityBenefit = j == rows
                                         ? Currency::fromDouble(Round((args.AnnualPremium * args.PayingTerm).toDouble(), 1))
                                         : Currency();
            break;
        case 75:
            // The sum assured, graded for young children; no minors' cap.
            row.curDeathBenefit = Currency::fromDouble(juvenileGrading(args.SA, a));
            row.curAnnuity = allowance.ofYear(j);
            break;
        case 104: {
            // The death benefit returns the premiums paid.
            const Currency paid = j <= args.PayingTerm ? args.AnnualPremium * j : args.AnnualPremium * args.PayingTerm;
            row.curDeathBenefit = minorsCap(paid, a);
            // The critical-illness benefit grows by 5 % of the sum assured a year;
            // the extra leukaemia benefit (up to age 25) is half of it.
            const double growth = 1.0 + 0.05 * (j - 1);
            row.curMaturityBenefit = Currency::fromDouble(args.SA * growth);
            row.curDividend1 = a <= kLeukaemiaLastAge ? Currency::fromDouble(args.SA * 0.5 * growth) : Currency();
            break;
        }
        default:
            break;
        }
        if (factors) {
            row.curCashValue = cashValueRule(args.SA, factors->valueOrZero(j, 0), design.factors->unit);
        }
        sink.add(row);
    }
}

}  // namespace corvane

#include "illustration/cvd_product_calc.h"

#include "illustration/illustration_errors.h"
#include "platform/base/error.h"
#include "platform/base/rounding.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace corvane {

namespace {

const QString kSource = QStringLiteral("SaveCVDProductBenefitTableData");

__extension__ typedef __int128 Int128;

// The product of two amounts, exact and then brought to four decimals (halves
// to even), in ticks. It is kept wider than an amount: the scenario benefits
// are such a product divided by SA, and the product alone passes the currency
// range for sums assured above about 13 million while the quotient does not.
Int128 productTicks(Currency a, Currency b)
{
    const Int128 p = Int128{a.ticks()} * Int128{b.ticks()};
    Int128 q = p / Currency::Scale;
    const Int128 r = p % Currency::Scale;
    const Int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > Currency::Scale || (twice == Currency::Scale && q % 2 != 0)) {
        q += p < 0 ? -1 : 1;
    }
    return q;
}

Currency amountOf(Int128 ticks)
{
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    if (ticks > Int128{max} || ticks < Int128{min}) {
        throw Error(ErrorNumber::Overflow, kSource, QStringLiteral("溢出"));
    }
    return Currency::fromTicks(static_cast<std::int64_t>(ticks));
}

// Two amounts multiplied, as an amount (four decimals).
Currency times(Currency a, Currency b)
{
    return amountOf(productTicks(a, b));
}

double toDouble(Int128 ticks)
{
    return wideTicksToDouble(ticks);
}

// Rounded to one decimal, halves to the even digit, held as an amount.
Currency roundTenth(double value)
{
    return Currency::fromDouble(Round(value, 1));
}

// Survival benefits left with the insurer earn 3 % a year.
Currency withInterest(Currency amount)
{
    return Currency::fromDouble(amount * 1.03);
}

}  // namespace

CvdProductCalc::CvdProductCalc(const CvdProductArgs& args, const CvdDividendRates& rates)
    : m_args(args), m_rates(rates)
{
}

int CvdProductCalc::years() const
{
    return std::max<int>(0, m_args.CoverYears);
}

CvdBenefitRow CvdProductCalc::nextYear(const CvdYearFactors& factors)
{
    if (done()) {
        throw Error(ErrorNumber::InvalidArgument, kSource, QStringLiteral("所有保单年度已计算"));
    }
    const int i = m_year + 1;
    const int n = m_args.CoverYears;
    const int p = m_args.PayingTerm;
    const Currency sa = m_args.SA;
    const std::int32_t riderPremium = m_args.RiderTermPremium;

    CvdBenefitRow row;
    row.nYear = checkedInt16(i);
    row.nAge = checkedInt16(std::int64_t{m_args.Age} + i);
    row.curSA = sa;

    const Currency premiumOfYear = Currency(riderPremium) + m_args.AnnualPremium;
    row.curTermPremium = i <= p ? premiumOfYear : Currency();
    row.curBasicSA = m_args.AnnualPremium;
    row.curYearPremium = premiumOfYear * (i > p ? p : i);

    // Guaranteed survival benefit: a share of SA every year but the last.
    Currency receipt;
    if (i != n) {
        if (p == 5) {
            receipt = Currency::fromDouble(sa * (n == 10 ? 0.05 : 0.065));
        } else if (p == 10) {
            receipt = Currency::fromDouble(sa * 0.1);
        }
    }
    row.curAMCashReceives = receipt;
    // A receipt earns interest from the year after it is paid.
    const Currency accumulation = withInterest(m_accumulation) + receipt;
    row.curAMAccumulationLives = accumulation;

    row.curMaturityBenefit = i == n ? sa * p : Currency();

    const double mainPart = factors.mainCv * sa.toDouble() / 1000.0;
    const double riderPart = factors.riderCv * riderPremium / 100.0;
    row.curCashValue = Currency::fromDouble(mainPart + riderPart);

    row.curDeathBenefit = i < p ? sa * i : sa * p;

    // Accident cover, capped for minors and from 70 on by the attained age of the row.
    const Currency cap = (row.nAge >= 70 || row.nAge < 18) ? Currency(100000) : Currency(2500000);
    row.curSudDeathBenefit1 = std::min(row.curDeathBenefit, cap);
    row.curSudDeathBenefit2 = row.curSudDeathBenefit1 * 2;
    row.curSudDeathBenefit3 = row.curSudDeathBenefit1 * 3;

    row.curDreadDiseaseInsurance = Currency::fromDouble(factors.riderSaRate.toDouble() * (riderPremium / 100.0));

    // A failing year leaves the running values as they were.
    std::array<ScenarioState, 3> state = m_state;
    for (std::size_t k = 0; k < state.size(); ++k) {
        row.scenario[k] = scenarioStep(m_rates[k], state[k], i, row, receipt, factors);
    }
    m_state = state;
    m_accumulation = accumulation;
    m_year = i;
    return row;
}

CvdScenarioColumns CvdProductCalc::scenarioStep(const CvdScenarioRates& rates, ScenarioState& s, int i,
                                                const CvdBenefitRow& row, Currency receipt,
                                                const CvdYearFactors& factors) const
{
    const int n = m_args.CoverYears;
    const Currency sa = m_args.SA;
    const auto perSA = [&](Int128 amountTicks) {
        if (sa.ticks() == 0) {
            throw Error(IllustrationError::DivisionByZero, kSource, QStringLiteral("除数为零"));
        }
        return roundTenth(toDouble(amountTicks) / sa.toDouble());
    };

    // Half of the bonus rate in year 1, 5 points more each year, the full rate from year 11.
    const double x = 0.5 + 0.05 * (i - 1);
    Currency dividend;
    if (x < 1.0) {
        dividend = Currency::fromDouble(x * (sa + s.bonuses).toDouble() * rates.annualRate.toDouble());
    } else {
        dividend = times(sa + s.bonuses, rates.annualRate);
    }
    s.bonuses += dividend;
    const Currency effective = sa + s.bonuses;

    // The terminal bonus vests from year 4 on, one (n - 3)-th of it a year.
    Currency terminal;
    if (i > 3) {
        const Currency full = times(effective, rates.terminalRate);
        terminal = roundTenth((full * (i - 3)).toDouble() / (n - 3));
    }
    const Currency withBonuses = effective + terminal;

    Currency cashReceipt;
    if (i < n) {
        // The payout ratio applied to the effective sum assured before this year's bonus.
        cashReceipt = perSA(productTicks(effective - dividend, receipt));
    } else {
        s.maturity = perSA(productTicks(row.curMaturityBenefit, withBonuses));
    }

    if (i == n) {
        s.accumulation = withInterest(s.accumulation);
    } else if (i == 1) {
        s.accumulation = cashReceipt;
    } else {
        s.accumulation = roundTenth((withInterest(s.accumulation) + cashReceipt).toDouble());
    }

    const Currency mainValue = Currency::fromDouble(factors.mainCv * withBonuses.toDouble() / 1000.0);
    const Currency riderValue = Currency::fromDouble(m_args.RiderTermPremium * factors.riderCv / 100.0);

    CvdScenarioColumns c;
    c.curAMCashReceives = i < n ? cashReceipt : Currency();
    c.curDividend = dividend;
    c.curSumDividend = s.bonuses;
    c.curEndDividend = terminal;
    c.curValueTermPremium = effective;
    c.curAMAccumulationLives = s.accumulation;
    c.curCashValue = roundTenth((mainValue + riderValue).toDouble());
    c.curDeathBenefit = perSA(productTicks(row.curDeathBenefit, withBonuses));
    c.curMaturityBenefit = i == n ? s.maturity : Currency();
    return c;
}

}  // namespace corvane

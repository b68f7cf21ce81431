/*
 * Holds the shared row, premium, cash-value, survival, death-benefit and dividend rules that each
 * product loop calls once per policy year. Within a year, applyPremiumColumns must run before the
 * death benefit, because deathBenefitRule reads the premiumsPaid it sets.
 * SurvivalAccumulation.addYear likewise comes before DividendScenarios.addYear, because the
 * dividend takes the previous survival benefit from it. Both classes keep running totals across
 * years, so each product must create them once per illustration.
 */
#include "illustration/shared_rules.h"

#include "illustration/illustration_errors.h"
#include "platform/base/rounding.h"

namespace corvane {

BenefitRow startRow(int policyYear, int attainedAge, Currency sa)
{
    BenefitRow row;
    row.nYear = checkedInt16(policyYear);
    row.nAge = checkedInt16(attainedAge);
    row.curSA = sa;
    return row;
}

std::int16_t payingTermKey(std::int16_t payingTerm)
{
    // Negated in 64 bits so that -32768 reaches the range check instead of overflowing; -60 gives
    // 60.
    return payingTerm < 0 ? checkedInt16(-std::int64_t{payingTerm}) : payingTerm;
}

std::int16_t payingYears(std::int16_t payingTerm, std::int16_t age)
{
    // E.g. paying term -60 at age 40 gives -(-60 + 40) = 20 years.
    return payingTerm < 0 ? checkedInt16(-(std::int64_t{payingTerm} + age)) : payingTerm;
}

void applyPremiumColumns(BenefitRow& row, int policyYear, bool payable, Currency annualPremium,
                         Currency& premiumsPaid)
{
    if (payable) {
        row.curTermPremium = annualPremium;
        row.curYearPremium = annualPremium * policyYear;
        // Assigned rather than added, so it equals j × premium while payable and then keeps its
        // last value.
        premiumsPaid = *row.curYearPremium;
    } else {
        row.curTermPremium = Currency();
        row.curYearPremium = Currency();
    }
}

Currency cashValueRule(Currency sa, double factor, double unit)
{
    // E.g. SA 100000 and factor 123.45 per 1000 give 12345.0.
    return Currency::fromDouble(Round(sa * factor / unit, 1));
}

void SurvivalAccumulation::addYear(double survivalBenefit)
{
    // Taken before m_benefit is replaced, so Sp is last year's benefit.
    m_previous = Currency::fromDouble(m_benefit);
    m_benefit = survivalBenefit;
    m_paid += m_benefit;
    // Rounding happens each year, so it compounds. At rate 0.025: S 6000 gives A 6000, then a year
    // with S 0 gives 6150.
    m_accumulated = FormatNumValue(m_accumulated * (1.0 + m_rate) + m_benefit, 2);
}

Currency SurvivalAccumulation::benefitShown() const
{
    return Currency::fromDouble(FormatNumValue(m_benefit, 1));
}

Currency SurvivalAccumulation::accumulatedShown() const
{
    return Currency::fromDouble(FormatNumValue(m_accumulated, 1));
}

void SurvivalAccumulation::chartAccumulated(ChartSeries& series, int attainedAge, int policyYear, Currency sa) const
{
    series.at(attainedAge) = Currency::fromDouble(m_accumulated);
    // A zero nOverSAYear means not yet set, so only the first year is kept.
    if (m_accumulated > sa.toDouble() && series.nOverSAYear == 0) {
        series.nOverSAYear = checkedInt16(policyYear);
    }
}

double juvenileGrading(Currency sa, int attainedAge)
{
    switch (attainedAge) {
    case 1:
        return sa * 0.4;
    case 2:
        return sa * 0.6;
    case 3:
        return sa * 0.8;
    default:
        return sa.toDouble();
    }
}

Currency deathBenefitRule(double gradedSA, Currency cashValue, Currency premiumsPaid, double survivalPaid)
{
    const double cv = cashValue.toDouble();
    // E.g. premiums 120000 less survival benefits 6000 gives a floor of 114000, which beats a
    // graded SA of 100000 and a cash value of 80000.
    const double floor = premiumsPaid.toDouble() - FormatNumValue(survivalPaid, 1);
    double largest = 0.0;
    if (cv > gradedSA) {
        largest = cv > floor ? cv : floor;
    } else {
        largest = gradedSA > floor ? gradedSA : floor;
    }
    return Currency::fromDouble(largest);
}

Currency minorsCap(Currency deathBenefit, int attainedAge)
{
    const Currency cap(100000);
    return attainedAge < 18 && deathBenefit > cap ? cap : deathBenefit;
}

Currency gradedDeathBenefit(Currency sa, int attainedAge)
{
    return minorsCap(Currency::fromDouble(juvenileGrading(sa, attainedAge)), attainedAge);
}

void DividendScenarios::addYear(BenefitRow& row, int policyYear, Currency sa, const DividendScale& scale,
                                std::optional<Currency> previousSurvival)
{
    // Year 1 reads duration 0 of the scale.
    const int duration = policyYear - 1;
    const double rv = scale.rv(duration);
    const double vnp = scale.vnp(duration);
    double base = vnp;
    if (policyYear > 1) {
        if (previousSurvival) {
            if (sa == Currency()) {
                throw Error(IllustrationError::DivisionByZero, QStringLiteral("SaveBenefitTableData"),
                            QStringLiteral("除数为零: 保额为 0，无法计算第 %1 年的红利").arg(policyYear));
            }
            // 1000 x the survival benefit taken exactly in wide ticks: a survival
            // benefit of twice a large sum assured would overflow a currency.
            const double perMille = wideTicksToDouble(WideTicks{previousSurvival->ticks()} * 1000);
            // E.g. Sp 6000 on SA 100000 takes 60 off rv + vnp.
            base = rv - perMille / sa.toDouble() + vnp;
        } else {
            base = rv + vnp;
        }
    }
    const double perUnit = sa / m_unit;
    const Currency dividend[3] = {Currency::fromDouble(perUnit * base * m_rates.low),
                                  Currency::fromDouble(perUnit * base * m_rates.middle),
                                  Currency::fromDouble(perUnit * base * m_rates.high)};
    row.curDividend1 = dividend[0];
    row.curDividend2 = dividend[1];
    row.curDividend3 = dividend[2];
    std::optional<Currency>* sums[3] = {&row.curSumDividend1, &row.curSumDividend2, &row.curSumDividend3};
    for (int k = 0; k < 3; ++k) {
        // Each total is stored through fromDouble every year, so its rounding carries into the
        // next year's 3 % growth.
        m_total[k] = Currency::fromDouble(m_total[k] * 1.03 + dividend[k].toDouble());
        *sums[k] = m_total[k];
    }
}

}  // namespace corvane

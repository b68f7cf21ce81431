#pragma once

#include "illustration/benefit_row.h"
#include "illustration/chart_series.h"
#include "illustration/rate_tables.h"
#include "platform/base/currency.h"

#include <cstdint>
#include <optional>

namespace corvane {

// The named rules the product families share. Amounts are doubles or exact
// currency; each rule says how it rounds, and an amount reaches a currency
// column through Currency::fromDouble (half to even at four decimals).

// A new row of policy year j: nYear := j, nAge := the attained age (both
// 16-bit, error 6 when out of range), curSA := SA.
BenefitRow startRow(int policyYear, int attainedAge, Currency sa);

// Dividend-table key of a paying term: a term up to age N is key N, a term of
// N years key N.
std::int16_t payingTermKey(std::int16_t payingTerm);
// Paying years: a term up to age N becomes N − Age years; N years stay N.
std::int16_t payingYears(std::int16_t payingTerm, std::int16_t age);

// Premium columns. While premiums are payable: curTermPremium := AnnualPremium,
// curYearPremium := j × AnnualPremium (exact) and premiumsPaid := that amount.
// Afterwards both columns are 0 and premiumsPaid keeps the total paid.
void applyPremiumColumns(BenefitRow& row, int policyYear, bool payable, Currency annualPremium,
                         Currency& premiumsPaid);

// Cash-value rule: SA × factor / unit rounded to one decimal, halves to even.
Currency cashValueRule(Currency sa, double factor, double unit = 1000.0);

// Survival benefits paid and those left with the insurer at interest.
class SurvivalAccumulation {
public:
    // The rate is the single read from tbProductInterestRate; it enters the
    // accumulation as that value widened to double.
    explicit SurvivalAccumulation(float rate) : m_rate(static_cast<double>(rate)) {}

    // One policy year with survival benefit S: Sp := last year's S as currency;
    // C := C + S; A := A × (1 + rate) + S kept to two decimals, halves away from zero.
    void addYear(double survivalBenefit);

    Currency previousBenefit() const { return m_previous; }  // Sp
    double benefit() const { return m_benefit; }              // S
    double paidSoFar() const { return m_paid; }               // C
    double accumulated() const { return m_accumulated; }      // A
    // S and A to one decimal, halves away from zero, as the table shows them.
    Currency benefitShown() const;
    Currency accumulatedShown() const;

    // The series of the accumulated benefits: curValue(age) := A, and the first
    // policy year in which A exceeds SA (strictly) becomes nOverSAYear.
    void chartAccumulated(ChartSeries& series, int attainedAge, int policyYear, Currency sa) const;

private:
    double m_rate;
    Currency m_previous;
    double m_benefit = 0.0;
    double m_paid = 0.0;
    double m_accumulated = 0.0;
};

// Juvenile grading: 40 %, 60 %, 80 % of SA at attained ages 1, 2, 3, else SA.
double juvenileGrading(Currency sa, int attainedAge);

// Death-benefit rule: the largest of the graded sum assured, the stored cash
// value and the premiums paid less the survival benefits paid (these to one
// decimal, halves away from zero).
Currency deathBenefitRule(double gradedSA, Currency cashValue, Currency premiumsPaid, double survivalPaid);

// Minors' cap: below attained age 18 at most 100000.
Currency minorsCap(Currency deathBenefit, int attainedAge);

// The graded sum assured alone as the death benefit (no cash-value or premium
// floor): the juvenile grading as currency, then the minors' cap.
Currency gradedDeathBenefit(Currency sa, int attainedAge);

// Dividend rates of the three scenarios, dk = 0.7 × (rk − base) for rk = 3 %,
// 4.5 % and 6 %, evaluated in double.
struct DividendRates {
    double low;
    double middle;
    double high;
};
constexpr DividendRates dividendRates(double base)
{
    return {0.7 * (0.03 - base), 0.7 * (0.045 - base), 0.7 * (0.06 - base)};
}
inline constexpr DividendRates StandardDividendRates = dividendRates(0.025);

// The dividend rule and the dividend accumulation of the three scenarios.
class DividendScenarios {
public:
    // unit: the sum assured the scale's amounts are per (1000, or 10000).
    DividendScenarios(DividendRates rates, double unit) : m_rates(rates), m_unit(unit) {}

    // Policy year j on rv and vnp of duration j − 1: year 1 SA / unit × vnp × dk,
    // later years SA / unit × (rv − 1000 × Sp / SA + vnp) × dk. A product
    // without survival benefits passes no Sp and its base is rv + vnp. Then each
    // accumulated column := previous total × 1.03 + the dividend as stored.
    void addYear(BenefitRow& row, int policyYear, Currency sa, const DividendScale& scale,
                 std::optional<Currency> previousSurvival);

private:
    DividendRates m_rates;
    double m_unit;
    Currency m_total[3];
};

}  // namespace corvane

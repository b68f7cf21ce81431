/*
 * Implements the sample model declared in the header: a Gompertz–Makeham death rate, incidence
 * curves built on its ageing part, discounting helpers, and valuePolicy. valuePolicy walks forward
 * along the survival path, summing present values to solve for the gross premium, then runs a
 * backward recursion from the last duration to get reserves and cash values. The Policy
 * constructor sizes every benefit vector to years + 1, so callers fill them between construction
 * and valuation, and valuePolicy can index durations 0..years and years 1..years directly.
 */
#include "actuarial.h"

#include <algorithm>
#include <cmath>

namespace corvane::sample {

namespace {

constexpr double kMakeham = 0.0004;     // A: accidents and other causes that do not age
constexpr double kGompertzB = 0.000035; // B: ageing part at age 0
constexpr double kGompertzC = 1.095;    // c: the ageing part grows 9.5 % a year
// Women are rated this many years younger, floored at age 0.
constexpr int kFemaleSetback = 4;

// Integral of B c^t over [x, x + 1].
double gompertzPart(double age)
{
    // Closed form of the integral, B c^x (c - 1) / ln c. At age 40, c^40 is about 37.7, so the
    // part is about 0.00138.
    return kGompertzB * std::pow(kGompertzC, age) * (kGompertzC - 1.0) / std::log(kGompertzC);
}

}  // namespace

double deathProbability(int age, int gender)
{
    // Ages 109 and above return 1, so nobody survives to kOmega.
    if (age >= kOmega - 1) {
        return 1.0;
    }
    const double ratedAge = gender == kFemale ? std::max(age - kFemaleSetback, 0) : age;
    // Male at 40: 1 - exp(-(0.0004 + 0.00138)) is about 0.00178.
    return 1.0 - std::exp(-(kMakeham + gompertzPart(ratedAge)));
}

double criticalIllnessRate(int age, int gender)
{
    const double ratedAge = gender == kFemale ? std::max(age - 2, 0) : age;
    return 0.00025 + 0.9 * gompertzPart(ratedAge);
}

double disabilityRate(int age)
{
    return age >= 65 ? 0.0 : 0.0002 + 0.3 * gompertzPart(age);
}

double femaleDiseaseRate(int age)
{
    return 0.0003 * std::exp(0.045 * (age - 30));
}

double hospitalDays(int age)
{
    return 0.4 * std::exp(0.035 * (age - 30));
}

double discount(int years)
{
    return std::pow(1.0 + kInterest, -years);
}

double annuityCertainDue(int n)
{
    double sum = 0;
    for (int k = 0; k < n; ++k) {
        sum += discount(k);
    }
    return sum;
}

// The term is cut to kOmega - entryAge, and premium years to that cut term. With entry 30, years
// 100 and premiumYears 90, both become 80.
Policy::Policy(int entryAge, int gender_, int years_, int premiumYears_)
    : age(entryAge), gender(gender_), years(std::min(years_, kOmega - entryAge)),
      premiumYears(std::min(premiumYears_, std::min(years_, kOmega - entryAge)))
{
    // All vectors start zeroed with years + 1 entries; entry 0 of the per-year vectors stays
    // unused.
    const auto n = static_cast<std::size_t>(years + 1);
    death.assign(n, 0.0);
    deathPerPremium.assign(n, 0.0);
    otherCost.assign(n, 0.0);
    survival.assign(n, 0.0);
    survivalPerPremium.assign(n, 0.0);
}

Valuation valuePolicy(const Policy& p)
{
    const int n = p.years;
    const double v = 1.0 / (1.0 + kInterest);

    // Present values at issue, walking forward with the survival probability.
    double annuity = 0;         // life annuity due of the premium years
    double fixedBenefits = 0;   // benefits that do not depend on the premium
    double perPremium = 0;      // benefits per unit of gross premium
    double alive = 1.0;         // probability of being alive at duration t
    // At t == n only the survival benefits count; the loop breaks before the death step because
    // there is no year n + 1.
    for (int t = 0; t <= n; ++t) {
        const double vt = std::pow(v, t);
        if (t < p.premiumYears) {
            annuity += vt * alive;
        }
        fixedBenefits += vt * alive * p.survival[t];
        perPremium += vt * alive * p.survivalPerPremium[t];
        if (t == n) {
            break;
        }
        const double q = deathProbability(p.age + t, p.gender);
        // Death benefits are weighted by q, but otherCost is weighted by alive only: it is already
        // an expected cost per policy in force. Both are paid at the end of the year, hence the
        // extra v.
        fixedBenefits += vt * v * alive * (q * p.death[t + 1] + p.otherCost[t + 1]);
        perPremium += vt * v * alive * q * p.deathPerPremium[t + 1];
        alive *= 1.0 - q;
    }

    Valuation out;
    const double denominator = (1.0 - p.loading) * annuity - perPremium;
    // A denominator of zero or less means the per-premium benefits are worth at least the net
    // premiums, and the premium is set to 0.
    out.grossPremium = denominator > 0 ? fixedBenefits / denominator : 0.0;
    out.netPremium = out.grossPremium * (1.0 - p.loading);

    const auto size = static_cast<std::size_t>(n + 1);
    out.reserveBefore.assign(size, 0.0);
    out.reserveAfter.assign(size, 0.0);
    out.cashValue.assign(size, 0.0);
    const double g = out.grossPremium;
    // The recursion starts from W(n), the survival benefit due at maturity, including its
    // per-premium part.
    out.reserveBefore[n] = p.survival[n] + g * p.survivalPerPremium[n];
    for (int t = n - 1; t >= 0; --t) {
        const double q = deathProbability(p.age + t, p.gender);
        const double deathBenefit = p.death[t + 1] + g * p.deathPerPremium[t + 1];
        const double premium = t < p.premiumYears ? out.netPremium : 0.0;
        const double after = v * (q * deathBenefit + (1.0 - q) * out.reserveBefore[t + 1] + p.otherCost[t + 1]) - premium;
        out.reserveAfter[t] = after;
        out.reserveBefore[t] = after + p.survival[t] + g * p.survivalPerPremium[t];
    }
    // Nothing is left after the final survival benefit, so V(n) is 0.
    out.reserveAfter[n] = 0.0;

    // For example, 1 premium year gives 3, 20 give 10 and 5 give 5. With 5, year 1 gets the factor
    // 0.6 + 0.4 / 5 = 0.68.
    const int runOff = std::min(std::max(p.premiumYears, 3), 10);
    // cashValue[0] stays 0, since a surrender at issue pays nothing.
    for (int t = 1; t < n; ++t) {
        const double factor = t < runOff ? 0.6 + 0.4 * t / runOff : 1.0;
        out.cashValue[t] = std::max(out.reserveAfter[t], 0.0) * factor;
    }
    out.cashValue[n] = std::max(out.reserveBefore[n], 0.0);
    return out;
}

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    // A result of -0.0 compares equal to 0.0, so it is returned as positive zero.
    return r == 0.0 ? 0.0 : r;
}

}  // namespace corvane::sample

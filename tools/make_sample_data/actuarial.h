#pragma once

// The actuarial model behind the sample rate database: one mortality law, one
// interest rate, a few incidence curves for the health covers, and one
// valuation routine that prices a policy by the equivalence principle and
// gives its reserves and cash values by duration. Every figure of the sample
// tables is derived from here; none of it is an insurer's basis.

#include <vector>

namespace corvane::sample {

// Gender codes as the rate tables key them.
inline constexpr int kMale = 1;
inline constexpr int kFemale = 2;

// Highest age of the life table: nobody survives to it.
inline constexpr int kOmega = 110;

// Interest rate of pricing and valuation (also the base rate of the dividend
// scenarios, which credit 70 % of what a scenario earns above it).
inline constexpr double kInterest = 0.025;

// One-year probability of death at age x, from the Gompertz–Makeham force of
// mortality mu(t) = A + B * c^t:
//   q(x) = 1 - exp(-integral_x^{x+1} mu(t) dt) = 1 - exp(-(A + B * c^x * (c - 1) / ln c)),
// with A = 0.0004, B = 0.000035, c = 1.095. Women are rated four years younger.
// q is 1 at age kOmega - 1 and above.
double deathProbability(int age, int gender);

// Yearly incidence of the health and disability events, per insured alive at the
// start of the year. They pay benefits but do not remove lives from the model.
double criticalIllnessRate(int age, int gender);  // 0.00025 + 0.9 x Gompertz part, women 2 years younger
double disabilityRate(int age);                   // 0.0002 + 0.3 x Gompertz part, none from age 65
double femaleDiseaseRate(int age);                // 0.0003 x e^(0.045 (x - 30))
double hospitalDays(int age);                     // expected days in hospital: 0.4 x e^(0.035 (x - 30))

// v^t at the valuation rate.
double discount(int years);

// Present value of an annuity-certain due of n yearly payments of 1.
double annuityCertainDue(int n);

// A policy per unit of sum assured. Durations run from 0 (issue) to years;
// year k is the time between durations k - 1 and k.
struct Policy {
    int age = 0;
    int gender = kMale;
    int years = 0;         // durations 0..years; cut at kOmega - age
    int premiumYears = 1;  // premiums at durations 0..premiumYears-1
    double loading = 0.12; // share of the gross premium kept for expenses

    // Indexed by year k = 1..years (entry 0 unused): paid at the end of year k
    // on death in year k. deathPerPremium is the part that returns premiums
    // (paid per unit of gross premium, so it is priced with the premium).
    std::vector<double> death;
    std::vector<double> deathPerPremium;
    // Indexed by year k = 1..years: expected cost of other benefits in year k
    // (incidence times amount), per policy in force at the start of the year,
    // paid at the end of the year.
    std::vector<double> otherCost;
    // Indexed by duration t = 0..years: paid at duration t to a survivor.
    std::vector<double> survival;
    std::vector<double> survivalPerPremium;

    Policy(int entryAge, int gender, int years, int premiumYears);
};

struct Valuation {
    double grossPremium = 0;  // yearly gross premium G per unit of sum assured
    double netPremium = 0;    // valuation net premium: G x (1 - loading)
    // Indexed by duration t = 0..years:
    std::vector<double> reserveBefore;  // W(t): reserve just before the survival benefit due at t
    std::vector<double> reserveAfter;   // V(t) = W(t) - survival benefit at t
    std::vector<double> cashValue;      // what a surrender at t pays
};

// Prices the policy and values it by duration.
//
// Equivalence principle, with a(m) the life annuity due of the premium years:
//   G (1 - loading) a(m) = PV(fixed benefits) + G x PV(benefits per premium)
// so G = PV(fixed) / ((1 - loading) a(m) - PV(per premium)), and the net
// premium P = G (1 - loading) makes the reserve at issue zero.
//
// Reserves by the backward recursion, from W(n) = survival benefit at n:
//   V(t) = v [ q(x+t) D(t+1) + p(x+t) W(t+1) + other(t+1) ] - P [t < m]
//   W(t) = V(t) + survival benefit at t
//
// Cash values: the reserve after the survival benefit, less a surrender charge
// that runs off over the first k = min(max(m, 3), 10) years:
//   CV(t) = max(V(t), 0) x (0.6 + 0.4 t / k) for t < k, max(V(t), 0) after;
// at the end of a cover that matures, CV(n) = W(n), the maturity value.
Valuation valuePolicy(const Policy& policy);

// Rounds to the given number of decimals, halves away from zero, without a
// negative zero: the stored figures look like a printed rate table.
double roundTo(double value, int decimals);

}  // namespace corvane::sample

// The actuarial model of the sample rates: the properties that make the sample
// illustrations look like real ones.
#include "actuarial.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane::sample {
namespace {

// Whole-life cover: the term runs from `age` to kOmega, so it covers every remaining year of the
// table, and each year 1..years pays 1.0 on death, with no survival benefit set here.
Policy wholeLife(int age, int premiumYears)
{
    Policy p(age, kMale, kOmega - age, premiumYears);
    for (int k = 1; k <= p.years; ++k) {
        p.death[static_cast<std::size_t>(k)] = 1.0;
    }
    return p;
}

// A female endowment: it pays 1.0 on death in each year 1..years, plus 1.0 on survival at the last
// year, so the reserve at maturity is expected to reach 1.0.
Policy endowment(int age, int years, int premiumYears)
{
    Policy p(age, kFemale, years, premiumYears);
    for (int k = 1; k <= years; ++k) {
        p.death[static_cast<std::size_t>(k)] = 1.0;
    }
    p.survival[static_cast<std::size_t>(years)] = 1.0;
    return p;
}

TEST(SampleActuarialModel, MortalityRisesWithAgeAndWomenLiveLonger)
{
    // Each age from 1 to kOmega-2 is compared with the one before it, so the male rates rise
    // strictly over the whole table. The last age is checked on its own below: there a woman's
    // death is certain.
    for (int age = 1; age < kOmega - 1; ++age) {
        EXPECT_GT(deathProbability(age, kMale), deathProbability(age - 1, kMale)) << age;
        EXPECT_LE(deathProbability(age, kFemale), deathProbability(age, kMale)) << age;
    }
    EXPECT_NEAR(deathProbability(40, kMale), 0.0017, 0.0005);
    EXPECT_EQ(deathProbability(kOmega - 1, kFemale), 1.0);
}

// The equivalence principle leaves no reserve at issue; an endowment's reserve
// reaches the sum assured at maturity; a cash value never exceeds the reserve.
TEST(SampleActuarialModel, ReservesStartAtZeroAndEndAtTheMaturityValue)
{
    // Besides ordinary cases, these include the extremes of a single premium at age 0 and a
    // one-premium, 10-year endowment.
    for (const Policy& p : {wholeLife(30, 20), wholeLife(0, 1), endowment(45, 20, 15), endowment(10, 10, 1)}) {
        const Valuation v = valuePolicy(p);
        EXPECT_GT(v.grossPremium, v.netPremium);
        EXPECT_NEAR(v.reserveBefore[0], 0.0, 1e-9);
        // At the end of the term the reserve must equal whatever survival pays then: 1.0 for the
        // endowments.
        EXPECT_NEAR(v.reserveBefore[static_cast<std::size_t>(p.years)], p.survival[static_cast<std::size_t>(p.years)], 1e-12);
        for (int t = 1; t < p.years; ++t) {
            EXPECT_LE(v.cashValue[static_cast<std::size_t>(t)], v.reserveAfter[static_cast<std::size_t>(t)] + 1e-12) << t;
            EXPECT_GE(v.cashValue[static_cast<std::size_t>(t)], 0.0);
        }
    }
}

TEST(SampleActuarialModel, ReservesAndCashValuesGrowWhilePremiumsArePaid)
{
    const Valuation v = valuePolicy(endowment(30, 30, 20));
    for (int t = 1; t <= 30; ++t) {
        // Growth must be strict for all 30 years, including the ten after the last premium is paid
        // in year 20.
        EXPECT_GT(v.reserveBefore[static_cast<std::size_t>(t)], v.reserveBefore[static_cast<std::size_t>(t - 1)]) << t;
        EXPECT_GE(v.cashValue[static_cast<std::size_t>(t)], v.cashValue[static_cast<std::size_t>(t - 1)]) << t;
    }
}

TEST(SampleActuarialModel, PremiumsFollowAgeTermAndPayingYears)
{
    auto premium = [](const Policy& p) { return valuePolicy(p).grossPremium; };
    EXPECT_LT(premium(wholeLife(30, 20)), premium(wholeLife(40, 20)));
    EXPECT_LT(premium(wholeLife(30, 20)), premium(wholeLife(30, 10)));
    EXPECT_LT(premium(endowment(30, 30, 30)), premium(endowment(30, 20, 20)));
    // A single premium buys the cover for less than the sum of yearly ones.
    EXPECT_LT(premium(wholeLife(30, 1)), 20 * premium(wholeLife(30, 20)));
}

TEST(SampleActuarialModel, ReturnedPremiumsArePricedWithThePremium)
{
    Policy term(35, kMale, 20, 20);
    Policy withReturn(35, kMale, 20, 20);
    for (int k = 1; k <= 20; ++k) {
        term.death[static_cast<std::size_t>(k)] = 1.0;
        withReturn.death[static_cast<std::size_t>(k)] = 1.0;
    }
    withReturn.loading = 0.04;
    // Twenty gross premiums are returned at maturity, so the benefit depends on the premium being
    // solved for. The reserve at year 20 must then equal 20 times that premium.
    withReturn.survivalPerPremium[20] = 20;  // the premiums back at maturity
    const Valuation v = valuePolicy(withReturn);
    EXPECT_GT(v.grossPremium, valuePolicy(term).grossPremium);
    EXPECT_NEAR(v.reserveBefore[20], 20 * v.grossPremium, 1e-12);
    EXPECT_NEAR(v.reserveBefore[0], 0.0, 1e-9);
}

TEST(SampleActuarialModel, RoundingLooksLikeAPrintedTable)
{
    // 12.345 must round up to 12.35, and a tiny negative must become a positive zero, so that no
    // "-0.00" appears.
    EXPECT_EQ(roundTo(12.345, 2), 12.35);
    EXPECT_EQ(roundTo(-0.00001, 2), 0.0);
    EXPECT_FALSE(std::signbit(roundTo(-0.00001, 2)));
}

}  // namespace
}  // namespace corvane::sample

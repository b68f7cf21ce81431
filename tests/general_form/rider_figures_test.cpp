/*
 * Checks the rider calculations against fixed figures: the waiver term from owner, insured and
 * paying term, the limit base of products 84 and 49 with product 49's cover factor, the PAHCY
 * premium by occupation class, the AMR plan points and the CVD01 sum assured per 100 of premium.
 * Most tests call the functions directly and compare with literal results. The CVD01 tests work in
 * a RateTestDatabase and fill or drop tbPremRate_CR_CVD01 before calling the lookup.
 */
#include "general_form/rider_figures.h"
#include "platform/base/error.h"
#include "support/rate_test_database.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Ages are in years; a negative paying term means paid up to that age, so -60 for an insured of 30
// is 30 paying years.
struct WaiverCase {
    int owner;
    int insured;
    int paying;
    int expected;  // 0: no waiver term
};

TEST(WaiverTerm, CutsThePayingYearsAtTheOwners65AndTheMinors22)
{
    // The results are the smallest of the paying years, 65 minus the owner's age and, for an
    // insured under 18, 22 minus the insured's age: 50/45/20 gives min(20, 15) = 15. 18/18/50
    // gives 47 because an 18-year-old has no cap at 22. Terms under 3 or over 47 give no value.
    const WaiverCase cases[] = {
        {40, 30, 20, 20},   // the paying years
        {50, 45, 20, 15},   // the owner turns 65
        {35, 10, 20, 12},   // the insured turns 22
        {35, 16, 10, 6},
        {40, 30, -60, 25},  // paid to age 60
        {60, 40, 10, 5},
        {63, 30, 20, 0},    // 2 years: no waiver
        {62, 30, 20, 3},    // 3 years: the shortest waiver
        {10, 9, 60, 13},    // a minor's cap wins
        {18, 18, 50, 47},   // the longest waiver
        {17, 18, 50, 0},    // 48 years: beyond it
    };
    for (const WaiverCase& c : cases) {
        const auto term = WaiverTerm(static_cast<std::int16_t>(c.owner), static_cast<std::int16_t>(c.insured),
                                     static_cast<std::int16_t>(c.paying));
        SCOPED_TRACE(testing::Message() << c.owner << "/" << c.insured << "/" << c.paying);
        if (c.expected == 0) {
            EXPECT_FALSE(term.has_value());
        } else {
            ASSERT_TRUE(term.has_value());
            EXPECT_EQ(*term, c.expected);
        }
    }
}

TEST(RiderLimitBase, MultipliesTheSumAssuredForProducts84And49)
{
    // Product 84: the sum assured times the paying years.
    EXPECT_EQ(RiderLimitBase(84, Currency(50000), 10, -75, 30), Currency(500000));
    // Product 49: 10 x the cover-year factor x the sum assured.
    EXPECT_EQ(RiderLimitBase(49, Currency(1000), 20, 20, 30), Currency(170000));
    // A cover term of -60 at age 35 runs 25 years, and that term's factor of 20 gives 10 x 20 x
    // 1000; the neighbouring lines show 20 years giving 17, 10 giving 12 and 50 giving 33.
    EXPECT_EQ(RiderLimitBase(49, Currency(1000), 20, -60, 35), Currency(200000));  // 25 years
    EXPECT_EQ(RiderLimitBase(49, Currency(1000), 20, 10, 35), Currency(120000));
    EXPECT_EQ(RiderLimitBase(49, Currency(1000), 20, 50, 5), Currency(330000));
    // Any other product: the sum assured itself, whatever the terms.
    EXPECT_EQ(RiderLimitBase(71, Currency(50000), 10, 0, 30), Currency(50000));
}

TEST(RiderLimitBase, Product49TermsOutsideTheTableTakeTheNearestBand)
{
    // Terms below 10, negative ones included, take 12, the 10-year factor; 16 takes 17, the
    // 20-year figure; 46 and 51 take 33, the 50-year figure.
    EXPECT_EQ(Product49Factor(9), 12);
    EXPECT_EQ(Product49Factor(-5), 12);
    EXPECT_EQ(Product49Factor(16), 17);
    EXPECT_EQ(Product49Factor(46), 33);
    EXPECT_EQ(Product49Factor(51), 33);
}

TEST(PAHCYPremium, RatesPerThousandByClassAndRoundsToOneDecimalHalvesToEven)
{
    struct Case {
        int occupation;
        Currency amount;
        Currency expected;
    };
    // The amounts imply per-thousand rates of 2.3, 2.88, 4.6 and 5.75 for classes 1 to 4. Exact
    // halves round to the even tenth: 0.45 becomes 0.4 and 5.75 becomes 5.8.
    const Case cases[] = {
        {2, Currency(100000), Currency(288)},
        {1, Currency(12345), Currency::fromString(QStringLiteral("28.4"))},     // 28.3935
        {2, Currency::fromString(QStringLiteral("156.25")), Currency::fromString(QStringLiteral("0.4"))},  // 0.45
        {4, Currency(1000), Currency::fromString(QStringLiteral("5.8"))},       // 5.75
        {3, Currency(50000), Currency(230)},
        {0, Currency(50000), Currency()},                                       // no class, no rate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PAHCYPremium(static_cast<std::int16_t>(c.occupation), c.amount), c.expected)
            << c.occupation << " " << c.amount.toString().toStdString();
    }
}

TEST(AMRPlanPoints, CountOneTwoFourSix)
{
    // Only plans one to four earn points; 0 and 5 both give 0.
    EXPECT_EQ(AMRPlanPoints(0), 0);
    EXPECT_EQ(AMRPlanPoints(1), 1);
    EXPECT_EQ(AMRPlanPoints(2), 2);
    EXPECT_EQ(AMRPlanPoints(3), 4);
    EXPECT_EQ(AMRPlanPoints(4), 6);
    EXPECT_EQ(AMRPlanPoints(5), 0);
}

TEST(CVD01SumAssuredPer100, ReadsTheFirstPolicyYearOfTheMatchingRow)
{
    test::RateTestDatabase db;
    const QString insert = QStringLiteral(
        "INSERT INTO tbPremRate_CR_CVD01 (age, sex, ppp, nAnnuityBegin, duration, curRider_SA, cv) "
        "VALUES (?, ?, ?, ?, ?, ?, 0)");
    // Stored out of year order: the first policy year must win.
    db.exec(insert, {Value(30), Value(1), Value(5), Value(10), Value(1), Value(Currency(900))});
    db.exec(insert, {Value(30), Value(1), Value(5), Value(10), Value(0), Value(Currency(250))});
    db.exec(insert, {Value(30), Value(2), Value(5), Value(10), Value(0), Value(Currency(260))});
    EXPECT_EQ(CVD01SumAssuredPer100(30, 1, 10, 5), Currency(250));
    EXPECT_EQ(CVD01SumAssuredPer100(30, 2, 10, 5), Currency(260));
    // A missing row gives a zero amount and no error, while a missing table throws Error, as the
    // next test shows.
    EXPECT_EQ(CVD01SumAssuredPer100(30, 1, 15, 5), Currency());  // no row
}

TEST(CVD01SumAssuredPer100, AMissingRateTableRaises)
{
    test::RateTestDatabase db;
    db.exec(QStringLiteral("DROP TABLE tbPremRate_CR_CVD01"));
    EXPECT_THROW(CVD01SumAssuredPer100(30, 1, 10, 5), Error);
}

}  // namespace
}  // namespace corvane

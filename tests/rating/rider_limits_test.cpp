/*
 * Checks the rider sum-assured limits and the accident-medical points limit. Each check returns
 * whether the rider is kept and records one warning when it rejects one. Each test opens a
 * ScopedRecordingMessages before the call, so expectVerdict sees only what that call reported:
 * nothing when kept, exactly one warning when rejected. Parameterised cases put each limit at its
 * boundary, with a value just inside and one just outside. They do this for general riders, for
 * riders on the accident package plan and for the combined points check.
 */
#include "platform/base/messages.h"
#include "rating/rider_limits.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

Currency money(const char* text)
{
    return Currency::fromString(QString::fromLatin1(text));
}

// Kept means no message at all. A rejection must record exactly one entry with this text and title
// and no icon. ASSERT_EQ returns only from this helper, so a wrong count skips the entry checks
// instead of indexing an empty list.
void expectVerdict(const ScopedRecordingMessages& messages, bool kept)
{
    if (kept) {
        EXPECT_TRUE(messages.entries().empty());
        return;
    }
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, "不符合附加险保额限制规则");
    EXPECT_EQ(messages.entries()[0].title, "警告");
    EXPECT_EQ(messages.entries()[0].icon, MsgIcon::None);
}

struct RiderCase {
    const char* name;
    std::int16_t age;
    std::int16_t productID;
    std::int16_t riderID;
    const char* mainSA;
    const char* mainPremium;
    const char* packageSA;
    // An amount for ADD, CI, DP, WDI and FE111. For CAB and AMR it is a level or unit count.
    const char* riderSA;
    bool kept;
};

class RiderSALimit : public ::testing::TestWithParam<RiderCase> {};

TEST_P(RiderSALimit, KeepsTheRidersRule)
{
    ScopedRecordingMessages messages;
    const RiderCase& c = GetParam();
    // The seventh argument is a default Currency and the last is 1 in every case, so only the
    // listed IDs and amounts vary.
    EXPECT_EQ(CheckRiderSALimit(c.age, c.productID, c.riderID, money(c.mainSA), money(c.mainPremium),
                                money(c.packageSA), Currency(), money(c.riderSA), 1),
              c.kept);
    expectVerdict(messages, c.kept);
}

// Under product 71, ADD must lie between 1 and 3 times the main SA, 100000 to 300000 inclusive.
// Under product 102 the package SA counts too, and 100000 + 50000 = 150000 is the cap. CAB and AMR
// are capped by main SA and premium: 120000 with premium 1500 allows CAB 6, premium 1000 only 1,
// and age 10 allows 2 units. 2.5 also passes, since it rounds half to even to 2. Riders 7 and 9
// have no rule, so 99999999 passes.
INSTANTIATE_TEST_SUITE_P(
    Riders, RiderSALimit,
    ::testing::Values(
        RiderCase{"ADD_at_base", 30, 71, 1, "100000", "2000", "0", "100000", true},
        RiderCase{"ADD_three_times", 30, 71, 1, "100000", "2000", "0", "300000", true},
        RiderCase{"ADD_below_base", 30, 71, 1, "100000", "2000", "0", "99999.99", false},
        RiderCase{"ADD_above_three_times", 30, 71, 1, "100000", "2000", "0", "300000.01", false},
        RiderCase{"ADD_Corbusa_counts_the_package", 30, 102, 1, "100000", "2000", "50000", "150000", true},
        RiderCase{"ADD_Corbusa_above_package", 30, 102, 1, "100000", "2000", "50000", "150000.01", false},
        RiderCase{"CAB_level_6", 30, 71, 2, "120000", "1500", "0", "6", true},
        RiderCase{"CAB_above_level_6", 30, 71, 2, "120000", "1500", "0", "7", false},
        RiderCase{"CAB_low_premium_level_1", 30, 71, 2, "120000", "1000", "0", "1", true},
        RiderCase{"CAB_low_premium_two_units", 30, 71, 2, "120000", "1000", "0", "2", false},
        RiderCase{"CAB_level_8", 30, 71, 2, "150000", "1200", "0", "8", true},
        RiderCase{"CAB_small_sum_level_2", 30, 71, 2, "49999.99", "1200", "0", "3", false},
        RiderCase{"CAB_minor_two_units", 10, 71, 2, "150000", "1200", "0", "2", true},
        RiderCase{"CAB_minor_three_units", 10, 71, 2, "150000", "1200", "0", "3", false},
        RiderCase{"CAB_units_round_half_to_even", 10, 71, 2, "150000", "1200", "0", "2.5", true},
        RiderCase{"AMR_level_2", 30, 71, 3, "60000", "2000", "0", "2", true},
        RiderCase{"AMR_above_level_2", 30, 71, 3, "60000", "2000", "0", "3", false},
        RiderCase{"AMR_level_4", 30, 71, 3, "150000", "2000", "0", "4", true},
        RiderCase{"AMR_minor_plan_3", 10, 71, 3, "150000", "2000", "0", "3", false},
        RiderCase{"CI_above_main", 30, 71, 4, "150000", "2000", "0", "200000", false},
        RiderCase{"CI_at_main", 30, 71, 4, "150000", "2000", "0", "150000", true},
        RiderCase{"CI_below_minimum", 30, 71, 4, "150000", "2000", "0", "9999", false},
        RiderCase{"CI_above_maximum", 30, 71, 4, "1000000", "2000", "0", "800000.01", false},
        RiderCase{"DP_maximum", 30, 71, 5, "1000000", "2000", "0", "600000", true},
        RiderCase{"DP_above_maximum", 30, 71, 5, "1000000", "2000", "0", "600000.01", false},
        RiderCase{"WDI_minimum", 30, 41, 6, "100000", "2000", "0", "25000", true},
        RiderCase{"WDI_below_minimum", 30, 41, 6, "100000", "2000", "0", "24999.99", false},
        RiderCase{"FE111_maximum", 30, 86, 8, "200000", "2000", "0", "100000", true},
        RiderCase{"FE111_above_maximum", 30, 86, 8, "200000", "2000", "0", "100000.01", false},
        RiderCase{"WOP_no_rule", 30, 71, 7, "0", "0", "0", "99999999", true},
        RiderCase{"CVD01_no_rule", 30, 107, 9, "0", "0", "0", "99999999", true}),
    test::namedBy(&RiderCase::name));

struct PackageCase {
    const char* name;
    std::int16_t age;
    std::int16_t riderID;
    const char* mainSA;
    const char* mainPremium;
    const char* packageSA;
    const char* packagePremium;
    const char* riderSA;
    std::int16_t occupationClass;
    bool kept;
};

class PackageRiderSALimit : public ::testing::TestWithParam<PackageCase> {};

TEST_P(PackageRiderSALimit, KeepsTheRidersRule)
{
    ScopedRecordingMessages messages;
    const PackageCase& c = GetParam();
    // Product 24 is the main plan in every case.
    EXPECT_EQ(CheckPAHCYRiderSALimit(c.age, 24, money(c.mainSA), money(c.mainPremium), c.riderID, money(c.packageSA),
                                     money(c.packagePremium), money(c.riderSA), c.occupationClass),
              c.kept);
    expectVerdict(messages, c.kept);
}

// ADD must lie between the package SA and three times it, 50000 to 150000. HDB takes the larger of
// the level allowed by main SA and premium (4 at 60000 and 1500) and the level allowed by the
// package (2 at 30000), so 4 passes and 5 fails. At age 10 HDB allows 3 units, occupation class 3
// allows 4 and class 2 allows 5. HMC follows the HDB rule, and a 100000 package lets it take 6.
INSTANTIATE_TEST_SUITE_P(
    Riders, PackageRiderSALimit,
    ::testing::Values(
        PackageCase{"ADD_at_package", 30, 101, "0", "0", "50000", "0", "50000", 1, true},
        PackageCase{"ADD_above_three_times", 30, 101, "0", "0", "50000", "0", "150000.01", 1, false},
        PackageCase{"ADD_below_package", 30, 101, "0", "0", "50000", "0", "49999.99", 1, false},
        PackageCase{"CAB_package_level_6", 30, 102, "0", "0", "100000", "1200", "6", 1, true},
        PackageCase{"CAB_above_package_level", 30, 102, "500000", "5000", "100000", "1200", "7", 1, false},
        PackageCase{"CAB_minor", 10, 102, "0", "0", "150000", "1200", "3", 1, false},
        PackageCase{"AMR_package_level_3", 30, 103, "0", "0", "100000", "1200", "3", 1, true},
        PackageCase{"AMR_minor", 10, 103, "0", "0", "150000", "1200", "3", 1, false},
        PackageCase{"HDB_larger_of_main_4_and_package_2", 30, 104, "60000", "1500", "30000", "1500", "4", 1, true},
        PackageCase{"HDB_above_both_levels", 30, 104, "60000", "1500", "30000", "1500", "5", 1, false},
        PackageCase{"HDB_minor_three_units", 10, 104, "150000", "1500", "30000", "1500", "3", 1, true},
        PackageCase{"HDB_minor_four_units", 10, 104, "150000", "1500", "30000", "1500", "4", 1, false},
        PackageCase{"HDB_class_3_five_units", 30, 104, "150000", "1500", "30000", "1500", "5", 3, false},
        PackageCase{"HDB_class_3_four_units", 30, 104, "150000", "1500", "30000", "1500", "4", 3, true},
        PackageCase{"HDB_class_2_five_units", 30, 104, "150000", "1500", "30000", "1500", "5", 2, true},
        PackageCase{"HMC_as_HDB", 30, 105, "60000", "1500", "30000", "1500", "5", 1, false},
        PackageCase{"HMC_package_level_wins", 30, 105, "10000", "500", "100000", "1500", "6", 1, true},
        PackageCase{"other_rider_no_rule", 30, 24, "0", "0", "0", "0", "5", 1, true}),
    test::namedBy(&PackageCase::name));

struct PointsCase {
    std::int16_t cab;
    std::int16_t amrPlan;
    std::int16_t hdb;
    bool kept;
};

class AccidentMedicalPoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(AccidentMedicalPoints, AtMostTwelvePointsForBothRiderSets)
{
    const PointsCase& c = GetParam();
    {
        ScopedRecordingMessages messages;
        // Both the general and the package points checks must give the same verdict. Each runs in
        // its own scope, so each recorder sees only its own call's message.
        EXPECT_EQ(CheckAccidentMedicalPoints(c.cab, c.amrPlan, c.hdb), c.kept);
        expectVerdict(messages, c.kept);
    }
    {
        ScopedRecordingMessages messages;
        EXPECT_EQ(CheckPAHCYAccidentMedicalPoints(c.cab, c.amrPlan, c.hdb), c.kept);
        expectVerdict(messages, c.kept);
    }
}

// Each rejected case differs from a kept case by a single HDB unit, which places the twelve-point
// limit between them. For example, 6, 4, 0 passes and 6, 4, 1 does not. Zero of everything passes.
INSTANTIATE_TEST_SUITE_P(Points, AccidentMedicalPoints,
                         ::testing::Values(PointsCase{6, 4, 0, true}, PointsCase{6, 4, 1, false},
                                           PointsCase{0, 3, 8, true}, PointsCase{0, 3, 9, false},
                                           PointsCase{8, 2, 2, true}, PointsCase{10, 1, 1, true},
                                           PointsCase{10, 1, 2, false}, PointsCase{0, 0, 0, true}),
                         test::namedBy([](const PointsCase& c) {
                             return QStringLiteral("CAB%1_AMR%2_HDB%3").arg(c.cab).arg(c.amrPlan).arg(c.hdb);
                         }));

}  // namespace

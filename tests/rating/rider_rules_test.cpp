/*
 * Checks two kinds of rider rule that return whether a rider is kept. One decides whether a
 * package rider may be added, depending on whether the accident plan is chosen, and reports a
 * refusal as a single message. The other caps a minor's rider SA and records nothing in any case
 * shown.
 */
#include "platform/base/messages.h"
#include "rating/rider_rules.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

Currency money(const char* text)
{
    return Currency::fromString(QString::fromLatin1(text));
}

TEST(PackageRiderAllowed, OnlyWithTheAccidentPlan)
{
    ScopedRecordingMessages messages;
    // Rider 102 passes silently with the plan chosen. Without it, one Information message with an
    // Ok button is recorded.
    EXPECT_TRUE(CheckPAHCYRiderAllowed(102, true));
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_FALSE(CheckPAHCYRiderAllowed(102, false));
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, "必须选择“Halcyra 123 意外伤害保险”，才可以附加该附加险");
    EXPECT_EQ(messages.entries()[0].title, "禁止");
    EXPECT_EQ(messages.entries()[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages.entries()[0].buttons, MsgButtons::Ok);
}

struct CapCase {
    const char* name;
    bool package;
    std::int16_t riderID;
    std::int16_t age;
    const char* riderSA;
    const char* limit;
    bool kept;
};

class MinorRiderCaps : public ::testing::TestWithParam<CapCase> {};

TEST_P(MinorRiderCaps, HoldAMinorSilently)
{
    ScopedRecordingMessages messages;
    const CapCase& c = GetParam();
    const Currency limit = money(c.limit);
    // A limit of 0 or less means the rider's default, so a minor's CI or DP is held to 100000. A
    // positive limit such as 200000 replaces that default.
    const bool kept = c.package ? CheckMinorPAHCYRiderSA(c.riderID, c.age, money(c.riderSA), limit)
                                : CheckMinorRiderSA(c.riderID, c.age, money(c.riderSA), limit);
    EXPECT_EQ(kept, c.kept);
    EXPECT_TRUE(messages.entries().empty());
}

// CAB holds a minor to 2 units, PA HDB to 2 and PA HMC to 3. ADD and CVD01 have no cap, and at age
// 18 no cap applies.
INSTANTIATE_TEST_SUITE_P(
    Riders, MinorRiderCaps,
    ::testing::Values(CapCase{"CAB_two_units", false, 2, 10, "2", "0", true},
                      CapCase{"CAB_three_units", false, 2, 10, "3", "0", false},
                      CapCase{"CI_default_limit", false, 4, 10, "100000", "0", true},
                      CapCase{"CI_above_default_limit", false, 4, 10, "100000.01", "0", false},
                      CapCase{"negative_limit_means_default", false, 5, 10, "100000.01", "-1", false},
                      CapCase{"CI_given_limit", false, 4, 10, "150000", "200000", true},
                      CapCase{"WDI_above_given_limit", false, 6, 10, "200000.01", "200000", false},
                      CapCase{"ADD_no_cap", false, 1, 10, "1000000", "0", true},
                      CapCase{"CVD01_no_cap", false, 9, 10, "1000000", "0", true},
                      CapCase{"adult_passes", false, 2, 18, "5", "0", true},
                      CapCase{"PA_CAB_two_units", true, 102, 10, "2", "0", true},
                      CapCase{"PA_CAB_three_units", true, 102, 10, "3", "0", false},
                      CapCase{"PA_HDB_two_units_50_a_day", true, 104, 10, "2", "0", true},
                      CapCase{"PA_HDB_three_units_75_a_day", true, 104, 10, "3", "0", false},
                      CapCase{"PA_HMC_three_units", true, 105, 10, "3", "0", true},
                      CapCase{"PA_HMC_four_units", true, 105, 10, "4", "0", false},
                      CapCase{"PA_adult_passes", true, 104, 18, "8", "0", true}),
    test::namedBy(&CapCase::name));

}  // namespace

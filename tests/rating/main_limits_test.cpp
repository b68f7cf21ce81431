/*
 * Exercises the minors' and main-product sum-assured rules: silent caps for minors, the combined
 * minors' death-benefit limit with an accident package, and per-product premium and sum-assured
 * bounds. Each parameterised case gives the inputs and the expected pass or fail result. Where a
 * message should be shown, the case also gives its text, with "|" standing for a CRLF break.
 * ScopedRecordingMessages captures what would have been shown, so each test asserts both the
 * return value and the exact message, or that nothing was shown.
 */
#include "platform/base/messages.h"
#include "rating/main_limits.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Builds amounts from decimal text, so values like 11363.64 are exact instead of passing through a
// double.
Currency money(const char* text)
{
    return Currency::fromString(QString::fromLatin1(text));
}

// Substituted for every "|" in the expected message texts before comparing.
const QString kBreak = QStringLiteral("\r\n");

// ---- Minors' sum-assured caps (silent) ----

struct CapCase {
    const char* name;
    std::int16_t productID;
    std::int16_t age;
    std::int16_t payingTerm;
    const char* sa;
    bool kept;
};

class MinorSACap : public ::testing::TestWithParam<CapCase> {};

// The cap check must return the expected flag and record no message even when the amount fails.
// Its first argument is 1 in every case here.
TEST_P(MinorSACap, HoldsAMinorToTheProductsCapSilently)
{
    ScopedRecordingMessages messages;
    const CapCase& c = GetParam();
    EXPECT_EQ(CheckMinorSALimit(1, c.age, c.productID, c.payingTerm, money(c.sa)), c.kept);
    EXPECT_TRUE(messages.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Products, MinorSACap,
    ::testing::Values(CapCase{"Quorra_half_the_limit", 3, 10, 20, "50000", true},
                      CapCase{"Quorra_above_half", 3, 10, 20, "50000.01", false},
                      CapCase{"Oberin_has_no_cap", 61, 10, 20, "0.01", false},
                      CapCase{"Cavendry_high_cap", 107, 10, 10, "1000000000", true},
                      CapCase{"adult_passes_every_cap", 61, 18, 20, "1000000", true},
                      CapCase{"accident_plan", 24, 10, 1, "100000", true},
                      CapCase{"accident_plan_above", 24, 10, 1, "100000.01", false},
                      CapCase{"Galdor_cap_8_8", 84, 10, 10, "11363.64", true},
                      CapCase{"Galdor_above_cap_8_8", 84, 10, 10, "11363.65", false},
                      CapCase{"Galdor_short_term_counts_the_term", 84, 10, 3, "30303.03", true},
                      CapCase{"Galdor_no_term_yet_fails_without_dividing", 84, 10, 0, "0", false},
                      CapCase{"Galdor_negative_term_fails", 84, 10, -75, "1", false},
                      CapCase{"medical_daily_allowance", 101, 10, 5, "100", true},
                      CapCase{"medical_daily_allowance_above", 101, 10, 5, "101", false},
                      CapCase{"Corbusa", 102, 10, 2, "200000", true},
                      CapCase{"Tarquel", 104, 10, 10, "300000.01", false},
                      CapCase{"no_product_zero_amount", 0, 10, 0, "0", true}),
    test::namedBy(&CapCase::name));

TEST(MinorFigures, AnnuityCapAndDeathBenefit)
{
    // The expected caps from 100000 equal 100000 divided by 8.8 at age 10 and by 1.1 at age 17,
    // each rounded to cents. Age 18 or a zero term gives zero.
    EXPECT_EQ(GetAnnuityMinorSALimit(10, 10, Currency(100000)), money("11363.64"));
    EXPECT_EQ(GetAnnuityMinorSALimit(17, 10, Currency(100000)), money("90909.09"));
    EXPECT_EQ(GetAnnuityMinorSALimit(18, 10, Currency(100000)), Currency());
    EXPECT_EQ(GetAnnuityMinorSALimit(10, 0, Currency(100000)), Currency());
    // The death benefit scales the sum assured by product. For 10000, product 84 gives 88000 and
    // product 102 keeps it unchanged, while product 61 gives zero. For 10000.5, product 3 doubles
    // it to 20001.
    EXPECT_EQ(GetMinorDeathBenefit(84, 1, 10, Currency(10000), 10), Currency(88000));
    EXPECT_EQ(GetMinorDeathBenefit(3, 1, 10, money("10000.5"), 10), Currency(20001));
    EXPECT_EQ(GetMinorDeathBenefit(102, 1, 10, Currency(10000), 2), Currency(10000));
    EXPECT_EQ(GetMinorDeathBenefit(61, 1, 10, Currency(10000), 10), Currency());
    EXPECT_EQ(GetMinorDeathBenefitLimit(), Currency(100000));
    EXPECT_EQ(ToCurrency(10, 10, money("12.34")), money("12.34"));
}

// ---- Minors' death-benefit limit with the accident package ----

struct DeathBenefitCase {
    const char* name;
    MinorLimitArgs args;
    bool kept;
    const char* message;  // empty when nothing is shown
};

// Fixes the second field at 1 and the fifth at 10, so each case differs only in product, the two
// amounts, which box was edited, and age.
MinorLimitArgs minor(std::int16_t product, const char* mainSA, const char* packageSA, bool fromPackage,
                     std::int16_t age = 10)
{
    return {product, 1, age, money(mainSA), 10, money(packageSA), fromPackage};
}

class MinorDeathBenefit : public ::testing::TestWithParam<DeathBenefitCase> {};

TEST_P(MinorDeathBenefit, ExplainsTheRoomLeft)
{
    ScopedRecordingMessages messages;
    const DeathBenefitCase& c = GetParam();
    // A passing or inapplicable check must show nothing. Otherwise exactly one message is shown,
    // OK-only with no icon, under the fixed minors' title.
    EXPECT_EQ(CheckMinorDeathBenefitLimit(c.args, askByMessageOnly), c.kept);
    const QString expected = QString::fromUtf8(c.message).replace(QStringLiteral("|"), kBreak);
    if (expected.isEmpty()) {
        EXPECT_TRUE(messages.entries().empty());
    } else {
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].text, expected);
        EXPECT_EQ(messages.entries()[0].title, "未成年人限额");
        EXPECT_EQ(messages.entries()[0].icon, MsgIcon::None);
        EXPECT_EQ(messages.entries()[0].buttons, MsgButtons::Ok);
    }
}

// With the package box edited, the room is 100000 minus the main death benefit. For 98500 that
// leaves 1500, reported in whole thousands as 1000. For 97000.5 it leaves 2999.5, which rounds to
// 3000 first. Rooms of 500 and 1000 instead ask to lower the main sum assured. With the main box
// edited, product 3 counts its main amount twice, so a 9090.9 package leaves (100000 - 9090.9) / 2
// = 45454.55. A 150000 package counts only up to 100000, leaving 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinorDeathBenefit,
    ::testing::Values(
        DeathBenefitCase{"package_box_room_1500_shows_1000", minor(41, "98500", "10000", true), false,
                         "保额不满足限额：未成年人合计身故保险金超过限额|Halcyra 123 意外伤害保险保额超过限额(1000)||"
                         "请重新输入保额"},
        DeathBenefitCase{"package_box_room_rounds_before_whole_thousands", minor(41, "97000.5", "10000", true), false,
                         "保额不满足限额：未成年人合计身故保险金超过限额|Halcyra 123 意外伤害保险保额超过限额(3000)||"
                         "请重新输入保额"},
        DeathBenefitCase{"package_box_room_500_asks_to_lower_main", minor(41, "99500", "10000", true), false,
                         "由于未成年人合计身故保险金限额，无法组合Halcyra 123 意外伤害保险||请降低主险保额"},
        DeathBenefitCase{"package_box_room_1000_asks_to_lower_main", minor(41, "99000", "10000", true), false,
                         "由于未成年人合计身故保险金限额，无法组合Halcyra 123 意外伤害保险||请降低主险保额"},
        DeathBenefitCase{"package_box_fits", minor(41, "90000", "10000", true), true, ""},
        DeathBenefitCase{"package_box_Quorra_counts_twice", minor(3, "40000", "20000", true), true, ""},
        DeathBenefitCase{"package_box_Quorra_over", minor(3, "40000", "20000.01", true), false,
                         "保额不满足限额：未成年人合计身故保险金超过限额|Halcyra 123 意外伤害保险保额超过限额(20000)||"
                         "请重新输入保额"},
        DeathBenefitCase{"Pellawin_is_not_counted", minor(71, "99500", "10000", true), true, ""},
        DeathBenefitCase{"main_box_Quorra_half_room", minor(3, "40000", "20000", false), true, ""},
        DeathBenefitCase{"main_box_Quorra_over_half_room", minor(3, "40000.01", "20000", false), false,
                         "保额不满足限额：未成年人合计身故保险金超过限额|保额超过限额(40000)||请重新输入保额"},
        DeathBenefitCase{"main_box_room_with_decimals", minor(3, "46000", "9090.9", false), false,
                         "保额不满足限额：未成年人合计身故保险金超过限额|保额超过限额(45454.55)||请重新输入保额"},
        DeathBenefitCase{"main_box_package_counts_at_most_100000", minor(41, "0.01", "150000", false), false,
                         "保额不满足限额：未成年人合计身故保险金超过限额|保额超过限额(0)||请重新输入保额"},
        DeathBenefitCase{"main_box_fits", minor(41, "80000", "20000", false), true, ""},
        DeathBenefitCase{"adult", minor(41, "500000", "100000", false, 18), true, ""},
        DeathBenefitCase{"no_package", minor(41, "500000", "0", false), true, ""},
        DeathBenefitCase{"accident_plan_itself", minor(24, "500000", "100000", true), true, ""},
        DeathBenefitCase{"credit_life_not_limited", minor(7, "500000", "100000", false), true, ""}),
    test::namedBy(&DeathBenefitCase::name));

// ---- Main-product limits ----

struct MainCase {
    const char* name;
    std::int16_t age;
    std::int16_t productID;
    const char* sa;
    const char* premium;
    bool kept;
    const char* message;  // "" when nothing is shown
    const char* title;
};

class MainSALimit : public ::testing::TestWithParam<MainCase> {};

TEST_P(MainSALimit, KeepsTheProductsRules)
{
    ScopedRecordingMessages messages;
    const MainCase& c = GetParam();
    // Order matters for product 86: its premium is too low while its 2000000 sum assured is also
    // above the cap, and only the premium message is expected. Cases with a zero premium depend on
    // the sum assured alone.
    EXPECT_EQ(CheckMainSALimit(c.age, c.productID, money(c.sa), money(c.premium), askByMessageOnly), c.kept);
    const QString expected = QString::fromUtf8(c.message).replace(QStringLiteral("|"), kBreak);
    if (expected.isEmpty()) {
        EXPECT_TRUE(messages.entries().empty());
    } else {
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].text, expected);
        EXPECT_EQ(messages.entries()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(messages.entries()[0].icon, MsgIcon::None);
    }
}

// Uses string-literal concatenation to join the shared prefix, the rule text, the bound in
// brackets and the closing line. The "||" becomes a blank line once each "|" is replaced by CRLF.
#define LIMIT(text, bound) "保额不满足限额：" text "(" bound ")||请重新输入保额"
// Bound messages appear under kTitle, while step and zero-amount messages are expected under
// kAppTitle.
const char kTitle[] = "主险保额限额";
const char kAppTitle[] = "Corvane保险计划书系统";

// Premiums are compared after rounding to one decimal: 1199.95 reaches 1200 and passes, while
// 1199.94 fails, as does 9999.94 against 10000. For product 102, 14999.5 rounds to 15000 and meets
// the 5000 step, but 12000 does not. For product 107, zero gets its own message ahead of the step
// and lower-bound rules.
INSTANTIATE_TEST_SUITE_P(
    Products, MainSALimit,
    ::testing::Values(
        MainCase{"Pellawin_premium_rounds_up_to_1200", 30, 71, "100000", "1199.95", true, "", ""},
        MainCase{"Pellawin_premium_1199_9", 30, 71, "100000", "1199.94", false, LIMIT("年交保费低于下限", "1200"), kTitle},
        MainCase{"Quorra_800", 30, 3, "100000", "799.95", true, "", ""},
        MainCase{"Quorra_below_800", 30, 3, "100000", "799.94", false, LIMIT("年交保费低于下限", "800"), kTitle},
        MainCase{"Tindal_300", 30, 7, "100000", "299.9", false, LIMIT("年交保费低于下限", "300"), kTitle},
        MainCase{"Dunmore_term_200", 30, 40, "100000", "200", true, "", ""},
        MainCase{"Galdor_5000", 30, 84, "100000", "4999.9", false, LIMIT("年交保费低于下限", "5000"), kTitle},
        MainCase{"Fennick_premium_first", 30, 86, "2000000", "1000", false, LIMIT("年交保费低于下限", "1200"), kTitle},
        MainCase{"Fennick_sum_assured_cap", 30, 86, "1000000.01", "5000", false, LIMIT("保额高于于上限", "1000000"),
                 kTitle},
        MainCase{"Fennick_at_cap", 30, 86, "1000000", "5000", true, "", ""},
        MainCase{"Corbusa_wrong_step_fails", 30, 102, "12000", "20000", false, "保费必须以5千为单位", kAppTitle},
        MainCase{"Corbusa_step_rounds_to_whole", 30, 102, "14999.5", "20000", true, "", ""},
        MainCase{"Corbusa_premium", 30, 102, "15000", "9999.9", false, LIMIT("年交保费低于下限", "10000"), kTitle},
        MainCase{"Corbusa_fits", 30, 102, "15000", "10000", true, "", ""},
        MainCase{"Quorra_single_7500", 30, 16, "100000", "7499.9", false, LIMIT("趸交保费低于下限", "7500"), kTitle},
        MainCase{"Tindal_single_3000", 30, 17, "100000", "3000", true, "", ""},
        MainCase{"Lorvane_single_9300", 30, 47, "100000", "9299.9", false, LIMIT("趸交保费低于下限", "9300"), kTitle},
        MainCase{"Oberin_single_10000", 30, 64, "100000", "9999.94", false, LIMIT("趸交保费低于下限", "10000"), kTitle},
        MainCase{"accident_minor_low", 10, 24, "9999.99", "0", false, LIMIT("保额低于下限", "10000"), kTitle},
        MainCase{"accident_minor_high", 17, 24, "100000.01", "0", false, LIMIT("保额高于于上限", "100000"), kTitle},
        MainCase{"accident_minor_fits", 17, 24, "10000", "0", true, "", ""},
        MainCase{"accident_adult_low", 18, 24, "49999", "0", false, LIMIT("保额低于下限", "50000"), kTitle},
        MainCase{"accident_adult_no_cap", 18, 24, "5000000", "0", true, "", ""},
        MainCase{"Velmora_high", 30, 75, "300000.01", "5000", false, LIMIT("保额高于于上限", "300000"), kTitle},
        MainCase{"Velmora_low", 30, 75, "49999.99", "5000", false, LIMIT("保额低于下限", "50000"), kTitle},
        MainCase{"Tarquel_minor_high", 10, 104, "300000.01", "0", false, LIMIT("保额高于于上限", "300000"), kTitle},
        MainCase{"Tarquel_adult_high", 30, 104, "500000.01", "0", false, LIMIT("保额高于于上限", "500000"), kTitle},
        MainCase{"Tarquel_adult_fits", 30, 104, "500000", "0", true, "", ""},
        MainCase{"Tarquel_low", 30, 104, "9999", "0", false, LIMIT("保额低于下限", "10000"), kTitle},
        MainCase{"Cavendry_step", 30, 107, "5500", "0", false, "保费必须以1千为单位", kAppTitle},
        MainCase{"Cavendry_zero", 30, 107, "0", "0", false, "保额不能为0", kAppTitle},
        MainCase{"Cavendry_low", 30, 107, "4000", "0", false, LIMIT("保额低于下限", "5000"), kTitle},
        MainCase{"Cavendry_fits", 30, 107, "5000", "0", true, "", ""},
        MainCase{"medical_has_no_rule", 30, 101, "1", "0", true, "", ""}),
    test::namedBy(&MainCase::name));

}  // namespace

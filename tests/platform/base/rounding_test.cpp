/*
 * Tests FormatNum's text form, which rounds half away from zero after bringing the value to 15
 * significant digits. Also tests Round, toInt16 and toInt32, which round halves to even and throw
 * Error on out-of-range results.
 */
#include "platform/base/error.h"
#include "platform/base/rounding.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace corvane;

struct FormatCase {
    double value;
    int decimals;
    const char* text;
};

class FormatNumCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumCases, RoundsHalfAwayFromZeroAfterFifteenDigits)
{
    const FormatCase c = GetParam();
    EXPECT_EQ(FormatNum(c.value, c.decimals), QString::fromLatin1(c.text));
}

INSTANTIATE_TEST_SUITE_P(Table, FormatNumCases,
                         ::testing::Values(FormatCase{2.25, 1, "2.3"}, FormatCase{-2.25, 1, "-2.3"},
                                           FormatCase{2.35, 1, "2.4"},     // 2.35 is 2.35000000000000008..
                                           FormatCase{1.005, 2, "1.01"},   // 1.00499999999999989 -> 15 digits 1.005
                                           FormatCase{0.05, 1, "0.1"}, FormatCase{1234.5, 0, "1235"},
                                           FormatCase{99.95, 1, "100.0"}, FormatCase{-0.04, 1, "0.0"},
                                           FormatCase{0.0, 2, "0.00"}, FormatCase{123456.7891, 4, "123456.7891"},
                                           FormatCase{1e-7, 2, "0.00"}, FormatCase{3.0, 2, "3.00"}),
                         test::namedBy([](const FormatCase& c) {
                             // Each case is named from its value at 15 significant digits, so 2.35
                             // appears as 2.35 and not as its longer binary expansion.
                             return QStringLiteral("%1 to %2 decimals").arg(c.value, 0, 'g', 15).arg(c.decimals);
                         }));

TEST(Round, HalvesGoToEven)
{
    // 2.25 scales to 22.5, a true half, which goes down to the even 22.
    EXPECT_DOUBLE_EQ(Round(2.25, 1), 2.2);
    EXPECT_DOUBLE_EQ(Round(2.35, 1), 2.4);  // 23.5 exactly after scaling? 2.35*10 = 23.5 -> 24
    // 0.125 and 0.375 are exact in binary, so both are true halves: 12.5 goes to 12 and 37.5 to
    // 38.
    EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(Round(0.375, 2), 0.38);
    EXPECT_DOUBLE_EQ(Round(-1.5, 0), -2.0);
    EXPECT_DOUBLE_EQ(Round(2.5, 0), 2.0);
    // A value too large to scale has no decimals left and stays itself.
    EXPECT_EQ(Round(1e308, 2), 1e308);
    EXPECT_EQ(Round(-1e308, 4), -1e308);
}

TEST(WholeNumbers, HalfToEvenAndRangeChecked)
{
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(3.5), 4);
    EXPECT_EQ(toInt16(-32768.0), -32768);
    EXPECT_THROW(toInt16(32767.5), Error);  // rounds to 32768
    // checkedInt16 rejects 40000, which is above the int16 maximum of 32767.
    EXPECT_THROW(checkedInt16(40000), Error);
    // -2.5 goes to the even -2, not away from zero.
    EXPECT_EQ(toInt32(-2.5), -2);
}

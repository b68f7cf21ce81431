/*
 * Tests Currency, an amount held as a signed 64-bit count of ticks of one ten-thousandth each. It
 * can be built from whole units, ticks, doubles or text, and every route rounds half to even at
 * the fourth decimal. Sums and integer products stay exact, and any result no tick count can hold
 * throws Error.
 */
#include "platform/base/currency.h"
#include "platform/base/error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using corvane::Currency;
using corvane::Error;

TEST(Currency, FromDoubleRoundsHalfToEvenAtFourDecimals)
{
    // x * 10,000 in double, then half to even.
    EXPECT_EQ(Currency::fromDouble(0.00005).ticks(), 0);   // 0.5 tick -> 0
    EXPECT_EQ(Currency::fromDouble(0.00035).ticks(), 4);   // 3.5 ticks -> 4
    // The product is taken in double: 0.00015 * 10,000 is 1.4999999999999998.
    EXPECT_EQ(Currency::fromDouble(0.00015).ticks(), 1);
    // 100.5 times 10,000 is exactly 1,005,000 in double, so no rounding takes place.
    EXPECT_EQ(Currency::fromDouble(100.5).ticks(), 1005000);
    EXPECT_EQ(Currency::fromDouble(-2.00025).ticks(), -20002);
    // Currency(1206) counts whole units, not ticks.
    EXPECT_EQ(Currency::fromDouble(1206.0), Currency(1206));
}

TEST(Currency, ArithmeticIsExact)
{
    const Currency a = Currency::fromString("100.50");
    // 100.50 is 1,005,000 ticks; times 12 that is 12,060,000 ticks, exactly 1206.
    EXPECT_EQ(a * 12, Currency::fromString("1206"));
    EXPECT_EQ(a * 3, Currency::fromString("301.5"));
    EXPECT_EQ((a + Currency::fromString("0.0001")).ticks(), 1005001);
    EXPECT_EQ((a - a), Currency());
    // A product with a double gives a double, not a Currency.
    EXPECT_DOUBLE_EQ(a * 0.5, 50.25);
}

TEST(Currency, OverflowNanAndInfinityAreErrorSix)
{
    // This is the largest tick count, so adding even one whole unit overflows.
    const Currency big = Currency::fromTicks(std::numeric_limits<std::int64_t>::max());
    try {
        (void)(big + Currency(1));
        FAIL() << "no overflow";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_THROW((void)(big * 2), Error);
    EXPECT_THROW((void)(-big - Currency(2)), Error);
    EXPECT_THROW(Currency::fromDouble(std::nan("")), Error);
    EXPECT_THROW(Currency::fromDouble(std::numeric_limits<double>::infinity()), Error);
    EXPECT_THROW(Currency::fromDouble(1e300), Error);
    // Times 10,000 that is about 10^21 ticks, beyond the roughly 9.2 × 10^18 a 64-bit count holds.
    EXPECT_THROW(Currency::fromString("99999999999999999"), Error);  // 17 nines
}

TEST(Currency, TextConversions)
{
    // Blanks around the number are skipped; the tie at 123456.5 ticks goes to the even 123456,
    // while 123457.5 on the next line goes up to 123458.
    EXPECT_EQ(Currency::fromString(" -12.34565 ").ticks(), -123456);  // half to even at the 4th
    EXPECT_EQ(Currency::fromString("12.34575").ticks(), 123458);
    EXPECT_EQ(Currency::fromString(".5").ticks(), 5000);
    EXPECT_THROW(Currency::fromString("abc"), Error);
    EXPECT_THROW(Currency::fromString("1.2.3"), Error);
    EXPECT_EQ(Currency::fromString("1206.5").toString(2), "1206.50");
    // 1250 ticks at two places is a tie that goes to the even 0.12.
    EXPECT_EQ(Currency::fromString("0.125").toString(2), "0.12");
    // One negative tick rounds to zero and prints without a sign.
    EXPECT_EQ(Currency::fromString("-0.0001").toString(2), "0.00");
    EXPECT_EQ(Currency(7).toString(0), "7");
}

TEST(Currency, ToDoubleIsTheNearestDoubleOfTheExactAmount)
{
    // Above 2^53 ticks the count itself is no double: converting it first and
    // dividing after rounds twice (32735368672649.996 for this amount).
    EXPECT_EQ(Currency::fromString("32735368672650").toDouble(), 32735368672650.0);
    struct Case {
        const char* amount;
        double expected;
    };
    const Case cases[] = {
        {"0.0001", 0.0001},
        {"-1.2345", -1.2345},
        {"123456789012.3456", 123456789012.3456},
        {"922337203685477.5807", 922337203685477.5807},
        {"-922337203685477.5808", -922337203685477.5808},
        {"19731988.35", 19731988.35},
        {"900719925474.0993", 900719925474.0993},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Currency::fromString(c.amount).toDouble(), c.expected) << c.amount;
    }
    // Wide products convert the same way.
    const corvane::WideTicks wide = corvane::WideTicks{327353686726500000} * 1000;
    EXPECT_EQ(corvane::wideTicksToDouble(wide), 32735368672650000.0);
    EXPECT_EQ(corvane::wideTicksToDouble(-wide), -32735368672650000.0);
}

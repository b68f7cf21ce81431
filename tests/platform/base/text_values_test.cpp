#include "platform/base/text_values.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(TextValues, ValTakesTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(Val("  12.5abc"), 12.5);
    EXPECT_DOUBLE_EQ(Val("abc"), 0.0);
    EXPECT_DOUBLE_EQ(Val("-3"), -3.0);
    EXPECT_TRUE(IsNumeric(" 1000.00 "));
    EXPECT_FALSE(IsNumeric("12a"));
    EXPECT_FALSE(IsNumeric(""));
}

TEST(TextValues, DatesInTheAcceptedForms)
{
    EXPECT_EQ(parseDate("2000-1-1"), QDate(2000, 1, 1));
    EXPECT_EQ(parseDate("66/10/12"), QDate(1966, 10, 12));
    EXPECT_EQ(parseDate("05/1/2"), QDate(2005, 1, 2));
    EXPECT_EQ(parseDate("1999.12.31"), QDate(1999, 12, 31));
    EXPECT_FALSE(parseDate("2001-02-29"));
    EXPECT_FALSE(parseDate("abc"));
    EXPECT_FALSE(parseDate("2000-01/01"));
    EXPECT_EQ(formatDate(QDate(2000, 1, 1)), "2000-01-01");
}

/*
 * Tests the entry helpers: whole years between two dates, list intersection and membership, and
 * the integer part of a double.
 */
#include "platform/base/entry_math.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(EntryMath, GetFullYears)
{
    const QDate born(2000, 3, 15);
    EXPECT_EQ(GetFullYears(born, QDate(2010, 3, 15)), 10);
    // The day before the tenth birthday still counts nine; an end before the start gives 0.
    EXPECT_EQ(GetFullYears(born, QDate(2010, 3, 14)), 9);
    EXPECT_EQ(GetFullYears(born, QDate(2010, 4, 1)), 10);
    EXPECT_EQ(GetFullYears(born, born), 0);
    EXPECT_EQ(GetFullYears(QDate(2010, 1, 1), born), 0);
}

TEST(EntryMath, CollectionsAndIntegerPart)
{
    EXPECT_EQ(IntersectCollections({5, 10, 15, 20}, {10, 20, 30}), (CodeList{10, 20}));
    // Duplicates in the first list are kept.
    EXPECT_EQ(IntersectCollections({10, 10, 5}, {10}), (CodeList{10, 10}));
    EXPECT_TRUE(NotInCollection({1, 2}, 3));
    EXPECT_FALSE(NotInCollection({1, 2}, 2));
    EXPECT_EQ(GetIntegerPart(3.7), 3);
    // Truncates toward zero.
    EXPECT_EQ(GetIntegerPart(-3.7), -3);
    EXPECT_EQ(GetIntegerPart(0.5), 0);
}

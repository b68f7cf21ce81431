/*
 * Checks the yearly premium multiplier and the texts for payment frequency and term.
 */
#include "core/term_texts.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(TermTexts, YearlyPremiumByFrequency)
{
    const Currency p = Currency::fromString("100.50");
    // Frequency 0 keeps the premium unchanged; 12 and 3 multiply it, so 100.50 becomes 1206.00 and
    // 301.50. Both 13 and -1 give a default Currency.
    EXPECT_EQ(GetYearlyPremium(p, 0), p);
    EXPECT_EQ(GetYearlyPremium(p, 12), Currency::fromString("1206.00"));
    EXPECT_EQ(GetYearlyPremium(p, 3), Currency::fromString("301.50"));
    EXPECT_EQ(GetYearlyPremium(p, 13), Currency());
    EXPECT_EQ(GetYearlyPremium(p, -1), Currency());
}

TEST(TermTexts, FrequencyAndTermTexts)
{
    EXPECT_EQ(GetPremFreqText(0), "趸交");
    EXPECT_EQ(GetPremFreqText(1), "年交");
    EXPECT_EQ(GetPremFreqText(2), "半年交");
    EXPECT_EQ(GetPremFreqText(4), "季交");
    EXPECT_EQ(GetPremFreqText(12), "月交");
    // Frequency 3 is accepted by GetYearlyPremium but has no text here.
    EXPECT_EQ(GetPremFreqText(3), "");
    // -1 and 0 have fixed texts, another negative such as -60 gives an age text, and a positive
    // such as 20 gives years with a space before the unit.
    EXPECT_EQ(GetTermText(-1), "趸交");
    EXPECT_EQ(GetTermText(0), "终身");
    EXPECT_EQ(GetTermText(-60), "至60周岁");
    EXPECT_EQ(GetTermText(20), "20 年");
}

/*
 * Checks that parseRowFilter splits text into AND-joined terms, each matching values by column and
 * comparison. Text compares without case, and malformed filters throw Error.
 */
#include "platform/base/error.h"
#include "platform/db/row_filter.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(RowFilter, ParsesTermsAndQuotedTexts)
{
    // Inside quotes a doubled quote stands for one, so 'O''Neil' is O'Neil.
    const auto terms = parseRowFilter("duration=5 AND sName='O''Neil' and x>=-1.5");
    ASSERT_EQ(terms.size(), 3u);
    EXPECT_EQ(terms[0].column, "duration");
    EXPECT_TRUE(terms[0].matches(Value(5)));
    EXPECT_FALSE(terms[0].matches(Value(6)));
    EXPECT_TRUE(terms[1].matches(Value("o'neil")));  // text compares without case
    EXPECT_TRUE(terms[2].matches(Value(-1.5)));
    EXPECT_FALSE(terms[2].matches(Value()));         // Null matches nothing
    EXPECT_TRUE(parseRowFilter("   ").empty());
    // In turn: no column, no value, no AND between terms, unclosed quote, trailing AND, unknown
    // operator.
    for (const char* bad : {"=5", "a=", "a=5 b=6", "a='x", "a=5 AND", "a~5"}) {
        EXPECT_THROW(parseRowFilter(bad), Error) << bad;
    }
}

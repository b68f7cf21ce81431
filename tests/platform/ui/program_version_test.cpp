/*
 * Checks that programVersion() reports 2.3.0 and that versionNumberText() drops a zero revision:
 * {2, 3, 0} reads "2.3", while {2, 3, 1} reads "2.3.1".
 */
#include "platform/ui/program_version.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(ProgramVersion, IsTheProjectVersion)
{
    const ProgramVersion v = programVersion();
    EXPECT_EQ(v.major, 2);
    EXPECT_EQ(v.minor, 3);
    EXPECT_EQ(v.revision, 0);
    EXPECT_EQ(versionNumberText(), "2.3");
}

TEST(ProgramVersion, RevisionShowsOnlyWhenNotZero)
{
    EXPECT_EQ(versionNumberText({2, 3, 0}), "2.3");
    EXPECT_EQ(versionNumberText({2, 3, 1}), "2.3.1");
    EXPECT_EQ(versionNumberText({10, 0, 12}), "10.0.12");
}

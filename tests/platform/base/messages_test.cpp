/*
 * Checks that MsgBox calls made while a ScopedRecordingMessages lives are recorded rather than
 * shown, and are answered by default or by a scripted answer.
 */
#include "platform/base/messages.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace corvane;

TEST(Messages, RecorderTakesApplicationTitleAndScriptedAnswers)
{
    ScopedRecordingMessages rec;
    EXPECT_EQ(MsgBox("a"), MsgResult::Ok);
    EXPECT_EQ(MsgBox("q", "确认", MsgButtons::YesNo), MsgResult::No);  // default button
    rec.scriptAnswer(MsgResult::Yes);
    EXPECT_EQ(MsgBox("q2", "确认", MsgButtons::YesNo), MsgResult::Yes);
    ASSERT_EQ(rec.entries().size(), 3u);
    // The first box was given no title, so the application's title was filled in.
    EXPECT_EQ(rec.entries()[0].title, "Corvane保险计划书系统");
    EXPECT_EQ(rec.entries()[1].title, "确认");
    EXPECT_EQ(rec.texts(), QStringList({"a", "q", "q2"}));
}

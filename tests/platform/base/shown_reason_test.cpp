/*
 * Tests ShownReason with a RecordingLog installed as the event log around each test. An Error that
 * carries a statement is logged with it and shown without it; one without a statement is shown
 * whole and not logged.
 */
#include "platform/base/error.h"
#include "platform/base/event_log.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace corvane {
namespace {

class RecordingLog : public EventLog {
public:
    // Each entry is the source and the text joined by '|', so a test can compare one string.
    void write(const QString& source, const QString& text) override { entries << source + u'|' + text; }
    QStringList entries;
};

class ShownReasonTest : public ::testing::Test {
protected:
    void SetUp() override { setEventLog(&log); }
    // The log is removed before the fixture's RecordingLog is destroyed, so no later code writes
    // to it.
    void TearDown() override { setEventLog(nullptr); }
    RecordingLog log;
};

TEST_F(ShownReasonTest, AFailedStatementIsLoggedAndKeptOutOfTheBox)
{
    const Error error(3000, QStringLiteral("Recordset.Open"), QStringLiteral("no such table: tbPremRate_X"),
                      QStringLiteral("SELECT gp FROM tbPremRate_X WHERE age = ?"));
    EXPECT_EQ(ShownReason(error), QStringLiteral("no such table: tbPremRate_X"));
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries.front(),
              QStringLiteral("Recordset.Open|no such table: tbPremRate_X: SELECT gp FROM tbPremRate_X WHERE age = ?"));
}

TEST_F(ShownReasonTest, AnErrorWithoutStatementIsShownWholeAndNotLogged)
{
    const Error error(6, QStringLiteral("Currency"), QStringLiteral("溢出"));
    EXPECT_EQ(ShownReason(error), QStringLiteral("溢出"));
    EXPECT_TRUE(log.entries.isEmpty());
}

}  // namespace
}  // namespace corvane

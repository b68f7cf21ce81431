// The event log on a machine without a system log (no /dev/log, as in a
// container or a minimal installation): the reasons still reach standard error.
#include "platform/base/error.h"
#include "platform/base/event_log.h"

#include <QFile>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <paths.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

using namespace corvane;

namespace {

TEST(EventLog, WithoutASystemLogTheReasonGoesToStandardError)
{
    if (systemLogListens()) {
        GTEST_SKIP() << "a system log listens on " << _PATH_LOG << " here";
    }
    setEventLog(nullptr);  // the system's writer
    QTemporaryFile captured;
    ASSERT_TRUE(captured.open());
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ASSERT_GE(saved, 0);
    ASSERT_GE(::dup2(captured.handle(), STDERR_FILENO), 0);
    logFailure(QStringLiteral("登录"), Error(ErrorNumber::DatabaseOpen, QStringLiteral("OpenDatabases"),
                                            QStringLiteral("无法打开数据库 Agent.db")));
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);

    QFile written(captured.fileName());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("登录: OpenDatabases: 无法打开数据库 Agent.db"))) << text.toStdString();
}

}  // namespace

// Starts the real program twice: the second copy must end at once and
// silently while the first keeps running, however differently the two were
// started (one with a runtime folder and home of its own, one without).
#include "platform/ui/single_instance.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(CORVANE_PROGRAM_DIR "/corvane");

QProcessEnvironment programEnvironment(const QString& runtimeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (runtimeDir.isEmpty()) {
        env.remove("XDG_RUNTIME_DIR");
    } else {
        env.insert("XDG_RUNTIME_DIR", runtimeDir);
        env.insert("HOME", runtimeDir);
    }
    return env;
}

// The lock names the process holding it; a copy that has taken the lock has
// passed the check that refuses a second copy and goes on to its window.
qint64 lockHolder(const QString& lock)
{
    QLockFile reader(lock);
    qint64 pid = 0;
    QString host;
    QString application;
    return reader.getLockInfo(&pid, &host, &application) ? pid : 0;
}

// Waits until the copy holds the lock, or ends without it.
bool holdsTheLock(QProcess& copy, const QString& lock)
{
    const auto running = [&] { return copy.state() == QProcess::Running; };
    const auto holds = [&] { return running() && lockHolder(lock) == copy.processId(); };
    return QTest::qWaitFor([&] { return holds() || !running(); }, 60000) && holds();
}

}  // namespace

TEST(Program, ASecondCopyEndsAtOnceWhileTheFirstRuns)
{
    ASSERT_TRUE(QFile::exists(kProgram)) << kProgram.toStdString();
    const QString lock = corvane::SingleInstance::defaultLockFile();
    {
        corvane::SingleInstance probe(lock);
        if (probe.tryAcquire() != corvane::SingleInstance::Outcome::Acquired) {
            GTEST_SKIP() << "a copy of the program is running for this user";
        }
    }
    QTemporaryDir runtime;

    QProcess first;
    first.setProcessEnvironment(programEnvironment(runtime.path()));
    first.start(kProgram, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // The first copy holds the lock once it has started up (a lock left by an
    // earlier run may lie there already: its holder is what counts).
    ASSERT_TRUE(holdsTheLock(first, lock));

    QProcess second;
    second.setProcessEnvironment(programEnvironment(QString()));
    second.start(kProgram, {});
    ASSERT_TRUE(second.waitForStarted(10000));
    EXPECT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(lockHolder(lock), first.processId());

    first.kill();
    first.waitForFinished(5000);

    // With the first copy gone the program starts normally again.
    QProcess third;
    third.setProcessEnvironment(programEnvironment(QString()));
    third.start(kProgram, {});
    ASSERT_TRUE(third.waitForStarted(10000));
    EXPECT_TRUE(holdsTheLock(third, lock));
    third.kill();
    third.waitForFinished(5000);
}

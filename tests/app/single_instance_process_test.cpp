// Starts the real program twice: the second copy must end at once and
// silently while the first keeps running, however differently the two were
// started (one with a runtime folder and home of its own, one without).
#include "platform/ui/single_instance.h"

#include <QFile>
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
    // The first copy holds the lock once it has started up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock) || first.state() != QProcess::Running; }, 15000));
    ASSERT_TRUE(QFile::exists(lock));
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess second;
    second.setProcessEnvironment(programEnvironment(QString()));
    second.start(kProgram, {});
    ASSERT_TRUE(second.waitForStarted(10000));
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(5000);

    // With the first copy gone the program starts normally again.
    QProcess third;
    third.setProcessEnvironment(programEnvironment(QString()));
    third.start(kProgram, {});
    ASSERT_TRUE(third.waitForStarted(10000));
    EXPECT_FALSE(third.waitForFinished(1500));
    third.kill();
    third.waitForFinished(5000);
}

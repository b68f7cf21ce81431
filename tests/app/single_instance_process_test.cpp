// Starts the real program twice: the second copy must end at once and
// silently while the first keeps running.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(CORVANE_PROGRAM_DIR "/corvane");

QProcessEnvironment programEnvironment(const QString& runtimeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtimeDir);
    return env;
}

}  // namespace

TEST(Program, ASecondCopyEndsAtOnceWhileTheFirstRuns)
{
    ASSERT_TRUE(QFile::exists(kProgram)) << kProgram.toStdString();
    QTemporaryDir runtime;
    const QString lock = runtime.filePath("corvane.lock");

    QProcess first;
    first.setProcessEnvironment(programEnvironment(runtime.path()));
    first.start(kProgram, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // The first copy holds the lock once it has started up.
    QDeadlineTimer deadline(15000);
    while (!QFile::exists(lock) && !deadline.hasExpired() && first.state() == QProcess::Running) {
        QThread::msleep(20);
    }
    ASSERT_TRUE(QFile::exists(lock));
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess second;
    second.setProcessEnvironment(programEnvironment(runtime.path()));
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
    third.setProcessEnvironment(programEnvironment(runtime.path()));
    third.start(kProgram, {});
    ASSERT_TRUE(third.waitForStarted(10000));
    EXPECT_FALSE(third.waitForFinished(1500));
    third.kill();
    third.waitForFinished(5000);
}

/*
 * Tests copyFileOwnerOnly and makePrivateFolder in a temporary folder that holds a source file of
 * just over 3 MiB and an empty user folder. Each test checks the result, the reason text, the
 * copy's bytes and mode, and that nothing else appears in the user folder. Failures are provoked
 * with missing or odd sources, a file standing in a path, a file-size limit and, where one can be
 * mounted, a small disk.
 */
#include "platform/base/private_copy.h"
#include "support/pipe_wait_watch.h"
#include "support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace corvane;

namespace {

mode_t permissionsOf(const QString& path)
{
    struct stat status {};
    // A failed stat gives 07777, a mode no check expects, so a missing path fails the comparison
    // instead of passing.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 07777) : 07777;
}

bool writeFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    // True only if the open succeeded and every byte was written.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& file)
{
    QFile in(file);
    // The marker cannot equal the source bytes or any text a test writes, so an unreadable file
    // fails the comparison.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

class PrivateCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(path("user")));
        // More than one read's worth, so a copy cut short shows.
        m_bytes = QByteArray(3 * 1024 * 1024 + 17, 'x');
        ASSERT_TRUE(writeFile(path("Agent.db"), m_bytes));
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Hidden entries are listed too, so a leftover dot-file from a failed copy shows up.
    QStringList userFiles() const { return QDir(path("user")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QTemporaryDir m_dir;
    QByteArray m_bytes;
};

}  // namespace

TEST_F(PrivateCopy, CopiesWholeAndOwnerOnlyWhateverTheUmask)
{
    // With the umask at zero, the 0600 checked below must come from the copy itself. The umask is
    // restored before any ASSERT can return early.
    const mode_t previous = ::umask(0);
    QString why;
    const bool copied = copyFileOwnerOnly(path("Agent.db"), path("user/Agent.db"), &why);
    ::umask(previous);
    ASSERT_TRUE(copied) << why.toStdString();
    EXPECT_EQ(readFile(path("user/Agent.db")), m_bytes);
    EXPECT_EQ(permissionsOf(path("user/Agent.db")), mode_t{0600});
    EXPECT_EQ(userFiles(), QStringList{"Agent.db"});
}

TEST_F(PrivateCopy, NeverReplacesTheUsersOwnCopy)
{
    // The target already holds the user's own text, so the copy must succeed without writing over
    // it.
    ASSERT_TRUE(writeFile(path("user/Agent.db"), "agents typed in"));
    QString why;
    EXPECT_TRUE(copyFileOwnerOnly(path("Agent.db"), path("user/Agent.db"), &why)) << why.toStdString();
    EXPECT_EQ(readFile(path("user/Agent.db")), "agents typed in");
    EXPECT_EQ(userFiles(), QStringList{"Agent.db"});
}

TEST_F(PrivateCopy, AFailedCopyLeavesNothingAndSaysWhere)
{
    ASSERT_TRUE(QDir().mkpath(path("a folder")));
    ASSERT_TRUE(writeFile(path("empty.db"), QByteArray()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.db")).constData(), 0600), 0);
    struct Case {
        const char* name;
        QString from;
        QString to;
        QString named;
    };
    const Case cases[] = {
        {"no source", path("missing.db"), path("user/Agent.db"), path("missing.db")},
        {"source is a folder", path("a folder"), path("user/Agent.db"), path("a folder")},
        // An empty working copy would be kept as the user's own for good.
        {"source is empty", path("empty.db"), path("user/Agent.db"), path("empty.db") + ": 文件是空的"},
        {"source is a pipe", path("pipe.db"), path("user/Agent.db"), path("pipe.db") + ": 不是普通文件，而是一个管道"},
        {"no target folder", path("Agent.db"), path("user/missing/Agent.db"), path("user/missing/Agent.db")},
    };
    // Each case must fail at once, leave the user folder empty, and give a reason that starts with
    // the offending path, followed by the reason text where the case names one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        test::PipeWaitWatch watch(c.from);
        EXPECT_FALSE(copyFileOwnerOnly(c.from, c.to, &why));
        EXPECT_FALSE(watch.stop()) << "the copy waited for the pipe";
        EXPECT_TRUE(why.startsWith(c.named)) << why.toStdString();
        EXPECT_EQ(userFiles(), QStringList());
    }
}

TEST_F(PrivateCopy, MakesMissingFoldersOwnerOnly)
{
    // The user folder is set to 0705 first, so the check below shows that makePrivateFolder leaves
    // an existing folder's mode unchanged.
    ASSERT_TRUE(QFile::setPermissions(path("user"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadOther | QFile::ExeOther));
    const mode_t userBefore = permissionsOf(path("user"));
    QString why;
    ASSERT_TRUE(makePrivateFolder(path("user/corvane/Database"), &why)) << why.toStdString();
    EXPECT_EQ(permissionsOf(path("user/corvane")), mode_t{0700});
    EXPECT_EQ(permissionsOf(path("user/corvane/Database")), mode_t{0700});
    EXPECT_EQ(permissionsOf(path("user")), userBefore);  // an existing folder is left as it is
    EXPECT_TRUE(makePrivateFolder(path("user/corvane/Database"), &why));

    ASSERT_TRUE(writeFile(path("user/in the way"), "a file"));
    // A plain file stands where a folder is needed, and the reason must start with that file's
    // path.
    EXPECT_FALSE(makePrivateFolder(path("user/in the way/Database"), &why));
    EXPECT_TRUE(why.startsWith(path("user/in the way"))) << why.toStdString();
}

TEST_F(PrivateCopy, ADiskThatFillsUpMidwayLeavesNoHalfFile)
{
    // Writes past 1 MiB fail as on a full disk (with the signal ignored).
    rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Past the limit the kernel sends SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead. The limit is 1 MiB against a source of over
    // 3 MiB, so the copy fails partway.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 1024 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString why;
    const bool copied = copyFileOwnerOnly(path("Agent.db"), path("user/Agent.db"), &why);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    // The copy must fail, name the target, and leave no partial file.
    EXPECT_FALSE(copied);
    EXPECT_TRUE(why.startsWith(path("user/Agent.db"))) << why.toStdString();
    EXPECT_EQ(userFiles(), QStringList());
}

// A real disk that fills up during the copy: the reason is the system's own
// (the event log of a failed first sign-in shows it), not an unknown error.
TEST_F(PrivateCopy, AFullDiskIsGivenTheSystemsReason)
{
    test::SmallDisk disk(2 * 1024 * 1024);
    // Without a mounted small disk the test is skipped, not failed.
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk to fill: " << disk.reason().toStdString();
    }
    const QString folder = disk.filePath(QStringLiteral("user"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString target = folder + QStringLiteral("/Agent.db");
    // The disk fills inside a piece of the copy, not at its border.
    for (const qint64 room : {qint64(0), qint64(300 * 1024)}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(disk.leaveFree(room));
        QString why;
        EXPECT_FALSE(copyFileOwnerOnly(path("Agent.db"), target, &why));
        // The reason is exactly the target, a colon and the system's ENOSPC message in the local
        // encoding.
        EXPECT_EQ(why, target + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOSPC)));
        // Hidden files count here too, so no partial copy may be left on the disk.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

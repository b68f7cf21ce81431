#include "platform/base/app_paths.h"
#include "support/small_disk.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>

using namespace corvane;

TEST(AppPaths, FoldersUnderTheProgramFolderEndWithOneSeparator)
{
    QTemporaryDir dir;
    // A folder given with a trailing separator gets no second one.
    setProgramFolder(dir.path() + QStringLiteral("/"));
    EXPECT_EQ(GetAppPath(), dir.path() + QStringLiteral("/"));
    EXPECT_EQ(GetDatabasePath(), dir.path() + QStringLiteral("/Database/"));
    EXPECT_EQ(GetReportPath(), dir.path() + QStringLiteral("/Report/"));
    EXPECT_EQ(GetPicsPath(), dir.path() + QStringLiteral("/Pics/"));

    // The default is the executable's folder.
    setProgramFolder(QString());
    EXPECT_EQ(GetAppPath(), QCoreApplication::applicationDirPath() + QStringLiteral("/"));
}

TEST(AppPaths, AWritableProgramFolderKeepsTheUsersFilesInItself)
{
    // Also before its Database folder exists (a folder being set up): the
    // working files never wander off to the user's data folder.
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    EXPECT_EQ(userDataPath(), GetAppPath());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Database")));
    EXPECT_EQ(userDataPath(), GetAppPath());
    EXPECT_EQ(userDatabasePath(), GetDatabasePath());
    setProgramFolder(QString());
}

TEST(AppPaths, AProgramFolderOnAReadOnlyDiskIsNoWorkingFolder)
{
    // Its mode says writable, and root could write there if the disk let it:
    // the working files still go to the user's data folder.
    test::SmallDisk disk(1 << 20);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.reason().toStdString();
    }
    ASSERT_TRUE(QDir().mkpath(disk.filePath("Database")));
    const QByteArray folder = QFile::encodeName(disk.filePath(QString()));
    ASSERT_EQ(::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    setProgramFolder(disk.filePath(QString()));
    EXPECT_NE(userDataPath(), GetAppPath());
    setProgramFolder(QString());
}

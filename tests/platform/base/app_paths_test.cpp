#include "platform/base/app_paths.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

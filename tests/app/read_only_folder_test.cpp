// A program folder installed by one user and run by another, who cannot
// write to it: the sample account signs in and the menu opens, an agent is
// saved into the user's own copy of the agents ($XDG_DATA_HOME/corvane), and
// nothing is written beside the installed databases. When that copy cannot be
// made, sign-in stops with a message naming the file.
//
// The parent test copies the staged folder, makes it read-only and runs the
// child test of this same binary as a user who cannot write to the copy
// (as root: the unprivileged user "nobody", since root writes anywhere).
#include "support/folder_tree.h"

#include "core/agent_records.h"
#include "platform/db/connection.h"
#include "core/connections.h"
#include "core/windows/frm_login.h"
#include "core/windows/frm_main.h"
#include "platform/base/app_paths.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/ui/program_end.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace corvane;

namespace {

const char* kFolderVariable = "CORVANE_READ_ONLY_FOLDER";
const char* kBlockedVariable = "CORVANE_READ_ONLY_BLOCKED";

}  // namespace

// Runs only inside the child process the parent test starts.
TEST(ReadOnlyProgramFolderChild, SignsInAndSavesIntoTheUsersOwnFolder)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty()) {
        GTEST_SKIP() << "started by ReadOnlyProgramFolder.SignsInWithoutWritingBesideTheDatabases";
    }
    // The test means something only when this user really cannot write there.
    ASSERT_FALSE(QFileInfo(folder + "/Database").isWritable());
    ASSERT_FALSE(QFileInfo(folder + "/Database/Agent.db").isWritable());

    setProgramFolder(folder);
    setCurrentSettings(Settings::load(GetAppPath() + QStringLiteral("settings.ini")));
    ScopedRecordingMessages messages;
    auto previousEnd = setEndProgramHandler([] {});

    auto* login = new frmLogin();
    login->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
    login->findChild<QLineEdit*>("txtPassword")->setText("corvane-2026");
    login->findChild<QPushButton*>("cmdOK")->click();
    QCoreApplication::processEvents();
    const QString userFolder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/corvane/");
    EXPECT_EQ(userDataPath(), userFolder);
    if (qEnvironmentVariableIsSet(kBlockedVariable)) {
        // The user's folder cannot be made: the agent is told which file.
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("无法建立数据库文件 ") + userFolder + QStringLiteral("Database/Agent.db")});
        EXPECT_EQ(frmMain::instance(), nullptr);
        EXPECT_TRUE(AgentConnection == nullptr);
        login->close();
        setEndProgramHandler(previousEnd);
        setProgramFolder(QString());
        return;
    }
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join("|").toStdString();
    ASSERT_NE(frmMain::instance(), nullptr);
    EXPECT_TRUE(frmMain::instance()->isVisible());

    // The agents are the user's own copy, which takes a new agent.
    EXPECT_TRUE(AgentExists(QStringLiteral("100001")));
    EXPECT_TRUE(SaveAgent(QStringLiteral("100009"), QStringLiteral("赵六"), QString(), QString(), QString(),
                          QString()));
    EXPECT_TRUE(AgentExists(QStringLiteral("100009")));
    EXPECT_TRUE(QFileInfo::exists(userFolder + QStringLiteral("Database/Agent.db")));

    frmMain::instance()->close();
    CloseDatabases();
    setEndProgramHandler(previousEnd);
    setProgramFolder(QString());
}

namespace {

// The staged folder as a read-only copy, run by a user who cannot write to
// it; optionally with the rate database turned into write-ahead mode (as a
// rate database from elsewhere may come), or with a file in the way of the
// user's data folder.
void runReadOnlyCopy(bool rateDatabaseInWalMode, bool userFolderBlocked = false)
{
    QStringList command;
    if (geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty()) {
            GTEST_SKIP() << "setpriv is needed to run the child as a user who cannot write";
        }
        command << setpriv << "--reuid=nobody" << "--regid=nogroup" << "--clear-groups" << "--";
    }
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The user's home, where their own data go.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        ASSERT_EQ(chown(QFile::encodeName(home.path()).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    if (userFolderBlocked) {
        QFile inTheWay(home.filePath("data/corvane"));
        ASSERT_TRUE(QDir().mkpath(home.filePath("data")));
        ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    }
    const QString folder = temp.filePath("program");
    const QString staged = QStringLiteral(CORVANE_PROGRAM_DIR);
    ASSERT_TRUE(foldertree::copyFolder(staged + "/Database", folder + "/Database"));
    // Files a copy in use may have beside its databases are not part of the folder.
    for (const QString& extra : QDir(folder + "/Database").entryList({"*-shm", "*-wal", "*-journal"}, QDir::Files)) {
        QFile::remove(folder + "/Database/" + extra);
    }
    ASSERT_TRUE(QFile::copy(staged + "/settings.ini", folder + "/settings.ini"));
    if (rateDatabaseInWalMode) {
        const Settings settings = Settings::load(folder + "/settings.ini");
        Connection rates;
        rates.open(folder + "/Database/BulkLoad.db", settings.databasePassword);
        rates.execute("PRAGMA journal_mode=WAL");
        rates.execute("CREATE TABLE tbWalMarker (n INTEGER)");
    }
    foldertree::setTreeWritable(temp.path(), false);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFolderVariable, folder);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    if (userFolderBlocked) {
        env.insert(kBlockedVariable, "1");
    }
    env.remove("XDG_RUNTIME_DIR");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    command << QCoreApplication::applicationFilePath() << "--gtest_filter=ReadOnlyProgramFolderChild.*";
    child.start(command.takeFirst(), command);
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();

    const QStringList left = QDir(folder + "/Database").entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left.join(' ').toStdString(), "Agent.db BulkLoad.db ChangeList.txt Invest.db");
    foldertree::setTreeWritable(temp.path(), true);
}

}  // namespace

TEST(ReadOnlyProgramFolder, SignsInWithoutWritingBesideTheDatabases)
{
    runReadOnlyCopy(false);
}

TEST(ReadOnlyProgramFolder, ARateDatabaseInWriteAheadModeIsReadAllTheSame)
{
    runReadOnlyCopy(true);
}

TEST(ReadOnlyProgramFolder, AUserFolderThatCannotBeMadeStopsSignInNamingTheFile)
{
    runReadOnlyCopy(false, true);
}

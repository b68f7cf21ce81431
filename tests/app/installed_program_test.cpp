// The program as `cmake --install` installs it, made read-only and run by
// another account: the desktop finds its launcher and icon; each user signs
// in, types in an agent and prints a proposal through the real forms, with
// the working files in that user's own data folder ($HOME/.local/share/
// corvane), seeded owner-only from the installed pristine databases; the
// installed folder stays unchanged byte for byte.
//
// The parent test installs into a temporary prefix and runs the child test of
// this same binary as root, who may write anywhere (on the tree as installed
// and once it is read-only), and as the unprivileged user "nobody" (only root
// can), once per step of the story.
#include "support/folder_tree.h"
#include "proposal_driver.h"

#include "core/agent_records.h"
#include "core/connections.h"
#include "core/windows/frm_agent.h"
#include "core/windows/frm_login.h"
#include "core/windows/frm_main.h"
#include "platform/base/app_paths.h"
#include "platform/base/settings.h"
#include "platform/ui/document_viewer.h"
#include "platform/ui/program_end.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

namespace {

const char* kFolderVariable = "CORVANE_INSTALLED_FOLDER";
const char* kStepVariable = "CORVANE_INSTALLED_STEP";
const char* kProposalVariable = "CORVANE_INSTALLED_PROPOSAL";
const QString kNewAgent = QStringLiteral("100009");

void signIn()
{
    auto* login = new frmLogin();
    login->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
    login->findChild<QLineEdit*>("txtPassword")->setText("corvane-2026");
    login->findChild<QPushButton*>("cmdOK")->click();
    QCoreApplication::processEvents();
    ASSERT_NE(frmMain::instance(), nullptr);
    ASSERT_TRUE(frmMain::instance()->isVisible());
}

// Types a new agent into the agent editor and saves it.
void typeInAgent(propose::ScriptedMessages& messages)
{
    frmAgent editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    auto* number = editor.findChild<QLineEdit*>("txtNo");
    number->clear();
    QTest::keyClicks(number, kNewAgent);
    QTest::keyClicks(editor.findChild<QLineEdit*>("txtName"), QStringLiteral("Zhao Liu"));
    QTest::keyClicks(editor.findChild<QLineEdit*>("txtMobile"), QStringLiteral("13900000009"));
    const int before = messages.shown();
    QTest::mouseClick(editor.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    EXPECT_EQ(messages.shown(), before + 1);  // "已保存"
}

}  // namespace

// Runs only inside the child process the parent test starts.
TEST(InstalledProgramChild, WorksInTheUsersOwnFolder)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    const QString step = qEnvironmentVariable(kStepVariable);
    if (folder.isEmpty()) {
        GTEST_SKIP() << "started by InstalledProgram.EachUserWorksInTheirOwnFolder";
    }
    if (geteuid() != 0) {
        ASSERT_FALSE(QFileInfo(folder).isWritable());
    }
    setProgramFolder(folder);
    setCurrentSettings(Settings::load(GetAppPath() + QStringLiteral("settings.ini")));
    propose::ScriptedMessages messages;
    setMessages(&messages);
    propose::NoViewer viewer;
    setDocumentViewer(&viewer);
    auto previousEnd = setEndProgramHandler([] {});

    signIn();
    EXPECT_EQ(messages.shown(), 0);
    if (step == QStringLiteral("first")) {
        EXPECT_FALSE(AgentExists(kNewAgent));
        typeInAgent(messages);
        EXPECT_TRUE(AgentExists(kNewAgent));
        propose::ProposalDriver driver(messages, qEnvironmentVariable(kProposalVariable));
        ASSERT_TRUE(driver.enter());
        driver.generate();
        driver.close();
        EXPECT_TRUE(QFileInfo(userDataPath() + QStringLiteral("VESTRAPIS.pdf")).size() > 0);
    } else if (step == QStringLiteral("again")) {
        EXPECT_TRUE(AgentExists(kNewAgent));  // kept from the first run
    } else {
        EXPECT_FALSE(AgentExists(kNewAgent));  // another user's agent
    }

    frmMain::instance()->close();
    CloseDatabases();
    setEndProgramHandler(previousEnd);
    setDocumentViewer(nullptr);
    setMessages(nullptr);
    setProgramFolder(QString());
}

namespace {

QString runChild(const QStringList& prefixCommand, const QString& folder, const QString& home, const QString& step,
                 const QString& proposal)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFolderVariable, folder);
    env.insert(kStepVariable, step);
    env.insert(kProposalVariable, proposal);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home);
    env.remove("XDG_DATA_HOME");
    env.remove("XDG_RUNTIME_DIR");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QStringList command = prefixCommand;
    command << QCoreApplication::applicationFilePath() << "--gtest_filter=InstalledProgramChild.*";
    child.start(command.takeFirst(), command);
    if (!child.waitForFinished(180000)) {
        return QStringLiteral("child did not finish");
    }
    const QString output = QString::fromUtf8(child.readAll());
    return child.exitCode() == 0 && output.contains("[  PASSED  ] 1 test") ? QString() : output;
}

mode_t permissionsOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 07777) : 07777;
}

}  // namespace

TEST(InstalledProgram, EachUserWorksInTheirOwnFolder)
{
    const passwd* nobody = getpwnam("nobody");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (geteuid() != 0 || nobody == nullptr || setpriv.isEmpty()) {
        GTEST_SKIP() << "needs root, the user nobody and setpriv to run the installation as another user";
    }
    const QStringList asNobody = {setpriv, "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QFile::setPermissions(temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                           QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    const QString prefix = temp.filePath("prefix");

    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CMAKE_COMMAND), {"--install", QStringLiteral(CORVANE_BUILD_DIR), "--prefix", prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    // The desktop's application menu finds the launcher and its icon.
    QFile launcher(prefix + "/share/applications/corvane.desktop");
    ASSERT_TRUE(launcher.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(launcher.readAll());
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"%1/corvane/corvane\"\n").arg(prefix))) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nIcon=corvane\n")) << entry.toStdString();
    EXPECT_TRUE(QFileInfo(prefix + "/corvane/corvane").isExecutable());
    for (const int size : {48, 128, 256}) {
        const QImage icon(QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/corvane.png").arg(prefix).arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }
    // The shortcuts the program makes name the icon in its own folder.
    EXPECT_EQ(QImage(prefix + "/corvane/corvane.png").size(), QSize(256, 256));

    // The proposal the first user prints, readable by that user.
    const QString proposal = temp.filePath("proposal.txt");
    {
        QFile out(proposal);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("txtOwner = 王建国\ncmbOwnerGender = 男\ntxtOwnerDOB = 1984-03-15\n"
                  "txtInsurant = 王建国\ncmbInsurantGender = 男\ntxtInsurantDOB = 1984-03-15\n"
                  "txtAgentNo = 100009\ncmbProduct = #71\ncmbPremFreq = #1\ncmbPayingTerm = #20\ntxtSA = 100000\n");
    }
    QFile::setPermissions(proposal, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    const QMap<QString, QByteArray> installed = foldertree::treeContents(prefix);
    const QString folder = prefix + "/corvane";

    // An administrator's use keeps to the administrator's own folder, with
    // the tree as installed and made read-only alike: the installation stays
    // pristine for the users after.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "as installed");
        foldertree::setTreeWritable(prefix, !readOnly);
        const QString rootHome = temp.filePath(readOnly ? "root-read-only" : "root-as-installed");
        ASSERT_TRUE(QDir().mkpath(rootHome));
        EXPECT_EQ(runChild({}, folder, rootHome, "first", proposal).toStdString(), "");
        EXPECT_TRUE(QFileInfo(rootHome + "/.local/share/corvane/VESTRAPIS.pdf").size() > 0);
        EXPECT_EQ(permissionsOf(rootHome + "/.local/share/corvane/Database/Invest.db"), mode_t{0600});
        EXPECT_EQ(foldertree::treeContents(prefix), installed);
    }

    // Two accounts' homes (both run as nobody, which is all the story needs).
    const QString first = temp.filePath("first");
    const QString other = temp.filePath("other");
    for (const QString& home : {first, other}) {
        ASSERT_TRUE(QDir().mkpath(home));
        ASSERT_EQ(chown(QFile::encodeName(home).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    EXPECT_EQ(runChild(asNobody, folder, first, "first", proposal).toStdString(), "");
    EXPECT_EQ(runChild(asNobody, folder, first, "again", proposal).toStdString(), "");
    EXPECT_EQ(runChild(asNobody, folder, other, "other", proposal).toStdString(), "");

    const QString data = first + "/.local/share/corvane";
    EXPECT_EQ(permissionsOf(data), mode_t{0700});
    EXPECT_EQ(permissionsOf(data + "/Database"), mode_t{0700});
    for (const char* name : {"Agent.db", "Invest.db"}) {
        EXPECT_EQ(permissionsOf(data + "/Database/" + name), mode_t{0600}) << name;
    }
    EXPECT_FALSE(QFile::exists(data + "/Database/BulkLoad.db"));
    QFile pdf(data + "/VESTRAPIS.pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    EXPECT_FALSE(QFile::exists(other + "/.local/share/corvane/VESTRAPIS.pdf"));

    EXPECT_EQ(foldertree::treeContents(prefix), installed);
    foldertree::setTreeWritable(temp.path(), true);
}

/*
 * Tests the dialog that writes .desktop launchers for the program into the desktop,
 * application-menu and favorites folders. The ShortcutDialog fixture points HOME and XDG_DATA_HOME
 * at a temporary folder, unsets XDG_CONFIG_HOME, and restores all three afterwards. The dialog
 * deletes itself when it closes, so isOpen checks the QPointer before it checks visibility. The
 * expected launcher paths are built from the same temporary folder, so each test checks the files
 * on disk directly.
 */
#include "core/windows/frm_shell_link.h"
#include "core/windows/shell_link.h"
#include "platform/base/app_paths.h"
#include "startup_test_support.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace corvane;
using namespace corvane::test;

namespace {

// The shortcut dialog with HOME and the XDG folders in a temporary folder.
class ShortcutDialog : public WindowTest {
protected:
    void SetUp() override
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            // Records whether each variable was set at all, so TearDown can tell an empty value
            // from an absent one.
            saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        dialog = new frmShellLink();
        // With WA_DeleteOnClose, closing through cmdCancel or cmdCreate destroys the dialog, and
        // the QPointer then reads null.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        activate(dialog);
    }
    void TearDown() override
    {
        // Puts back every saved value, and unsets the variables that had not been set before.
        for (const auto& s : saved) {
            if (s.wasSet) {
                qputenv(s.name, s.value);
            } else {
                qunsetenv(s.name);
            }
        }
    }

    QCheckBox* check(const char* name) { return dialog->findChild<QCheckBox*>(QLatin1String(name)); }
    void press(const char* name)
    {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
        // Lets the events from the click run, including the dialog's deferred deletion.
        settle();
    }
    // Desktop and Favorites sit under HOME, while applications sits under XDG_DATA_HOME, which
    // SetUp places at home/data.
    QString desktopFile() const { return home.path() + "/Desktop/计划书系统2.0.desktop"; }
    QString quickLaunchFile() const { return home.path() + "/data/applications/计划书系统2.0.desktop"; }
    QString favoritesFile() const { return home.path() + "/Favorites/计划书系统2.0.desktop"; }
    bool isOpen() const { return !dialog.isNull() && dialog->isVisible(); }

    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> saved;
    // The temporary folder and everything written into it are removed when the fixture is
    // destroyed.
    QTemporaryDir home;
    QPointer<frmShellLink> dialog;
};

}  // namespace

TEST_F(ShortcutDialog, StartsWithTheDesktopTickedAndCancelMakesNothing)
{
    EXPECT_EQ(dialog->windowTitle(), "创建快捷方式");
    // Only the desktop box starts ticked.
    EXPECT_TRUE(check("chkDesktop")->isChecked());
    EXPECT_FALSE(check("chkQuickLaunch")->isChecked());
    EXPECT_FALSE(check("chkFavorites")->isChecked());
    press("cmdCancel");
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(QFile::exists(desktopFile()));
}

TEST_F(ShortcutDialog, AllThreePlacesGetALauncherOfTheProgram)
{
    check("chkQuickLaunch")->setChecked(true);
    check("chkFavorites")->setChecked(true);
    press("cmdCreate");
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_FALSE(isOpen());
    // Each key is matched with newlines on both sides, so it must stand on its own line and must
    // not be the first line; Exec must quote this test binary's path.
    for (const QString& path : {desktopFile(), quickLaunchFile(), favoritesFile()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains("\nName=计划书系统2.0\n"));
        EXPECT_TRUE(text.contains("\nComment=Corvane计划书系统\n"));
        EXPECT_TRUE(text.contains("\nExec=\"" + QCoreApplication::applicationFilePath() + "\"\n"));
        // The desktop shows it with the program's icon from the program folder.
        EXPECT_TRUE(text.contains("\nIcon=" + GetAppPath() + "corvane.png\n")) << text.toStdString();
    }
}

TEST_F(ShortcutDialog, NothingTickedJustCloses)
{
    check("chkDesktop")->setChecked(false);
    press("cmdCreate");
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(messages.entries().empty());
    // The Desktop folder itself must not exist, so unticking the only ticked box turns create into
    // a plain close.
    EXPECT_FALSE(QDir(home.path() + "/Desktop").exists());
}

// With HOME unset no place can be found: the agent is told which and why,
// nothing is written and the dialog stays.
TEST_F(ShortcutDialog, NoHomeIsSaidAndWritesNothing)
{
    struct Case {
        const char* box;
        const char* place;
    };
    // Each pass ticks exactly one box, unsets HOME, and expects one message naming that box's
    // place; HOME is restored before the next pass.
    for (const Case& c : {Case{"chkDesktop", "桌面文件夹"}, Case{"chkQuickLaunch", "应用程序菜单的文件夹"},
                          Case{"chkFavorites", "收藏夹文件夹"}}) {
        SCOPED_TRACE(c.box);
        for (const char* box : {"chkDesktop", "chkQuickLaunch", "chkFavorites"}) {
            // qstrcmp returns 0 only for the current case's box.
            check(box)->setChecked(qstrcmp(box, c.box) == 0);
        }
        qunsetenv("HOME");
        messages.clear();
        press("cmdCreate");
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].text,
                  QStringLiteral("无法创建快捷方式：找不到%1，因为环境变量HOME没有设置。(75)").arg(QString::fromUtf8(c.place)));
        EXPECT_EQ(messages.entries()[0].title, "异常");
        EXPECT_TRUE(isOpen());
        qputenv("HOME", home.path().toUtf8());
    }
    // An empty listing shows that none of the three attempts created anything under the temporary
    // home.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(ShortcutDialog, AShortcutThatCannotBeMadeIsReportedAndTheDialogStays)
{
    // The quick-launch folder is blocked by a file: the desktop launcher made before it stays.
    QDir().mkpath(home.path() + "/data");
    QFile blocker(home.path() + "/data/applications");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    check("chkQuickLaunch")->setChecked(true);
    check("chkFavorites")->setChecked(true);
    press("cmdCreate");
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].title, "异常");
    EXPECT_TRUE(messages.entries()[0].text.endsWith("(75)")) << messages.entries()[0].text.toStdString();
    EXPECT_TRUE(isOpen());
    // The desktop launcher must survive and favorites must never be written, so the work stops at
    // the failing place without undoing earlier ones.
    EXPECT_TRUE(QFile::exists(desktopFile()));
    EXPECT_FALSE(QFile::exists(favoritesFile()));
}

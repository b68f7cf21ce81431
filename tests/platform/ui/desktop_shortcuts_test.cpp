/*
 * Checks where desktop shortcuts go and how their launcher files are written, with every path
 * resolved from HOME and the XDG variables. TempHome saves HOME, XDG_CONFIG_HOME and
 * XDG_DATA_HOME, unsets them and points HOME at a fresh temporary folder before each test, then
 * puts each variable back as it was, so every test starts from the same environment. The tests
 * resolve the Desktop, QuickLaunch and Favorites folders, write a launcher and read it back. They
 * also force failures with a file that blocks a folder path and with a file size limit, expecting
 * Error number 75 and an untouched old launcher.
 */
#include "platform/ui/desktop_shortcuts.h"

#include "platform/base/error.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Points HOME and the XDG variables into a temporary folder for the test.
class TempHome : public ::testing::Test {
protected:
    // Runs after the members are built, so home already names an existing temporary folder when
    // HOME is pointed at it.
    void SetUp() override
    {
        for (const char* name : kVariables) {
            // Records whether the variable was set as well as its value, because an unset variable
            // and an empty one differ and TearDown must restore whichever it was.
            saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        // Only HOME is set again; the two XDG variables stay unset, so the first checks see the
        // defaults derived from HOME.
        qputenv("HOME", home.path().toUtf8());
    }
    void TearDown() override
    {
        // Every saved variable is restored, including those a test changed with qputenv, such as
        // the XDG pair and the empty HOME below.
        for (const Saved& s : saved) {
            if (s.wasSet) {
                qputenv(s.name, s.value);
            } else {
                qunsetenv(s.name);
            }
        }
    }

    // Each name here is both saved and unset in SetUp, so a variable added to this list is
    // isolated without further code.
    static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> saved;
    // As a member it is destroyed after TearDown, which removes the folder and everything the test
    // wrote into it.
    QTemporaryDir home;
};

}  // namespace

TEST_F(TempHome, FoldersFollowTheXdgVariables)
{
    const QString h = home.path();
    EXPECT_EQ(shortcutFolder(ShortcutPlace::Desktop), h + "/Desktop");
    EXPECT_EQ(shortcutFolder(ShortcutPlace::QuickLaunch), h + "/.local/share/applications");
    EXPECT_EQ(shortcutFolder(ShortcutPlace::Favorites), h + "/Favorites");

    // user-dirs.dirs is read from XDG_CONFIG_HOME; the folder is cfg here, not the default
    // .config, to show that the variable is followed.
    QDir(h).mkpath("cfg");
    QFile dirs(h + "/cfg/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // Only XDG_DESKTOP_DIR is checked below: $HOME/桌面 must become the temporary home plus /桌面,
    // with the comment line and the music line having no effect on it.
    dirs.write("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/桌面\"\nXDG_MUSIC_DIR=\"$HOME/x\"\n");
    dirs.close();
    qputenv("XDG_CONFIG_HOME", (h + "/cfg").toUtf8());
    qputenv("XDG_DATA_HOME", (h + "/data").toUtf8());
    EXPECT_EQ(shortcutFolder(ShortcutPlace::Desktop), h + "/桌面");
    EXPECT_EQ(shortcutFolder(ShortcutPlace::QuickLaunch), h + "/data/applications");

    // With HOME empty, the folders below HOME resolve to empty strings, not relative paths, even
    // though user-dirs.dirs still names $HOME/桌面.
    qputenv("HOME", "");
    EXPECT_TRUE(shortcutFolder(ShortcutPlace::Desktop).isEmpty());
    EXPECT_TRUE(shortcutFolder(ShortcutPlace::Favorites).isEmpty());
}

TEST_F(TempHome, WritesAnExecutableLauncherWithQuotedTarget)
{
    const QString folder = home.path() + "/new/folder";
    // The folder new/folder does not exist yet, so the writer has to create it. The target path
    // holds a blank and a $, which exercises the quoting in Exec.
    const QString file = writeDesktopShortcut(folder, "计划书系统2.0", "Corvane计划书系统", "/opt/my app/$x/corvane");
    EXPECT_EQ(file, folder + "/计划书系统2.0.desktop");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nName=计划书系统2.0\n"));
    EXPECT_TRUE(text.contains("\nComment=Corvane计划书系统\n"));
    // "$" is reserved inside a quoted argument ("\$"), and the backslash is escaped again as a string value.
    EXPECT_TRUE(text.contains("\nExec=\"/opt/my app/\\\\$x/corvane\"\n")) << text.toStdString();
    // Path is the target's folder, written as it stands with no quoting or escaping.
    EXPECT_TRUE(text.contains("\nPath=/opt/my app/$x\n"));
    EXPECT_TRUE(f.permissions() & QFileDevice::ExeOwner);
}

TEST_F(TempHome, AFolderThatCannotBeMadeIsAnError)
{
    // A plain file named blocker stands where a folder is needed, so creating blocker/sub cannot
    // succeed.
    QFile blocker(home.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        writeDesktopShortcut(home.path() + "/blocker/sub", "n", "d", "/bin/true");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_FALSE(e.description().isEmpty());
    }
}

TEST_F(TempHome, AFullDiskIsAnErrorAndKeepsTheOldLauncher)
{
    const QString folder = home.path() + "/apps";
    const QString file = writeDesktopShortcut(folder, "计划书系统2.0", "旧的", "/opt/old/corvane");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    // Two sizes are tried: 0 bytes fails the first write, and half of the old launcher's size lets
    // a partial write begin before failing. Both must report error 75.
    for (const rlim_t room : {rlim_t(0), rlim_t(before.size() / 2)}) {
        SCOPED_TRACE(room);
        const test::FileSizeLimit limit{room};
        ASSERT_TRUE(limit.active());
        try {
            writeDesktopShortcut(folder, "计划书系统2.0", "Corvane计划书系统", "/opt/new/corvane");
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 75);
            EXPECT_FALSE(e.description().isEmpty());
        }
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    // Hidden entries are listed as well, so a temporary file left behind by a failed write would
    // make this list longer than the one launcher.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"计划书系统2.0.desktop"});
}

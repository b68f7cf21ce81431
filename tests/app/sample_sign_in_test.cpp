// The staged program folder's settings and databases work together: the
// sample account the run script prints signs in and the menu opens.
#include "core/connections.h"
#include "core/windows/frm_login.h"
#include "core/windows/frm_main.h"
#include "platform/base/app_paths.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_services.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;

TEST(SampleProgramFolder, TheSampleAccountSignsIn)
{
    setProgramFolder(QStringLiteral(CORVANE_PROGRAM_DIR));
    setCurrentSettings(Settings::load(GetAppPath() + QStringLiteral("settings.ini")));
    ScopedRecordingMessages messages;
    // A do-nothing end handler stands in while sign-in runs, and the previous one is put back once
    // the test is done.
    auto previousEnd = setEndProgramHandler([] {});

    auto* login = new frmLogin();
    login->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
    // The user name comes filled in, so only the password is typed before the click.
    EXPECT_EQ(login->findChild<QLineEdit*>("txtUserName")->text(), "agent");
    login->findChild<QLineEdit*>("txtPassword")->setText("corvane-2026");
    login->findChild<QPushButton*>("cmdOK")->click();
    // Lets work queued by the click run before the messages and the main window are checked.
    QCoreApplication::processEvents();

    // Any recorded message fails the test, and all of them are printed joined by "|".
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join("|").toStdString();
    ASSERT_NE(frmMain::instance(), nullptr);
    EXPECT_TRUE(frmMain::instance()->isVisible());

    frmMain::instance()->close();
    // Closing the databases and clearing the folder leave nothing open for later tests in this
    // process.
    CloseDatabases();
    setEndProgramHandler(previousEnd);
    setProgramFolder(QString());
}

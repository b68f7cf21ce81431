/*
 * Drives the main menu window through clicks and keys and checks which window each button opens,
 * what each writes to ProposalMode, and how the manual, agent, shortcut, change-list and exit
 * buttons behave. The MainMenu fixture shows a fresh menu and makes it active before each test. It
 * clears all four window openers afterwards, because the openers capture a test's locals by
 * reference. Every click goes through press, which finds the button by object name and then lets
 * queued events run before anything is checked.
 */
#include "core/agent_records.h"
#include "core/proposal_mode.h"
#include "core/windows/frm_agent.h"
#include "core/windows/frm_change_list.h"
#include "core/windows/frm_main.h"
#include "core/windows/frm_shell_link.h"
#include "platform/base/app_paths.h"
#include "platform/ui/document_viewer.h"
#include "startup_test_support.h"
#include "support/case_names.h"
#include "support/tab_chain.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace corvane;
using namespace corvane::test;

namespace {

class MainMenu : public WindowTest {
protected:
    void SetUp() override
    {
        menu = ShowMainMenu();
        // Waits until the menu is the active window so that later mouse clicks and key presses
        // reach it.
        activate(menu);
    }
    void TearDown() override
    {
        // Resets each opener to nullptr so that no lambda capturing a finished test's locals stays
        // registered.
        for (MenuWindow w : {MenuWindow::General, MenuWindow::Merge, MenuWindow::DuoProposal, MenuWindow::ProductInfo}) {
            setMenuWindowOpener(w, nullptr);
        }
    }

    void press(const char* name)
    {
        auto* button = menu->findChild<QPushButton*>(QLatin1String(name));
        // ASSERT_NE in a void helper returns only from press, so the failure names the missing
        // button while the calling test goes on.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // QPointer reads null once the menu is deleted, which the exit test checks for.
    QPointer<frmMain> menu;
};

}  // namespace

TEST_F(MainMenu, TabFollowsTheVisualOrder)
{
    // The focus sequence that walkTabChain collects from cmdGeneral, settling events between
    // steps, must equal visualOrder's ordering of the menu's controls.
    EXPECT_EQ(walkTabChain(menu->findChild<QPushButton*>("cmdGeneral"), [] { settle(); }), visualOrder(menu));
}

TEST_F(MainMenu, CaptionCarriesTheVersion)
{
    // Both texts are compared exactly, so a change to the version or the button label must be
    // mirrored here.
    EXPECT_EQ(menu->windowTitle(), "Corvane保险计划书系统 (2.3)");
    EXPECT_EQ(menu->findChild<QPushButton*>("cmdDuo")->text(), "Pellawin、Galdor");
}

namespace {

struct MenuCase {
    const char* button;
    MenuWindow window;
    // Each row gives the button to click, the window its opener must be called for, and the
    // expected mode.
    std::int16_t mode;  // ProposalMode after the click; 0 when the button leaves it alone
};

std::ostream& operator<<(std::ostream& os, const MenuCase& c)
{
    // Only the button name is printed, so gtest failure output names the case.
    return os << c.button;
}

class MenuButtons : public MainMenu, public ::testing::WithParamInterface<MenuCase> {};

}  // namespace

TEST_P(MenuButtons, OpenTheirRegisteredWindowOrDoNothing)
{
    // Reset so that a mode left by an earlier case cannot pass for this one.
    ProposalMode = 0;
    press(GetParam().button);  // nothing registered yet: nothing happens
    EXPECT_TRUE(messages.entries().empty());

    std::vector<MenuWindow> opened;
    std::vector<std::int16_t> modes;
    for (MenuWindow w : {MenuWindow::General, MenuWindow::Merge, MenuWindow::DuoProposal, MenuWindow::ProductInfo}) {
        // Each recorder checks that it was handed this menu and snapshots ProposalMode at call
        // time; this is how the test proves the mode is set before the window opens.
        setMenuWindowOpener(w, [&opened, &modes, w, this](frmMain& from) {
            EXPECT_EQ(&from, menu.data());
            opened.push_back(w);
            modes.push_back(ProposalMode);
        });
    }
    // Reset again, because the first press may already have written a mode.
    ProposalMode = 0;
    press(GetParam().button);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GetParam().window);
    EXPECT_EQ(modes[0], GetParam().mode);  // written before the window opens
    EXPECT_TRUE(menu->isVisible());
}

// cmdGeneral and cmdJoint both open General and differ only in mode, 1 against 2; namedBy turns
// the button name into the test name suffix.
INSTANTIATE_TEST_SUITE_P(Buttons, MenuButtons,
                         ::testing::Values(MenuCase{"cmdGeneral", MenuWindow::General, 1},
                                           MenuCase{"cmdJoint", MenuWindow::General, 2},
                                           MenuCase{"cmdMerge", MenuWindow::Merge, 0},
                                           MenuCase{"cmdDuo", MenuWindow::DuoProposal, 0},
                                           MenuCase{"cmdProductInfo", MenuWindow::ProductInfo, 0}),
                         test::namedBy(&MenuCase::button));

TEST_F(MainMenu, UserManualOpensThroughTheViewerOrSaysItIsMissing)
{
    RecordingDocumentViewer viewer;
    press("cmdUserManual");
    // With no manual file there is exactly one message, and it carries the full expected path.
    EXPECT_EQ(messages.texts(), QStringList{"用户手册文件不存在：" + GetAppPath() + "用户手册.PDF"});
    EXPECT_EQ(messages.entries()[0].title, "失败");
    EXPECT_TRUE(viewer.files().isEmpty());

    // A stub file with a PDF header is enough for the second press to hand its path and folder to
    // the viewer.
    QFile manual(GetAppPath() + "用户手册.PDF");
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("%PDF-1.4\n");
    manual.close();
    // Clears the first press's message so that the empty check covers only the second press.
    messages.clear();
    press("cmdUserManual");
    EXPECT_TRUE(messages.entries().empty());
    ASSERT_EQ(viewer.files().size(), 1);
    EXPECT_EQ(viewer.files()[0], GetAppPath() + "用户手册.PDF");
    EXPECT_EQ(viewer.folders()[0], GetAppPath());
}

TEST_F(MainMenu, AgentButtonOpensTheEditorModallyWithoutTouchingTheNumber)
{
    CurrentAgentNo = "100005";
    QString seenNumber;
    bool wasEditor = false;
    // Armed before the blocking click: the callback records the dialog's type and its txtNo text,
    // then accepts it so press can return.
    const auto answer = whenModal([&](QWidget* dialog) {
        wasEditor = qobject_cast<frmAgent*>(dialog) != nullptr;
        if (auto* no = dialog->findChild<QLineEdit*>("txtNo")) {
            seenNumber = no->text();
        }
        static_cast<QDialog*>(dialog)->accept();
    });
    press("cmdAgent");
    EXPECT_TRUE(wasEditor);
    EXPECT_EQ(seenNumber, "100005");
}

TEST_F(MainMenu, ShortcutButtonOpensTheShortcutDialogModally)
{
    bool wasDialog = false;
    const auto answer = whenModal([&](QWidget* dialog) {
        wasDialog = qobject_cast<frmShellLink*>(dialog) != nullptr;
        static_cast<QDialog*>(dialog)->reject();
    });
    press("cmdShellLinks");
    EXPECT_TRUE(wasDialog);
}

TEST_F(MainMenu, ChangeListButtonShowsTheListModeless)
{
    QFile list(GetDatabasePath() + "ChangeList.txt");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The change list needs a ChangeList.txt in the database folder, so a one-line file is written
    // first.
    list.write("2.3 新增产品\n");
    list.close();
    press("cmdChangeList");
    frmChangeList* window = nullptr;
    // Modeless means press returns with the list still up, so a visible frmChangeList is searched
    // among the top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<frmChangeList*>(w); found != nullptr && found->isVisible()) {
            window = found;
        }
    }
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(MainMenu, ExitAndEscapeCloseTheMenuAndEndTheProgram)
{
    press("cmdExit");
    EXPECT_EQ(endRequests, 1);
    // The exit may delete the menu, hence the null check, and a new menu is shown for the Escape
    // half.
    EXPECT_TRUE(menu.isNull() || !menu->isVisible());

    menu = ShowMainMenu();
    activate(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    settle();
    EXPECT_EQ(endRequests, 2);
}

TEST_F(MainMenu, ReturningFromAnEntryWindowFocusesItsButton)
{
    // Showing the menu again with a button must return the same window and give that button focus.
    EXPECT_EQ(ShowMainMenu(MenuButton::Joint), menu.data());
    settle();
    EXPECT_TRUE(menu->findChild<QPushButton*>("cmdJoint")->hasFocus());
    ShowMainMenu(MenuButton::Merge);
    settle();
    EXPECT_TRUE(menu->findChild<QPushButton*>("cmdMerge")->hasFocus());
}

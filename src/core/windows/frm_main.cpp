/*
 * Builds the main menu and routes its buttons: the four entry windows other libraries build open
 * through openers registered by MenuWindow, while the agent editor, the change list, the user
 * manual and the shortcut dialog open directly. ShowMainMenu keeps one menu in g_menu, builds a
 * new one after a close has deleted it, and can put the focus on an entry button. Closing the menu
 * ends the program.
 */
#include "core/windows/frm_main.h"

#include "core/proposal_mode.h"
#include "core/windows/document_opening.h"
#include "core/windows/frm_agent.h"
#include "core/windows/frm_change_list.h"
#include "core/windows/frm_shell_link.h"
#include "platform/base/app_paths.h"
#include "platform/ui/program_end.h"
#include "platform/ui/program_version.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_services.h"
#include "ui_frm_main.h"

#include <QCloseEvent>
#include <QHash>
#include <QPointer>

namespace corvane {

namespace {

QHash<int, MenuWindowOpener>& openers()
{
    // Built on first use, so registrations made at start never depend on the order in which
    // statics are initialised.
    static QHash<int, MenuWindowOpener> registered;
    return registered;
}

// A QPointer turns null once the menu, deleted on close, is gone: instance() then answers nullptr
// and ShowMainMenu builds a new menu.
QPointer<frmMain> g_menu;

}  // namespace

void setMenuWindowOpener(MenuWindow window, MenuWindowOpener opener)
{
    // A second registration for the same window replaces the first.
    openers()[static_cast<int>(window)] = std::move(opener);
}

frmMain::frmMain(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmMain>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
    setWindowTitle(windowTitle() + QStringLiteral(" (") + versionNumberText() + QStringLiteral(")"));
    setCancelButton(this, ui->cmdExit);

    onClick(ui->cmdGeneral, [this] {
        // The mode is set before the window opens, so General and Joint open the same window in
        // different modes.
        ProposalMode = ProposalModes::General;
        openWindow(MenuWindow::General);
    });
    onClick(ui->cmdJoint, [this] {
        ProposalMode = ProposalModes::Joint;
        openWindow(MenuWindow::General);
    });
    onClick(ui->cmdMerge, [this] { openWindow(MenuWindow::Merge); });
    onClick(ui->cmdDuo, [this] { openWindow(MenuWindow::DuoProposal); });
    onClick(ui->cmdProductInfo, [this] { openWindow(MenuWindow::ProductInfo); });
    onClick(ui->cmdAgent, [this] {
        frmAgent editor(this);
        editor.exec();
    });
    onClick(ui->cmdChangeList, [] { frmChangeList::showChangeList(); });
    onClick(ui->cmdUserManual, [this] { OpenUserManual(this); });
    onClick(ui->cmdShellLinks, [this] {
        frmShellLink dialog(this);
        dialog.exec();
    });
    onClick(ui->cmdExit, [this] { close(); });
}

frmMain::~frmMain() = default;

frmMain* frmMain::instance()
{
    return g_menu;
}

void frmMain::openWindow(MenuWindow window)
{
    // value() gives an empty function for an unregistered window, which the test below skips.
    const MenuWindowOpener opener = openers().value(static_cast<int>(window));
    if (opener) {
        opener(*this);
    }
}

void frmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        centreOnScreen(*this);
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        EndProgram();
    }
}

frmMain* ShowMainMenu(std::optional<MenuButton> focus)
{
    if (!g_menu) {
        g_menu = new frmMain();
    }
    frmMain* menu = g_menu;
    bringToFront(*menu);
    if (focus) {
        // Indexed by the MenuButton value, so this order must follow the enum: Merge is 2, giving
        // "cmdMerge"; a button that is not found leaves the focus where it is.
        const char* names[] = {"cmdGeneral", "cmdJoint", "cmdMerge", "cmdDuo"};
        if (auto* button = menu->findChild<QWidget*>(QLatin1String(names[static_cast<int>(*focus)]))) {
            button->setFocus();
        }
    }
    return menu;
}

}  // namespace corvane

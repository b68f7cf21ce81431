#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmMain;
}

namespace corvane {

// The windows of the menu that other parts of the system build. Their
// libraries sit above this one, so the program registers how each is opened
// (setMenuWindowOpener) at start; a button whose window is not registered
// does nothing.
enum class MenuWindow {
    General,      // frmGeneral, modeless; brought to the front when open (ProposalMode is set first)
    Merge,        // frmMerge, modeless; brought to the front when open
    DuoProposal,  // frmDuoProposal, modal, maximised
    ProductInfo,  // frmProductInfo, modal
};

// The buttons an entry window puts the focus on when it returns to the menu.
enum class MenuButton { General, Joint, Merge, Duo };

class frmMain;
using MenuWindowOpener = std::function<void(frmMain& menu)>;
void setMenuWindowOpener(MenuWindow window, MenuWindowOpener opener);

// The main menu: two framed groups of buttons and "退出(&X)". Closing it ends the program.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The open menu, or nullptr.
    static frmMain* instance();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void openWindow(MenuWindow window);

    std::unique_ptr<Ui::frmMain> ui;
    bool m_shown = false;
};

// Shows the main menu (creating it when needed), brings it to the front and,
// when asked, puts the focus on one of its buttons. Answers the menu.
frmMain* ShowMainMenu(std::optional<MenuButton> focus = std::nullopt);

}  // namespace corvane

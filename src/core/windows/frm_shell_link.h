#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmShellLink;
}

namespace corvane {

// The shortcut dialog: shortcuts "计划书系统2.0" to the program on the
// desktop (ticked at first), in the quick launch and among the favourites.
class frmShellLink : public QDialog {
    Q_OBJECT
public:
    explicit frmShellLink(QWidget* owner = nullptr);
    ~frmShellLink() override;

private:
    void cmdCreate_Click();

    std::unique_ptr<Ui::frmShellLink> ui;
};

}  // namespace corvane

#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace Ui {
class frmLogin;
}

namespace corvane {

// The sign-in window: the configured user name is filled in; "确定(&O)"
// opens the three databases and checks the account (CheckLogin); "取消(&C)",
// Esc or the close box end the program.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend bool CheckLogin(frmLogin& login);

    void cmdOK_Click();
    void lblPassword_DblClick();
    void focusPasswordWhenNamed();
    void refuse(QLineEdit* entry);
    void selectRefusedEntry();

    std::unique_ptr<Ui::frmLogin> ui;
    bool m_signedIn = false;
    bool m_shown = false;
    int m_boxesSeen = 0;  // message boxes shown before the last activation
    // The entry refused last, until the agent edits it or moves on: it holds
    // the keyboard, its text selected, whenever the window has it again.
    QPointer<QLineEdit> m_refused;
};

// Checks the account of the sign-in window: the trimmed user name in any
// letter case against the configured one, the password exactly as typed
// against the configured libsodium hash. A refusal shows its message titled
// "登录" and puts the focus on what it refused, its text selected: the
// password after a wrong password, else the user name. On success it builds the
// product catalog, closes the window and shows the main menu. Answers true
// on success.
bool CheckLogin(frmLogin& login);

// True when the password matches the libsodium password hash (an empty or
// malformed hash matches nothing).
bool PasswordMatchesHash(const QString& password, const QString& hash);

}  // namespace corvane

#include "core/windows/frm_login.h"

#include "core/catalog.h"
#include "core/connections.h"
#include "core/windows/frm_main.h"
#include "core/windows/startup.h"
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/program_end.h"
#include "platform/ui/program_version.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_services.h"
#include "ui_frm_login.h"

#include <QCloseEvent>
#include <QFocusEvent>

#include <sodium.h>

#include <cstring>

namespace corvane {

bool PasswordMatchesHash(const QString& password, const QString& hash)
{
    if (sodium_init() < 0) {
        return false;
    }
    const QByteArray stored = hash.trimmed().toUtf8();
    if (stored.isEmpty() || stored.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES)) {
        return false;
    }
    char buffer[crypto_pwhash_STRBYTES] = {};
    std::memcpy(buffer, stored.constData(), static_cast<std::size_t>(stored.size()));
    QByteArray typed = password.toUtf8();
    const bool matches =
        crypto_pwhash_str_verify(buffer, typed.constData(), static_cast<unsigned long long>(typed.size())) == 0;
    sodium_memzero(typed.data(), static_cast<std::size_t>(typed.size()));
    return matches;
}

frmLogin::frmLogin(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmLogin>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());

    QFont title(QStringLiteral("宋体"));
    title.setPointSizeF(15.75);
    ui->lblTitle->setFont(title);
    // Every typed character shows as "*".
    ui->txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    ui->txtUserName->setText(currentSettings().userName);
    ui->lblVersion->setText(ui->lblVersion->text() + versionNumberText());

    useEnterAsTab(this);
    setCancelButton(this, ui->cmdCancel);
    onGotFocus(ui->txtPassword, [this] { SelectAllText(ui->txtPassword); });
    onGotFocus(ui->txtUserName, [this] {
        if (m_refused == ui->txtUserName) {
            ui->txtUserName->selectAll();
        } else {
            ui->txtUserName->end(false);
        }
    });
    for (QLineEdit* entry : {ui->txtUserName, ui->txtPassword}) {
        entry->installEventFilter(this);
        // Once the agent types, the new entry is not selected again.
        connect(entry, &QLineEdit::textEdited, this, [this] { m_refused = nullptr; });
    }
    onClick(ui->cmdOK, [this] { cmdOK_Click(); });
    onClick(ui->cmdCancel, [this] { close(); });
    ui->lblPassword->installEventFilter(this);
    m_boxesSeen = shownMessageBoxes();
}

frmLogin::~frmLogin() = default;

void frmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        centreOnScreen(*this);
        focusPasswordWhenNamed();
    }
}

void frmLogin::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) {
        return;
    }
    // Every activation puts the focus on the password, except the one that
    // follows a message box closing: the box's caller decides the focus then.
    // A refused entry takes it back on every activation, whether the desktop
    // activates the window before or after the refusal moved the focus.
    const int boxes = shownMessageBoxes();
    const bool afterBox = boxes != m_boxesSeen;
    m_boxesSeen = boxes;
    if (m_refused) {
        selectRefusedEntry();
    } else if (!afterBox) {
        focusPasswordWhenNamed();
    }
}

void frmLogin::refuse(QLineEdit* entry)
{
    m_refused = entry;
    selectRefusedEntry();
}

// The window may not hold the keyboard yet (no window manager gives it back
// when the message box closes): the focus and the selection are set all the
// same, and the window's next activation finds them in place.
void frmLogin::selectRefusedEntry()
{
    m_refused->setFocus();
    flushFocusEvents();
    if (m_refused) {
        m_refused->selectAll();
    }
}

void frmLogin::focusPasswordWhenNamed()
{
    if (!ui->txtUserName->text().trimmed().isEmpty()) {
        ui->txtPassword->setFocus();
    }
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted() && !m_signedIn) {
        EndProgram();
    }
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lblPassword && event->type() == QEvent::MouseButtonDblClick) {
        lblPassword_DblClick();
        return true;
    }
    if (watched == m_refused.data() && event->type() == QEvent::FocusIn) {
        // However the keyboard comes back to it, the refused entry is selected.
        m_refused->selectAll();
    } else if (watched == m_refused.data() && event->type() == QEvent::FocusOut) {
        // Moving to another control is moving on; the window losing the
        // keyboard to a box or another program is not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_refused = nullptr;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::lblPassword_DblClick()
{
    // Only the focus moves: filling in the configured password would let anyone sign in.
    ui->txtPassword->setFocus();
    flushFocusEvents();
    ui->txtPassword->end(false);
}

void frmLogin::cmdOK_Click()
{
    // Without settings.ini there is no account and no database password.
    const bool readBefore = currentSettings().loadError.isEmpty();
    if (!EnsureSettingsRead()) {
        return;
    }
    if (!readBefore && ui->txtUserName->text().isEmpty()) {
        // Read only now: the name the window would have shown at load.
        ui->txtUserName->setText(currentSettings().userName);
    }
    // Every press opens the databases anew; the new connections replace the old.
    if (!OpenDatabases()) {
        return;
    }
    CheckLogin(*this);
}

bool CheckLogin(frmLogin& login)
{
    const Settings& settings = currentSettings();
    const QString name = login.ui->txtUserName->text().trimmed().toLower();
    const QString password = login.ui->txtPassword->text();

    QString refusal;
    QLineEdit* retype = login.ui->txtUserName;
    if (name.isEmpty()) {
        refusal = QStringLiteral("请输入用户名！");
    } else if (name != settings.userName.trimmed().toLower()) {
        refusal = QStringLiteral("用户名不存在，请重新输入！");
    } else if (!PasswordMatchesHash(password, settings.passwordHash)) {
        refusal = QStringLiteral("密码错误，请重试！");
        retype = login.ui->txtPassword;
    }
    if (!refusal.isEmpty()) {
        MsgBox(refusal, QStringLiteral("登录"));
        // The agent types the refused entry again: a password goes where it
        // is hidden, never after the user name in clear. What was refused is
        // selected, so the new typing replaces it.
        login.refuse(retype);
        return false;
    }

    // The catalog is built before the window closes, so a rate database the
    // catalog cannot read leaves the agent at the sign-in window with the reason.
    try {
        InitProductCatalog();
    } catch (const Error& e) {
        // The agent sees what went wrong in words; the statement that failed
        // is for support and goes to the event log.
        eventLog().write(e.source(), e.description());
        MsgBox(QStringLiteral("无法从费率数据库读取产品目录，请检查 BulkLoad 文件。\r\n原因：") + e.reason(),
               QStringLiteral("错误"));
        return false;
    }
    login.m_signedIn = true;
    login.close();
    ShowMainMenu();
    return true;
}

}  // namespace corvane

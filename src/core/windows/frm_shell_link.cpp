/*
 * Offers the shortcut places as ticks and, on Create, writes one shortcut for each ticked place in
 * the order desktop, quick launch, favourites, each pointing at the running program's file.
 */
#include "core/windows/frm_shell_link.h"

#include "core/windows/shell_link.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/ui/window_services.h"
#include "ui_frm_shell_link.h"

#include <QCoreApplication>

namespace corvane {

frmShellLink::frmShellLink(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::frmShellLink>())
{
    ui->setupUi(this);
    // No close box or system menu: the dialog is left through Cancel, Esc or a successful Create.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    ui->chkDesktop->setChecked(true);
    setCancelButton(this, ui->cmdCancel);
    onClick(ui->cmdCreate, [this] { cmdCreate_Click(); });
    onClick(ui->cmdCancel, [this] { reject(); });
}

frmShellLink::~frmShellLink() = default;

void frmShellLink::cmdCreate_Click()
{
    const QString name = QStringLiteral("计划书系统2.0");
    const QString description = QStringLiteral("Corvane计划书系统");
    try {
        const QString target = QCoreApplication::applicationFilePath();
        if (ui->chkDesktop->isChecked()) {
            CreateDesktopLink(target, name, description);
        }
        if (ui->chkQuickLaunch->isChecked()) {
            CreateQuickLaunchLink(target, name, description);
        }
        if (ui->chkFavorites->isChecked()) {
            CreateFavoritesLink(target, name, description);
        }
        // Reached only when every ticked place succeeded; with nothing ticked the dialog closes
        // having written nothing. An Error skips the places after it.
        accept();
    } catch (const Error& e) {
        // The dialog stays; shortcuts already made stay too.
        MsgBox(e.description() + QStringLiteral("(") + QString::number(e.number()) + QStringLiteral(")"),
               QStringLiteral("异常"));
    }
}

}  // namespace corvane

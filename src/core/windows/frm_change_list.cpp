#include "core/windows/frm_change_list.h"

#include "core/change_list.h"
#include "platform/base/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_services.h"
#include "ui_frm_change_list.h"

#include <QPointer>

namespace corvane {

namespace {
QPointer<frmChangeList> g_changeList;
}

frmChangeList::frmChangeList() : ui(std::make_unique<Ui::frmChangeList>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui->txtUpdateList->setReadOnly(true);
    setCancelButton(this, ui->cmdClose);
    onClick(ui->cmdClose, [this] { close(); });
}

frmChangeList::~frmChangeList() = default;

frmChangeList* frmChangeList::showChangeList()
{
    if (!g_changeList) {
        auto* window = new frmChangeList();
        QString failure;
        if (!window->LoadChangeList(&failure)) {
            delete window;
            MsgBox(QStringLiteral("加载更改清单失败。\n") + failure, QStringLiteral("警告"));
            return nullptr;
        }
        centreOnScreen(*window);
        g_changeList = window;
    }
    bringToFront(*g_changeList);
    return g_changeList;
}

bool frmChangeList::LoadChangeList(QString* failure)
{
    const std::optional<QString> text = ReadChangeList(failure);
    if (!text) {
        return false;
    }
    ui->txtUpdateList->setPlainText(*text);
    return true;
}

void frmChangeList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void frmChangeList::arrange()
{
    // The margins of the layout are measured from the outside of a sizeable
    // window's frame (4-pixel borders, a 19-pixel caption). Each desktop draws
    // its own frame and reports it only some time after the window is shown,
    // so the size read is the client's plus that nominal frame: the layout is
    // the same at the first show and after every resize, on every desktop.
    const int width = pixelsToTwips(this->width()) + kNominalFrameWidth;
    const int height = pixelsToTwips(this->height()) + kNominalFrameHeight;
    if (width < 345 || height < 1650) {
        ui->txtUpdateList->hide();
        ui->cmdClose->hide();
        return;
    }
    ui->txtUpdateList->show();
    ui->cmdClose->show();
    ui->txtUpdateList->resize(twipsToPixels(width - 345), twipsToPixels(height - 1275));
    const int buttonWidth = pixelsToTwips(ui->cmdClose->width());
    ui->cmdClose->move(twipsToPixels(width - 225 - buttonWidth), twipsToPixels(height - 1050));
}

}  // namespace corvane

#include "special_forms/windows/frm_product_info.h"

#include "platform/ui/twips.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_services.h"
#include "special_forms/product_info_rows.h"
#include "ui_frm_product_info.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QPalette>

#include <algorithm>

namespace corvane {

namespace {

// The layout rules count the window's outer size; a sizable window with a
// caption adds this much frame to its inner area.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 465;

void fillList(QTreeWidget* list, const std::vector<QStringList>& rows)
{
    list->clear();
    for (const QStringList& row : rows) {
        list->addTopLevelItem(new QTreeWidgetItem(row));
    }
    // A column never clips its texts (the maximum age by gender is the
    // longest), and a gap keeps them from running into the next column.
    const int gap = list->fontMetrics().horizontalAdvance(QStringLiteral("00"));
    for (int column = 0; column < list->columnCount(); ++column) {
        const int designed = list->columnWidth(column);
        list->resizeColumnToContents(column);
        list->setColumnWidth(column, std::max(designed, list->columnWidth(column) + gap));
    }
}

// The pixels a list needs to show every column and every row without a scroll bar.
QSize wholeListSize(const QTreeWidget* list)
{
    int width = 0;
    for (int column = 0; column < list->columnCount(); ++column) {
        width += list->columnWidth(column);
    }
    const int rows = list->topLevelItemCount();
    const int rowHeight = rows > 0 ? list->sizeHintForRow(0) : 0;
    const int frame = 2 * list->frameWidth();
    return {width + frame + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
            list->header()->sizeHint().height() + rows * rowHeight + frame};
}

void setColumns(QTreeWidget* list, const QStringList& headers, const std::vector<int>& widthsTwips)
{
    list->clear();
    list->setColumnCount(static_cast<int>(headers.size()));
    list->setHeaderLabels(headers);
    for (int i = 0; i < static_cast<int>(widthsTwips.size()); ++i) {
        list->setColumnWidth(i, twipsToPixels(widthsTwips[static_cast<std::size_t>(i)]));
    }
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(false);
    // The selection shows only while the list has the focus.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Inactive, QPalette::Text));
    list->setPalette(palette);
}

}  // namespace

ProductInfoLayout GetProductInfoLayout(int W, int H, int closeWidth)
{
    ProductInfoLayout layout;
    if (W < 345 || H < 1650) {
        return layout;
    }
    layout.visible = true;
    layout.splitterWidth = W - 225;
    layout.splitterHeight = H - 1155;
    layout.closeLeft = W - 225 - closeWidth;
    layout.closeTop = H - 1050;
    return layout;
}

frmProductInfo::frmProductInfo(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::frmProductInfo>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    resize(twipsToPixels(8550 - kFrameWidthTwips), twipsToPixels(5295 - kFrameHeightTwips));
    setCancelButton(this, ui->cmdClose);
    onClick(ui->cmdClose, [this] { close(); });

    InitSplitter();
    InitListColumns();
    FillProductInfoList();
    FillRiderList();
    FitToLists();
}

frmProductInfo::~frmProductInfo() = default;

void frmProductInfo::InitSplitter()
{
    ui->splLists->setGeometry(twipsToPixels(60), twipsToPixels(60), twipsToPixels(8415), twipsToPixels(4695));
    ui->splLists->insertWidget(0, ui->lvwProduct);
    ui->splLists->insertWidget(1, ui->lvwRider);
    ui->splLists->setOrientation(Qt::Vertical);
    ui->splLists->setChildrenCollapsible(false);
    // The product list has about twice the rows of the rider list: it takes the
    // larger pane and follows the window's height, the rider pane keeps 2000.
    ui->splLists->setSizes({twipsToPixels(4695 - 2000), twipsToPixels(2000)});
}

void frmProductInfo::InitListColumns()
{
    setColumns(ui->lvwProduct, {QStringLiteral("名称"), QStringLiteral("最小投保年龄"), QStringLiteral("最大投保年龄"),
                                QStringLiteral("产品分类")},
               {3000, 1400, 1400, 1200});
    setColumns(ui->lvwRider, {QStringLiteral("名称"), QStringLiteral("最小投保年龄"), QStringLiteral("最大投保年龄")},
               {3000, 1400, 1400});
}

void frmProductInfo::FillProductInfoList()
{
    fillList(ui->lvwProduct, GetProductInfoRows());
}

void frmProductInfo::FillRiderList()
{
    fillList(ui->lvwRider, GetRiderInfoRows());
}

// The window opens at its designed size or larger where the lists need it:
// every column and, as far as the screen allows, every row of both lists in
// view. The layout rules follow whatever size it gets.
void frmProductInfo::FitToLists()
{
    const QSize products = wholeListSize(ui->lvwProduct);
    const QSize riders = wholeListSize(ui->lvwRider);
    const QRect screen = (this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen())
                             ->availableGeometry();
    // The frame of an outer window is not part of the inner size.
    const int maxWidth = screen.width() - twipsToPixels(kFrameWidthTwips);
    const int maxHeight = screen.height() - twipsToPixels(kFrameHeightTwips);
    // The splitter is 225 twips narrower and 1155 twips lower than the outer window.
    const int splitterWidth = std::max(products.width(), riders.width());
    const int width = std::min(maxWidth, std::max(this->width(), splitterWidth + twipsToPixels(225 - kFrameWidthTwips)));
    int riderPane = riders.height();
    int productPane = products.height();
    const int room = maxHeight - twipsToPixels(1155 - kFrameHeightTwips) - ui->splLists->handleWidth();
    if (productPane + riderPane > room) {
        // Short of room the riders keep at least their designed pane.
        riderPane = std::min(riderPane, std::max(twipsToPixels(2000), room / 3));
        productPane = std::max(1, room - riderPane);
    }
    const int height = std::max(this->height(), productPane + riderPane + ui->splLists->handleWidth() +
                                                    twipsToPixels(1155 - kFrameHeightTwips));
    // The panes are given to a splitter of their total height: a splitter
    // shares out sizes in proportion to the height it has.
    ui->splLists->resize(ui->splLists->width(), productPane + riderPane + ui->splLists->handleWidth());
    ui->splLists->setSizes({productPane, riderPane});
    resize(width, std::min(maxHeight, height));
}

void frmProductInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        centreOnScreen(*this);
    }
}

void frmProductInfo::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmProductInfo::Form_Resize()
{
    const int W = pixelsToTwips(width()) + kFrameWidthTwips;
    const int H = pixelsToTwips(height()) + kFrameHeightTwips;
    const ProductInfoLayout layout = GetProductInfoLayout(W, H, pixelsToTwips(ui->cmdClose->width()));
    if (!layout.visible) {
        ui->splLists->hide();
        ui->cmdClose->hide();
        return;
    }
    if (ui->splLists->isHidden()) {
        ui->splLists->show();
        ui->cmdClose->show();
    }
    ui->splLists->resize(twipsToPixels(layout.splitterWidth), twipsToPixels(layout.splitterHeight));
    // The product pane takes up what the window gains or loses; the rider pane keeps its size.
    const QList<int> sizes = ui->splLists->sizes();
    if (sizes.size() == 2) {
        const int upper = std::max(1, twipsToPixels(layout.splitterHeight) - sizes[1] - ui->splLists->handleWidth());
        ui->splLists->setSizes({upper, sizes[1]});
    }
    ui->cmdClose->move(twipsToPixels(layout.closeLeft), twipsToPixels(layout.closeTop));
}

}  // namespace corvane

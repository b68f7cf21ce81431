#include "special_forms/windows/duo_coupon_editor.h"

#include "platform/base/error.h"
#include "platform/base/rounding.h"
#include "platform/base/text_values.h"
#include "platform/ui/entry_helpers.h"
#include "special_forms/duo_benefit_grid_model.h"
#include "special_forms/windows/duo_benefit_grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace corvane {

namespace {

const QString kEditorStyle = QStringLiteral("QLineEdit { background-color: rgb(255, 252, 210); border: none; }");
constexpr int kWidthInset = 2;   // 30 twips
constexpr int kHeightInset = 4;  // 60 twips

// A typed drawing as the other boxes read numbers (thousands may be
// grouped); no number counts as 0.
double typedAmount(const QString& text)
{
    return IsNumeric(text) ? Val(text) : 0.0;
}

}  // namespace

DuoCouponEditor::DuoCouponEditor(DuoBenefitGrid* grid, QLineEdit* editor, DuoFormState& state)
    : QObject(grid), m_grid(grid), m_editor(editor), m_state(state)
{
    // Inside the grid's viewport the editor follows its cell and is clipped with it.
    m_editor->setParent(m_grid->viewport());
    m_editor->setFrame(false);
    m_editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_editor->setStyleSheet(kEditorStyle);
    m_editor->hide();
    m_editor->installEventFilter(this);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int, int) {
        if (m_state.nCouponOption == CouponOption::UserDrawing) {
            ShowUserCouponEditor();
        }
    });
}

BenTableItem* DuoCouponEditor::itemOfRow(int gridRow)
{
    const int index = gridRow - DuoGridCaptionRows;
    if (index < 0 || index >= static_cast<int>(m_state.BenTableRows.size()) || index >= m_grid->yearRowCount()) {
        return nullptr;
    }
    return &m_state.BenTableRows[static_cast<std::size_t>(index)];
}

// Hiding the focused editor would pass the focus on as Tab does, and a grid
// that gets the focus by Tab moves its current cell: the grid takes it first.
void DuoCouponEditor::hideEditor()
{
    m_hiding = true;
    if (m_editor->hasFocus()) {
        m_grid->setFocus(Qt::OtherFocusReason);
    }
    m_editor->hide();
    m_hiding = false;
}

void DuoCouponEditor::discard()
{
    hideEditor();
    m_editor->clear();
}

void DuoCouponEditor::ShowUserCouponEditor()
{
    hideEditor();
    if (m_grid->couponOption() != CouponOption::UserDrawing || m_grid->currentColumn() != DuoDrawingColumn) {
        return;
    }
    const BenTableItem* year = itemOfRow(m_grid->currentRow());
    if (year == nullptr) {
        return;
    }
    m_row = m_grid->currentRow();
    const QRect cell = m_grid->visualRect(m_grid->model()->index(m_row, DuoDrawingColumn));
    m_editor->setGeometry(cell.x(), cell.y(), cell.width() - kWidthInset, cell.height() - kHeightInset);
    m_editor->setText(year->userCoupon == Currency() ? QString() : PlainAmountText(year->userCoupon));
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus();
    m_editor->selectAll();
}

bool DuoCouponEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && watched == m_editor &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc is the editor's own: it cancels the edit, not the form.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_editor) {
            return editorKeyPress(key);
        }
        if (watched == m_grid) {
            return gridKeyPress(key);
        }
    }
    if (event->type() == QEvent::FocusOut && watched == m_editor && !m_hiding && m_editor->isVisible()) {
        // Another window or a popup taking the focus leaves the editor open;
        // a click into the grid reopens or hides it there, dropping the text.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* next = QApplication::focusWidget();
        const bool intoGrid = next != nullptr && (next == m_grid || m_grid->isAncestorOf(next));
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !intoGrid) {
            commitOnLeaving();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool DuoCouponEditor::gridKeyPress(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape ||
        m_state.nCouponOption != CouponOption::UserDrawing || m_grid->currentColumn() != DuoDrawingColumn) {
        return false;
    }
    ShowUserCouponEditor();
    if (!m_editor->isVisible()) {
        return false;
    }
    // A digit typed on the cell starts the amount.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        m_editor->insert(event->text());
    }
    return true;
}

bool DuoCouponEditor::editorKeyPress(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        if (m_grid->currentRow() > DuoGridCaptionRows) {
            moveToRow(m_grid->currentRow() - 1);
        }
        return true;
    case Qt::Key_Down:
        if (m_grid->currentRow() < m_grid->rowCount() - 1) {
            moveToRow(m_grid->currentRow() + 1);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commit();
        return true;
    case Qt::Key_Escape:
        // The year keeps its drawing; the grid keeps the cell.
        discard();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The grid would take the Tab to move its current cell and leave the
        // editor standing; the drawing is taken and the grid keeps the cell.
        commitOnLeaving();
        return true;
    default:
        return false;
    }
}

void DuoCouponEditor::moveToRow(int row)
{
    m_grid->setCurrentCell(row, DuoDrawingColumn);
    ShowUserCouponEditor();
}

Currency DuoCouponEditor::availableIn(const BenTableItem& year) const
{
    // The balance before this year's drawing.
    return Currency::fromDouble(Round((year.couponInterest + year.userCoupon).toDouble(), 1));
}

void DuoCouponEditor::commit()
{
    FixNonNegativeNumber(m_editor);
    hideEditor();
    BenTableItem* year = itemOfRow(m_row);
    if (year == nullptr) {
        return;
    }
    const Currency available = availableIn(*year);
    // Compared before it becomes money: an amount too large for a currency
    // value ("1e300") is simply more than is available.
    const double typed = typedAmount(m_editor->text());
    if (typed > available.toDouble()) {
        // Offer what there is; a second Enter takes it.
        m_editor->setText(PlainAmountText(available));
        m_editor->show();
        m_editor->setFocus();
        m_editor->selectAll();
        return;
    }
    take(*year, typed);
}

void DuoCouponEditor::commitOnLeaving()
{
    FixNonNegativeNumber(m_editor);
    hideEditor();
    BenTableItem* year = itemOfRow(m_row);
    if (year == nullptr) {
        return;
    }
    // No one is left to confirm an offer: more than is available takes what
    // there is, as the editor would have offered.
    const double available = availableIn(*year).toDouble();
    take(*year, std::max(0.0, std::min(typedAmount(m_editor->text()), available)));
    m_editor->clear();
}

void DuoCouponEditor::take(BenTableItem& year, double amount)
{
    const int row = m_row;
    // Taken whole or not at all: years whose totals would no longer fit a
    // currency value keep the rows and the grid as they were.
    const BenTableRowList before = m_state.BenTableRows;
    try {
        year.userCoupon = Currency::fromDouble(amount);
        RecalculateUserCoupons(m_state.nDuoProductID, m_state.BenTableRows);
        m_grid->RedrawBenefitGrid(m_state.nCouponOption, m_state.curDuoPremium, m_state.BenTableRows);
    } catch (const Error&) {
        m_state.BenTableRows = before;
    }
    m_grid->setCurrentCell(row, DuoDrawingColumn);
}

}  // namespace corvane

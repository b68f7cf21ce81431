#pragma once

#include "special_forms/duo_form_state.h"

#include <QObject>

class QKeyEvent;
class QLineEdit;

namespace corvane {

class DuoBenefitGrid;

// The drawing editor of the two-product grid (option 自设领取 only): a
// borderless box over the drawing cell of a policy year. Enter stores the
// drawing (an amount above what is available is offered back at that amount
// first), re-accumulates the later years and redraws the grid; Up and Down
// move it to the neighbouring year and drop what was typed.
class DuoCouponEditor : public QObject {
    Q_OBJECT
public:
    DuoCouponEditor(DuoBenefitGrid* grid, QLineEdit* editor, DuoFormState& state);

    // Opens the editor over the grid's current cell when that is a drawing
    // cell of a policy year; otherwise it stays hidden.
    void ShowUserCouponEditor();
    // Hides the editor and drops what was typed.
    void discard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool gridKeyPress(QKeyEvent* event);
    bool editorKeyPress(QKeyEvent* event);
    void hideEditor();
    void moveToRow(int row);
    void commit();
    BenTableItem* itemOfRow(int gridRow);

    DuoBenefitGrid* m_grid;
    QLineEdit* m_editor;
    DuoFormState& m_state;
};

}  // namespace corvane

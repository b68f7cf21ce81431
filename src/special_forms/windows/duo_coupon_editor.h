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
// move it to the neighbouring year and drop what was typed; Esc drops it and
// closes the editor, and only a second Esc, on the grid, leaves the form.
// Leaving it any other way (Tab, a click outside the grid) takes what it
// shows, cut to between 0 and what is available: an amount left standing over
// the cell would look taken while the rows, and so the printed document, said
// otherwise.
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
    void commitOnLeaving();
    // Stores the drawing of the editor's year and redraws the grid; a drawing
    // whose later years no longer fit a currency value changes nothing.
    void take(BenTableItem& year, double amount);
    Currency availableIn(const BenTableItem& year) const;
    BenTableItem* itemOfRow(int gridRow);

    DuoBenefitGrid* m_grid;
    QLineEdit* m_editor;
    DuoFormState& m_state;
    int m_row = -1;          // the grid row the editor was opened on
    bool m_hiding = false;   // the focus leaves because the editor itself closes
};

}  // namespace corvane

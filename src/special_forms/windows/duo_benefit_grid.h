#pragma once

#include "special_forms/duo_benefit_rows.h"

#include <QStringList>
#include <QTableWidget>

#include <cstdint>
#include <vector>

class QTableView;

namespace corvane {

// The benefit grid of the two-product form. Rows 0 and 1 hold the two caption
// lines and stay in view while the years scroll (an overlay view of the same
// model shows them); grid row r >= 2 is policy year r - 1. Equal neighbouring
// captions merge into one cell. The grid keeps no state beyond its cells and
// the current cell: it is rebuilt whole from the rows on every redraw.
class DuoBenefitGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit DuoBenefitGrid(QWidget* parent = nullptr);

    // Column count, captions, merging and widths of the option's layout.
    void SetBenefitGridHeader(std::int16_t couponOption);
    // Captions over one empty placeholder row, then (only when the premium
    // is not 0) one row per policy year, shaded.
    void RedrawBenefitGrid(std::int16_t couponOption, Currency premium, const BenTableRowList& rows);

    std::int16_t couponOption() const { return m_option; }
    // The number of policy-year rows shown (0 with only the placeholder).
    int yearRowCount() const { return m_years; }
    // The cell's text, "" for an empty cell.
    QString cellText(int row, int column) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void FillBenefitGrid(const std::vector<QStringList>& lines);
    void ShadeBenefitGrid();
    void mergeCaptions();
    void fitColumns();
    void placeCaptionOverlay();
    int captionHeight() const;

    QTableView* m_captions;
    std::int16_t m_option = CouponOption::TakeInCash;
    int m_years = 0;
};

}  // namespace corvane

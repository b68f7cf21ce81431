/*
 * Shows policy-year rows in a read-only table whose top DuoGridCaptionRows rows hold captions,
 * with a second view of the same model laid over the viewport's top so those captions stay in view
 * while the years scroll. RedrawBenefitGrid forms every row's texts first, then clears the grid,
 * sets the option's captions, merged spans and widths, and fills, shades and refits the year rows.
 * Column widths, row heights, spans and the horizontal scroll are copied to the overlay by signals
 * and by placeCaptionOverlay, which resizes and geometry updates call again. moveCursor and
 * scrollTo keep the current cell and scrolled-to rows out from under the captions.
 */
#include "special_forms/windows/duo_benefit_grid.h"

#include "platform/ui/twips.h"
#include "special_forms/duo_benefit_grid_model.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace corvane {

namespace {

const QColor kEvenYearColour(221, 238, 255);
const QColor kDrawingColour(255, 252, 210);
const QColor kCaptionColour(240, 240, 240);
constexpr int kCellPadding = 12;  // pixels beside a cell's text
const QString kGridStyle = QStringLiteral("QTableView { gridline-color: rgb(158, 158, 158); }");

}  // namespace

// m_captions is created with the grid as parent, so it lives and dies with the grid.
DuoBenefitGrid::DuoBenefitGrid(QWidget* parent) : QTableWidget(parent), m_captions(new QTableView(this))
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control as everywhere in the form; the arrow
    // keys move between the cells.
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setStyleSheet(kGridStyle);
    // Rows are 8 pixels taller than the font's line, e.g. a 16-pixel font gives 24-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);

    // The caption rows stay in view: a second view of the same model, laid
    // over the top of the grid, that never scrolls vertically.
    m_captions->setModel(model());
    m_captions->setObjectName(QStringLiteral("grdBenTableCaptions"));
    m_captions->setFocusPolicy(Qt::NoFocus);
    m_captions->setSelectionMode(QAbstractItemView::NoSelection);
    m_captions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_captions->horizontalHeader()->hide();
    m_captions->verticalHeader()->hide();
    m_captions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_captions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_captions->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_captions->setFrameShape(QFrame::NoFrame);
    m_captions->setWordWrap(false);
    m_captions->setStyleSheet(kGridStyle);
    // With the viewport stacked under it, the overlay paints over the top rows of the viewport.
    viewport()->stackUnder(m_captions);

    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_captions->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        m_captions->setColumnWidth(column, size);
    });
    // A caption row's new height changes the overlay's height, so it is placed again.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        m_captions->setRowHeight(row, size);
        placeCaptionOverlay();
    });
}

QString DuoBenefitGrid::cellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell != nullptr ? cell->text() : QString();
}

void DuoBenefitGrid::SetBenefitGridHeader(std::int16_t couponOption)
{
    m_option = couponOption;
    const std::vector<DuoGridColumn> columns = DuoGridColumns(couponOption);
    setColumnCount(static_cast<int>(columns.size()));
    // Rows already present are kept; only a grid without its caption rows gains them plus one
    // placeholder row.
    if (rowCount() < DuoGridCaptionRows) {
        setRowCount(DuoGridCaptionRows + 1);
    }
    for (int c = 0; c < columnCount(); ++c) {
        const DuoGridColumn& column = columns[static_cast<std::size_t>(c)];
        const QString captions[] = {column.caption0, column.caption1};
        for (int r = 0; r < DuoGridCaptionRows; ++r) {
            auto* cell = new QTableWidgetItem(captions[r]);
            cell->setTextAlignment(Qt::AlignCenter);
            // Only enabled, not selectable: caption cells never become the selection.
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(kCaptionColour);
            setItem(r, c, cell);
        }
    }
    // Spans are set before widths are fitted, because fitColumns measures only captions that are
    // not merged.
    mergeCaptions();
    fitColumns();
}

// Each column gets its designed width, or more where a text of its own would
// not fit: amounts and captions are never cut.
void DuoBenefitGrid::fitColumns()
{
    const std::vector<DuoGridColumn> columns = DuoGridColumns(m_option);
    const QFontMetrics metrics(font());
    for (int c = 0; c < columnCount(); ++c) {
        int width = twipsToPixels(columns[static_cast<std::size_t>(c)].widthTwips);
        for (int r = 0; r < DuoGridCaptionRows; ++r) {
            // A merged caption's text covers several columns, so it must not widen its first
            // column alone.
            if (columnSpan(r, c) == 1) {
                width = std::max(width, metrics.horizontalAdvance(cellText(r, c)) + kCellPadding);
            }
        }
        // Digits are of one width: the longest amount of a column is its widest.
        QString longest;
        for (int r = DuoGridCaptionRows; r < rowCount(); ++r) {
            const QString text = cellText(r, c);
            if (text.size() > longest.size()) {
                longest = text;
            }
        }
        width = std::max(width, metrics.horizontalAdvance(longest) + kCellPadding);
        setColumnWidth(c, width);
        // The overlay gets the same width directly, not only through the sectionResized signal.
        m_captions->setColumnWidth(c, width);
    }
    placeCaptionOverlay();
}

// Each caption row is walked in runs of equal neighbouring texts; c runs up to columnCount so the
// last run is closed too. With captions A, A, B: at c = 2 the run 0 to 1 spans 2 columns, and B's
// run of 1 gets no span.
void DuoBenefitGrid::mergeCaptions()
{
    // Spans from an earlier option would otherwise stay.
    clearSpans();
    m_captions->clearSpans();
    for (int r = 0; r < DuoGridCaptionRows; ++r) {
        int start = 0;
        for (int c = 1; c <= columnCount(); ++c) {
            if (c < columnCount() && cellText(r, c) == cellText(r, start)) {
                continue;
            }
            if (c - start > 1) {
                setSpan(r, start, 1, c - start);
                m_captions->setSpan(r, start, 1, c - start);
            }
            start = c;
        }
    }
}

void DuoBenefitGrid::RedrawBenefitGrid(std::int16_t couponOption, Currency premium, const BenTableRowList& rows)
{
    // Every year's texts are made before the grid is touched: a year whose
    // totals cannot be formed raises with the grid still as it was.
    std::vector<QStringList> lines;
    // A zero premium leaves lines empty, so only the placeholder row is shown.
    if (premium != Currency()) {
        lines.reserve(rows.size());
        for (const BenTableItem& year : rows) {
            lines.push_back(DuoGridRowCells(year, couponOption));
        }
    }
    // Repaints are held off so the half-built grid is never drawn.
    setUpdatesEnabled(false);
    clear();
    setRowCount(DuoGridCaptionRows + 1);  // the captions and the empty placeholder
    SetBenefitGridHeader(couponOption);
    // Reset before filling, so an empty fill leaves the count at 0.
    m_years = 0;
    FillBenefitGrid(lines);
    setUpdatesEnabled(true);
}

void DuoBenefitGrid::FillBenefitGrid(const std::vector<QStringList>& lines)
{
    // With no lines the placeholder row stays and yearRowCount stays 0.
    if (lines.empty()) {
        return;
    }
    // The year rows replace the placeholder.
    setRowCount(DuoGridCaptionRows + static_cast<int>(lines.size()));
    int r = DuoGridCaptionRows;
    for (const QStringList& cells : lines) {
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            // The first two columns are centred; the amounts are right-aligned.
            cell->setTextAlignment(c < 2 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, c, cell);
        }
        ++r;
    }
    m_years = static_cast<int>(lines.size());
    ShadeBenefitGrid();
    fitColumns();
}

void DuoBenefitGrid::ShadeBenefitGrid()
{
    for (int r = DuoGridCaptionRows; r < rowCount(); ++r) {
        // Grid row r is policy year r - 1; IsShadedGridYear decides which years are shaded.
        if (IsShadedGridYear(static_cast<std::int16_t>(r - 1))) {
            for (int c = 0; c < columnCount(); ++c) {
                item(r, c)->setBackground(kEvenYearColour);
            }
        }
        // Set after the year shading, so the drawing column keeps its own colour on shaded years.
        if (m_option == CouponOption::UserDrawing) {
            item(r, DuoDrawingColumn)->setBackground(kDrawingColour);
        }
    }
}

int DuoBenefitGrid::captionHeight() const
{
    return rowHeight(0) + rowHeight(1);
}

void DuoBenefitGrid::placeCaptionOverlay()
{
    // The viewport's geometry is in the grid's coordinates, so the overlay covers exactly the
    // viewport's top, not the frame or the scroll bar.
    const QRect area = viewport()->geometry();
    m_captions->setGeometry(area.x(), area.y(), area.width(), captionHeight());
    for (int r = 0; r < DuoGridCaptionRows && r < rowCount(); ++r) {
        m_captions->setRowHeight(r, rowHeight(r));
    }
    m_captions->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

void DuoBenefitGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    placeCaptionOverlay();
}

// Qt calls this when headers or scroll bars are laid out again; the overlay follows.
void DuoBenefitGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    placeCaptionOverlay();
}

QModelIndex DuoBenefitGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The caption rows cannot become the current cell.
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    // For example, Up from the first year row lands on a caption row and is sent back to the first
    // year row, same column.
    if (next.isValid() && next.row() < DuoGridCaptionRows) {
        return model()->index(DuoGridCaptionRows, next.column());
    }
    return next;
}

void DuoBenefitGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Caption rows are always in view, and an invalid index has nothing to show.
    if (!index.isValid() || index.row() < DuoGridCaptionRows) {
        return;
    }
    QTableWidget::scrollTo(index, hint);
    // A row under the caption overlay is not in view yet.
    const int hidden = captionHeight() - visualRect(index).top();
    if (hidden > 0) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() - hidden);
    }
}

}  // namespace corvane

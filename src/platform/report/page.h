#pragma once

#include "platform/report/report_controls.h"
#include "platform/report/report_types.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace corvane::report {

enum class PageItemKind { Text, Line, Rectangle, Ellipse, Picture };

// One drawing of a finished page, in twips from the page's top left corner.
struct PageItem {
    PageItemKind kind = PageItemKind::Text;
    // The control that printed it; empty for what was drawn on the page later.
    QString controlName;
    // Box of a text, rectangle, ellipse or picture; bounds of a line.
    QRect rect;
    // Ends of a line.
    QPoint from;
    QPoint to;

    QString text;
    FontSpec font;
    int color = Black;  // text colour (BGR)
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wordWrap = true;
    // Width of the glyphs relative to their font: below 1 a number too wide
    // for its box at the smallest type is drawn condensed (text_fit.h).
    double textStretch = 1.0;
    // For a figure kept to one line: the font its box asks for, which `font`
    // may be smaller than (column_fit.h makes a column's figures agree).
    std::optional<FontSpec> fittedFrom;
    // The text broken into the lines it prints on (joined by line feeds) when
    // it wraps in its box; empty when it prints as `text` (one line, or
    // justified lines that Qt breaks).
    QString lines;

    PenSpec pen;             // lines and outlines; style 0 draws no outline
    bool filled = false;     // background of a text, inside of a shape
    int fillColor = White;   // BGR
    int cornerRadius = 0;    // rounded rectangles

    QImage picture;
    PictureSizeMode sizeMode = PictureSizeMode::Stretch;

    // What is drawn outside this box is cut off (no cut when empty).
    QRect clip;

    void translate(int dx, int dy);
    // Top and bottom of what the item covers (a line's bounds, a box).
    int topEdge() const;
    int bottomEdge() const;
};

// Drawing state of a page for drawing on it after the run: the current
// colour (of lines and text alike), pen, font and text alignment.
struct CanvasState {
    int foreColor = Black;
    int penStyle = LineStyle::Solid;
    int penWidth = 1;
    FontSpec font;
    TextAlign textAlign = TextAlign::Left;
};

// A finished page: its paper size and drawing items in print order.
class Page {
public:
    Page(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    QSize size() const { return QSize(m_width, m_height); }

    const std::vector<PageItem>& items() const { return m_items; }
    std::vector<PageItem>& items() { return m_items; }
    void addItem(PageItem item) { m_items.push_back(std::move(item)); }

    // The first item a control printed, or null (control names match with
    // no regard to case).
    const PageItem* findItem(const QString& controlName) const;
    // Every item a control printed, in print order.
    std::vector<const PageItem*> itemsOf(const QString& controlName) const;
    // The first text item showing exactly this text, or null.
    const PageItem* findText(const QString& text) const;

    CanvasState& canvasState() { return m_canvas; }
    const CanvasState& canvasState() const { return m_canvas; }

private:
    int m_width;
    int m_height;
    std::vector<PageItem> m_items;
    CanvasState m_canvas;
};

}  // namespace corvane::report

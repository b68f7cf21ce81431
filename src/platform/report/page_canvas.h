#pragma once

#include "platform/report/page.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace corvane::report {

// Drawing on a finished page, in twips from its top left corner, with the
// page's current colour, pen and font (kept by the page, so they carry over
// from one canvas to the next). Each drawing adds an item to the page.
class PageCanvas {
public:
    explicit PageCanvas(Page& page) : m_page(page) {}

    int pageWidth() const { return m_page.width(); }
    int pageHeight() const { return m_page.height(); }

    // Current colour (BGR) of lines and text.
    int foreColor() const { return state().foreColor; }
    void setForeColor(int bgr) { state().foreColor = bgr; }
    // Pen style code (1 solid, 2 dashed, 3 dotted; LineStyle) and width in
    // pen units of 15 twips.
    int penStyle() const { return state().penStyle; }
    void setPenStyle(int style) { state().penStyle = style; }
    int penWidth() const { return state().penWidth; }
    void setPenWidth(int units) { state().penWidth = units; }

    const FontSpec& font() const { return state().font; }
    void setFont(const FontSpec& font) { state().font = font; }
    QString fontName() const { return state().font.name; }
    void setFontName(const QString& name) { state().font.name = name; }
    double fontSize() const { return state().font.size; }
    void setFontSize(double points) { state().font.size = points; }
    void setFontBold(bool bold) { state().font.bold = bold; }
    TextAlign textAlign() const { return state().textAlign; }
    void setTextAlign(TextAlign align) { state().textAlign = align; }

    void drawLine(int x1, int y1, int x2, int y2);
    // Outline of the ellipse inside the box, with the current pen.
    void drawEllipse(int left, int top, int width, int height);
    void drawRectangle(int left, int top, int width, int height);
    // The text in the box, in the current font and colour; a text wider than
    // the box wraps at word boundaries, and what the box cannot hold is cut.
    void drawText(const QString& text, int left, int top, int width, int height);
    // The picture stretched to the box.
    void drawPicture(const QImage& picture, int left, int top, int width, int height);

    // Width and height of a text in the current font (a line break starts a
    // second line).
    QSize measureText(const QString& text) const;
    int textWidth(const QString& text) const { return measureText(text).width(); }
    int textHeight(const QString& text) const { return measureText(text).height(); }

private:
    CanvasState& state() { return m_page.canvasState(); }
    const CanvasState& state() const { return m_page.canvasState(); }
    PenSpec currentPen() const;

    Page& m_page;
};

}  // namespace corvane::report

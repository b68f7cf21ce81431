/*
 * Turns drawing calls into page items stamped with the colour, pen, font and alignment kept in the
 * page's CanvasState, so settings carry from one canvas to the next; text too wide for its box is
 * wrapped here and clipped only where its lines overflow.
 */
#include "platform/report/page_canvas.h"

#include "platform/report/fonts.h"

namespace corvane::report {

PenSpec PageCanvas::currentPen() const
{
    return PenSpec{state().foreColor, state().penStyle, state().penWidth};
}

void PageCanvas::drawLine(int x1, int y1, int x2, int y2)
{
    PageItem item;
    item.kind = PageItemKind::Line;
    item.from = QPoint(x1, y1);
    item.to = QPoint(x2, y2);
    // Bounds of the line whatever its direction: (100,50) to (20,80) gives left 20, top 50, width
    // 80, height 30.
    item.rect = QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    item.pen = currentPen();
    m_page.addItem(std::move(item));
}

void PageCanvas::drawEllipse(int left, int top, int width, int height)
{
    PageItem item;
    item.kind = PageItemKind::Ellipse;
    item.rect = QRect(left, top, width, height);
    item.pen = currentPen();
    m_page.addItem(std::move(item));
}

void PageCanvas::drawRectangle(int left, int top, int width, int height)
{
    PageItem item;
    item.kind = PageItemKind::Rectangle;
    item.rect = QRect(left, top, width, height);
    item.pen = currentPen();
    m_page.addItem(std::move(item));
}

void PageCanvas::drawText(const QString& text, int left, int top, int width, int height)
{
    PageItem item;
    item.kind = PageItemKind::Text;
    item.rect = QRect(left, top, width, height);
    item.text = text;
    item.font = state().font;
    item.color = state().foreColor;
    item.align = state().textAlign;
    // Cut only what does not fit, so a measured text draws as it is.
    const int capacity = std::max(height, lineHeight(item.font));
    // Text that fits on one line keeps `lines` empty and gets no clip; a box shorter than one line
    // still counts as holding one.
    if (!fitsOneLine(item.font, text, width)) {
        int needed = 0;
        // Justified text gets no lines of its own, since the renderer lets Qt break it, so only
        // its height is measured.
        if (item.align == TextAlign::Justify) {
            needed = wrappedTextHeight(item.font, text, width, TextAlign::Justify);
        } else {
            // A centred caption keeps its words whole; a note fills its lines.
            item.lines = wrapText(item.font, text, width,
                                  item.align == TextAlign::Center ? TextRole::Heading : TextRole::Paragraph);
            needed = report::measureText(item.font, item.lines).height();
        }
        // Lines needing 720 twips in a box of 500 are clipped to the box's top 500.
        if (needed > capacity) {
            item.clip = QRect(left, top, width, capacity);
        }
    }
    m_page.addItem(std::move(item));
}

void PageCanvas::drawPicture(const QImage& picture, int left, int top, int width, int height)
{
    PageItem item;
    item.kind = PageItemKind::Picture;
    item.rect = QRect(left, top, width, height);
    item.picture = picture;
    // Always stretched, whatever mode a control's picture uses.
    item.sizeMode = PictureSizeMode::Stretch;
    m_page.addItem(std::move(item));
}

QSize PageCanvas::measureText(const QString& text) const
{
    return report::measureText(state().font, text);
}

}  // namespace corvane::report

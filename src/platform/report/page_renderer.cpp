#include "platform/report/page_renderer.h"

#include "platform/report/fonts.h"
#include "platform/report/pictures/picture_file.h"
#include "platform/report/pictures/picture_storage.h"

#include <QHash>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace corvane::report {

namespace {

Qt::PenStyle toPenStyle(int code)
{
    switch (code) {
    case LineStyle::Solid:
        return Qt::SolidLine;
    case LineStyle::Dash:
        return Qt::DashLine;
    case LineStyle::Dot:
        return Qt::DotLine;
    case LineStyle::DashDot:
        return Qt::DashDotLine;
    case LineStyle::DashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::NoPen;
    }
}

QPen toQPen(const PenSpec& pen)
{
    QPen result(toQColor(pen.color));
    result.setStyle(toPenStyle(pen.style));
    result.setWidth(std::max(1, pen.width) * TwipsPerPenUnit);
    result.setCapStyle(Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

int textFlags(const PageItem& item)
{
    int flags = 0;
    switch (item.align) {
    case TextAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case TextAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    case TextAlign::Right:
        flags |= Qt::AlignRight;
        break;
    case TextAlign::Justify:
        flags |= Qt::AlignJustify;
        break;
    }
    switch (item.verticalAlign) {
    case VerticalAlign::Top:
        flags |= Qt::AlignTop;
        break;
    case VerticalAlign::Middle:
        flags |= Qt::AlignVCenter;
        break;
    case VerticalAlign::Bottom:
        flags |= Qt::AlignBottom;
        break;
    }
    // Text that wraps comes broken into its lines, except justified text,
    // which Qt breaks to fill its lines to both edges.
    if (item.wordWrap && item.lines.isEmpty()) {
        flags |= Qt::TextWordWrap;
    }
    // Lines broken for the box keep to it, but for a name's dot or closing
    // mark hung past its edge after a word the line holds: it prints. What
    // the layout cuts, it cuts by the item's clip.
    if (!item.lines.isEmpty()) {
        flags |= Qt::TextDontClip;
    }
    return flags;
}

// The picture as the PDF is to store it: with no more pixels than its box
// needs at the print resolution, in full colour, white under each fully
// transparent pixel, and without the mark of a lossy file. The PDF keeps a
// picture's colours and its transparency apart; a viewer that smooths or
// compresses the colours draws what lies under the transparent pixels into
// the edge beside them, and white there is the page the edge shows anyway
// (the toolkit stores black there otherwise). Prepared copies are kept: the
// same picture on every page, or in every print of a run, is prepared once
// and is the same image, which the PDF writer embeds once.
// Its size is the one a picture is read at for the same box (decodedSize):
// a picture read for its box is stored as it was read, averaged once.
QImage printedPicture(const QImage& picture, const PictureBox& box)
{
    const QSize size = decodedSize(picture.size(), box);
    const QImage::Format format = picture.format();
    const bool ownColours = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                            format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_Grayscale8;
    const bool lossy = isFromLossyFile(picture);
    if (size == picture.size() && ownColours && !picture.hasAlphaChannel() && !lossy) {
        return picture;
    }
    static QHash<QString, QImage> prepared;
    const QString key = QStringLiteral("%1/%2x%3").arg(picture.cacheKey()).arg(size.width()).arg(size.height());
    auto it = prepared.constFind(key);
    if (it != prepared.constEnd()) {
        return *it;
    }
    if (prepared.size() >= 32) {
        prepared.clear();
    }
    // A picture of a palette (or one bit a pixel) in full colour: scaled, its
    // pixels blend in full colour, not through its few.
    QImage result = ownColours ? picture
                               : picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                   : QImage::Format_RGB32);
    if (size != result.size()) {
        result = result.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (result.hasAlphaChannel()) {
        result.convertTo(QImage::Format_ARGB32);  // each pixel's own colour, not times its alpha
        for (int y = 0; y < result.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = 0; x < result.width(); ++x) {
                if (qAlpha(line[x]) == 0) {
                    line[x] = qRgba(255, 255, 255, 0);
                }
            }
        }
    }
    if (lossy) {
        result = unmarked(result);
    }
    prepared.insert(key, result);
    return result;
}

// The picture drawn into `target` as `printedPicture` prepared it: stored
// without loss unless `picture` came from a lossy file, whose losses are in
// its pixels already (the PDF writer stores every picture as a JPEG
// otherwise, and fine lines smear).
void drawPrinted(QPainter& painter, const QRectF& target, const QImage& picture, const PictureBox& box)
{
    const bool lossless = painter.testRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::LosslessImageRendering, !isFromLossyFile(picture));
    painter.drawImage(target, printedPicture(picture, box));
    painter.setRenderHint(QPainter::LosslessImageRendering, lossless);
}

void drawPicture(const PageItem& item, QPainter& painter)
{
    if (item.picture.isNull() || item.rect.isEmpty()) {
        return;
    }
    const QRectF box(item.rect);
    const PictureBox pixels = pictureBoxOf(box.size(), item.sizeMode);
    switch (item.sizeMode) {
    case PictureSizeMode::Stretch:
        drawPrinted(painter, box, item.picture, pixels);
        break;
    case PictureSizeMode::Zoom: {
        QSizeF size = QSizeF(item.picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(box.center());
        drawPrinted(painter, target, item.picture, pixels);
        break;
    }
    case PictureSizeMode::Clip: {
        // Natural size: hundredths of a millimetre to twips. Read for its
        // box, the picture is the part of its file the box shows, at the
        // pixels that prints at: it is stored as it was read.
        const QSize himetric = himetricSize(item.picture);
        const QRectF target(box.topLeft(), QSizeF(himetric.width() * 1440.0 / 2540.0,
                                                   himetric.height() * 1440.0 / 2540.0));
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        drawPrinted(painter, target, item.picture, PictureBox{});  // its own pixels
        painter.restore();
        break;
    }
    }
}

// A pen at least as wide as a small ellipse closes its inside: the ring is a
// disc as wide as the ellipse plus the pen. Stroked, its outline is left to
// how each viewer flattens the curve and a wide pen magnifies that into a
// polygon; filled, the disc is round at every size and zoom.
bool penCoversEllipse(const PageItem& item)
{
    const int penTwips = std::max(1, item.pen.width) * TwipsPerPenUnit;
    return item.pen.style == LineStyle::Solid && penTwips >= std::min(item.rect.width(), item.rect.height());
}

void drawEllipse(const PageItem& item, QPainter& painter)
{
    if (penCoversEllipse(item)) {
        const double half = std::max(1, item.pen.width) * TwipsPerPenUnit / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(item.pen.color));
        painter.drawEllipse(QRectF(item.rect).adjusted(-half, -half, half, half));
        return;
    }
    QPen pen = toQPen(item.pen);
    pen.setJoinStyle(Qt::RoundJoin);  // no mitred corners where the curve is flattened
    painter.setPen(pen);
    painter.drawEllipse(item.rect);
}

// The painter's font as the page set it. Setting a font makes the painter
// resolve it anew for its device, and a page sets the same few fonts on
// hundreds of texts: they are set only when they change.
struct FontState {
    const FontSpec* current = nullptr;

    void apply(const FontSpec& font, QPainter& painter)
    {
        if (current == nullptr || !(*current == font)) {
            painter.setFont(toQFont(font));
            current = &font;
        }
    }
};

void drawItem(const PageItem& item, QPainter& painter, FontState& fonts)
{
    switch (item.kind) {
    case PageItemKind::Text:
        if (item.filled) {
            painter.fillRect(item.rect, toQColor(item.fillColor));
        }
        if (!item.text.isEmpty()) {
            fonts.apply(item.font, painter);
            painter.setPen(toQColor(item.color));
            // Drawn as it was measured: in the characters the font prints.
            const QString shown =
                printableText(item.font, item.lines.isEmpty() ? normalizeLineBreaks(item.text) : item.lines);
            if (item.textStretch < 1.0) {
                // Condensed: drawn into a box as much wider as the glyphs are narrower.
                painter.save();
                painter.translate(item.rect.left(), 0);
                painter.scale(item.textStretch, 1.0);
                painter.drawText(QRectF(0, item.rect.top(), item.rect.width() / item.textStretch, item.rect.height()),
                                 textFlags(item), shown);
                painter.restore();
            } else {
                painter.drawText(QRectF(item.rect), textFlags(item), shown);
            }
        }
        break;
    case PageItemKind::Line:
        if (item.pen.style != LineStyle::Transparent) {
            painter.setPen(toQPen(item.pen));
            painter.drawLine(item.from, item.to);
        }
        break;
    case PageItemKind::Rectangle:
    case PageItemKind::Ellipse:
        painter.setPen(toQPen(item.pen));
        painter.setBrush(item.filled ? QBrush(toQColor(item.fillColor)) : QBrush(Qt::NoBrush));
        if (item.kind == PageItemKind::Ellipse) {
            drawEllipse(item, painter);
        } else if (item.cornerRadius > 0) {
            painter.drawRoundedRect(item.rect, item.cornerRadius, item.cornerRadius);
        } else {
            painter.drawRect(item.rect);
        }
        painter.setBrush(Qt::NoBrush);
        break;
    case PageItemKind::Picture:
        drawPicture(item, painter);
        break;
    }
}

}  // namespace

void renderPage(const Page& page, QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    FontState fonts;
    for (const PageItem& item : page.items()) {
        if (item.clip.isNull()) {
            drawItem(item, painter, fonts);
            continue;
        }
        painter.save();
        painter.setClipRect(item.clip, Qt::IntersectClip);
        const FontState saved = fonts;
        drawItem(item, painter, fonts);
        painter.restore();
        fonts = saved;  // the restore took back a font set inside
    }
    painter.restore();
}

}  // namespace corvane::report

#include "platform/report/pictures/painted_pixels.h"

#include <algorithm>
#include <array>

namespace corvane::report {

PaintedPixels::PaintedPixels(QSize size)
    : m_size(size), m_bits(size.isEmpty() ? 0 : (std::size_t(size.width()) * std::size_t(size.height()) + 63) / 64, 0)
{
}

void PaintedPixels::paint(qint64 y, qint64 x, qint64 count)
{
    if (everyPixel() || y < 0 || y >= m_size.height()) {
        return;
    }
    const qint64 row = y * m_size.width();
    qint64 from = row + std::max<qint64>(x, 0);
    const qint64 to = row + std::min<qint64>(x + count, m_size.width());
    while (from < to) {
        const int bit = int(from % 64);
        const qint64 span = std::min<qint64>(64 - bit, to - from);
        m_bits[std::size_t(from / 64)] |= span == 64 ? ~quint64(0) : ((quint64(1) << span) - 1) << bit;
        from += span;
    }
}

bool PaintedPixels::anyUnpainted() const
{
    if (everyPixel()) {
        return false;
    }
    const std::size_t pixels = std::size_t(m_size.width()) * std::size_t(m_size.height());
    for (std::size_t word = 0; word + 1 < m_bits.size(); ++word) {
        if (m_bits[word] != ~quint64(0)) {
            return true;
        }
    }
    const std::size_t lastBits = pixels % 64;
    const quint64 last = lastBits == 0 ? ~quint64(0) : (quint64(1) << lastBits) - 1;
    return (m_bits.back() & last) != last;
}

namespace {

// Transparent, and white where its colour shows through: the PDF stores a
// picture's colours apart from its transparency, compressed in blocks that
// spread each colour into its neighbours, so the pixels beside an unpainted
// one take a little of the page's white rather than a dark fringe.
constexpr QRgb clearWhite = 0x00FFFFFF;

// An index no painted pixel of the 8-bit picture uses, or -1.
int freeIndex(const QImage& picture, const PaintedPixels& painted)
{
    std::array<bool, 256> used{};
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* row = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            if (painted.painted(x, y)) {
                used[row[x]] = true;
            }
        }
    }
    const auto unused = std::find(used.begin(), used.end(), false);
    return unused == used.end() ? -1 : int(unused - used.begin());
}

}  // namespace

QImage withUnpaintedClear(QImage picture, const PaintedPixels& painted)
{
    if (painted.everyPixel()) {
        return picture;
    }
    if (picture.size() != painted.size()) {
        return {};
    }
    if (!painted.anyUnpainted()) {
        return picture;
    }
    if (picture.format() == QImage::Format_Indexed8) {
        if (const int index = freeIndex(picture, painted); index >= 0) {
            QList<QRgb> colours = picture.colorTable();
            // Indexes past the file's colours printed black; they still do.
            colours.resize(std::max<qsizetype>(colours.size(), index + 1), qRgb(0, 0, 0));
            colours[index] = clearWhite;
            picture.setColorTable(colours);
            painted.forEachUnpainted([&](int x, int y) { picture.scanLine(y)[x] = uchar(index); });
            return picture;
        }
    }
    // Premultiplied, as scaling takes it: scaled, a picture of another
    // format would be copied whole once more.
    if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_ARGB32_Premultiplied) {
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    const QRgb clear = picture.format() == QImage::Format_ARGB32 ? clearWhite : 0;
    painted.forEachUnpainted([&](int x, int y) { reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = clear; });
    return picture;
}

}  // namespace corvane::report

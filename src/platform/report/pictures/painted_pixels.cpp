#include "platform/report/pictures/painted_pixels.h"

#include <algorithm>
#include <array>

namespace corvane::report {

PaintedPixels::PaintedPixels(QSize size)
    : m_size(size), m_words(size.isEmpty() ? 0 : (std::size_t(size.width()) + 63) / 64),
      m_bits(m_words * std::size_t(std::max(size.height(), 0)), 0)
{
}

void PaintedPixels::paint(qint64 y, qint64 x, qint64 count)
{
    if (everyPixel() || y < 0 || y >= m_size.height()) {
        return;
    }
    qint64 from = std::max<qint64>(x, 0);
    const qint64 to = std::min<qint64>(x + count, m_size.width());
    quint64* row = m_bits.data() + std::size_t(y) * m_words;
    while (from < to) {
        const int bit = int(from % 64);
        const qint64 span = std::min<qint64>(64 - bit, to - from);
        const quint64 ones = span == 64 ? ~quint64(0) : ((quint64(1) << span) - 1) << bit;
        row[from / 64] |= ones;
        from += span;
    }
}

bool PaintedPixels::anyUnpainted() const
{
    if (everyPixel()) {
        return false;
    }
    const int lastBits = m_size.width() % 64;
    const quint64 lastWord = lastBits == 0 ? ~quint64(0) : (quint64(1) << lastBits) - 1;
    for (std::size_t y = 0; y < std::size_t(m_size.height()); ++y) {
        const quint64* row = m_bits.data() + y * m_words;
        for (std::size_t word = 0; word + 1 < m_words; ++word) {
            if (row[word] != ~quint64(0)) {
                return true;
            }
        }
        if ((row[m_words - 1] & lastWord) != lastWord) {
            return true;
        }
    }
    return false;
}

void PaintedPixels::turnRows()
{
    const auto rows = std::size_t(m_size.height());
    for (std::size_t y = 0; y < rows / 2; ++y) {
        std::swap_ranges(m_bits.begin() + std::ptrdiff_t(y * m_words), m_bits.begin() + std::ptrdiff_t((y + 1) * m_words),
                         m_bits.begin() + std::ptrdiff_t((rows - 1 - y) * m_words));
    }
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
    if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_ARGB32_Premultiplied) {
        picture.convertTo(QImage::Format_ARGB32);
    }
    const QRgb clear = picture.format() == QImage::Format_ARGB32 ? clearWhite : 0;
    painted.forEachUnpainted([&](int x, int y) { reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = clear; });
    return picture;
}

}  // namespace corvane::report

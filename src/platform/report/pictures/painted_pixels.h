#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>

#include <bit>
#include <vector>

namespace corvane::report {

// Which pixels of a picture the codes of its file paint, as the toolkit's
// reader lays the picture out. Most files paint every pixel. A BMP's
// run-length codes may skip pixels (a move, a row or the picture ended
// early), which the reader leaves as whatever its new buffer held: memory
// of the process. A GIF's first frame may cover only part of its screen, or
// its codes end before the frame does, and the reader fills the rest by rules
// of its own (a background colour, black). Either way those pixels print as
// the page beneath them, as browsers show them: transparent.
class PaintedPixels {
public:
    // Every pixel painted.
    PaintedPixels() = default;
    // None painted yet, of a picture of `size`.
    explicit PaintedPixels(QSize size);

    bool everyPixel() const { return m_bits.empty(); }
    QSize size() const { return m_size; }

    // The `count` pixels of row `y` from column `x` on, clipped to the picture.
    void paint(qint64 y, qint64 x, qint64 count);
    bool painted(int x, int y) const
    {
        if (everyPixel()) {
            return true;
        }
        const std::size_t at = std::size_t(y) * std::size_t(m_size.width()) + std::size_t(x);
        return (m_bits[at / 64] >> (at % 64) & 1u) != 0;
    }
    bool anyUnpainted() const;

    // Calls `hole(x, y)` for each pixel not painted, row by row.
    template <typename Hole>
    void forEachUnpainted(Hole hole) const
    {
        const std::size_t width = std::size_t(m_size.width());
        const std::size_t pixels = width * std::size_t(m_size.height());
        for (std::size_t word = 0; word < m_bits.size(); ++word) {
            for (quint64 unpainted = ~m_bits[word]; unpainted != 0; unpainted &= unpainted - 1) {
                const std::size_t at = word * 64 + std::size_t(std::countr_zero(unpainted));
                if (at >= pixels) {
                    break;
                }
                hole(int(at % width), int(at / width));
            }
        }
    }

private:
    QSize m_size;
    std::vector<quint64> m_bits;  // a bit a pixel, row after row: one bit a pixel however narrow the rows
};

// The picture with every pixel its codes leave unpainted transparent, and
// every other exactly as it was; a null picture where `painted` was judged
// for another size than the reader decoded. An 8-bit indexed picture keeps
// its one byte a pixel where one of its 256 indexes is left for the
// transparent colour, and takes four bytes a pixel (premultiplied, as it is
// scaled) only where its painted pixels use all of them.
QImage withUnpaintedClear(QImage picture, const PaintedPixels& painted);

}  // namespace corvane::report

#pragma once

#include "platform/report/pictures/box_averager.h"
#include "platform/report/pictures/picture_size.h"

#include <QImage>
#include <QRgb>
#include <QSize>

#include <algorithm>
#include <vector>

namespace corvane::report {

// Where the decoded rows go: straight into the picture at the file's size,
// or averaged into a smaller one. Rows are handed over as the file stores
// them, each in parts of at most `partColumns` pixels (a row of a picture
// of any shape costs no more); which picture row each is, `y` says.
class RowSink {
public:
    // A whole number of bytes of any depth.
    static constexpr int partColumns = 1 << 16;

    // False when there is no memory for the picture.
    bool start(QSize size, const PictureBox& box, bool alpha, bool fromTheTop);

    // Where the pixels of picture row `y` from `fromColumn` on go, before
    // `addPart`.
    QRgb* part(int y, int fromColumn)
    {
        return m_natural ? reinterpret_cast<QRgb*>(m_picture.scanLine(y)) + fromColumn : m_part.data();
    }

    void addPart(int y, int fromColumn, int count)
    {
        const QRgb* pixels = m_natural ? reinterpret_cast<const QRgb*>(m_picture.constScanLine(y)) + fromColumn
                                       : m_part.data();
        if (m_mayBeClear && m_opaque) {
            m_opaque = std::all_of(pixels, pixels + count, [](QRgb pixel) { return qAlpha(pixel) == 0xFF; });
        }
        if (!m_natural) {
            m_averager.addRowPart(reinterpret_cast<const uchar*>(pixels), fromColumn, count);
        }
    }

    void endRow(int y)
    {
        if (!m_natural) {
            m_averager.endRow(y);
        }
    }

    // The picture once every row is in: without alpha where every pixel is
    // opaque (an opaque pixel's bytes are the same in either format).
    QImage finish();

private:
    bool m_natural = true;
    bool m_mayBeClear = false;
    bool m_opaque = true;
    QImage m_picture;
    std::vector<QRgb> m_part;
    BoxAverager m_averager;
};

}  // namespace corvane::report

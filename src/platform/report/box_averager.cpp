#include "platform/report/box_averager.h"

#include <algorithm>
#include <new>

namespace corvane::report {

namespace {

// Shares in 1/4096 of a printed pixel: a printed pixel's shares, across and
// down, multiply to 2^24, so that a sum of 8-bit values fits 32 bits exactly.
constexpr int sharePrecision = 12;
constexpr quint32 wholeShare = 1u << sharePrecision;
constexpr int sumPrecision = 2 * sharePrecision;

// The byte of a 32-bit pixel that holds its alpha, in memory order.
constexpr int alphaByte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0;

// The byte that holds a pixel's channel `k` of `channels` (three: the colours).
int byteOf(int k, int channels)
{
    return channels == 4 || k < alphaByte ? k : k + 1;
}

// value × alpha / 255, rounded: a colour premultiplied by its pixel's alpha.
quint32 premultiplied(quint32 value, quint32 alpha)
{
    const quint32 product = value * alpha + 128;
    return (product + (product >> 8)) >> 8;
}

}  // namespace

std::vector<BoxAverager::Share> BoxAverager::sharesOf(int fileLength, int printedLength)
{
    // File pixel i spans [i, i + 1) × printed / file printed pixels; its
    // bounds are rounded to whole shares, so the shares of each printed pixel
    // add up to one whole exactly.
    const auto bound = [&](qint64 i) { return quint64((i * printedLength) << sharePrecision) / quint64(fileLength); };
    std::vector<Share> shares(static_cast<size_t>(fileLength));
    for (int i = 0; i < fileLength; ++i) {
        const quint64 from = bound(i);
        const quint64 to = bound(i + 1);
        Share& share = shares[size_t(i)];
        share.first = int(from >> sharePrecision);
        const quint64 firstEnds = quint64(share.first + 1) << sharePrecision;
        share.weight = quint32(std::min(to, firstEnds) - from);
        share.nextWeight = quint32(to - from) - share.weight;
        share.endedBy = int(to >> sharePrecision);
    }
    return shares;
}

bool BoxAverager::start(QSize fileSize, QImage& into, bool alpha, bool rowsInOrder)
{
    Q_ASSERT(into.width() <= std::min(fileSize.width(), maxSide) && into.height() <= std::min(fileSize.height(), maxSide));
    m_into = &into;
    m_alpha = alpha;
    m_inOrder = rowsInOrder;
    m_channels = alpha ? 4 : 3;
    m_rowsHeld = rowsInOrder ? std::min(2, into.height()) : into.height();
    m_nextToWrite = 0;
    try {
        m_columns = sharesOf(fileSize.width(), into.width());
        m_rows = sharesOf(fileSize.height(), into.height());
        m_row.assign((size_t(into.width()) + 1) * 4, 0);
        m_sums.assign(size_t(m_rowsHeld) * size_t(into.width()) * size_t(m_channels), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void BoxAverager::addRow(int y, const uchar* row, int firstColumn, int columnStep)
{
    std::fill(m_row.begin(), m_row.end(), 0);
    const int width = int(m_columns.size());
    const auto sum = [&](auto value) {
        for (int x = firstColumn; x < width; x += columnStep) {
            const uchar* pixel = row + size_t(x) * 4;
            const Share& share = m_columns[size_t(x)];
            quint32* into = &m_row[size_t(share.first) * 4];
            for (int c = 0; c < 4; ++c) {
                const quint32 v = value(pixel, c);
                into[c] += v * share.weight;
                into[4 + c] += v * share.nextWeight;  // the row's sums have a spare pixel at the end
            }
        }
    };
    if (m_alpha) {  // premultiplied, so that a clear pixel's colour counts for nothing
        sum([](const uchar* pixel, int c) {
            return c == alphaByte ? quint32(pixel[c]) : premultiplied(pixel[c], pixel[alphaByte]);
        });
    } else {
        sum([](const uchar* pixel, int c) { return quint32(pixel[c]); });
    }
    const Share& share = m_rows[size_t(y)];
    addToPrinted(share.first, share.weight);
    if (share.nextWeight != 0) {
        addToPrinted(share.first + 1, share.nextWeight);
    }
    if (m_inOrder) {
        // In order: the printed rows that end where this file row ends, or above, are whole.
        while (m_nextToWrite < share.endedBy) {
            writePrinted(m_nextToWrite++);
        }
    }
}

void BoxAverager::finish()
{
    while (m_nextToWrite < m_into->height()) {
        writePrinted(m_nextToWrite++);
    }
}

void BoxAverager::addToPrinted(int printedRow, quint32 weight)
{
    const int width = m_into->width();
    quint32* sums = &m_sums[size_t(printedRow % m_rowsHeld) * size_t(width) * size_t(m_channels)];
    for (int x = 0; x < width; ++x, sums += m_channels) {
        const quint32* row = &m_row[size_t(x) * 4];
        for (int k = 0; k < m_channels; ++k) {
            sums[k] += row[byteOf(k, m_channels)] * weight;
        }
    }
}

void BoxAverager::writePrinted(int printedRow)
{
    const int width = m_into->width();
    quint32* sums = &m_sums[size_t(printedRow % m_rowsHeld) * size_t(width) * size_t(m_channels)];
    uchar* out = m_into->scanLine(printedRow);
    constexpr quint32 half = 1u << (sumPrecision - 1);
    for (int x = 0; x < width; ++x, out += 4) {
        for (int k = 0; k < m_channels; ++k) {
            out[byteOf(k, m_channels)] = uchar((sums[size_t(x) * size_t(m_channels) + size_t(k)] + half) >> sumPrecision);
        }
        if (!m_alpha) {
            out[alphaByte] = 0xFF;
        }
    }
    std::fill(sums, sums + size_t(width) * size_t(m_channels), 0);
}

}  // namespace corvane::report

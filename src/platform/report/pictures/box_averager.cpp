#include "platform/report/pictures/box_averager.h"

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
        share.startedBy = int((from + wholeShare - 1) >> sharePrecision);
    }
    return shares;
}

bool BoxAverager::start(QSize fileSize, QImage& into, bool alpha, RowOrder order)
{
    Q_ASSERT(into.width() <= std::min(fileSize.width(), maxSide) && into.height() <= std::min(fileSize.height(), maxSide));
    m_into = &into;
    m_alpha = alpha;
    m_order = order;
    m_channels = alpha ? 4 : 3;
    // In order, a file row adds to at most two printed rows next to each
    // other, and every printed row before them is written.
    m_rowsHeld = order == RowOrder::Any ? into.height() : std::min(2, into.height());
    m_nextToWrite = order == RowOrder::BottomUp ? into.height() : 0;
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

namespace {

// Sums the pixels of a file row at `firstColumn`, `firstColumn + step`, ...
// into the printed columns, each by its shares; with alpha, premultiplied, so
// that a clear pixel's colour counts for nothing.
template <bool alpha, typename Share>
void sumAcross(const uchar* row, const std::vector<Share>& columns, int firstColumn, int step, quint32* sums)
{
    const int width = int(columns.size());
    for (int x = firstColumn; x < width; x += step) {
        const uchar* pixel = row + size_t(x) * 4;
        quint32 value[4] = {pixel[0], pixel[1], pixel[2], pixel[3]};
        if (alpha && value[alphaByte] != 255) {
            for (int c = 0; c < 4; ++c) {
                if (c != alphaByte) {
                    value[c] = premultiplied(value[c], value[alphaByte]);
                }
            }
        }
        const Share& share = columns[size_t(x)];
        quint32* into = sums + size_t(share.first) * 4;
        for (int c = 0; c < 4; ++c) {
            into[c] += value[c] * share.weight;
        }
        if (share.nextWeight != 0) {  // most pixels of a picture made much smaller lie in one printed pixel
            for (int c = 0; c < 4; ++c) {
                into[4 + c] += value[c] * share.nextWeight;
            }
        }
    }
}

}  // namespace

void BoxAverager::addRow(int y, const uchar* row, int firstColumn, int columnStep)
{
    std::fill(m_row.begin(), m_row.end(), 0);
    if (m_alpha) {
        sumAcross<true>(row, m_columns, firstColumn, columnStep, m_row.data());
    } else {
        sumAcross<false>(row, m_columns, firstColumn, columnStep, m_row.data());
    }
    const Share& share = m_rows[size_t(y)];
    addToPrinted(share.first, share.weight);
    if (share.nextWeight != 0) {
        addToPrinted(share.first + 1, share.nextWeight);
    }
    if (m_order == RowOrder::TopDown) {
        // From the top down: the printed rows that end where this file row ends, or above, are whole.
        while (m_nextToWrite < share.endedBy) {
            writePrinted(m_nextToWrite++);
        }
    } else if (m_order == RowOrder::BottomUp) {
        // From the bottom up: those that start where this file row starts, or below.
        while (m_nextToWrite > share.startedBy) {
            writePrinted(--m_nextToWrite);
        }
    }
}

void BoxAverager::finish()
{
    if (m_order == RowOrder::BottomUp) {
        while (m_nextToWrite > 0) {
            writePrinted(--m_nextToWrite);
        }
        return;
    }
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

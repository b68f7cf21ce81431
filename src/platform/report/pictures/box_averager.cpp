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

BoxAverager::Share BoxAverager::shareOf(qint64 i, int fileLength, int printedLength)
{
    // File pixel i spans [i, i + 1) × printed / file printed pixels; its
    // bounds are rounded to whole shares, so the shares of each printed pixel
    // add up to one whole exactly.
    const auto bound = [&](qint64 at) { return quint64((at * printedLength) << sharePrecision) / quint64(fileLength); };
    const quint64 from = bound(i);
    const quint64 to = bound(i + 1);
    Share share;
    share.first = int(from >> sharePrecision);
    const quint64 firstEnds = quint64(share.first + 1) << sharePrecision;
    share.weight = quint32(std::min(to, firstEnds) - from);
    share.nextWeight = quint32(to - from) - share.weight;
    share.endedBy = int(to >> sharePrecision);
    share.startedBy = int((from + wholeShare - 1) >> sharePrecision);
    return share;
}

std::vector<BoxAverager::Share> BoxAverager::sharesOf(int fileLength, int printedLength)
{
    std::vector<Share> shares(static_cast<size_t>(fileLength));
    for (int i = 0; i < fileLength; ++i) {
        shares[size_t(i)] = shareOf(i, fileLength, printedLength);
    }
    return shares;
}

bool BoxAverager::start(QSize fileSize, QImage& into, bool alpha, RowOrder order, Columns columns, const QRect& part)
{
    m_part = part.isNull() ? QRect(QPoint(0, 0), fileSize) : part;
    Q_ASSERT(QRect(QPoint(0, 0), fileSize).contains(m_part));
    Q_ASSERT(into.width() <= std::min(m_part.width(), maxSide) && into.height() <= std::min(m_part.height(), maxSide));
    m_into = &into;
    m_alpha = alpha;
    m_order = order;
    m_channels = alpha ? 4 : 3;
    // In order, a file row adds to at most two printed rows next to each
    // other, and every printed row before them is written.
    m_rowsHeld = order == RowOrder::Any ? into.height() : std::min(2, into.height());
    m_nextToWrite = order == RowOrder::BottomUp ? into.height() : 0;
    try {
        m_columns.clear();
        if (columns == Columns::Kept) {
            m_columns = sharesOf(m_part.width(), into.width());
        }
        m_row.assign((size_t(into.width()) + 1) * 4, 0);
        m_sums.assign(size_t(m_rowsHeld) * size_t(into.width()) * size_t(m_channels), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

namespace {

// Adds a file pixel to the printed pixels it covers (`first`, and the one
// after it by `nextWeight`), each by its share; with alpha, premultiplied, so
// that a clear pixel's colour counts for nothing.
template <bool alpha>
inline void addPixel(const uchar* pixel, int first, quint32 weight, quint32 nextWeight, quint32* sums)
{
    quint32 value[4] = {pixel[0], pixel[1], pixel[2], pixel[3]};
    if (alpha && value[alphaByte] != 255) {
        for (int c = 0; c < 4; ++c) {
            if (c != alphaByte) {
                value[c] = premultiplied(value[c], value[alphaByte]);
            }
        }
    }
    quint32* into = sums + size_t(first) * 4;
    for (int c = 0; c < 4; ++c) {
        into[c] += value[c] * weight;
    }
    if (nextWeight != 0) {  // most pixels of a picture made much smaller lie in one printed pixel
        for (int c = 0; c < 4; ++c) {
            into[4 + c] += value[c] * nextWeight;
        }
    }
}

// Sums the pixels of a file row at `firstColumn`, `firstColumn + step`, ...
// into the printed columns, each by its shares.
template <bool alpha, typename Share>
void sumAcross(const uchar* row, const std::vector<Share>& columns, int firstColumn, int step, quint32* sums)
{
    const int width = int(columns.size());
    for (int x = firstColumn; x < width; x += step) {
        const Share& share = columns[size_t(x)];
        addPixel<alpha>(row + size_t(x) * 4, share.first, share.weight, share.nextWeight, sums);
    }
}

// Sums `count` pixels of a file row into the printed columns by their kept
// `shares`.
template <bool alpha, typename Share>
void sumKept(const uchar* pixels, const Share* shares, int count, quint32* sums)
{
    for (int i = 0; i < count; ++i) {
        addPixel<alpha>(pixels + size_t(i) * 4, shares[i].first, shares[i].weight, shares[i].nextWeight, sums);
    }
}

// Sums `count` pixels of a file row from column `fromColumn` on into the
// printed columns, their shares worked out as they come (the bounds of
// sharesOf, stepped without a division a pixel): exactly the sums of
// sumAcross, with no shares kept for every file column.
template <bool alpha>
void sumPart(const uchar* pixels, qint64 fromColumn, int count, int fileWidth, int printedWidth, quint32* sums)
{
    const quint64 length = quint64(fileWidth);
    const quint64 step = quint64(printedWidth) << sharePrecision;
    const quint64 stepWhole = step / length;
    const quint64 stepRest = step % length;
    const quint64 start = quint64(fromColumn) * step;
    quint64 from = start / length;
    quint64 rest = start % length;
    for (int i = 0; i < count; ++i) {
        quint64 to = from + stepWhole;
        rest += stepRest;
        if (rest >= length) {
            rest -= length;
            ++to;
        }
        const int first = int(from >> sharePrecision);
        const quint64 firstEnds = quint64(first + 1) << sharePrecision;
        const auto weight = quint32(std::min(to, firstEnds) - from);
        addPixel<alpha>(pixels + size_t(i) * 4, first, weight, quint32(to - from) - weight, sums);
        from = to;
    }
}

}  // namespace

void BoxAverager::addRow(int y, const uchar* row, int firstColumn, int columnStep)
{
    if (y >= m_part.top() && y <= m_part.bottom()) {
        // The first of the row's columns that lies in the part, counted from the part's left.
        const int left = m_part.left();
        const int first = firstColumn >= left ? firstColumn - left
                                              : (columnStep - (left - firstColumn) % columnStep) % columnStep;
        const uchar* part = row + size_t(left) * 4;
        if (m_alpha) {
            sumAcross<true>(part, m_columns, first, columnStep, m_row.data());
        } else {
            sumAcross<false>(part, m_columns, first, columnStep, m_row.data());
        }
    }
    endRow(y);
}

void BoxAverager::addRowPart(const uchar* pixels, qint64 fromColumn, int count)
{
    // Only the columns of the part, counted from its left.
    const qint64 from = std::max<qint64>(fromColumn, m_part.left());
    const qint64 to = std::min<qint64>(fromColumn + count, qint64(m_part.left()) + m_part.width());
    if (from >= to) {
        return;
    }
    pixels += size_t(from - fromColumn) * 4;
    count = int(to - from);
    fromColumn = from - m_part.left();
    if (!m_columns.empty()) {
        const Share* shares = m_columns.data() + fromColumn;
        if (m_alpha) {
            sumKept<true>(pixels, shares, count, m_row.data());
        } else {
            sumKept<false>(pixels, shares, count, m_row.data());
        }
        return;
    }
    if (m_alpha) {
        sumPart<true>(pixels, fromColumn, count, m_part.width(), m_into->width(), m_row.data());
    } else {
        sumPart<false>(pixels, fromColumn, count, m_part.width(), m_into->width(), m_row.data());
    }
}

void BoxAverager::endRow(int y)
{
    if (y < m_part.top() || y > m_part.bottom()) {
        std::fill(m_row.begin(), m_row.end(), 0);  // a row the part leaves out adds nothing
        return;
    }
    const Share share = shareOf(y - m_part.top(), m_part.height(), m_into->height());
    addToPrinted(share.first, share.weight);
    if (share.nextWeight != 0) {
        addToPrinted(share.first + 1, share.nextWeight);
    }
    std::fill(m_row.begin(), m_row.end(), 0);  // for the next row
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

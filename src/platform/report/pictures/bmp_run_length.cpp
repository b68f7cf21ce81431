#include "platform/report/pictures/bmp_run_length.h"

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

namespace corvane::report {

RowReach::RowReach(const RleWalk& walk, qint64 height)
    : m_walk(walk),
      m_height(height),
      m_blockRows(rowsABlock(walk.stride())),
      m_lowest(size_t((height + m_blockRows - 1) / m_blockRows), INT_MAX)
{
}

std::vector<qint32> RowReach::lowestFrom(qint64& mostHeld) &&
{
    mostHeld = 1;
    qint32 lowest = INT_MAX;
    for (qint64 block = qint64(m_lowest.size()) - 1; block >= 0; --block) {
        lowest = std::min(lowest, m_lowest[size_t(block)]);
        m_lowest[size_t(block)] = lowest;
        const qint64 top = std::min(m_height - 1, block * m_blockRows + m_blockRows - 1);
        mostHeld = std::max(mostHeld, top - std::min<qint64>(top, lowest) + 1);
    }
    return std::move(m_lowest);
}

RlePixels::RlePixels(const RleWalk& walk, const BmpHeader& header, std::vector<qint32> lowestFrom, qint64 rowsHeld,
                     const PixelColours& colours, RowSink& sink)
    : m_walk(walk),
      m_header(header),
      m_height(qAbs(header.height)),
      m_stride(walk.stride()),
      m_blockRows(rowsABlock(m_stride)),
      m_lowestFrom(std::move(lowestFrom)),
      m_rowsHeld(rowsHeld),
      m_colours(colours),
      m_sink(sink)
{
}

bool RlePixels::start()
{
    // Rows are held for a narrow picture's blocks, and where codes run on
    // into rows below their own; a wide picture whose codes keep to their
    // rows holds none.
    if (m_blockRows > 1 || m_rowsHeld > 1) {
        try {
            m_indexes.resize(size_t(m_rowsHeld * m_stride));
            m_painted.assign(size_t((m_rowsHeld * m_stride + 63) / 64), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    startRow();
    return true;
}

void RlePixels::startRow()
{
    // The table holds one entry a block of rows; only a picture whose blocks
    // are single rows streams, so only then is the next row's entry asked.
    const bool singleRows = m_blockRows == 1;
    const bool reachedLater = singleRows && m_y + 1 < m_height && m_lowestFrom[size_t(m_y + 1)] <= m_y;
    m_streamed = singleRows && m_nextOut == m_y && !reachedLater;
    m_sent = 0;
    m_lastPainted = false;
}

bool RlePixels::handOnAsPainted(qint64 column, qint64 count)
{
    const qint64 last = m_header.width - 1;
    if (column > last) {
        return true;  // the padding after the row's pixels prints nothing
    }
    // Codes paint a row from left to right; only a file changed since its
    // first walk paints back into pixels handed on.
    if (column < m_sent) {
        return false;
    }
    count = std::min(count, last + 1 - column);
    const int y = pictureRow(m_y);
    handOnClear(y, m_sent, column);
    const qint64 before = std::min(count, last - column);
    if (before > 0) {
        const std::array<QRgb, 256>& table = m_colours.table();
        QRgb* into = m_sink.part(y, int(column));
        for (qint64 i = 0; i < before; ++i) {
            into[i] = table[m_span[size_t(i)]];
        }
        m_sink.addPart(y, int(column), int(before));
    }
    m_sent = column + before;
    if (column + count > last) {
        m_last = m_span[size_t(last - column)];
        m_lastPainted = true;
    }
    return true;
}

void RlePixels::endStreamedRow()
{
    if (!m_streamed) {
        return;
    }
    const qint64 last = m_header.width - 1;
    const int y = pictureRow(m_y);
    handOnClear(y, m_sent, last);
    *m_sink.part(y, int(last)) = m_lastPainted ? m_colours.table()[m_last] : clear;
    m_sink.addPart(y, int(last), 1);
    m_sink.endRow(y);
    m_nextOut = m_y + 1;
    m_streamed = false;
}

void RlePixels::handOnClear(int y, qint64 from, qint64 to)
{
    for (qint64 at = from; at < to;) {
        const int count = int(std::min<qint64>(RowSink::partColumns, to - at));
        QRgb* into = m_sink.part(y, int(at));
        std::fill(into, into + count, clear);
        m_sink.addPart(y, int(at), count);
        at += count;
    }
}

}  // namespace corvane::report

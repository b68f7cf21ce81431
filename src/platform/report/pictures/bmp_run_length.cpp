#include "platform/report/pictures/bmp_run_length.h"

#include <climits>
#include <new>
#include <utility>

namespace corvane::report {

RowReach::RowReach(const RleWalk& walk, qint64 height)
    : m_walk(walk), m_height(height), m_lowest(size_t((height + rowsABlock - 1) / rowsABlock), INT_MAX)
{
}

std::vector<qint32> RowReach::lowestFrom(qint64& mostHeld) &&
{
    mostHeld = 1;
    qint32 lowest = INT_MAX;
    for (qint64 block = qint64(m_lowest.size()) - 1; block >= 0; --block) {
        lowest = std::min(lowest, m_lowest[size_t(block)]);
        m_lowest[size_t(block)] = lowest;
        const qint64 top = std::min(m_height - 1, block * rowsABlock + rowsABlock - 1);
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
      m_lowestFrom(std::move(lowestFrom)),
      m_rowsHeld(rowsHeld),
      m_colours(colours),
      m_sink(sink)
{
}

bool RlePixels::start()
{
    try {
        m_indexes.resize(size_t(m_rowsHeld * m_stride));
        m_painted.assign(size_t((m_rowsHeld * m_stride + 63) / 64), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace corvane::report

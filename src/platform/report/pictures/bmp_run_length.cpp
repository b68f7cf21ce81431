#include "platform/report/pictures/bmp_run_length.h"

#include <algorithm>
#include <array>
#include <climits>
#include <new>
#include <utility>

namespace corvane::report {

namespace {

// Transparent, and white where its colour shows through, as every pixel the
// program makes transparent is.
constexpr QRgb clear = 0x00FFFFFF;

}  // namespace

template <typename Paint>
Ending RleWalk::run(Paint& paint)
{
    const bool fourBit = m_header.bitsPerPixel == 4;
    const qint64 clipAt = (m_height - 1) * m_stride + m_width;
    std::array<quint8, 256> pixels{};
    qint64 x = 0;
    qint64 y = 0;
    qint64 offset = (m_height - 1) * m_stride;
    m_file.moveTo(m_header.rowsAt);
    while (y < m_height) {
        const int count = m_file.next();
        if (count < 0) {
            if (y == m_height - 1 && x >= m_width) {
                break;
            }
            return Ending::CutShort;
        }
        if (count > 0) {
            const qint64 run = std::min<qint64>(count, clipAt - offset);
            const int colour = m_file.next();
            if (colour < 0) {
                return Ending::CutShort;
            }
            const quint8 first = quint8(fourBit ? colour >> 4 : colour);
            const quint8 second = quint8(fourBit ? colour & 0xF : colour);
            if (run > 0 && !paint.run(offset, run, first, second)) {
                return Ending::Damaged;
            }
            x += run;
            offset += run;
            continue;
        }
        const int code = m_file.next();
        if (code < 0) {
            return Ending::CutShort;
        }
        if (code == 1) {
            break;
        }
        if (code == 0 || code == 2) {
            qint64 up = 1;
            if (code == 0) {
                x = 0;
            } else {
                const int across = m_file.next();
                const int rows = m_file.next();
                if (across < 0 || rows < 0) {
                    return Ending::CutShort;
                }
                x = std::min(x + across, m_width - 1);
                up = std::min<qint64>(rows, m_height - 1 - y);
            }
            y += up;
            offset = (m_height - y - 1) * m_stride + x;
            if (up > 0 && y < m_height && !paint.moveUp(y)) {
                return Ending::Damaged;
            }
            continue;
        }
        // Pixels as they are, clipped as a run is, and padded to two
        // bytes by the count of those the reader read; it read what the
        // clip left over as codes.
        const qint64 literal = std::min<qint64>(code, clipAt - offset);
        const bool padded = fourBit ? (((literal & 3) + 1) & 2) == 2 : (literal & 1) != 0;
        for (qint64 i = 0; i < literal;) {
            const int byte = m_file.next();
            if (byte < 0) {
                return Ending::CutShort;
            }
            if (fourBit) {
                pixels[size_t(i++)] = quint8(byte >> 4);
                if (i < literal) {
                    pixels[size_t(i++)] = quint8(byte & 0xF);
                }
            } else {
                pixels[size_t(i++)] = quint8(byte);
            }
        }
        if (padded) {
            m_file.next();  // the reader read on whether or not the file held it
        }
        if (literal > 0 && !paint.paint(offset, pixels.data(), literal)) {
            return Ending::Damaged;
        }
        x += literal;
        offset += literal;
    }
    return Ending::Whole;
}

RowReach::RowReach(const RleWalk& walk, qint64 height)
    : m_walk(walk), m_height(height), m_lowest(size_t((height + rowsABlock - 1) / rowsABlock), INT_MAX)
{
}

bool RowReach::paint(qint64 offset, const quint8*, qint64 count)
{
    qint32& lowest = m_lowest[size_t(m_y / rowsABlock)];
    lowest = std::min(lowest, qint32(m_walk.rowAt(offset + count - 1)));
    return true;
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

bool RlePixels::paint(qint64 offset, const quint8* pixels, qint64 count)
{
    return paintSpans(offset, count, [&](quint8* into, qint64 done, qint64 span) {
        std::copy(pixels + done, pixels + done + span, into);
    });
}

bool RlePixels::run(qint64 offset, qint64 count, quint8 first, quint8 second)
{
    return paintSpans(offset, count, [&](quint8* into, qint64 done, qint64 span) {
        if (first == second) {
            std::fill(into, into + span, first);
            return;
        }
        for (qint64 i = 0; i < span; ++i) {
            into[i] = ((done + i) & 1) == 0 ? first : second;
        }
    });
}

bool RlePixels::moveUp(qint64 y)
{
    const qint64 final = std::min<qint64>(y, m_lowestFrom[size_t(y / rowsABlock)]);
    if (y - final + 1 > m_rowsHeld) {
        return false;
    }
    m_y = y;
    handOnBelow(final);
    return true;
}

template <typename Write>
bool RlePixels::paintSpans(qint64 offset, qint64 count, Write write)
{
    for (qint64 done = 0; done < count;) {
        const qint64 row = m_walk.rowAt(offset + done);
        const qint64 column = (offset + done) % m_stride;
        const qint64 span = std::min(count - done, m_stride - column);
        // Only a file changed between the walks paints outside the rows held.
        if (row < m_nextOut || row > m_y) {
            return false;
        }
        const qint64 at = row % m_rowsHeld * m_stride + column;
        write(m_indexes.data() + at, done, span);
        setBits(at, span, true);
        done += span;
    }
    return true;
}

void RlePixels::setBits(qint64 at, qint64 count, bool painted)
{
    for (const qint64 end = at + count; at < end;) {
        const qint64 bit = at % 64;
        const qint64 bits = std::min<qint64>(64 - bit, end - at);
        const quint64 mask = (bits == 64 ? ~quint64(0) : (quint64(1) << bits) - 1) << bit;
        quint64& word = m_painted[size_t(at / 64)];
        word = painted ? word | mask : word & ~mask;
        at += bits;
    }
}

void RlePixels::handOnBelow(qint64 row)
{
    const int width = int(m_header.width);
    const std::array<QRgb, 256>& table = m_colours.table();
    for (; m_nextOut < row; ++m_nextOut) {
        const qint64 rowAt = m_nextOut % m_rowsHeld * m_stride;
        const int y = int(m_header.height < 0 ? m_nextOut : m_height - 1 - m_nextOut);
        for (int from = 0; from < width; from += RowSink::partColumns) {
            const int count = std::min(RowSink::partColumns, width - from);
            QRgb* into = m_sink.part(y, from);
            const auto first = quint64(rowAt + from);
            for (int x = 0; x < count; ++x) {
                const quint64 at = first + quint64(x);
                into[x] = (m_painted[at >> 6] >> (at & 63) & 1u) != 0 ? table[m_indexes[at]] : clear;
            }
            m_sink.addPart(y, from, count);
        }
        m_sink.endRow(y);
        setBits(rowAt, m_stride, false);
    }
}

template Ending RleWalk::run(RowReach&);
template Ending RleWalk::run(RlePixels&);

}  // namespace corvane::report

#pragma once

#include "platform/report/pictures/bmp_header.h"
#include "platform/report/pictures/bmp_row_sink.h"
#include "platform/report/pictures/file_bytes.h"

#include <QRgb>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <vector>

namespace corvane::report {

// Run-length codes, walked as the toolkit's reader walked them into its
// 8-bit picture (each row padded to four bytes, the first row painted at the
// end of its memory): `paint` gets each run (of one colour, or of two that
// alternate) or stretch of pixels at the offset where it lands in that memory, and each row further up the codes
// move on to (rows counted as the codes count them, from the first painted).
// Codes come in pairs: a count and a colour (a run of that many pixels; 4-bit
// colours: two that alternate), or 0 and what follows: 0 the end of a row, 1
// the end of the picture, 2 a move (two bytes more: across, then up), n > 2
// that many pixels as they are, padded to two bytes. The reader clipped a run
// only at the end of the first row painted: a run longer than its row went
// on into the row painted before it, and a move beyond the picture stopped at
// its last column or row. The picture is whole when its codes reach its end
// inside the file: by the code that ends it, by the end of its last row,
// whether a code ends that row or runs fill it.
class RleWalk {
public:
    RleWalk(FileBytes& file, const BmpHeader& header)
        : m_file(file),
          m_header(header),
          m_width(header.width),
          m_height(qAbs(header.height)),
          m_stride((header.width + 3) / 4 * 4)
    {
    }

    qint64 stride() const { return m_stride; }

    template <typename Paint>
    Ending run(Paint& paint)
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

    // The row (as the codes count them) of an offset in the reader's memory.
    qint64 rowAt(qint64 offset) const { return m_height - 1 - offset / m_stride; }

private:
    FileBytes& m_file;
    const BmpHeader& m_header;
    qint64 m_width;
    qint64 m_height;
    qint64 m_stride;
};

// Rows are judged final in blocks of about 64 KB of rows (a row at least),
// so that a picture of any height costs a few bytes a block, and a row may be
// held at most a block's rows longer than it need be: a wide picture's rows
// are judged one by one.
inline constexpr qint64 blockBytes = qint64(64) << 10;
inline qint64 rowsABlock(qint64 stride)
{
    return std::max<qint64>(1, blockBytes / stride);
}

// The most bytes of rows run-length codes may keep open beyond such a block,
// each row held until no later code can reach it: an ordinary file's codes
// reach no row below their own; those whose runs run on across rows that
// would take more are refused rather than held.
inline constexpr qint64 maxRunLengthHeldBytes = qint64(16) << 20;

// The first walk: for each block of rows the codes move on to, the lowest
// row their pixels reach (a run past its row's end goes on into the rows
// below it). From it, once the codes are at row y, every row below y and
// below the lowest row reached from y's block on holds its last pixels.
class RowReach {
public:
    RowReach(const RleWalk& walk, qint64 height);

    bool paint(qint64 offset, const quint8*, qint64 count)
    {
        qint32& lowest = m_lowest[size_t(m_y / m_blockRows)];
        lowest = std::min(lowest, qint32(m_walk.rowAt(offset + count - 1)));
        return true;
    }
    bool run(qint64 offset, qint64 count, quint8, quint8) { return paint(offset, nullptr, count); }
    bool moveUp(qint64 y)
    {
        m_y = y;
        return true;
    }

    // The lowest row reached from each block on, and the most rows that are
    // not yet final at any one time.
    std::vector<qint32> lowestFrom(qint64& mostHeld) &&;

private:
    const RleWalk& m_walk;
    qint64 m_height;
    qint64 m_blockRows;
    std::vector<qint32> m_lowest;
    qint64 m_y = 0;
};

// The second walk: the pixels, each row handed on once no later code can
// reach it. A row no later code reaches, with every row below it handed on,
// is handed on as its codes paint it (pixels that no code paints, clear):
// nothing of it is held but its last pixel, which a move past the row's end
// may paint again. Other rows are held in the reader's memory layout until
// they are final (a colour index and a bit a pixel for whether a code
// painted it): those of a narrow picture by blocks, and those that codes run
// on into, with the rows whose codes do so.
class RlePixels {
public:
    RlePixels(const RleWalk& walk, const BmpHeader& header, std::vector<qint32> lowestFrom, qint64 rowsHeld,
              const PixelColours& colours, RowSink& sink);

    // False when there is no memory for the rows held.
    bool start();

    bool paint(qint64 offset, const quint8* pixels, qint64 count)
    {
        return paintSpans(offset, count, [&](quint8* into, qint64 done, qint64 span) {
            std::copy(pixels + done, pixels + done + span, into);
        });
    }
    bool run(qint64 offset, qint64 count, quint8 first, quint8 second)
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

    bool moveUp(qint64 y)
    {
        endStreamedRow();
        const qint64 final = std::min<qint64>(y, m_lowestFrom[size_t(y / m_blockRows)]);
        if (y - final + 1 > m_rowsHeld) {
            return false;
        }
        m_y = y;
        handOnBelow(final);
        startRow();
        return true;
    }

    // Every row not yet handed on, once the codes end.
    void finish()
    {
        endStreamedRow();
        handOnBelow(m_height);
    }

private:
    // Transparent, and white where its colour shows through, as every pixel the
    // program makes transparent is.
    static constexpr QRgb clear = 0x00FFFFFF;

    // `count` pixels from `offset` on, row by row where they go on into the
    // rows below: `write(into, done, span)` writes the `span` indexes after
    // the first `done` of them.
    template <typename Write>
    bool paintSpans(qint64 offset, qint64 count, Write write)
    {
        for (qint64 done = 0; done < count;) {
            const qint64 row = m_walk.rowAt(offset + done);
            const qint64 column = (offset + done) % m_stride;
            const qint64 span = std::min(count - done, m_stride - column);
            // Only a file changed between the walks paints outside the rows held.
            if (row < m_nextOut || row > m_y) {
                return false;
            }
            if (m_streamed) {
                write(m_span.data(), done, span);
                if (!handOnAsPainted(column, span)) {
                    return false;
                }
            } else {
                if (m_indexes.empty()) {
                    return false;  // only a file changed since its first walk
                }
                const qint64 at = row % m_rowsHeld * m_stride + column;
                write(m_indexes.data() + at, done, span);
                setBits(at, span, true);
            }
            done += span;
        }
        return true;
    }

    // The painted bits from `at` on, `count` of them, set or cleared.
    void setBits(qint64 at, qint64 count, bool painted)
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

    // The picture's row of a row as the codes count them.
    int pictureRow(qint64 row) const { return int(m_header.height < 0 ? row : m_height - 1 - row); }

    void handOnBelow(qint64 row)
    {
        const int width = int(m_header.width);
        const std::array<QRgb, 256>& table = m_colours.table();
        for (; m_nextOut < row; ++m_nextOut) {
            const int y = pictureRow(m_nextOut);
            if (m_indexes.empty()) {  // every row that codes paint is handed on as they paint it
                handOnClear(y, 0, width);
                m_sink.endRow(y);
                continue;
            }
            const qint64 rowAt = m_nextOut % m_rowsHeld * m_stride;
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

    // Whether the row the codes are now at is handed on as they paint it.
    void startRow();
    // `count` pixels of the streamed row from `column` on, held in `m_span`.
    bool handOnAsPainted(qint64 column, qint64 count);
    // The rest of the streamed row, once the codes leave it.
    void endStreamedRow();
    // Picture row `y`'s columns `from` to `to` as pixels no code painted.
    void handOnClear(int y, qint64 from, qint64 to);

    const RleWalk& m_walk;
    const BmpHeader& m_header;
    qint64 m_height;
    qint64 m_stride;
    qint64 m_blockRows;
    std::vector<qint32> m_lowestFrom;
    qint64 m_rowsHeld;
    const PixelColours& m_colours;
    RowSink& m_sink;
    std::vector<quint8> m_indexes;   // the rows held, `m_stride` a row, row r at r % m_rowsHeld
    std::vector<quint64> m_painted;  // a bit for each of them
    qint64 m_y = 0;        // the row the codes are at
    qint64 m_nextOut = 0;  // the lowest row not yet handed on
    // The row handed on as it is painted: its columns handed on so far, and
    // its last pixel, held until the codes leave the row.
    bool m_streamed = false;
    qint64 m_sent = 0;
    bool m_lastPainted = false;
    quint8 m_last = 0;
    std::array<quint8, 256> m_span{};  // a code's pixels (at most 255)
};

}  // namespace corvane::report

#pragma once

#include "platform/report/pictures/bmp_header.h"
#include "platform/report/pictures/bmp_row_sink.h"
#include "platform/report/pictures/file_bytes.h"

#include <QtGlobal>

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

    // Walked by `RowReach` and `RlePixels` only: made for them beside their
    // bodies, so that the calls a code makes stay inline.
    template <typename Paint>
    Ending run(Paint& paint);

    // The row (as the codes count them) of an offset in the reader's memory.
    qint64 rowAt(qint64 offset) const { return m_height - 1 - offset / m_stride; }

private:
    FileBytes& m_file;
    const BmpHeader& m_header;
    qint64 m_width;
    qint64 m_height;
    qint64 m_stride;
};

// Rows are judged final in blocks of this many, so that a picture of any
// height costs a few bytes a block: a row may be held this many rows longer
// than it need be.
inline constexpr qint64 rowsABlock = 64;

// The most bytes of rows run-length codes may keep open beyond such a block,
// each row held until no later code can reach it: an ordinary file's codes
// reach one row below their own at most; those whose runs run on across
// thousands of rows are refused rather than held.
inline constexpr qint64 maxRunLengthHeldBytes = qint64(16) << 20;

// The first walk: for each block of rows the codes move on to, the lowest
// row their pixels reach (a run past its row's end goes on into the rows
// below it). From it, once the codes are at row y, every row below y and
// below the lowest row reached from y's block on holds its last pixels.
class RowReach {
public:
    RowReach(const RleWalk& walk, qint64 height);

    bool paint(qint64 offset, const quint8*, qint64 count);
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
    std::vector<qint32> m_lowest;
    qint64 m_y = 0;
};

// The second walk: the pixels, held in the reader's memory layout for the
// rows not yet final (a colour index and a bit a pixel for whether a code
// painted it), each row handed on once no later code can reach it.
class RlePixels {
public:
    RlePixels(const RleWalk& walk, const BmpHeader& header, std::vector<qint32> lowestFrom, qint64 rowsHeld,
              const PixelColours& colours, RowSink& sink);

    // False when there is no memory for the rows held.
    bool start();

    bool paint(qint64 offset, const quint8* pixels, qint64 count);
    bool run(qint64 offset, qint64 count, quint8 first, quint8 second);

    bool moveUp(qint64 y);

    // Every row not yet handed on, once the codes end.
    void finish() { handOnBelow(m_height); }

private:
    // `count` pixels from `offset` on, row by row where they go on into the
    // rows below: `write(into, done, span)` writes the `span` indexes after
    // the first `done` of them.
    template <typename Write>
    bool paintSpans(qint64 offset, qint64 count, Write write);

    // The painted bits from `at` on, `count` of them, set or cleared.
    void setBits(qint64 at, qint64 count, bool painted);

    void handOnBelow(qint64 row);

    const RleWalk& m_walk;
    const BmpHeader& m_header;
    qint64 m_height;
    qint64 m_stride;
    std::vector<qint32> m_lowestFrom;
    qint64 m_rowsHeld;
    const PixelColours& m_colours;
    RowSink& m_sink;
    std::vector<quint8> m_indexes;   // the rows held, `m_stride` a row, row r at r % m_rowsHeld
    std::vector<quint64> m_painted;  // a bit for each of them
    qint64 m_y = 0;        // the row the codes are at
    qint64 m_nextOut = 0;  // the lowest row not yet handed on
};

extern template Ending RleWalk::run(RowReach&);
extern template Ending RleWalk::run(RlePixels&);

}  // namespace corvane::report

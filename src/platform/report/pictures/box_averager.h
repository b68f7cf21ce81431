#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <vector>

namespace corvane::report {

// Averages the rows of a picture file into a smaller picture: each printed
// pixel is the mean of the file pixels it covers, each by the share of it
// that it covers (a box filter), as a smooth scale averages them. Fine
// detail (bars, checks, a fabric) then prints as its even tone instead of
// beating into stripes.
//
// Rows come one by one in the picture's 32-bit byte order (opaque, or not yet
// premultiplied). In order, from the top down or from the bottom up (as a BMP
// stores them), only two printed rows are summed at a time and each is
// written as soon as its file rows are in; in any order (an interlaced file's
// passes), every printed row is summed until `finish`. The sums are whole
// numbers, so the order the pixels come in changes no bit of the result.
class BoxAverager {
public:
    enum class RowOrder {
        TopDown,   // file rows 0, 1, 2, ...
        BottomUp,  // file rows h - 1, h - 2, ..., 0
        Any,       // each row once, in any order
    };

    // Whether the shares of every file column are worked out once and kept
    // (rows come whole), or as each pixel comes (rows come in parts): no
    // memory for a row however long, a few more steps a pixel.
    enum class Columns { Kept, AsTheyCome };

    // Prepares to average the pixels of a file of `fileSize` that lie in
    // `part` (the part of it a box shows; a null rect: the whole file) into
    // `into` (of the part's size or smaller, RGB32 when opaque, else
    // ARGB32_Premultiplied; each side at most `maxSide`), its rows coming in
    // `order`; false when there is no memory for the sums. The rows and
    // columns outside the part are handed over as any others and passed by.
    bool start(QSize fileSize, QImage& into, bool alpha, RowOrder order, Columns columns = Columns::Kept,
               const QRect& part = QRect());
    // Rows in order from the top down, or in any order.
    bool start(QSize fileSize, QImage& into, bool alpha, bool rowsInOrder, const QRect& part = QRect())
    {
        return start(fileSize, into, alpha, rowsInOrder ? RowOrder::TopDown : RowOrder::Any, Columns::Kept, part);
    }

    // Adds the pixels of file row `y` at columns `firstColumn`,
    // `firstColumn + columnStep`, ...; `row` holds the whole row's pixels.
    // The columns' shares kept.
    void addRow(int y, const uchar* row, int firstColumn, int columnStep);

    // Adds `count` pixels of the file row being summed, from column
    // `fromColumn` on, held in `pixels`; once its parts are all in, `endRow`
    // adds the row as file row `y`. The columns' shares kept, or as they come.
    void addRowPart(const uchar* pixels, qint64 fromColumn, int count);
    void endRow(int y);

    // Writes the printed rows not yet written.
    void finish();

    // The longest printed side the sums are exact for.
    static constexpr int maxSide = 4096;

private:
    // A file pixel's share of printed pixel `first` and of the one after it,
    // in 1/4096 of a printed pixel; the printed pixels that end where it ends
    // or before (those before `endedBy`), and those that start where it
    // starts or after (from `startedBy` on).
    struct Share {
        int first = 0;
        quint32 weight = 0;
        quint32 nextWeight = 0;
        int endedBy = 0;
        int startedBy = 0;
    };
    static Share shareOf(qint64 i, int fileLength, int printedLength);
    static std::vector<Share> sharesOf(int fileLength, int printedLength);

    void addToPrinted(int printedRow, quint32 weight);
    void writePrinted(int printedRow);

    QImage* m_into = nullptr;
    bool m_alpha = false;
    RowOrder m_order = RowOrder::TopDown;
    int m_channels = 3;
    int m_rowsHeld = 2;
    int m_nextToWrite = 0;  // from the top down: the next printed row to write; from the bottom up: the one after it
    QRect m_part;                  // the file pixels averaged
    std::vector<Share> m_columns;  // kept: one a file column of the part
    std::vector<quint32> m_row;   // a file row summed into the printed columns, four channels a pixel, one spare at the end
    std::vector<quint32> m_sums;  // the printed rows being summed, `m_channels` a pixel
};

}  // namespace corvane::report

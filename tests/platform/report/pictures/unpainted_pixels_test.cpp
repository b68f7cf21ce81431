// A picture never prints memory: pixels its file's codes leave unpainted (a
// BMP's run-length codes that move on, or end a row or the picture early; a
// GIF picture smaller than its screen, or whose codes end early) print as
// the page beneath them, the same on every print, whatever the memory their
// decoder decoded into held before.
#include "platform/report/page.h"
#include "platform/report/page_canvas.h"
#include "platform/report/page_collection.h"
#include "platform/report/pdf_export.h"
#include "platform/report/pictures/picture_file.h"
#include "support/made_pictures.h"

#include <QImage>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::report {
namespace {

const QRgb red = qRgb(200, 30, 30);
const QRgb green = qRgb(30, 160, 60);
const QRgb blue = qRgb(20, 60, 200);
const QList<QRgb> palette{red, green, blue};  // r, g, b: indexes 0, 1, 2

// Run-length codes: a run of `count` pixels of colour `index` (4-bit runs
// repeat a pair of indexes), the ends of a row and of the picture, a move.
QByteArray run(int count, int index, bool fourBit = false)
{
    return QByteArray(1, char(count)) + char(fourBit ? index * 0x11 : index);
}
const QByteArray endOfRow("\0\0", 2);
const QByteArray endOfPicture("\0\1", 2);
QByteArray move(int across, int up)
{
    return QByteArray("\0\2", 2) + char(across) + char(up);
}

QByteArray rle8(int width, int height, const QByteArray& codes)
{
    return test::bmpOf(width, height, 8, 1, palette, codes);
}
QByteArray rle4(int width, int height, const QByteArray& codes)
{
    return test::bmpOf(width, height, 4, 2, palette, codes);
}

// `count` pixels of colour `index`.
QList<int> pixels(int count, int index)
{
    return QList<int>(count, index);
}

struct Unpainted {
    std::string name;
    QByteArray file;
    // The picture as it prints, rows from the top: r, g, b its colours, '.'
    // the page.
    std::vector<const char*> rows;
};

// Named in a failure's message by its name alone.
void PrintTo(const Unpainted& file, std::ostream* out)
{
    *out << file.name;
}

// The first three of each kind are the codes that skip pixels: a move, an
// end of a row before its last pixel, an end of the picture before its last.
const Unpainted unpaintedCases[] = {
    {"Rle8WithAMove",
     rle8(8, 4, run(8, 0) + endOfRow + run(2, 1) + move(3, 1) + run(3, 2) + endOfRow + run(8, 1) + endOfPicture),
     {"gggggggg", ".....bbb", "gg......", "rrrrrrrr"}},
    {"Rle8EndingRowsEarly",
     rle8(8, 4, run(3, 0) + endOfRow + run(8, 1) + endOfRow + run(5, 2) + endOfRow + run(8, 0) + endOfPicture),
     {"rrrrrrrr", "bbbbb...", "gggggggg", "rrr....."}},
    {"Rle8EndingThePictureEarly", rle8(8, 4, run(8, 0) + endOfRow + run(4, 1) + endOfPicture),
     {"........", "........", "gggg....", "rrrrrrrr"}},
    {"Rle4WithAMove",
     rle4(8, 4, run(8, 0, true) + endOfRow + run(2, 1, true) + move(3, 1) + run(3, 2, true) + endOfRow +
                    run(8, 1, true) + endOfPicture),
     {"gggggggg", ".....bbb", "gg......", "rrrrrrrr"}},
    {"Rle4EndingRowsEarlyAfterPixelsAsTheyAre",
     rle4(8, 3, QByteArray("\0\3\x01\x20", 4) + endOfRow + run(8, 1, true) + endOfRow + run(5, 2, true) + endOfRow),
     {"bbbbb...", "gggggggg", "rgb....."}},
    {"Rle4EndingThePictureEarly", rle4(8, 4, run(8, 0, true) + endOfRow + run(4, 1, true) + endOfPicture),
     {"........", "........", "gggg....", "rrrrrrrr"}},
    // Rows stored from the top, which the reader turns once decoded.
    {"Rle8FromTheTopWithAMove",
     test::bmpOf(8, -4, 8, 1, palette,
                 run(8, 0) + endOfRow + run(2, 1) + move(3, 1) + run(3, 2) + endOfRow + run(8, 1) + endOfPicture),
     {"rrrrrrrr", "gg......", ".....bbb", "gggggggg"}},
    // The reader paints a run longer than its row on into the row painted
    // before it (below it), up to the end of the bottom row.
    {"Rle8RunGoingOnIntoTheRowBelow", rle8(8, 2, run(2, 0) + endOfRow + run(12, 1)), {"gggggggg", "gggg...."}},
    {"GifPictureSmallerThanItsScreenOnAColouredBackground",
     test::gifFile(test::GifLayout{QSize(8, 4), QRect(2, 1, 4, 2), false, -1, 1}, palette,
                   test::gifCodes(pixels(8, 0))),
     {"........", "..rrrr..", "..rrrr..", "........"}},
    {"GifWhoseCodesEndEarly",
     test::gifFile(8, 4, palette, test::gifCodes(pixels(8, 0) + pixels(4, 1))),
     {"rrrrrrrr", "gggg....", "........", "........"}},
    {"InterlacedGifWhoseCodesEndInItsFirstRow",
     test::gifFile(test::GifLayout{QSize(8, 8), QRect(0, 0, 8, 8), true}, palette, test::gifCodes(pixels(3, 0))),
     {"rrr.....", "........", "........", "........", "........", "........", "........", "........"}},
    // The reader copies each row of an interlaced picture's early passes
    // over the rows later passes bring: those are painted.
    {"InterlacedGifWhoseCodesEndAfterTwoPasses",
     test::gifFile(test::GifLayout{QSize(8, 8), QRect(0, 0, 8, 8), true}, palette,
                   test::gifCodes(pixels(8, 0) + pixels(8, 1))),
     {"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "gggggggg", "gggggggg", "gggggggg", "gggggggg"}},
    {"GifWithATransparentColourWhoseCodesEndEarly",
     test::gifFile(test::GifLayout{QSize(4, 3), QRect(0, 0, 4, 3), false, 2}, palette,
                   test::gifCodes({0, 2, 1, 2, 2, 2, 0, 0})),
     {"r.g.", "..rr", "...."}},
};

// Fills blocks of `bytes` with `pattern` and frees them, so that the next
// allocations of that size get memory holding it, as a reader's new buffer
// gets memory the process used before.
void dirtyFreedMemory(std::size_t bytes, char pattern)
{
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i) {
        void* block = std::malloc(bytes);
        std::memset(block, pattern, bytes);
        asm volatile("" : : "r"(block) : "memory");  // the filling must happen
        blocks.push_back(block);
    }
    for (void* block : blocks) {
        std::free(block);
    }
}

class UnpaintedPixelsTest : public testing::TestWithParam<Unpainted> {};

// Read twice, from two files of the same bytes (each decoded afresh), with
// the freed memory its decoder may decode into filled differently before each.
TEST_P(UnpaintedPixelsTest, PrintAsThePageTheSameOnEveryPrint)
{
    const Unpainted& c = GetParam();
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    test::writeFile(first, c.file);
    test::writeFile(second, c.file);
    const auto height = int(c.rows.size());
    const auto width = int(std::strlen(c.rows.front()));
    // Blocks of the sizes a decoder's buffers may take: 8-bit rows padded to
    // four bytes, or four bytes a pixel.
    const std::size_t indexedBytes = std::size_t((width + 3) / 4 * 4) * std::size_t(height);
    const std::size_t colourBytes = std::size_t(width) * std::size_t(height) * 4;
    dirtyFreedMemory(indexedBytes, '\x5A');
    dirtyFreedMemory(colourBytes, '\x5A');
    const QImage once = loadPictureFile(first).convertToFormat(QImage::Format_ARGB32);
    dirtyFreedMemory(indexedBytes, '\xA5');
    dirtyFreedMemory(colourBytes, '\xA5');
    const QImage again = loadPictureFile(second).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(once.size(), QSize(width, height));
    EXPECT_TRUE(once == again) << "two prints of one file differ";
    for (int y = 0; y < height; ++y) {
        std::string printed;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = once.pixel(x, y);
            printed += qAlpha(pixel) == 0 ? '.'
                       : pixel == red     ? 'r'
                       : pixel == green   ? 'g'
                       : pixel == blue    ? 'b'
                                          : '?';
        }
        EXPECT_EQ(printed, c.rows[std::size_t(y)]) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UnpaintedPixelsTest, testing::ValuesIn(unpaintedCases),
                         [](const testing::TestParamInfo<Unpainted>& info) { return info.param.name; });

// The page painter draws a picture's transparent pixels as the white page
// beneath them in the PDF, and the rest as its colours.
TEST(UnpaintedPixelsPrintTest, ThePdfShowsThePageWhereNoCodePainted)
{
    QTemporaryDir dir;
    const QString picturePath = dir.filePath(QStringLiteral("picture.bmp"));
    // 96 x 16 pixels: red, then 40 skipped by a move in each row, then red.
    QByteArray codes;
    for (int row = 0; row < 16; ++row) {
        codes += run(40, 0) + move(40, 0) + run(16, 0) + endOfRow;
    }
    test::writeFile(picturePath, rle8(96, 16, codes + endOfPicture));
    const QImage picture = loadPictureFile(picturePath);
    auto page = std::make_shared<Page>(A4Width, A4Height);
    PageCanvas canvas(*page);
    canvas.drawPicture(picture, 1440, 1440, 5760, 2880);  // 4 x 2 inches
    PageCollection pages;
    pages.insert(0, page);
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    exportPdf(pages, pdf);
    QProcess render;
    // The box at 72 dpi: 288 x 144 points from (72, 72).
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-singlefile"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-x"),
                  QStringLiteral("72"), QStringLiteral("-y"), QStringLiteral("72"), QStringLiteral("-W"),
                  QStringLiteral("288"), QStringLiteral("-H"), QStringLiteral("144"), pdf, pdf});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage shown(pdf + QStringLiteral(".ppm"));
    ASSERT_EQ(shown.size(), QSize(288, 144));
    // Three points to a pixel; the middles of the parts, clear of the
    // blocks the PDF compresses colours in.
    for (const int y : {18, 72, 126}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(test::near(shown.pixelColor(60, y), QColor(red))) << qPrintable(shown.pixelColor(60, y).name());
        EXPECT_EQ(shown.pixelColor(180, y), QColor(Qt::white)) << qPrintable(shown.pixelColor(180, y).name());
        EXPECT_TRUE(test::near(shown.pixelColor(264, y), QColor(red))) << qPrintable(shown.pixelColor(264, y).name());
    }
}

}  // namespace
}  // namespace corvane::report

// A BMP is decoded row by row into its box, in the order the file stores its
// rows: an indexed picture is averaged in full colour (as smooth as its
// 24-bit twin), a pixel no run-length code paints is transparent and mixes no
// colour into its painted neighbours, a picture of any claimed size costs its
// box's pixels, and run-length codes paint what the toolkit's reader painted
// from them, quirks included.
#include "platform/report/pictures/bmp_decoder.h"
#include "platform/report/pictures/box_averager.h"
#include "platform/report/pictures/picture_file.h"
#include "support/case_names.h"
#include "support/made_pictures.h"
#include "support/peak_memory.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>

namespace corvane::report {
namespace {

// The mean difference between printed pixels side by side, a channel: a
// smooth picture differs little from pixel to pixel, a dithered one much.
double neighbourDifference(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    qint64 pairs = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 1; x < rgb.width(); ++x, ++pairs) {
            sum += std::abs(qRed(row[x]) - qRed(row[x - 1])) + std::abs(qGreen(row[x]) - qGreen(row[x - 1])) +
                   std::abs(qBlue(row[x]) - qBlue(row[x - 1]));
        }
    }
    return sum / double(pairs) / 3;
}

// A smooth field of 256 colours, 1200 x 1600 pixels, read into the building
// picture's box both as 256 indexed colours and as its 24-bit twin: the
// indexed one is averaged in full colour, pixel for pixel as its twin, never
// scaled in its indexes and dithered back into them.
TEST(BmpDecoderTest, AnIndexedPictureReadSmallerIsAsSmoothAsItsTwentyFourBitTwin)
{
    constexpr int width = 1200;
    constexpr int height = 1600;
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i) {
        colours.append(qRgb(i, 255 - i / 2, (i * 3) / 4 + 40));
    }
    const auto index = [](int x, int y) { return (x + y) * 255 / (width + height - 2); };
    QByteArray indexes;
    QByteArray twentyFour;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb colour = colours[index(x, y)];
            indexes += char(index(x, y));
            twentyFour += char(qBlue(colour));
            twentyFour += char(qGreen(colour));
            twentyFour += char(qRed(colour));
        }
    }
    QTemporaryDir dir;
    const QString indexedPath = dir.filePath(QStringLiteral("indexed.bmp"));
    const QString twinPath = dir.filePath(QStringLiteral("twin.bmp"));
    test::writeFile(indexedPath, test::bmpOf(width, height, 8, 0, colours, indexes));
    test::writeFile(twinPath, test::bmpOf(width, height, 24, 0, {}, twentyFour));
    const PictureBox box{printPixels(QSizeF(5800, 7733)), Qt::KeepAspectRatio};
    const QImage indexed = loadPictureFile(indexedPath, box);
    const QImage twin = loadPictureFile(twinPath, box);
    ASSERT_EQ(indexed.size(), decodedSize(QSize(width, height), box));
    const double indexedDifference = neighbourDifference(indexed);
    const double twinDifference = neighbourDifference(twin);
    EXPECT_LT(indexedDifference, twinDifference + 0.05) << "the twin's: " << twinDifference;
    EXPECT_TRUE(indexed.convertToFormat(QImage::Format_RGB32) == twin.convertToFormat(QImage::Format_RGB32));
}

// Run-length codes: a run of `count` pixels of index 0, a move, the end of a row.
QByteArray run(int count)
{
    return QByteArray(1, char(count)) + '\0';
}
QByteArray move(int across, int up)
{
    return QByteArray("\0\2", 2) + char(across) + char(up);
}
const QByteArray endOfRow("\0\0", 2);

// A picture of one colour whose codes skip pixels (moves across, rows ended
// early, rows moved over), read into a box a quarter of its size: each
// printed pixel is the colour, as much of it as its file pixels are painted,
// exactly; none takes a speck of another colour from the pixels skipped.
TEST(BmpDecoderTest, OneColourWithSkippedPixelsKeepsItsColourExactlyWhereItIsPainted)
{
    constexpr int width = 800;
    constexpr int height = 600;
    const QRgb colour = qRgb(200, 30, 30);
    QByteArray codes;
    for (int y = 0; y < height;) {
        if (y % 50 == 20) {
            codes += move(0, 3);  // three rows skipped whole
            y += 3;
            continue;
        }
        const int painted = y % 5 == 0 ? 300 : width;  // the rest of every fifth row skipped by its end
        for (int x = 0; x < painted; x += 80) {
            codes += run(std::min(50, painted - x));
            if (x + 80 < painted) {
                codes += move(30, 0);
            }
        }
        codes += endOfRow;
        ++y;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one colour.bmp"));
    test::writeFile(path, test::bmpOf(width, height, 8, 1, {colour}, codes + QByteArray("\0\1", 2)));
    const QImage read = loadPictureFile(path, {QSize(200, 150), Qt::KeepAspectRatio});
    ASSERT_EQ(read.size(), QSize(200, 150));
    const QImage premultiplied = read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int whole = 0;
    int partly = 0;
    int clear = 0;
    for (int y = 0; y < premultiplied.height(); ++y) {
        for (int x = 0; x < premultiplied.width(); ++x) {
            const QRgb pixel = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y))[x];
            const int alpha = qAlpha(pixel);
            (alpha == 255 ? whole : alpha == 0 ? clear : partly) += 1;
            // The colour times the share painted, rounded once each.
            const auto share = [alpha](int channel) { return channel * alpha / 255.0; };
            ASSERT_LE(std::abs(qRed(pixel) - share(qRed(colour))), 1.0) << x << ", " << y;
            ASSERT_LE(std::abs(qGreen(pixel) - share(qGreen(colour))), 1.0) << x << ", " << y;
            ASSERT_LE(std::abs(qBlue(pixel) - share(qBlue(colour))), 1.0) << x << ", " << y;
            if (alpha == 255) {
                ASSERT_EQ(pixel, colour) << x << ", " << y;
            }
        }
    }
    // The picture has each kind of printed pixel.
    EXPECT_GT(whole, 0);
    EXPECT_GT(partly, 0);
    EXPECT_GT(clear, 0);
}

// Run-length BMPs of 67.1 million pixels, the most a BMP may have, read
// into the building picture's box: 8192 x 8192 in a file of 64 bytes whose
// codes end the picture at once (every pixel transparent), and in rows of
// runs of all 256 colours; one row of them in runs, wide pictures of a few
// rows, and one column that paints nothing. Each costs its box's pixels, not
// the picture its header claims (decoded whole, 64 MB of indexes and 256 MB
// of colours), nor its rows where no code reaches back into them.
TEST(BmpDecoderTest, ALargeRunLengthPictureCostsItsBoxNotItsClaim)
{
    constexpr int side = 8192;
    constexpr int most = side * side;
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i) {
        colours.append(qRgb(i, 255 - i, (i * 7) & 0xFF));
    }
    QByteArray rows;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; x += 32) {
            rows += char(32);
            rows += char((x / 32 + y) % 256);
        }
        rows += endOfRow;
    }
    QByteArray oneRow;
    for (int x = 0; x < most; x += 255) {
        oneRow += char(std::min(255, most - x));
        oneRow += char((x / 255) % 256);
    }
    const QByteArray endOfPicture("\0\1", 2);
    // Wide pictures, whose rows are each megabytes: one pixel painted, and
    // 4-bit runs down each row's first pixels.
    QByteArray fourBitRows;
    for (int y = 0; y < 9; ++y) {
        for (int run = 0; run < 13; ++run) {
            fourBitRows += char(255);
            fourBitRows += char(0x12 + y);
        }
        fourBitRows += endOfRow;
    }
    fourBitRows += endOfPicture;
    const struct {
        const char* what;
        QByteArray bytes;
        QSize size;
        bool opaque;
        double megabytes;  // the most it may cost
    } cases[] = {
        {"8192 x 8192 in 64 bytes that paint nothing", test::bmpOf(side, side, 8, 1, colours.mid(0, 2), endOfPicture),
         QSize(side, side), false, 16},
        {"8192 x 8192 in runs of all 256 colours", test::bmpOf(side, side, 8, 1, colours, rows), QSize(side, side), true,
         16},
        {"a row of 67.1 million pixels in runs", test::bmpOf(most, 1, 8, 1, colours, oneRow), QSize(most, 1), true, 16},
        {"8,388,608 x 8 in codes that paint one pixel",
         test::bmpOf(1 << 23, 8, 8, 1, colours, QByteArray("\1\1", 2) + endOfPicture), QSize(1 << 23, 8), false, 16},
        {"6,881,280 x 9 in 4-bit runs", test::bmpOf(6881280, 9, 4, 2, colours.mid(0, 16), fourBitRows),
         QSize(6881280, 9), false, 16},
        {"a column of 67.1 million pixels that paints nothing", test::bmpOf(1, most, 8, 1, colours, endOfPicture),
         QSize(1, most), false, 16},
    };
    rows.clear();
    oneRow.clear();
    ASSERT_EQ(cases[0].bytes.size(), 64);
    const PictureBox box{printPixels(QSizeF(5800, 7733)), Qt::KeepAspectRatio};
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("large%1.bmp").arg(++written));
        test::writeFile(path, c.bytes);
        QImage read;
        const std::optional<double> growth = test::peakMemoryGrowthMb([&] { read = loadPictureFile(path, box); });
        ASSERT_EQ(read.size(), decodedSize(c.size, box));
        EXPECT_EQ(read.hasAlphaChannel(), !c.opaque);
        const QRgb middle = read.pixel(read.width() / 2, read.height() / 2);
        EXPECT_EQ(qAlpha(middle), c.opaque ? 255 : 0);
        read = QImage();
        if (!growth) {
            GTEST_SKIP() << "the system does not tell the memory a process held";
        }
        EXPECT_LT(*growth, c.megabytes);
    }
}

// Run-length codes that run a row on into the rows below it are followed
// (a row or two is held open for them), but no encoder runs on across
// thousands of rows: codes that do so would hold every row they reach, and
// are refused as damage before a pixel is decoded.
TEST(BmpDecoderTest, RunsThatRunOnAcrossThousandsOfRowsAreDamage)
{
    // From the bottom row the codes move up to the top one, then paint runs
    // that go on down through every row to the bottom.
    const auto runningOn = [](int width, int height) {
        QByteArray codes;
        for (int up = height - 1; up > 0; up -= std::min(up, 255)) {
            codes += QByteArray("\0\2\0", 3) + char(std::min(up, 255));
        }
        const int stride = (width + 3) / 4 * 4;
        for (qint64 left = qint64(height - 1) * stride + width; left > 0; left -= std::min<qint64>(left, 255)) {
            codes += char(std::min<qint64>(left, 255));
            codes += char(1);
        }
        codes += QByteArray("\0\1", 2);
        return test::bmpOf(width, height, 8, 1, {qRgb(200, 30, 30), qRgb(30, 160, 60)}, codes);
    };
    QTemporaryDir dir;
    const QString through3 = dir.filePath(QStringLiteral("through3.bmp"));
    test::writeFile(through3, runningOn(8, 3));
    const QImage read = loadPictureFile(through3);
    ASSERT_EQ(read.size(), QSize(8, 3));
    EXPECT_EQ(read.pixel(0, 0), qRgb(30, 160, 60));
    EXPECT_EQ(read.pixel(7, 2), qRgb(30, 160, 60));

    const QString throughMillions = dir.filePath(QStringLiteral("throughMillions.bmp"));
    test::writeFile(throughMillions, runningOn(8, 2200000));
    EXPECT_TRUE(test::refusal(throughMillions)
                    .startsWith(QStringLiteral("无法读取图片文件：%1（图片数据已损坏：行程编码的像素连续越过了")
                                    .arg(throughMillions)))
        << test::refusal(throughMillions).toStdString();
}

// Tall, narrow run-length pictures, whose blocks of rows each hold many rows
// (the codes walk up them a row or 255 rows at a time), read into a box whose
// printed rows each cover `rows / printed` of the file's: a stripe of the
// first colour across the bottom printed row, one of the second over the left
// half of a printed row in the middle, one of the third over the right half
// of the top printed row (a move across, then a run), every other pixel
// unpainted.
struct TallStripes {
    std::string name;
    int width;
    int height;
    int printedRows;
    int bitsPerPixel;
};

void PrintTo(const TallStripes& kind, std::ostream* out)
{
    *out << kind.name;
}

class TallRunLengthTest : public testing::TestWithParam<TallStripes> {};

TEST_P(TallRunLengthTest, PrintsItsStripesExactly)
{
    const TallStripes& kind = GetParam();
    const int stripe = kind.height / kind.printedRows;  // file rows a printed row
    const int middle = kind.printedRows / 2;            // the middle stripe's printed row, from the top
    const int half = kind.width / 2;
    const QList<QRgb> colours{qRgb(200, 30, 30), qRgb(30, 160, 60), qRgb(20, 60, 200)};
    // A run of `count` pixels of colour `index`, in 8-bit or 4-bit codes.
    const auto runOf = [&](int count, int index) {
        return QByteArray(1, char(count)) + char(kind.bitsPerPixel == 8 ? index : index << 4 | index);
    };
    QByteArray codes;
    int y = 0;  // the row the codes are at, from the bottom
    const auto moveUpTo = [&](int row) {
        for (; y < row; y += std::min(255, row - y)) {
            codes += move(0, std::min(255, row - y));
        }
    };
    for (; y < stripe;) {
        codes += runOf(kind.width, 0) + endOfRow;
        ++y;
    }
    const int middleFrom = kind.height - (middle + 1) * stripe;
    moveUpTo(middleFrom);
    for (; y < middleFrom + stripe;) {
        codes += runOf(half, 1) + endOfRow;
        ++y;
    }
    moveUpTo(kind.height - stripe);
    for (; y < kind.height;) {
        codes += move(half, 0) + runOf(kind.width - half, 2) + endOfRow;
        ++y;
    }
    codes += QByteArray("\0\1", 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tall.bmp"));
    test::writeFile(path, test::bmpOf(kind.width, kind.height, kind.bitsPerPixel, kind.bitsPerPixel == 8 ? 1 : 2,
                                      colours, codes));
    const QImage read =
        loadPictureFile(path, {QSize(kind.width, kind.printedRows), Qt::IgnoreAspectRatio}).convertToFormat(
            QImage::Format_ARGB32);
    ASSERT_EQ(read.size(), QSize(kind.width, kind.printedRows));
    // Each printed pixel: "." clear, or the colour it is wholly painted in.
    const auto expectedRow = [&](int printed) {
        std::string row;
        for (int x = 0; x < kind.width; ++x) {
            const bool bottom = printed == kind.printedRows - 1;
            const bool left = printed == middle && x < half;
            const bool right = printed == 0 && x >= half;
            row += bottom ? "r" : left ? "g" : right ? "b" : ".";
        }
        return row;
    };
    const auto readRow = [&](int printed) {
        std::string row;
        for (int x = 0; x < kind.width; ++x) {
            const QRgb pixel = read.pixel(x, printed);
            const int index = int(colours.indexOf(pixel));
            row += qAlpha(pixel) == 0 ? "." : index >= 0 ? std::string(1, "rgb"[index]) : "?";
        }
        return row;
    };
    for (int printed = 0; printed < kind.printedRows; ++printed) {
        ASSERT_EQ(readRow(printed), expectedRow(printed)) << "printed row " << printed;
    }
}

const TallStripes tallStripes[] = {
    {"Rle8_100x300000", 100, 300000, 1000, 8},
    {"Rle8_4x1000000", 4, 1000000, 1000, 8},
    {"Rle4_64x1000000", 64, 1000000, 500, 4},
};

INSTANTIATE_TEST_SUITE_P(Stripes, TallRunLengthTest, testing::ValuesIn(tallStripes), test::namedBy(&TallStripes::name));

// The order rows come in changes no bit of the averaged picture, nor do the
// parts they come in: from the bottom up (as a BMP stores them) as from the
// top down, in parts of a row with the columns' shares worked out as they
// come as in whole rows with them kept, whatever the shares of the printed
// pixels, with alpha or without.
TEST(BmpDecoderTest, RowsAverageAlikeInAnyOrderAndInParts)
{
    const struct {
        QSize file;
        QSize printed;
    } sizes[] = {
        {{40, 30}, {16, 12}}, {{7, 5}, {3, 2}}, {{9, 1000}, {8, 999}}, {{5, 9}, {1, 4}}, {{64, 64}, {64, 63}},
        {{3, 8}, {2, 1}},     {{300, 299}, {299, 100}}, {{5000, 3}, {4096, 2}}, {{4099, 2}, {1, 1}},
    };
    std::mt19937 random(1216);
    for (const bool alpha : {false, true}) {
        for (const auto& s : sizes) {
            SCOPED_TRACE(QStringLiteral("%1x%2 into %3x%4, alpha %5")
                             .arg(s.file.width())
                             .arg(s.file.height())
                             .arg(s.printed.width())
                             .arg(s.printed.height())
                             .arg(alpha)
                             .toStdString());
            QImage file(s.file, QImage::Format_ARGB32);
            for (int y = 0; y < file.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(file.scanLine(y));
                for (int x = 0; x < file.width(); ++x) {
                    row[x] = alpha ? QRgb(random()) : QRgb(random()) | 0xFF000000u;
                }
            }
            const auto averaged = [&](BoxAverager::RowOrder order, BoxAverager::Columns columns) {
                QImage printed(s.printed, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
                BoxAverager averager;
                EXPECT_TRUE(averager.start(file.size(), printed, alpha, order, columns));
                for (int i = 0; i < file.height(); ++i) {
                    const int y = order == BoxAverager::RowOrder::BottomUp ? file.height() - 1 - i : i;
                    if (columns == BoxAverager::Columns::Kept && order == BoxAverager::RowOrder::TopDown) {
                        averager.addRow(y, file.constScanLine(y), 0, 1);
                        continue;
                    }
                    for (int from = 0; from < file.width();) {
                        const int count = std::min(file.width() - from, 1 + int(random() % 700));
                        averager.addRowPart(file.constScanLine(y) + from * 4, from, count);
                        from += count;
                    }
                    averager.endRow(y);
                }
                averager.finish();
                return printed;
            };
            using Order = BoxAverager::RowOrder;
            using Columns = BoxAverager::Columns;
            const QImage wholeRows = averaged(Order::TopDown, Columns::Kept);
            EXPECT_TRUE(averaged(Order::BottomUp, Columns::Kept) == wholeRows);
            EXPECT_TRUE(averaged(Order::BottomUp, Columns::AsTheyCome) == wholeRows);
            EXPECT_TRUE(averaged(Order::TopDown, Columns::AsTheyCome) == wholeRows);
        }
    }
}

// Random run-length codes of every sort, in any order: runs (often longer
// than their row, so that they go on into the rows painted before), moves
// (sometimes past the picture), ends of rows and of the picture, pixels as
// they are, bytes that make no sense; in narrow pictures too, where a run
// crosses many rows, and in wide ones, whose rows are judged one by one and
// handed on as they are painted where no later code reaches them (moves
// bring the codes near a row's end, where runs go on into the row below).
// Colour index 255 is never written.
enum class Shape { Small, Narrow, Wide };

struct RandomCodes {
    std::string name;
    int bitsPerPixel;
    bool fromTheTop;
    Shape shape;
};

// Named in a failure's message by its name alone.
void PrintTo(const RandomCodes& kind, std::ostream* out)
{
    *out << kind.name;
}

int among(std::mt19937& random, int from, int to)
{
    return std::uniform_int_distribution<int>(from, to)(random);
}

QByteArray randomRle(std::mt19937& random, const RandomCodes& kind, const QList<QRgb>& colours)
{
    const bool narrow = kind.shape == Shape::Narrow;
    const bool wide = kind.shape == Shape::Wide;
    const int width = narrow ? among(random, 1, 6) : wide ? (1 << 15) + among(random, 1, 20) : among(random, 1, 20);
    const int height = narrow ? among(random, 1, 60) : among(random, 1, 8);
    const auto byte = [&] { return char(among(random, 0, kind.bitsPerPixel == 8 ? 254 : 255)); };
    QByteArray codes;
    const int count = among(random, 1, 40);
    for (int i = 0; i < count; ++i) {
        switch (among(random, 0, 10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            codes += char(narrow || wide ? among(random, 1, 255) : among(random, 1, 2 * width + 5));
            codes += byte();
            break;
        case 4:
        case 5:
            codes += endOfRow;
            break;
        case 6:
            if (among(random, 0, 3) == 0) {
                codes += QByteArray("\0\1", 2);
            }
            break;
        case 7:
            if (wide) {  // near the row's end, from its start (no byte of 255, which may be read as a colour)
                for (int across = 0; across + 254 < width - 40; across += 254) {
                    codes += move(254, 0);
                }
            }
            codes += move(among(random, 0, std::min(width + 2, 254)), among(random, 0, narrow ? 9 : 2));
            break;
        case 8:
            codes += byte();
            break;
        default: {
            const int pixels = among(random, 3, std::min(width + 5, 254));
            const int bytes = kind.bitsPerPixel == 8 ? pixels : (pixels + 1) / 2;
            codes += '\0';
            codes += char(pixels);
            for (int b = 0; b < bytes + bytes % 2; ++b) {
                codes += byte();
            }
            break;
        }
        }
    }
    return test::bmpOf(width, kind.fromTheTop ? -height : height, kind.bitsPerPixel, kind.bitsPerPixel == 8 ? 1 : 2,
                       colours, codes);
}

class RunLengthCodesTest : public testing::TestWithParam<RandomCodes> {};

// The reader decodes into a picture filled beforehand with index 255, which
// no code writes: where it is left, the reader painted nothing, and the
// decoder's pixel must be transparent; elsewhere the colour the reader's
// index gives (black past the file's 200 colours). A file the decoder reads
// whole the reader read too; one it refuses ends before its picture does.
TEST_P(RunLengthCodesTest, PaintWhatTheToolkitReaderPaints)
{
    const RandomCodes& kind = GetParam();
    QList<QRgb> colours;
    for (int i = 0; i < 200; ++i) {
        colours.append(qRgb(i, 255 - i, 77));
    }
    std::mt19937 random(20261216);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    const int files = kind.shape == Shape::Wide ? 60 : 400;
    int compared = 0;
    for (int file = 0; file < files; ++file) {
        const QByteArray bytes = randomRle(random, kind, colours);
        test::writeFile(path, bytes);
        PictureFile opened(path, bytes.size());
        const DecodedPicture decoded = decodeBmp(opened, qint64(1) << 26, PictureBox{});
        // Codes that end before the picture does are cut short; nothing else
        // refuses these files (the rows a run reaches are all held).
        ASSERT_NE(decoded.verdict, DecodedPicture::Verdict::Damaged) << "file " << file << ": " << bytes.toHex().toStdString();
        if (decoded.verdict != DecodedPicture::Verdict::Whole) {
            continue;
        }
        ++compared;
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, "bmp");
        QImage painted(decoded.size, QImage::Format_Indexed8);
        painted.fill(255);
        ASSERT_TRUE(reader.read(&painted)) << "file " << file << ": " << bytes.toHex().toStdString();
        if (decoded.picture.size() != decoded.size) {
            // Kept at most 4096 pixels a side: the reader's pixels (those it
            // left unpainted, clear) averaged as every picture is.
            QList<QRgb> table(256, qRgb(0, 0, 0));
            std::copy(colours.begin(), colours.end(), table.begin());
            table[255] = 0x00FFFFFF;
            painted.setColorTable(table);
            const QImage rows = painted.convertToFormat(QImage::Format_ARGB32);
            QImage expected(decoded.picture.size(), QImage::Format_ARGB32_Premultiplied);
            BoxAverager averager;
            ASSERT_TRUE(averager.start(rows.size(), expected, true, true));
            for (int y = 0; y < rows.height(); ++y) {
                averager.addRow(y, rows.constScanLine(y), 0, 1);
            }
            averager.finish();
            ASSERT_TRUE(decoded.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied) == expected)
                << "file " << file << ": " << bytes.toHex().toStdString();
            continue;
        }
        std::string expected;
        std::string read;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                const int index = painted.pixelIndex(x, y);
                const QRgb pixel = decoded.picture.pixel(x, y);
                expected += index == 255 ? "." : QStringLiteral("%1,").arg(index < 200 ? colours[index] : qRgb(0, 0, 0), 0, 16).toStdString();
                read += qAlpha(pixel) == 0 ? "." : QStringLiteral("%1,").arg(pixel, 0, 16).toStdString();
            }
            expected += '/';
            read += '/';
        }
        ASSERT_EQ(read, expected) << "file " << file << ": " << bytes.toHex().toStdString();
    }
    EXPECT_GT(compared, files / 4) << "too few files read whole";
}

const RandomCodes randomCodes[] = {
    {"Rle8", 8, false, Shape::Small},
    {"Rle4", 4, false, Shape::Small},
    {"Rle8FromTheTop", 8, true, Shape::Small},
    {"Rle8NarrowWithLongRuns", 8, false, Shape::Narrow},
    {"Rle4NarrowWithLongRunsFromTheTop", 4, true, Shape::Narrow},
    {"Rle8Wide", 8, false, Shape::Wide},
    {"Rle4WideFromTheTop", 4, true, Shape::Wide},
};

INSTANTIATE_TEST_SUITE_P(RandomFiles, RunLengthCodesTest, testing::ValuesIn(randomCodes),
                         test::namedBy(&RandomCodes::name));

}  // namespace
}  // namespace corvane::report

// The kinds the toolkit's readers read: only BMP and GIF are the program's
// (JPEG and PNG have decoders of their own). A file of any other kind the
// toolkit could read is refused by its first bytes before it is decoded; a
// whole BMP or GIF reads as the toolkit's reader reads it, pixel for pixel
// (a BMP's channels of fewer than eight bits as the file states them, which
// the reader widens short of white), and made as small as its box, each printed pixel the average of the pixels
// it covers (as JPEG and PNG are averaged).
#include "platform/report/pictures/box_averager.h"
#include "platform/report/pictures/picture_file.h"
#include "support/made_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>

namespace corvane::report {
namespace {

// 40 x 30 pixels of every colour a channel steps through.
QImage photo()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 0xFF));
        }
    }
    return picture;
}

QImage inColours(int colours)
{
    QImage picture = photo().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QImage fewer(picture.size(), QImage::Format_Indexed8);
    fewer.setColorTable(picture.colorTable().mid(0, colours));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            fewer.setPixel(x, y, uint(picture.pixelIndex(x, y) % colours));
        }
    }
    return fewer;
}

struct PictureKind {
    std::string name;
    std::function<QByteArray()> make;
    // The whole picture as the file states it, where the toolkit's reader
    // reads it otherwise (channels of fewer bits than eight, which the reader
    // widens short of white); none: as the reader reads it.
    std::function<QImage()> stated = nullptr;
};

// Named in a failure's message by its name alone.
void PrintTo(const PictureKind& kind, std::ostream* out)
{
    *out << kind.name;
}

std::string kindName(const testing::TestParamInfo<PictureKind>& info)
{
    return info.param.name;
}

QByteArray asCursor(QByteArray ico)
{
    qToLittleEndian<quint16>(2, ico.data() + 2);  // the kind: 1 an icon, 2 a cursor
    return ico;
}

const PictureKind otherKinds[] = {
    {"Ppm", [] { return test::encoded(photo(), "ppm"); }},
    {"Pgm", [] { return test::encoded(photo().convertToFormat(QImage::Format_Grayscale8), "pgm"); }},
    {"Pbm", [] { return test::encoded(photo().convertToFormat(QImage::Format_Mono), "pbm"); }},
    {"Ico", [] { return test::encoded(photo(), "ico"); }},
    {"Cur", [] { return asCursor(test::encoded(photo(), "ico")); }},
    {"Xpm", [] { return test::encoded(inColours(16), "xpm"); }},
    {"Xbm", [] { return test::encoded(photo().convertToFormat(QImage::Format_Mono), "xbm"); }},
};

class OtherKindTest : public testing::TestWithParam<PictureKind> {};

// Each file is one the toolkit reads, saved under a name of the program's
// pictures: its kind is known by its first bytes, never by its name.
TEST_P(OtherKindTest, IsRefusedAsNoKindTheProgramReads)
{
    const QByteArray bytes = GetParam().make();
    QBuffer buffer;
    buffer.setData(bytes);
    ASSERT_FALSE(QImageReader(&buffer).read().isNull()) << "the toolkit does not read it";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TessamBuilding.jpg"));
    test::writeFile(path, bytes);
    EXPECT_EQ(test::refusal(path).toStdString(),
              QStringLiteral("无法读取图片文件：%1（不是程序能读取的图片格式）").arg(path).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, OtherKindTest, testing::ValuesIn(otherKinds), kindName);

QByteArray bitFieldsBmp(int bitsPerPixel)
{
    const QImage picture = photo();
    QByteArray masks(12, '\0');
    QByteArray pixels;
    const int rowBytes = (picture.width() * bitsPerPixel + 31) / 32 * 4;
    if (bitsPerPixel == 16) {  // 5-6-5
        qToLittleEndian<quint32>(0xF800, masks.data());
        qToLittleEndian<quint32>(0x07E0, masks.data() + 4);
        qToLittleEndian<quint32>(0x001F, masks.data() + 8);
    } else {
        qToLittleEndian<quint32>(0x00FF0000, masks.data());
        qToLittleEndian<quint32>(0x0000FF00, masks.data() + 4);
        qToLittleEndian<quint32>(0x000000FF, masks.data() + 8);
    }
    for (int y = picture.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (bitsPerPixel == 16) {
                const quint16 value = quint16((qRed(pixel) >> 3) << 11 | (qGreen(pixel) >> 2) << 5 | qBlue(pixel) >> 3);
                qToLittleEndian(value, row.data() + 2 * x);
            } else {
                qToLittleEndian<quint32>(pixel & 0xFFFFFF, row.data() + 4 * x);
            }
        }
        pixels += row;
    }
    return test::bmpOf(picture.width(), picture.height(), bitsPerPixel, 3, {}, pixels, masks);
}

// The photo as channels of `bits` (red, green, blue) state it, each spread
// over the whole range as the file means it.
QImage photoIn(std::array<int, 3> bits)
{
    QImage picture = photo();
    const auto widened = [](int value, int n) {
        const int largest = (1 << n) - 1;
        return ((value >> (8 - n)) * 510 + largest) / (2 * largest);
    };
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            picture.setPixel(x, y, qRgb(widened(qRed(pixel), bits[0]), widened(qGreen(pixel), bits[1]),
                                        widened(qBlue(pixel), bits[2])));
        }
    }
    return picture;
}

// The picture of `colours` (at most 16) in run-length codes of `bitsPerPixel`,
// each row in runs of its pixels, ended by its code; rows from the bottom up,
// or from the top down.
QByteArray rleBmp(int bitsPerPixel, int colours, bool topDown = false)
{
    const QImage picture = inColours(colours);
    QByteArray codes;
    for (int row = 0; row < picture.height(); ++row) {
        const int y = topDown ? row : picture.height() - 1 - row;
        for (int x = 0; x < picture.width();) {
            const int index = picture.pixelIndex(x, y);
            int count = 1;
            while (x + count < picture.width() && picture.pixelIndex(x + count, y) == index && count < 255) {
                ++count;
            }
            codes += char(count);
            codes += char(bitsPerPixel == 8 ? index : index * 0x11);
            x += count;
        }
        codes += QByteArray("\0\0", 2);
    }
    codes += QByteArray("\0\1", 2);
    return test::bmpOf(picture.width(), topDown ? -picture.height() : picture.height(), bitsPerPixel,
                       bitsPerPixel == 8 ? 1 : 2, picture.colorTable(), codes);
}

// The photo in rows of `bitsPerPixel` from the bottom up, each pixel as
// `pixel` gives its bytes.
QByteArray rowsOf(int bitsPerPixel, const std::function<quint32(int x, int y)>& pixel)
{
    const QImage picture = photo();
    const int bytes = bitsPerPixel / 8;
    const int rowBytes = (picture.width() * bitsPerPixel + 31) / 32 * 4;
    QByteArray rows;
    for (int y = picture.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < picture.width(); ++x) {
            const quint32 value = pixel(x, y);
            for (int b = 0; b < bytes; ++b) {
                row[x * bytes + b] = char(value >> (8 * b));
            }
        }
        rows += row;
    }
    return rows;
}

// The photo in 32-bit pixels with an alpha byte, stated by the masks of a
// header of 124 bytes (as drawing programs write it), not compressed.
QByteArray bmp32WithAlpha()
{
    const QImage picture = photo();
    QByteArray header(14 + 124, '\0');
    char* at = header.data();
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(quint32(header.size()), at + 10);
    qToLittleEndian<quint32>(124, at + 14);
    qToLittleEndian<qint32>(picture.width(), at + 18);
    qToLittleEndian<qint32>(picture.height(), at + 22);
    qToLittleEndian<quint16>(1, at + 26);
    qToLittleEndian<quint16>(32, at + 28);
    qToLittleEndian<quint32>(0x00FF0000, at + 54);
    qToLittleEndian<quint32>(0x0000FF00, at + 58);
    qToLittleEndian<quint32>(0x000000FF, at + 62);
    qToLittleEndian<quint32>(0xFF000000, at + 66);
    return header + rowsOf(32, [&](int x, int y) {
               return (picture.pixel(x, y) & 0xFFFFFF) | quint32((x * 7 + y * 3) & 0xFF) << 24;
           });
}

// The photo in 16-bit pixels of five bits a colour, stated by no masks.
QByteArray bmp16()
{
    const QImage picture = photo();
    return test::bmpOf(picture.width(), picture.height(), 16, 0, {}, rowsOf(16, [&](int x, int y) {
                           const QRgb pixel = picture.pixel(x, y);
                           return quint32((qRed(pixel) >> 3) << 10 | (qGreen(pixel) >> 3) << 5 | qBlue(pixel) >> 3);
                       }));
}

// The photo in 200 colours after the old core header of 12 bytes: sizes of
// 16 bits, three bytes a colour.
QByteArray coreHeaderBmp()
{
    const QImage picture = inColours(200);
    QByteArray header(14 + 12, '\0');
    char* at = header.data();
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(quint32(header.size() + 3 * 256), at + 10);
    qToLittleEndian<quint32>(12, at + 14);
    qToLittleEndian<qint16>(qint16(picture.width()), at + 18);
    qToLittleEndian<qint16>(qint16(picture.height()), at + 20);
    qToLittleEndian<quint16>(1, at + 22);
    qToLittleEndian<quint16>(8, at + 24);
    QByteArray colours;
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < picture.colorCount() ? picture.color(i) : 0;
        colours += char(qBlue(colour));
        colours += char(qGreen(colour));
        colours += char(qRed(colour));
    }
    return header + colours + rowsOf(8, [&](int x, int y) { return quint32(picture.pixelIndex(x, y)); });
}

QByteArray fromTheTop(QByteArray bmp)
{
    const qint32 height = qFromLittleEndian<qint32>(bmp.constData() + 22);
    const qint32 pixelsAt = qFromLittleEndian<qint32>(bmp.constData() + 10);
    const qint32 rowBytes = (bmp.size() - pixelsAt) / height;
    QByteArray rows;
    for (int row = height - 1; row >= 0; --row) {
        rows += bmp.mid(pixelsAt + row * rowBytes, rowBytes);
    }
    qToLittleEndian<qint32>(-height, bmp.data() + 22);
    return bmp.left(pixelsAt) + rows;
}

// An interlaced GIF of the photo: its rows in the order of the four passes.
QByteArray interlacedGif(int transparent)
{
    const QImage indexed = photo().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QList<int> indexes;
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int y = first; y < indexed.height(); y += step) {
            for (int x = 0; x < indexed.width(); ++x) {
                indexes.append(indexed.pixelIndex(x, y));
            }
        }
    }
    return test::gifFile(test::GifLayout{indexed.size(), QRect(QPoint(), indexed.size()), true, transparent},
                         indexed.colorTable(), test::gifCodes(indexes));
}

const PictureKind readerKinds[] = {
    {"Bmp24", [] { return test::encoded(photo(), "bmp"); }},
    {"Bmp8", [] { return test::encoded(inColours(200), "bmp"); }},
    {"Bmp4", [] { return test::encoded(inColours(16), "bmp"); }},
    {"Bmp1", [] { return test::encoded(photo().convertToFormat(QImage::Format_Mono), "bmp"); }},
    {"Bmp16BitFields", [] { return bitFieldsBmp(16); }, [] { return photoIn({5, 6, 5}); }},
    {"Bmp32BitFields", [] { return bitFieldsBmp(32); }},
    {"Bmp24FromTheTop", [] { return fromTheTop(test::encoded(photo(), "bmp")); }},
    {"Rle8", [] { return rleBmp(8, 6); }},
    {"Rle4", [] { return rleBmp(4, 6); }},
    {"Rle8FromTheTop", [] { return rleBmp(8, 6, true); }},
    {"Bmp32WithAlpha", bmp32WithAlpha},
    {"Bmp16", bmp16, [] { return photoIn({5, 5, 5}); }},
    {"Bmp8AfterTheCoreHeader", coreHeaderBmp},
    {"Gif", [] { return test::gifOf(photo()); }},
    {"InterlacedGif", [] { return interlacedGif(-1); }},
    {"InterlacedGifWithATransparentColour", [] { return interlacedGif(3); }},
    {"GifWithColoursOfItsPicture", [] { return test::gifWithLocalColoursOf(photo()); }},
    {"AnimatedGifPrintsItsFirstFrame",
     [] { return test::withNextFrame(test::gifOf(photo()), photo().mirrored(true, true)); }},
};

class ReaderKindTest : public testing::TestWithParam<PictureKind> {};

// The reader's whole picture in 32 bits a pixel, averaged into `size` as the
// program averages every picture it reads smaller.
QImage averaged(const QImage& whole, QSize size)
{
    const bool alpha = whole.hasAlphaChannel();
    const QImage rows = whole.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (size == rows.size()) {
        return rows;
    }
    QImage picture(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    BoxAverager averager;
    EXPECT_TRUE(averager.start(rows.size(), picture, alpha, true));
    for (int y = 0; y < rows.height(); ++y) {
        averager.addRow(y, rows.constScanLine(y), 0, 1);
    }
    averager.finish();
    return picture;
}

// Kept whole, and made as small as a box of 16 x 16 pixels; the kinds whose
// channels the reader widens short of white, as the file states them.
TEST_P(ReaderKindTest, ReadsAsTheToolkitReaderReadsIt)
{
    const QByteArray bytes = GetParam().make();
    QTemporaryDir dir;
    int written = 0;
    for (const PictureBox& box : {PictureBox{}, PictureBox{QSize(16, 16), Qt::KeepAspectRatio}}) {
        SCOPED_TRACE(box.pixels.width());
        const QString path = dir.filePath(QString::number(++written));
        test::writeFile(path, bytes);
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        const QSize size(qAbs(reader.size().width()), qAbs(reader.size().height()));
        ASSERT_EQ(size, photo().size());
        const QImage whole = GetParam().stated ? GetParam().stated() : reader.read();
        ASSERT_FALSE(whole.isNull());
        const QImage expected = averaged(whole, decodedSize(size, box));
        const QImage read = loadPictureFile(path, box);
        EXPECT_EQ(read.format(), expected.format());
        EXPECT_TRUE(read == expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderKindTest, testing::ValuesIn(readerKinds), kindName);

}  // namespace
}  // namespace corvane::report

// The kinds the toolkit's readers read for the program: only BMP and GIF
// (JPEG and PNG have decoders of their own). A file of any other kind the
// toolkit could read is refused by its first bytes before it is decoded; a
// whole BMP or GIF reads as the toolkit's reader reads it, pixel for pixel,
// made as small as its box as the reader makes it.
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

// The picture of `colours` (at most 16) in run-length codes of `bitsPerPixel`,
// each row in runs of its pixels, ended by its code.
QByteArray rleBmp(int bitsPerPixel, int colours)
{
    const QImage picture = inColours(colours);
    QByteArray codes;
    for (int y = picture.height() - 1; y >= 0; --y) {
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
    return test::bmpOf(picture.width(), picture.height(), bitsPerPixel, bitsPerPixel == 8 ? 1 : 2,
                       picture.colorTable(), codes);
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
    {"Bmp16BitFields", [] { return bitFieldsBmp(16); }},
    {"Bmp32BitFields", [] { return bitFieldsBmp(32); }},
    {"Bmp24FromTheTop", [] { return fromTheTop(test::encoded(photo(), "bmp")); }},
    {"Rle8", [] { return rleBmp(8, 6); }},
    {"Rle4", [] { return rleBmp(4, 6); }},
    {"Gif", [] { return test::gifOf(photo()); }},
    {"InterlacedGif", [] { return interlacedGif(-1); }},
    {"InterlacedGifWithATransparentColour", [] { return interlacedGif(3); }},
    {"GifWithColoursOfItsPicture", [] { return test::gifWithLocalColoursOf(photo()); }},
    {"AnimatedGifPrintsItsFirstFrame",
     [] { return test::withNextFrame(test::gifOf(photo()), photo().mirrored(true, true)); }},
};

// The picture averaged into `size` by the box averager, in its 32-bit form.
QImage boxAveraged(const QImage& picture, QSize size)
{
    const bool alpha = picture.hasAlphaChannel();
    const QImage whole = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage into(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    BoxAverager averager;
    EXPECT_TRUE(averager.start(whole.size(), into, alpha, true));
    for (int y = 0; y < whole.height(); ++y) {
        averager.addRow(y, whole.constScanLine(y), 0, 1);
    }
    averager.finish();
    return into;
}

class ReaderKindTest : public testing::TestWithParam<PictureKind> {};

// Kept whole, and made as small as a box of 16 x 16 pixels.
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
        // A GIF is averaged into its box in full colour, each printed pixel
        // the mean of the file pixels it covers, as JPEGs and PNGs are; a BMP
        // is still made smaller by its reader.
        const bool averaged = bytes.startsWith("GIF");
        const QSize wanted = decodedSize(size, box);
        if (wanted != size && !averaged) {
            reader.setScaledSize(wanted);
        }
        QImage expected = reader.read();
        ASSERT_FALSE(expected.isNull());
        if (wanted != size && averaged) {
            expected = boxAveraged(expected, wanted);
        }
        const QImage read = loadPictureFile(path, box);
        EXPECT_EQ(read.format(), expected.format());
        EXPECT_TRUE(read == expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderKindTest, testing::ValuesIn(readerKinds), kindName);

}  // namespace
}  // namespace corvane::report

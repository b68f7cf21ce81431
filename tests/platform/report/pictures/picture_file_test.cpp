// Pictures that are not whole or cannot be opened: a document must not print
// a picture from part of its file, and the message must say what is wrong.
#include "platform/base/error.h"
#include "platform/report/pictures/picture_file.h"
#include "support/file_access_override.h"
#include "support/made_pictures.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <jpeglib.h>

namespace corvane::report {
namespace {

// A picture with detail everywhere, so that every part of its file carries
// image data and half of it is half of the picture.
QByteArray encoded(const char* format, bool progressive = false)
{
    QImage picture(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) & 0xFF));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(picture)) << format;
    return bytes;
}

// A JPEG written row by row by the JPEG library itself: in colour spaces the
// toolkit's writer does not write (CMYK), and large without holding the whole
// picture in memory. `fill` gives each row its samples.
QByteArray libraryEncoded(int width, int height, J_COLOR_SPACE colours, int components,
                          const std::function<void(int y, unsigned char* row)>& fill)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = colours;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    QByteArray row(width * components, Qt::Uninitialized);
    while (info.next_scanline < info.image_height) {
        auto* samples = reinterpret_cast<unsigned char*>(row.data());
        fill(int(info.next_scanline), samples);
        jpeg_write_scanlines(&info, &samples, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// The file with the byte at `twentieths` of its length inverted.
QByteArray flipped(QByteArray bytes, int twentieths)
{
    const qsizetype at = bytes.size() * twentieths / 20;
    bytes[at] = char(~bytes[at]);
    return bytes;
}

// The file with `stray` between its JFIF segment, the first after the start
// of image, and the segment after it.
QByteArray withStrayBytesAfterJfif(QByteArray bytes, const QByteArray& stray)
{
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF\xE0"));
    const qsizetype jfifEnd = 4 + qFromBigEndian<quint16>(bytes.constData() + 4);
    return bytes.insert(jfifEnd, stray);
}

// The progressive file with `stray` between the tables of its second scan
// and that scan's header: after the first scan's data, still between header
// segments.
QByteArray withStrayBytesBeforeSecondScan(QByteArray bytes, const QByteArray& stray)
{
    const qsizetype firstScan = bytes.indexOf("\xFF\xDA");
    const qsizetype tables = bytes.indexOf("\xFF\xC4", firstScan);
    const qsizetype secondScan = bytes.indexOf("\xFF\xDA", tables);
    EXPECT_TRUE(firstScan > 0 && tables > firstScan);
    EXPECT_EQ(tables + 2 + qFromBigEndian<quint16>(bytes.constData() + tables + 2), secondScan);
    return bytes.insert(secondScan, stray);
}

using test::writeFile;

// The reason in the message, or an empty text when the picture was read; a
// refusal names the file it could not read.
QString refusal(const QString& path)
{
    const QString refused = test::refusal(path);
    EXPECT_TRUE(refused.isEmpty() || refused.startsWith(QStringLiteral("无法读取图片文件：") + path))
        << refused.toStdString();
    return refused;
}

TEST(PictureFileTest, APictureCutShortIsDamagedWhicheverItsFormat)
{
    const QByteArray jpeg = encoded("jpg");
    const QByteArray progressive = encoded("jpg", true);
    const QByteArray png = encoded("png");
    const QByteArray bmp = encoded("bmp");
    // A bitmap header claiming sizes its rows cannot hold: the sizes come
    // from the file and must be checked without overflowing.
    const auto bmpClaiming = [&bmp](qint32 width, qint32 height, quint16 bitsPerPixel) {
        QByteArray bytes = bmp;
        qToLittleEndian(width, bytes.data() + 18);
        qToLittleEndian(height, bytes.data() + 22);
        qToLittleEndian(bitsPerPixel, bytes.data() + 28);
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"jpeg", jpeg, true},
        {"jpeg padded after its end", jpeg + QByteArray(64, '\0'), true},
        {"jpeg cut to its first half", jpeg.left(jpeg.size() / 2), false},
        {"jpeg without its end marker", jpeg.chopped(2), false},
        {"jpeg cut in its headers", jpeg.left(300), false},
        {"progressive jpeg", progressive, true},
        {"progressive jpeg cut to its first half", progressive.left(progressive.size() / 2), false},
        {"png", png, true},
        {"png cut to its first half", png.left(png.size() / 2), false},
        {"bmp", bmp, true},
        {"bmp cut to its first half", bmp.left(bmp.size() / 2), false},
        {"bmp without its last byte", bmp.chopped(1), false},
        {"bmp claiming the largest sizes", bmpClaiming(0x7FFFFFFF, 0x7FFFFFFF, 0xFFFF), false},
        {"bmp claiming a negative width", bmpClaiming(-64, 64, 24), false},
        {"bmp claiming a nonsense depth", bmpClaiming(4, 4, 7), false},
    };
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name each time: the picture cache must not answer for the file.
        const QString path = dir.filePath(QStringLiteral("picture%1").arg(++written));
        writeFile(path, c.bytes);
        const QString refused = refusal(path);
        EXPECT_EQ(refused.isEmpty(), c.whole) << refused.toStdString();
    }
}

// A JPEG is judged by what the JPEG library finds while decoding it whole:
// damage inside the compressed data shows only there (each flip below is one
// the decoder notices; a flip that keeps the codes in step only changes a
// coefficient), and stray bytes between header segments, which the decoder
// skips, harm nothing.
TEST(PictureFileTest, AJpegIsJudgedByWhatItsDecoderFinds)
{
    const QByteArray jpeg = encoded("jpg");
    const QByteArray progressive = encoded("jpg", true);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;  // nullptr: the picture is read
    } cases[] = {
        {"jpeg with a flip that ends its scan early", flipped(jpeg, 15), "图片数据已损坏：扫描数据提前结束"},
        {"jpeg with a flip that leaves scan data over", flipped(jpeg, 9), "图片数据已损坏：标记0xD9之前有50字节多余的数据"},
        {"progressive jpeg with a flip into a bad code", flipped(progressive, 9), "图片数据已损坏：扫描数据中有无效的哈夫曼编码"},
        {"jpeg with two stray bytes between header segments", withStrayBytesAfterJfif(jpeg, "\r\n"), nullptr},
        {"progressive jpeg with stray bytes between header segments", withStrayBytesAfterJfif(progressive, "\0\0\0"), nullptr},
        {"progressive jpeg with stray bytes between the tables and the header of a later scan",
         withStrayBytesBeforeSecondScan(progressive, "\r\n"), nullptr},
        // More than the decoder's source keeps of the steps it read before.
        {"progressive jpeg with 600000 stray bytes before a later scan",
         withStrayBytesBeforeSecondScan(progressive, QByteArray(600000, '\0')), nullptr},
        {"jpeg cut in its scan", jpeg.left(jpeg.size() * 2 / 3), "图片数据不完整，文件已损坏"},
        {"jpeg with stray bytes, cut short", withStrayBytesAfterJfif(jpeg, "\r\n").chopped(2), "图片数据不完整，文件已损坏"},
        {"jpeg with a broken frame header", flipped(jpeg, 1), "无法解码：帧头（SOF）中的采样因子无效"},
    };
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("picture%1.jpg").arg(++written));
        writeFile(path, c.bytes);
        const QString refused = refusal(path);
        if (c.reason == nullptr) {
            EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
        } else {
            EXPECT_TRUE(refused.endsWith(QStringLiteral("（%1）").arg(QString::fromUtf8(c.reason))))
                << refused.toStdString();
        }
    }
}

// Read through the JPEG library, a picture is the one the toolkit's reader
// gives: the same pixels in the same format, and the same resolution, by
// which documents size it.
TEST(PictureFileTest, AJpegReadsAsTheToolkitReaderReadsIt)
{
    QImage grey(64, 48, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            grey.setPixel(x, y, qRgb(x * 4, x * 4, x * 4));
        }
    }
    QByteArray greyJpeg;
    QBuffer buffer(&greyJpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "jpg").write(grey));
    // Dots per centimetre instead of per inch: unit 2, 80 each way.
    QByteArray perCentimetre = encoded("jpg");
    ASSERT_TRUE(perCentimetre.mid(6, 5) == QByteArray("JFIF\0", 5));
    perCentimetre[13] = 2;
    qToBigEndian<quint16>(80, perCentimetre.data() + 14);
    qToBigEndian<quint16>(80, perCentimetre.data() + 16);
    // As Adobe's programs write CMYK: inverted, with their marker and no JFIF.
    const QByteArray cmyk = libraryEncoded(40, 30, JCS_CMYK, 4, [](int y, unsigned char* row) {
        for (int x = 0; x < 40; ++x) {
            row[4 * x] = uchar(x * 6);
            row[4 * x + 1] = uchar(y * 8);
            row[4 * x + 2] = uchar(255 - x * 6);
            row[4 * x + 3] = uchar(128 + y * 4);
        }
    });
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"colour", encoded("jpg")},
        {"progressive", encoded("jpg", true)},
        {"grey", greyJpeg},
        {"dots per centimetre", perCentimetre},
        {"cmyk", cmyk},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromLatin1(c.what) + QStringLiteral(".jpg"));
        writeFile(path, c.bytes);
        QImage expected;
        ASSERT_TRUE(expected.loadFromData(c.bytes, "jpg"));
        const QImage read = loadPictureFile(path);
        EXPECT_EQ(read.format(), expected.format());
        EXPECT_TRUE(read == expected);
        EXPECT_EQ(read.dotsPerMeterX(), expected.dotsPerMeterX());
        EXPECT_EQ(read.dotsPerMeterY(), expected.dotsPerMeterY());
    }
}

// A picture larger than the reader's own allocation limit prints; one beyond
// any page's picture is said to be too large, by its size, never unreadable.
// A picture is kept for the run with no more pixels than a print can use
// (4096 a side), at its file's natural size: whole, an 8200 x 8200 picture
// would hold 269 MB for as long as the program runs.
TEST(PictureFileTest, ALargePictureIsReadOrSaidToBeTooLarge)
{
    // Its natural size is within the rounding of its resolution to whole dots per metre.
    const auto expectNaturalSize = [](const QImage& picture, QSize himetric) {
        const QSize kept = himetricSize(picture);
        EXPECT_NEAR(kept.width(), himetric.width(), himetric.width() / 1000.0);
        EXPECT_NEAR(kept.height(), himetric.height(), himetric.height() / 1000.0);
    };
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.jpg"));
    // 8200 x 8200 in colour: 269 MB once decoded.
    writeFile(large, libraryEncoded(8200, 8200, JCS_RGB, 3, [](int y, unsigned char* row) {
                  for (int x = 0; x < 8200; ++x) {
                      row[3 * x] = uchar(x >> 6);
                      row[3 * x + 1] = uchar(y >> 6);
                      row[3 * x + 2] = 200;
                  }
              }));
    const QImage picture = loadPictureFile(large);
    EXPECT_LE(std::max(picture.width(), picture.height()), 4096);
    EXPECT_GE(picture.width(), 2048);  // still sharper than any print of it
    EXPECT_EQ(picture.width(), picture.height());
    expectNaturalSize(picture, QSize(216917, 216917));  // 8200 pixels at 96 dpi, the file giving none
    const QColor colour = picture.pixelColor(picture.width() - 1, picture.height() / 2);  // near (128, 64, 200)
    EXPECT_LE(qAbs(colour.red() - 128) + qAbs(colour.green() - 64) + qAbs(colour.blue() - 200), 6);

    // Through the toolkit's reader: 6000 x 50 at 300 dpi, 508 mm long.
    QImage strip(6000, 50, QImage::Format_RGB32);
    strip.fill(qRgb(10, 120, 30));
    strip.setDotsPerMeterX(11811);
    strip.setDotsPerMeterY(11811);
    const QString wide = dir.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(strip.save(wide, "png"));
    const QImage kept = loadPictureFile(wide);
    EXPECT_EQ(kept.width(), 4096);
    expectNaturalSize(kept, himetricSize(strip));
    EXPECT_EQ(kept.pixel(4095, kept.height() - 1), qRgb(10, 120, 30));

    // A small file whose frame header claims the size: the decoder stops at
    // the header, before it needs the memory.
    const auto claiming = [](quint16 width, quint16 height) {
        QByteArray bytes = encoded("jpg");
        const qsizetype frame = bytes.indexOf("\xFF\xC0");
        EXPECT_GT(frame, 0);
        qToBigEndian(height, bytes.data() + frame + 5);
        qToBigEndian(width, bytes.data() + frame + 7);
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        const char* size;
    } cases[] = {
        {"jpeg of 20000 x 20000", claiming(20000, 20000), "20000×20000"},
        {"jpeg wider than the format allows", claiming(65535, 10), "65535×10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromLatin1(c.what));
        writeFile(path, c.bytes);
        try {
            loadPictureFile(path);
            ADD_FAILURE() << "read";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
            EXPECT_EQ(error.description(),
                      QStringLiteral("图片过大：%1（%2像素，超出了程序能处理的大小）").arg(path, QString::fromUtf8(c.size)));
        }
    }
}

// The reason is the real one, as the system gives it for any file, said in
// Chinese; only a missing picture is "not found".
TEST(PictureFileTest, APictureThatCannotBeOpenedSaysWhy)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
    const QString folder = dir.filePath(QStringLiteral("folder.jpg"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString locked = dir.filePath(QStringLiteral("locked.jpg"));
    writeFile(locked, encoded("jpg"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));

    EXPECT_EQ(refusal(missing).toStdString(), QStringLiteral("无法读取图片文件：%1（文件或文件夹不存在）").arg(missing).toStdString());
    EXPECT_EQ(refusal(folder).toStdString(), QStringLiteral("无法读取图片文件：%1（这是一个文件夹）").arg(folder).toStdString());
    test::WithoutFileAccessOverride asAnyone;
    EXPECT_EQ(refusal(locked).toStdString(), QStringLiteral("无法读取图片文件：%1（没有访问权限）").arg(locked).toStdString());
}

}  // namespace
}  // namespace corvane::report

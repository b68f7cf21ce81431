// What a picture costs and how it prints: read with the pixels its box
// prints, whatever its file claims, turned upright as a camera wrote it, and
// refused when its decoder finds its data damaged.
#include "platform/base/error.h"
#include "platform/report/picture_file.h"
#include "platform/report/report.h"
#include "platform/report/report_controls.h"
#include "support/made_pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <png.h>

namespace corvane::report {
namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, format).write(picture)) << format;
    return bytes;
}

// An interlaced PNG (the toolkit writes none), eight bits a channel.
QByteArray interlacedPng(const QImage& picture)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<QByteArray*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), qsizetype(length));
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(rgba.width()), png_uint_32(rgba.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, png_uint_32(rgba.dotsPerMeterX()), png_uint_32(rgba.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < rgba.height(); ++y) {
        rows.push_back(const_cast<png_bytep>(rgba.constScanLine(y)));
    }
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// The reason in the message, or an empty text when the picture was read.
QString refusal(const QString& path)
{
    try {
        loadPictureFile(path);
        return {};
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
        return error.description();
    }
}

// Colours within a little of each other (scaling and JPEG blur them).
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) +
               qAbs(a.alpha() - b.alpha()) <=
           48;
}

// 2000 x 1000 at 150 dpi: the left half red, the right half blue (clear in
// the pictures with alpha).
TEST(PictureReadingTest, APictureIsReadWithThePixelsItsBoxPrints)
{
    const auto halves = [](QImage::Format format, QColor right) {
        QImage picture(2000, 1000, format);
        picture.fill(Qt::red);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 1000; x < picture.width(); ++x) {
                picture.setPixelColor(x, y, right);
            }
        }
        picture.setDotsPerMeterX(5906);
        picture.setDotsPerMeterY(5906);
        return picture;
    };
    const QImage opaque = halves(QImage::Format_RGB32, Qt::blue);
    const QImage clear = halves(QImage::Format_ARGB32, Qt::transparent);
    const QSize atItsResolution = himetricSize(opaque);
    const QSize at96Dpi(52917, 26458);  // a GIF gives no resolution
    const struct {
        const char* what;
        QByteArray bytes;
        QColor right;
        QSize natural;
    } files[] = {
        {"jpeg", encoded(opaque, "jpg"), Qt::blue, atItsResolution},
        {"png", encoded(opaque, "png"), Qt::blue, atItsResolution},
        {"png with alpha", encoded(clear, "png"), Qt::transparent, atItsResolution},
        {"png of 16 bits a channel", encoded(halves(QImage::Format_RGBA64, Qt::transparent), "png"), Qt::transparent,
         atItsResolution},
        {"interlaced png", interlacedPng(clear), Qt::transparent, atItsResolution},
        {"bmp", encoded(opaque, "bmp"), Qt::blue, atItsResolution},
        {"gif", test::gifOf(opaque), Qt::blue, at96Dpi},
    };
    const struct {
        const char* what;
        PictureBox box;
        QSize read;
    } boxes[] = {
        {"zoomed into a box of 200 x 200 pixels", {QSize(200, 200), Qt::KeepAspectRatio}, QSize(200, 100)},
        {"stretched over a box of 200 x 200 pixels", {QSize(200, 200), Qt::KeepAspectRatioByExpanding}, QSize(400, 200)},
        {"in a box larger than the file", {QSize(3000, 3000), Qt::KeepAspectRatio}, QSize(2000, 1000)},
    };
    QTemporaryDir dir;
    int written = 0;
    for (const auto& file : files) {
        for (const auto& box : boxes) {
            SCOPED_TRACE(std::string(file.what) + ", " + box.what);
            const QString path = dir.filePath(QStringLiteral("picture%1").arg(++written));
            writeFile(path, file.bytes);
            const QImage read = loadPictureFile(path, box.box);
            ASSERT_EQ(read.size(), box.read);
            // It prints at the file's size, its pixels where they were.
            EXPECT_NEAR(himetricSize(read).width(), file.natural.width(), file.natural.width() / 500.0);
            EXPECT_NEAR(himetricSize(read).height(), file.natural.height(), file.natural.height() / 500.0);
            const int y = read.height() / 2;
            EXPECT_TRUE(near(read.pixelColor(read.width() / 4, y), Qt::red)) << read.pixelColor(read.width() / 4, y).name(QColor::HexArgb).toStdString();
            const QColor right = read.pixelColor(read.width() * 3 / 4, y);
            EXPECT_TRUE(file.right.alpha() == 0 ? right.alpha() == 0 : near(right, file.right))
                << right.name(QColor::HexArgb).toStdString();
        }
    }
}

// A layout's picture is read for its box at 200 dpi: 1440 x 1440 twips are
// 200 x 200 pixels, which a zoomed picture fits into and a stretched one
// covers; a clipped one prints at its natural size and is read whole.
TEST(PictureReadingTest, ALayoutsPictureIsReadForItsBoxAndSizeMode)
{
    QImage picture(2000, 1000, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QTemporaryDir dir;
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("wide.png")), "png"));
    const struct {
        const char* mode;
        QSize read;
    } cases[] = {
        {"zoom", QSize(200, 100)},
        {"stretch", QSize(400, 200)},
        {"clip", QSize(2000, 1000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Report report;
        report.loadLayoutXml(QStringLiteral(R"(<report><section kind="Detail" name="d" height="2000">
            <picture name="img" left="0" top="0" width="1440" height="1440" sizeMode="%1" file="wide.png"/>
            </section></report>)")
                                 .arg(QLatin1String(c.mode))
                                 .toUtf8(),
                             QStringLiteral("test layout"), dir.path());
        EXPECT_EQ(report.picture(QStringLiteral("img")).picture().size(), c.read);
    }
}

// A photo 80 x 40 with a red mark in its top left corner, stored as a camera
// held turned stores it: the orientation says how it stands.
TEST(PictureReadingTest, APhotoStandsAsItsFileSays)
{
    QImage stored(80, 40, QImage::Format_RGB32);
    stored.fill(Qt::white);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            stored.setPixelColor(x, y, Qt::red);
        }
    }
    const QByteArray jpeg = encoded(stored, "jpg");
    const auto withExif = [&jpeg](const QByteArray& segment) { return jpeg.left(2) + segment + jpeg.mid(2); };
    QByteArray damaged = test::exifSegment(6, false);
    damaged[4 + 6 + 4] = char(0x7F);  // the directory's offset far past the block

    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    const struct {
        const char* what;
        QByteArray bytes;
        QSize size;
        Corner mark;
    } cases[] = {
        {"upright", test::withOrientation(jpeg, 1, true), QSize(80, 40), TopLeft},
        {"upside down", test::withOrientation(jpeg, 3), QSize(80, 40), BottomRight},
        {"turned right", test::withOrientation(jpeg, 6), QSize(40, 80), TopRight},
        {"turned right, little-endian", test::withOrientation(jpeg, 6, true), QSize(40, 80), TopRight},
        {"turned left", test::withOrientation(jpeg, 8, true), QSize(40, 80), BottomLeft},
        {"damaged EXIF", withExif(damaged), QSize(80, 40), TopLeft},
        {"out-of-range orientation", test::withOrientation(jpeg, 9, true), QSize(80, 40), TopLeft},
    };
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(++written));
        writeFile(path, c.bytes);
        const QImage read = loadPictureFile(path);
        ASSERT_EQ(read.size(), c.size);
        const int right = read.width() - 3;
        const int bottom = read.height() - 3;
        const QPoint corners[] = {{2, 2}, {right, 2}, {2, bottom}, {right, bottom}};
        for (int corner = TopLeft; corner <= BottomRight; ++corner) {
            const QColor colour = read.pixelColor(corners[corner]);
            EXPECT_EQ(near(colour, Qt::red), corner == c.mark) << corner << " " << colour.name().toStdString();
        }
        // Its sides as it stands, also when read smaller for a box.
        const QImage small = loadPictureFile(path, {QSize(20, 20), Qt::KeepAspectRatio});
        EXPECT_EQ(small.size(), c.size.scaled(20, 20, Qt::KeepAspectRatio));
    }
}

// A GIF broken off inside its picture's data, under a JPEG's name, and PNGs
// whose compressed data changed with every chunk checksum right: their
// readers hand back a picture, black below the break or with wrong pixels;
// their decoders tell, and the picture is refused as damaged.
TEST(PictureReadingTest, DamageOnlyTheDecoderSeesIsRefused)
{
    QImage picture(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb((x / 8) * 30 % 256, (y / 8) * 40 % 256, 90));
        }
    }
    const QByteArray gif = test::gifOf(picture);
    const QByteArray png = test::storedPng(picture);
    ASSERT_GT(png.indexOf("IDAT"), 0);
    const QString cutShort = QStringLiteral("（图片数据不完整，文件已损坏）");
    const QString damaged = QStringLiteral("（图片数据已损坏：IDAT: incorrect data check）");
    const struct {
        const char* what;
        QByteArray bytes;
        QString reason;  // empty: the picture is read
    } cases[] = {
        {"gif", gif, {}},
        {"gif without its trailer", gif.chopped(1), {}},
        {"gif cut at 5 %", gif.left(gif.size() / 20), cutShort},
        {"gif cut at half", gif.left(gif.size() / 2), cutShort},
        {"gif cut before its last data block ends", gif.chopped(3), cutShort},
        {"png", png, {}},
        {"png with a pixel changed", test::pngWithChangedData(png, png.indexOf("IDAT") / 2 + 4000), damaged},
        {"png with its data checksum changed", test::pngWithChangedData(png, -2), damaged},
        {"random bytes", QByteArray(2000, '\x5A'), QStringLiteral("（不是程序能读取的图片格式）")},
    };
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("picture%1.jpg").arg(++written));
        writeFile(path, c.bytes);
        const QString refused = refusal(path);
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
        } else {
            EXPECT_EQ(refused, QStringLiteral("无法读取图片文件：") + path + c.reason);
        }
    }
}

// A small file may claim a picture of gigabytes. A kind its reader decodes
// only whole (GIF), or an interlaced PNG, is refused by its size when whole
// it would take more memory than the reader allows; a PNG whose rows hold
// more than a gigabyte (16384 x 16384 at 16 bits a channel), which would take
// most of a minute to decode, by the size of its rows; both before decoding.
TEST(PictureReadingTest, APictureIsRefusedByTheSizeItClaimsBeforeItIsDecoded)
{
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::green);
    QByteArray gif = test::gifOf(small);
    for (const int at : {6, 6 + 7 + 768 + 5}) {  // the screen's size, then the picture's
        qToLittleEndian<quint16>(12000, gif.data() + at);
        qToLittleEndian<quint16>(12000, gif.data() + at + 2);
    }
    // The PNG's header (IHDR, the first chunk) claiming the size.
    const auto pngClaiming = [](const QImage& picture, quint32 side, bool interlaced) {
        QByteArray png = encoded(picture, "png");
        constexpr qsizetype header = 8;
        qToBigEndian(side, png.data() + header + 8);
        qToBigEndian(side, png.data() + header + 12);
        png[header + 8 + 12] = interlaced ? 1 : 0;
        qToBigEndian(test::pngCrc(png.mid(header + 4, 17)), png.data() + header + 8 + 13);
        return png;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        const char* size;
    } cases[] = {
        {"gif of 12000 x 12000", gif, "12000×12000"},
        {"png of 16384 x 16384 at 16 bits a channel", pngClaiming(small.convertToFormat(QImage::Format_RGBA64), 16384, false),
         "16384×16384"},
        {"interlaced png of 8200 x 8200", pngClaiming(small, 8200, true), "8200×8200"},
    };
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("claiming%1").arg(++written));
        writeFile(path, c.bytes);
        EXPECT_EQ(refusal(path),
                  QStringLiteral("图片过大：%1（%2像素，超出了程序能处理的大小）").arg(path, QString::fromUtf8(c.size)));
    }
}

}  // namespace
}  // namespace corvane::report

// What a picture costs and how it prints: read with the pixels its box
// prints, whatever its file claims, each the average of the file pixels it
// covers, turned upright as a camera wrote it, and refused when its decoder
// finds its data damaged.
#include "platform/base/error.h"
#include "platform/report/pictures/picture_file.h"
#include "platform/report/report.h"
#include "platform/report/report_controls.h"
#include "support/made_pictures.h"
#include "support/peak_memory.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane::report {
namespace {

using test::encoded;
using test::near;
using test::refusal;
using test::writeFile;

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
        {"interlaced png", test::pngOf(clear, true), Qt::transparent, atItsResolution},
        {"bmp", encoded(opaque, "bmp"), Qt::blue, atItsResolution},
        {"gif", test::gifOf(opaque), Qt::blue, at96Dpi},
    };
    const struct {
        const char* what;
        PictureBox box;
        QSize read;
    } boxes[] = {
        {"zoomed into a box of 200 x 200 pixels", {QSize(200, 200), Qt::KeepAspectRatio}, QSize(200, 100)},
        {"stretched over a box of 200 x 200 pixels", {QSize(200, 200), Qt::IgnoreAspectRatio}, QSize(200, 200)},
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

// The picture averaged into `size` pixels, each the mean of the pixels it
// covers by the share it covers of each (red, green, blue; alpha left out).
std::vector<double> boxFiltered(const QImage& source, QSize size)
{
    // For each printed column (row), the file columns (rows) it covers and their shares.
    const auto sharesOf = [](int fileLength, int printedLength) {
        std::vector<std::vector<std::pair<int, double>>> shares(static_cast<size_t>(printedLength));
        const double step = double(fileLength) / printedLength;
        for (int i = 0; i < printedLength; ++i) {
            const double from = i * step;
            const double to = (i + 1) * step;
            for (int f = int(from); f < fileLength && f < to; ++f) {
                const double covered = std::min<double>(to, f + 1) - std::max<double>(from, f);
                if (covered > 0) {
                    shares[size_t(i)].emplace_back(f, covered / step);
                }
            }
        }
        return shares;
    };
    const auto columns = sharesOf(source.width(), size.width());
    const auto rows = sharesOf(source.height(), size.height());
    std::vector<double> across(size_t(source.height()) * size_t(size.width()) * 3, 0.0);
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            double* sum = &across[(size_t(y) * size_t(size.width()) + size_t(x)) * 3];
            for (const auto& [f, share] : columns[size_t(x)]) {
                sum[0] += share * qRed(line[f]);
                sum[1] += share * qGreen(line[f]);
                sum[2] += share * qBlue(line[f]);
            }
        }
    }
    std::vector<double> out(size_t(size.width()) * size_t(size.height()) * 3, 0.0);
    for (int y = 0; y < size.height(); ++y) {
        for (const auto& [f, share] : rows[size_t(y)]) {
            for (size_t i = 0; i < size_t(size.width()) * 3; ++i) {
                out[size_t(y) * size_t(size.width()) * 3 + i] += share * across[size_t(f) * size_t(size.width()) * 3 + i];
            }
        }
    }
    return out;
}

// How far a read picture is from the reference on average (per channel), and
// how much the means of its 16-pixel-wide columns spread (their standard
// deviation, in grey): stripes that a fine pattern beats into show there.
struct Closeness {
    double meanDifference = 0;
    double columnSpread = 0;
};

Closeness closeness(const QImage& read, const std::vector<double>& reference)
{
    const QImage rgb = read.convertToFormat(QImage::Format_RGB32);
    Closeness out;
    std::vector<double> columns(size_t(rgb.width() / 16), 0.0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const double* expected = &reference[(size_t(y) * size_t(rgb.width()) + size_t(x)) * 3];
            out.meanDifference += qAbs(qRed(line[x]) - expected[0]) + qAbs(qGreen(line[x]) - expected[1]) +
                                  qAbs(qBlue(line[x]) - expected[2]);
            if (size_t(x / 16) < columns.size()) {
                columns[size_t(x / 16)] += (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x])) / 3.0;
            }
        }
    }
    out.meanDifference /= double(rgb.width()) * rgb.height() * 3;
    double mean = 0;
    for (double& column : columns) {
        column /= 16.0 * rgb.height();
        mean += column / double(columns.size());
    }
    for (const double column : columns) {
        out.columnSpread += (column - mean) * (column - mean) / double(columns.size());
    }
    out.columnSpread = std::sqrt(out.columnSpread);
    return out;
}

// Fine detail read into a smaller box (1200 x 1600 into the 806 x 1075 of
// the building picture's box) prints as its average, at least as close to the
// source averaged into the same pixels as a smooth scale of the whole picture
// comes, and with no stripes that the source does not have.
TEST(PictureReadingTest, FineDetailPrintsAsItsAverage)
{
    const auto made = [](const std::function<QRgb(int x, int y)>& pixel) {
        QImage picture(1200, 1600, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                line[x] = pixel(x, y);
            }
        }
        return picture;
    };
    const auto grey = [](int level) { return qRgb(level, level, level); };
    const struct {
        const char* what;
        QImage picture;
    } cases[] = {
        {"bars two pixels wide", made([&](int x, int) { return grey((x / 2) % 2 == 0 ? 0 : 255); })},
        {"checks of three pixels", made([&](int x, int y) { return grey((x / 3 + y / 3) % 2 == 0 ? 30 : 220); })},
        {"a photo-like gradient with noise", made([](int x, int y) {
             const quint32 noise = (quint32(x) * 2654435761u ^ quint32(y) * 40503u) >> 24;
             return qRgb((x * 200 / 1200 + int(noise % 56)) % 256, (y * 255 / 1600), int(noise));
         })},
    };
    const PictureBox box{QSize(806, 1075), Qt::KeepAspectRatio};
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("detail%1.png").arg(++written));
        writeFile(path, encoded(c.picture, "png"));
        const QImage read = loadPictureFile(path, box);
        ASSERT_EQ(read.size(), c.picture.size().scaled(box.pixels, Qt::KeepAspectRatio));
        const std::vector<double> reference = boxFiltered(c.picture, read.size());
        const Closeness ours = closeness(read, reference);
        const Closeness smooth =
            closeness(c.picture.scaled(read.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), reference);
        EXPECT_LE(ours.meanDifference, smooth.meanDifference);
        EXPECT_LT(ours.meanDifference, 1.0);
        EXPECT_LE(ours.columnSpread, smooth.columnSpread + 0.1);
    }
}

// An interlaced PNG comes in seven passes, each with pixels of many rows; it
// is read the way a plain one is, each pixel averaged into the printed pixels
// it covers whatever its pass, so it is not refused where a plain one prints
// (the reader's allocation limit set below the picture's size here: a
// picture decoded whole would be refused) and prints the same pixels.
TEST(PictureReadingTest, AnInterlacedPngIsReadAsThePlainOneIs)
{
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(8);  // megabytes
    const auto made = [](int width, int height) {
        QImage picture(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const quint32 noise = (quint32(x) * 2654435761u ^ quint32(y) * 2246822519u) >> 8;
                picture.setPixel(x, y, qRgba(int(noise & 0xFF), x * 255 / width, y * 255 / height, int(noise >> 16 & 0xFF)));
            }
        }
        return picture;
    };
    const QImage large = made(1600, 1500);  // 9.6 MB whole
    const QImage tiny = made(7, 5);         // some passes hold none of its columns
    const struct {
        const char* what;
        const QImage& picture;
        PictureBox box;
    } cases[] = {
        {"1600 x 1500 into a box of 300 x 300", large, {QSize(300, 300), Qt::KeepAspectRatio}},
        {"1600 x 1500 whole", large, {QSize(2000, 2000), Qt::KeepAspectRatio}},
        {"7 x 5 into a box of 3 x 3", tiny, {QSize(3, 3), Qt::KeepAspectRatio}},
    };
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString plainPath = dir.filePath(QStringLiteral("plain%1.png").arg(++written));
        const QString interlacedPath = dir.filePath(QStringLiteral("interlaced%1.png").arg(written));
        writeFile(plainPath, test::pngOf(c.picture, false));
        writeFile(interlacedPath, test::pngOf(c.picture, true));
        try {
            const QImage plain = loadPictureFile(plainPath, c.box);
            const QImage interlaced = loadPictureFile(interlacedPath, c.box);
            ASSERT_EQ(interlaced.size(), plain.size());
            EXPECT_TRUE(interlaced == plain);
            if (plain.size() == c.picture.size()) {
                EXPECT_TRUE(interlaced == c.picture);
            }
        } catch (const Error& error) {
            ADD_FAILURE() << error.description().toStdString();
        }
    }
    QImageReader::setAllocationLimit(limit);
}

// A layout's picture is read for its box at 200 dpi: 1440 x 1440 twips are
// 200 x 200 pixels, which a zoomed picture fits into and a stretched one
// fills, squeezed as it prints; a clipped one prints at its natural size (at
// 100 dpi here), cut at the box, and is read as the inch of it the box shows.
TEST(PictureReadingTest, ALayoutsPictureIsReadForItsBoxAndSizeMode)
{
    QImage picture(2000, 1000, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.setDotsPerMeterX(3937);
    picture.setDotsPerMeterY(3937);
    QTemporaryDir dir;
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("wide.png")), "png"));
    const struct {
        const char* mode;
        QSize read;
    } cases[] = {
        {"zoom", QSize(200, 100)},
        {"stretch", QSize(200, 200)},
        {"clip", QSize(100, 100)},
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

// The picture `path` read for a clipped box of `twips`, as a layout's
// picture control reads it.
QImage readClipped(const QString& path, QSize twips)
{
    PictureControl control(QStringLiteral("img"));
    control.setGeometry(QRect(QPoint(0, 0), twips));
    control.setSizeMode(PictureSizeMode::Clip);
    control.loadPicture(path);
    return control.picture();
}

// A picture in a clipped box prints at its natural size from the box's top
// left, cut at the box: it is read as the part of it the box shows (of the
// picture as it stands upright, however its file stores it), at the pixels
// that part prints at and no more than it has, and keeps the part's natural
// size. Of a picture of 100 dpi or less those are its own pixels, as a read
// of the whole picture has them; one of 600 dpi is averaged to 200.
TEST(PictureReadingTest, AClippedPictureIsReadAsThePartItsBoxShows)
{
    // Every pixel of its own colour.
    const auto made = [](int width, int height, int dotsPerMetre) {
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * 3 + y * 5) & 0xFF));
            }
        }
        picture.setDotsPerMeterX(dotsPerMetre);
        picture.setDotsPerMeterY(dotsPerMetre);
        return picture;
    };
    const QImage at100Dpi = made(300, 200, 3937);
    const QImage at600Dpi = made(1500, 1000, 23622);
    // A JPEG's pixels as smooth as a photo's, so that its losses are few.
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            photo.setPixel(x, y, qRgb(x * 255 / 300, y * 255 / 200, 128 + int(60 * std::sin(x / 9.0 + y / 13.0))));
        }
    }
    photo.setDotsPerMeterX(3937);
    photo.setDotsPerMeterY(3937);
    const QByteArray jpeg = encoded(photo, "jpg");
    struct Case {
        std::string what;
        QByteArray bytes;
        QSize twips;
        QSize shown;   // the upright part the box shows, from its top left
        QSize read;    // the pixels it is read with
        int mostOff;   // of the whole picture's pixels there (a JPEG decoded again), or of their average
    };
    std::vector<Case> cases = {
        // 1 x 0.5 in of 3 x 2 in.
        {"png", encoded(at100Dpi, "png"), QSize(1440, 720), QSize(100, 50), QSize(100, 50), 0},
        {"bmp", encoded(at100Dpi, "bmp"), QSize(1440, 720), QSize(100, 50), QSize(100, 50), 0},
        {"jpeg", jpeg, QSize(1440, 720), QSize(100, 50), QSize(100, 50), 0},
        {"jpeg turned right", test::withOrientation(jpeg, 6), QSize(1440, 720), QSize(100, 50), QSize(100, 50), 0},
        {"jpeg upside down", test::withOrientation(jpeg, 3), QSize(1440, 720), QSize(100, 50), QSize(100, 50), 0},
        // No resolution: 96 dpi, 3780 dots a metre.
        {"gif", test::gifOf(at100Dpi.convertToFormat(QImage::Format_Indexed8)), QSize(1400, 700), QSize(94, 47),
         QSize(94, 47), 0},
        {"a box larger than the picture", encoded(at100Dpi, "png"), QSize(5760, 4320), QSize(300, 200),
         QSize(300, 200), 0},
        // 2 x 0.75 in of 600 dpi: 1200 x 450 pixels, printed at 400 x 150.
        {"png of 600 dpi", encoded(at600Dpi, "png"), QSize(2880, 1080), QSize(1200, 450), QSize(400, 150), 1},
    };
    for (int orientation = 2; orientation <= 8; ++orientation) {
        cases.push_back({"png of orientation " + std::to_string(orientation),
                         test::pngOf(at100Dpi, false, test::exifData(orientation, true)), QSize(1440, 720),
                         QSize(100, 50), QSize(100, 50), 0});
    }
    QTemporaryDir dir;
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("picture%1").arg(++written));
        writeFile(path, c.bytes);
        const QImage read = readClipped(path, c.twips).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(read.size(), c.read);
        const QImage whole = loadPictureFile(path).convertToFormat(QImage::Format_RGB32);
        const QImage shown = whole.copy(QRect(QPoint(0, 0), c.shown));
        const QSize natural = himetricSize(shown.size(), whole.dotsPerMeterX(), whole.dotsPerMeterY());
        EXPECT_NEAR(himetricSize(read).width(), natural.width(), natural.width() / 500.0);
        EXPECT_NEAR(himetricSize(read).height(), natural.height(), natural.height() / 500.0);
        const std::vector<double> expected = boxFiltered(shown, read.size());
        double most = 0;
        for (int y = 0; y < read.height(); ++y) {
            for (int x = 0; x < read.width(); ++x) {
                const QRgb pixel = read.pixel(x, y);
                const double* exact = &expected[(size_t(y) * size_t(read.width()) + size_t(x)) * 3];
                for (const double off : {qRed(pixel) - exact[0], qGreen(pixel) - exact[1], qBlue(pixel) - exact[2]}) {
                    most = std::max(most, std::abs(off));
                }
            }
        }
        EXPECT_LE(most, c.mostOff);
    }
}

// Pictures whose files claim many pixels (of which a read of the whole
// picture would hold up to 4096 a side, and an interlaced one's sums 16 bytes
// each: 64 MB to 268 MB), in a clipped box of an inch: each costs the part it
// shows, 96 x 96 pixels at the 96 dpi the JPEG states, 97 x 97 at the
// 3780 dots a metre (96.01 dpi) of the others.
TEST(PictureReadingTest, ALargePictureInAClipBoxCostsItsBox)
{
    QImage large(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(large.scanLine(y));
        for (int x = 0; x < large.width(); ++x) {
            line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) >> 4 & 0xFF);
        }
    }
    const struct {
        const char* what;
        QByteArray bytes;
        QSize shown;
    } cases[] = {
        {"an interlaced png of 4096 x 4096", test::pngOf(large, true), QSize(97, 97)},
        {"a jpeg of 4096 x 4096", encoded(large, "jpg"), QSize(96, 96)},
        {"a gif of 35 bytes claiming 8000 x 8000", test::gifClaimingAScreenOf8000(), QSize(97, 97)},
        {"a run-length bmp of 64 bytes, 8192 x 8192, painting nothing",
         test::bmpOf(8192, 8192, 8, 1, {qRgb(200, 30, 30), qRgb(30, 160, 60)}, QByteArray("\0\1", 2)), QSize(97, 97)},
    };
    large = QImage();
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("large%1").arg(++written));
        writeFile(path, c.bytes);
        QImage read;
        const std::optional<double> growth =
            test::peakMemoryGrowthMb([&] { read = readClipped(path, QSize(1440, 1440)); });
        EXPECT_EQ(read.size(), c.shown);
        read = QImage();
        ASSERT_TRUE(growth.has_value()) << "the system does not tell the memory a process held";
        EXPECT_LT(*growth, 16);
    }
}

// A photo 80 x 40 with a red mark in its top left corner, stored as a camera
// held turned stores it: the orientation (a JPEG's EXIF segment, a PNG's
// eXIf chunk) says how it stands.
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
        {"png turned right", test::pngOf(stored, false, test::exifData(6, false)), QSize(40, 80), TopRight},
        {"interlaced png turned left, little-endian", test::pngOf(stored, true, test::exifData(8, true)), QSize(40, 80),
         BottomLeft},
        {"png turned right, its EXIF after the image data",
         test::pngOf(stored, false, test::exifData(6, false), test::ExifAt::AfterImageData), QSize(40, 80), TopRight},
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

// The PNG with the checksum of its first `chunk` wrong.
QByteArray withChunkChecksumBroken(QByteArray png, const char* chunk)
{
    const qsizetype type = png.indexOf(chunk);
    const qsizetype length = qFromBigEndian<quint32>(png.constData() + type - 4);
    png[type + 4 + length] = char(~png[type + 4 + length]);
    return png;
}

// A palette PNG whose first colour is clear, as a logo's background is, with
// a text chunk: the PNG writer stores the clear colour in a tRNS chunk.
QByteArray palettePngWithAClearColour()
{
    QImage picture(40, 30, QImage::Format_Indexed8);
    picture.setColorTable({qRgba(0, 0, 0, 0), qRgb(200, 30, 30)});
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, (x / 4 + y / 4) % 2);
        }
    }
    picture.setText(QStringLiteral("Comment"), QStringLiteral("logo"));
    return encoded(picture, "png");
}

// A GIF broken off inside its picture's data, under a JPEG's name, and PNGs
// whose compressed data changed with every chunk checksum right, or whose
// transparency fails its checksum: their readers hand back a picture, black
// below the break, with wrong pixels, or opaque where it is to be clear;
// their decoders tell, and the picture is refused as damaged. A chunk no
// pixel depends on (a text) that fails its checksum is left out, as its
// library leaves it.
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
    const QString damaged = QStringLiteral("（图片数据已损坏：图像数据（IDAT）的压缩数据校验不符）");
    const struct {
        const char* what;
        QByteArray bytes;
        QString reason;  // empty: the picture is read
    } cases[] = {
        {"gif", gif, {}},
        {"gif without its trailer", gif.chopped(1), {}},
        {"gif cut at 5 %", gif.left(gif.size() / 20), cutShort},
        {"gif cut at half", gif.left(gif.size() / 2), cutShort},
        {"gif cut after its last pixel's code, in its end code", gif.chopped(3), {}},
        {"gif cut inside its last pixel's code", gif.chopped(4), cutShort},
        {"png", png, {}},
        {"png with a pixel changed", test::pngWithChangedData(png, png.indexOf("IDAT") / 2 + 4000), damaged},
        {"png with its data checksum changed", test::pngWithChangedData(png, -2), damaged},
        {"palette png with a clear colour", palettePngWithAClearColour(), {}},
        {"palette png whose transparency fails its checksum", withChunkChecksumBroken(palettePngWithAClearColour(), "tRNS"),
         QStringLiteral("（图片数据已损坏：透明度数据（tRNS）的校验和不符）")},
        {"palette png whose text fails its checksum", withChunkChecksumBroken(palettePngWithAClearColour(), "tEXt"), {}},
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
// only whole (GIF) is refused by its size when whole it would take more
// memory than the reader allows; a PNG whose rows hold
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
    const auto pngClaiming = [](const QImage& picture, quint32 side) {
        QByteArray png = encoded(picture, "png");
        constexpr qsizetype header = 8;
        qToBigEndian(side, png.data() + header + 8);
        qToBigEndian(side, png.data() + header + 12);
        qToBigEndian(test::pngCrc(png.mid(header + 4, 17)), png.data() + header + 8 + 13);
        return png;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        const char* size;
    } cases[] = {
        {"gif of 12000 x 12000", gif, "12000×12000"},
        {"png of 16384 x 16384 at 16 bits a channel", pngClaiming(small.convertToFormat(QImage::Format_RGBA64), 16384),
         "16384×16384"},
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

// A read costs what its decoding needs, whatever the file's size or the
// lengths its chunks claim: the file is read in steps, never held, and a
// chunk the program never shows is skipped, never allocated. Each file here
// would otherwise cost its size (or its claim) in memory, and a claim many
// seconds of clearing it.
TEST(PictureReadingTest, AReadCostsWhatItsDecodingNeeds)
{
    constexpr qint64 fileBytes = qint64(64) << 20;
    QImage small(120, 90, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    // The PNG's signature and header, then a chunk of `type` claiming 2 GB,
    // of which the file holds a few bytes.
    const QByteArray png = encoded(small, "png");
    const auto claiming = [&png](const char* type) {
        return png.left(8 + 25) + QByteArray("\x7F\xFF\xFF\xF0", 4) + type + QByteArray("Comment\0", 8) +
               QByteArray(100, 'x');
    };
    // A JPEG's headers up to its scan, then noise.
    const QByteArray jpeg = encoded(small, "jpg");
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    ASSERT_GT(scan, 0);
    const QByteArray jpegHeaders = jpeg.left(scan + 2 + qFromBigEndian<quint16>(jpeg.constData() + scan + 2));
    QByteArray noise(1 << 20, Qt::Uninitialized);
    QRandomGenerator generator(51);
    generator.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    // 4096 x 4096 pixels of noise with alpha, its rows stored uncompressed.
    QImage noisy(4096, 4096, QImage::Format_ARGB32);
    generator.fillRange(reinterpret_cast<quint32*>(noisy.bits()), noisy.sizeInBytes() / 4);

    QTemporaryDir dir;
    enum class Rest { None, Zeros, Noise };  // what follows `start` in the file, to 64 MB
    const auto written = [&](const QString& name, const QByteArray& start, Rest rest) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(start) == start.size());
        if (rest == Rest::Zeros) {
            EXPECT_TRUE(out.resize(fileBytes));  // unwritten
        }
        while (rest == Rest::Noise && out.size() < fileBytes) {
            EXPECT_EQ(out.write(noise), noise.size());
        }
        return out.fileName();
    };
    const QString cutShort = QStringLiteral("图片数据不完整，文件已损坏");
    const struct {
        const char* what;
        QString path;
        QString reason;  // empty: read
    } cases[] = {
        {"a 149-byte PNG whose text chunk claims 2 GB", written(QStringLiteral("text.png"), claiming("tEXt"), Rest::None),
         cutShort},
        {"a 149-byte PNG whose suggested palette claims 2 GB",
         written(QStringLiteral("palette.png"), claiming("sPLT"), Rest::None), cutShort},
        {"64 MB that start as a JPEG, then zeros", written(QStringLiteral("zeros.jpg"), "\xFF\xD8", Rest::Zeros), cutShort},
        {"a JPEG's headers, then 64 MB of noise", written(QStringLiteral("noise.jpg"), jpegHeaders, Rest::Noise),
         QStringLiteral("图片数据已损坏：扫描数据提前结束")},
        {"a PNG of 64 MB of noise", written(QStringLiteral("noise.png"), test::storedPng(noisy), Rest::None), {}},
    };
    noisy = QImage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString result;
        const std::optional<double> growth = test::peakMemoryGrowthMb([&] {
            try {
                const QImage read = loadPictureFile(c.path, {QSize(200, 200), Qt::KeepAspectRatio});
                result = QStringLiteral("read %1 x %2").arg(read.width()).arg(read.height());
            } catch (const Error& error) {
                result = error.description();
            }
        });
        EXPECT_EQ(result.toStdString(), (c.reason.isEmpty() ? QStringLiteral("read 200 x 200")
                                                            : QStringLiteral("无法读取图片文件：%1（%2）").arg(c.path, c.reason))
                                            .toStdString());
        ASSERT_TRUE(growth.has_value()) << "the system does not tell the memory a process held";
        EXPECT_LT(*growth, 16);
    }
}

}  // namespace
}  // namespace corvane::report

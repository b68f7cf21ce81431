// How a picture is stored in the PDF: one from a lossless file (PNG, BMP,
// GIF) as its very pixels, one from a JPEG as a JPEG again; and its
// transparent pixels as the white page beneath them, their edges too.
#include "platform/report/page.h"
#include "platform/report/page_canvas.h"
#include "platform/report/page_collection.h"
#include "platform/report/pdf_export.h"
#include "platform/report/pictures/picture_file.h"
#include "support/case_names.h"
#include "support/made_pictures.h"
#include "support/run_tool.h"
#include "support/stored_pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace corvane::report {
namespace {

using test::StoredPicture;
using test::storedPictures;

// The box every picture here is drawn in: 2 x 1 inches from (1, 1) inch,
// 400 x 200 pixels at the print resolution.
const QRect box(1440, 1440, 2880, 1440);

// A PDF of `pages` A4 pages, each with `picture` stretched over `where`.
QString exported(const QTemporaryDir& dir, const QImage& picture, QRect where = box, int pages = 1)
{
    PageCollection document;
    for (int i = 0; i < pages; ++i) {
        auto page = std::make_shared<Page>(A4Width, A4Height);
        PageCanvas(*page).drawPicture(picture, where.left(), where.top(), where.width(), where.height());
        document.append(page);
    }
    const QString pdf = dir.filePath(QStringLiteral("pictures.pdf"));
    exportPdf(document, pdf);
    return pdf;
}

const QRgb blue = qRgb(20, 60, 200);
const QRgb green = qRgb(30, 200, 60);
const QRgb red = qRgb(220, 30, 40);

// 128 x 64 of blue, crossed by green rows and red columns one pixel wide:
// what a lossy compression smears first.
QImage finelyLined()
{
    QImage picture(128, 64, QImage::Format_RGB32);
    picture.fill(blue);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (x % 5 == 2) {
                picture.setPixel(x, y, red);
            } else if (y % 4 == 1) {
                picture.setPixel(x, y, green);
            }
        }
    }
    picture.setDotsPerMeterX(3937);  // 100 dpi
    picture.setDotsPerMeterY(3937);
    return picture;
}

struct StorageCase {
    std::string name;
    std::function<QByteArray()> file;  // made when the test runs, once the toolkit is up
    bool readWhole;  // read with no box, at its natural size: the page's painter scales it
    QRect drawnIn;
    QSize stored;
    QString encoding;                     // as pdfimages names it
    std::function<QImage()> pixels = {};  // the file's pixels, stored unscaled; none: not compared
};

void PrintTo(const StorageCase& c, std::ostream* out)
{
    *out << c.name;
}

QByteArray linedAs(const char* format)
{
    return test::encoded(finelyLined(), format);
}

// 64 x 32 of black and white checks of two pixels, in one bit a pixel.
QImage blackAndWhite()
{
    QImage picture(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, (x / 2 + y / 2) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return picture;
}

// Half an inch by a quarter: 100 x 50 pixels at the print resolution.
const QRect smallBox(1440, 1440, 720, 360);

const StorageCase storageCases[] = {
    {"Png", [] { return linedAs("png"); }, false, box, QSize(128, 64), QStringLiteral("image"), finelyLined},
    {"Bmp", [] { return linedAs("bmp"); }, false, box, QSize(128, 64), QStringLiteral("image"), finelyLined},
    {"Gif", [] { return test::gifOf(finelyLined()); }, false, box, QSize(128, 64), QStringLiteral("image"),
     finelyLined},
    // One bit a pixel in its file.
    {"OneBitBmp", [] { return test::encoded(blackAndWhite().convertToFormat(QImage::Format_Mono), "bmp"); }, false,
     box, QSize(64, 32), QStringLiteral("image"), blackAndWhite},
    {"PngScaledByThePage", [] { return linedAs("png"); }, true, smallBox, QSize(100, 50), QStringLiteral("image")},
    {"Jpeg", [] { return linedAs("jpg"); }, false, box, QSize(128, 64), QStringLiteral("jpeg")},
    {"JpegReadForASmallerBox", [] { return linedAs("jpg"); }, false, smallBox, QSize(100, 50),
     QStringLiteral("jpeg")},
    {"JpegTurnedByItsExif", [] { return test::withOrientation(linedAs("jpg"), 6); }, false,
     QRect(1440, 1440, 1440, 2880), QSize(64, 128), QStringLiteral("jpeg")},
    {"JpegScaledByThePage", [] { return linedAs("jpg"); }, true, smallBox, QSize(100, 50), QStringLiteral("jpeg")},
};

class PictureStorageTest : public testing::TestWithParam<StorageCase> {};

// Read as the documents read a picture (for its box), drawn by the real
// export, and taken back out of the PDF.
TEST_P(PictureStorageTest, APictureIsStoredAsItsFileKeepsIt)
{
    const StorageCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.jpg"));
    test::writeFile(file, c.file());
    const QImage picture =
        c.readWhole ? loadPictureFile(file)
                    : loadPictureFile(file, pictureBoxOf(QSizeF(c.drawnIn.size()), PictureSizeMode::Stretch));
    const QString pdf = exported(dir, picture, c.drawnIn);
    const QList<StoredPicture> stored = storedPictures(pdf);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].type.toStdString(), "image");
    EXPECT_EQ(stored[0].size, c.stored);
    EXPECT_EQ(stored[0].encoding.toStdString(), c.encoding.toStdString());
    if (c.encoding == QStringLiteral("jpeg")) {
        // Stored as the picture alone: no comment of the program's own in its headers.
        test::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-j"), pdf, dir.filePath(QStringLiteral("out"))});
        QFile jpeg(dir.filePath(QStringLiteral("out-000.jpg")));
        ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
        const QByteArray bytes = jpeg.readAll();
        const qsizetype scan = bytes.indexOf("\xFF\xDA");
        ASSERT_GT(scan, 0);
        EXPECT_EQ(bytes.left(scan).indexOf("\xFF\xFE"), -1) << "a comment in the stored JPEG";
    }
    if (c.pixels) {
        test::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("out"))});
        const QImage out(dir.filePath(QStringLiteral("out-000.png")));
        const QImage expected = c.pixels();
        ASSERT_EQ(out.size(), expected.size());
        EXPECT_TRUE(out.convertToFormat(QImage::Format_RGB32) == expected)
            << "the PDF holds other pixels than the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PictureStorageTest, testing::ValuesIn(storageCases), test::namedBy(&StorageCase::name));

// The colour of the pictures with transparent parts, as light as a logo's.
const QRgb light = qRgb(150, 200, 230);

// `size` of the light colour with a transparent window in its middle (a
// third of each side), whose pixels hold `under`.
QImage withAWindow(QSize size, QRgb under)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(light);
    const QRect window(size.width() / 3, size.height() / 3, size.width() / 3, size.height() / 3);
    for (int y = window.top(); y <= window.bottom(); ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            picture.setPixel(x, y, under);
        }
    }
    return picture;
}

// 60 x 30 as a GIF whose colour 1 (black) is transparent, the rest colour 0.
QByteArray gifWithATransparentWindow()
{
    QList<int> indexes;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            indexes.append(x >= 20 && x < 40 && y >= 10 && y < 20 ? 1 : 0);
        }
    }
    return test::gifFile(test::GifLayout{QSize(60, 30), QRect(0, 0, 60, 30), false, 1}, {light, qRgb(0, 0, 0)},
                         test::gifCodes(indexes));
}

struct TransparencyCase {
    std::string name;
    std::function<QByteArray()> file;
    bool readWhole = false;  // read with no box, at its natural size: the page's painter scales it
};

void PrintTo(const TransparencyCase& c, std::ostream* out)
{
    *out << c.name;
}

const TransparencyCase transparencyCases[] = {
    {"PngWhoseTransparentPixelsHoldBlack",
     [] { return test::pngOf(withAWindow(QSize(60, 30), qRgba(0, 0, 0, 0)), false); }},
    // 1200 x 600 averaged into the box's 400 x 200 pixels, by its decoder or by the page.
    {"PngReadIntoItsBox", [] { return test::pngOf(withAWindow(QSize(1200, 600), qRgba(0, 0, 0, 0)), false); }},
    {"PngScaledByThePage", [] { return test::pngOf(withAWindow(QSize(1200, 600), qRgba(0, 0, 0, 0)), false); },
     true},
    {"GifWhoseTransparentColourIsBlack", gifWithATransparentWindow},
};

class TransparentEdgeTest : public testing::TestWithParam<TransparencyCase> {};

// Rendered from the PDF at 300 dpi: the picture's colour, and the white page
// through its window, with nothing darker than the picture at the window's
// edges. The same picture on two pages is stored once.
TEST_P(TransparentEdgeTest, PrintsAsThePageBeneathItEdgeIncluded)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.jpg"));
    test::writeFile(file, GetParam().file());
    const PictureBox itsBox = pictureBoxOf(QSizeF(box.size()), PictureSizeMode::Stretch);
    const QImage picture = GetParam().readWhole ? loadPictureFile(file) : loadPictureFile(file, itsBox);
    const QString pdf = exported(dir, picture, box, 2);

    QSet<QString> objects;
    for (const StoredPicture& stored : storedPictures(pdf)) {
        if (stored.type == QStringLiteral("image")) {
            objects.insert(stored.object);
        }
    }
    EXPECT_EQ(objects.size(), 1) << "the picture is stored once for both pages";

    // The box at 300 dpi, (300, 300) to (900, 600), and a margin around it.
    const QString rendered = dir.filePath(QStringLiteral("page"));
    test::runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-singlefile"), QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"),
             QStringLiteral("-x"), QStringLiteral("290"), QStringLiteral("-y"), QStringLiteral("290"),
             QStringLiteral("-W"), QStringLiteral("620"), QStringLiteral("-H"), QStringLiteral("320"), pdf, rendered});
    const QImage shown = QImage(rendered + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(620, 320));
    EXPECT_EQ(shown.pixel(310, 160), qRgb(255, 255, 255)) << "the window shows the page";
    EXPECT_TRUE(test::near(shown.pixelColor(60, 60), QColor(light)));
    // Each channel at least the picture's (a little less for rounding): the
    // pixels darker than that, and the darkest of them.
    int darker = 0;
    int deepest = 0;
    QPoint darkest;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const int depth = std::max({qRed(light) - qRed(line[x]), qGreen(light) - qGreen(line[x]),
                                        qBlue(light) - qBlue(line[x])});
            darker += depth > 3 ? 1 : 0;
            if (depth > deepest) {
                deepest = depth;
                darkest = QPoint(x, y);
            }
        }
    }
    EXPECT_EQ(darker, 0) << "pixels darker than the picture; the darkest at (" << darkest.x() << ", " << darkest.y()
                         << "): " << QColor(shown.pixel(darkest)).name().toStdString() << ", " << deepest
                         << " darker than " << QColor(light).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, TransparentEdgeTest, testing::ValuesIn(transparencyCases),
                         test::namedBy(&TransparencyCase::name));

}  // namespace
}  // namespace corvane::report

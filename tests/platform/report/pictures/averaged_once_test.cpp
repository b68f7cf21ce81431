// A picture read for its box is stored in the PDF as it was read: each
// stored pixel is the mean of the file pixels it covers, averaged once, in
// the boxes of the documents' pictures, a stretched box, a clipped one (of
// the part it shows) and the logo's box of its own size. A picture of
// one-pixel coloured lines, which a second scale smears most, is compared
// with an exact area average of the file at the size the PDF holds; so are
// the sample pictures, JPEGs stored as JPEGs again.
#include "platform/report/page.h"
#include "platform/report/page_canvas.h"
#include "platform/report/page_collection.h"
#include "platform/report/pdf_export.h"
#include "platform/report/pictures/picture_file.h"
#include "platform/report/report_controls.h"
#include "support/case_names.h"
#include "support/made_pictures.h"
#include "support/run_tool.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::report {
namespace {

// 1500 x 1000 of blue, crossed by red columns every third pixel and green
// rows every other, at 600 dpi.
QImage lined()
{
    QImage picture(1500, 1000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            line[x] = x % 3 == 0 ? qRgb(220, 30, 40) : y % 2 == 0 ? qRgb(30, 200, 60) : qRgb(20, 60, 200);
        }
    }
    picture.setDotsPerMeterX(23622);
    picture.setDotsPerMeterY(23622);
    return picture;
}

// The shares of the file pixels that printed pixel i covers, in exact
// arithmetic: from file pixel i * from / to up to (i + 1) * from / to.
struct Covered {
    int first = 0;
    std::vector<double> shares;
};

std::vector<Covered> areaShares(int from, int to)
{
    std::vector<Covered> covered(static_cast<size_t>(to));
    const double step = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * step;
        const double end = (i + 1) * step;
        covered[size_t(i)].first = int(start);
        for (int f = int(start); f < from && f < end; ++f) {
            covered[size_t(i)].shares.push_back((std::min(end, f + 1.0) - std::max(start, double(f))) / step);
        }
    }
    return covered;
}

// The picture's exact area average at `size`, each channel in full precision.
std::vector<double> exactAverage(const QImage& picture, QSize size)
{
    const auto columns = areaShares(picture.width(), size.width());
    const auto rows = areaShares(picture.height(), size.height());
    const size_t rowValues = size_t(size.width()) * 3;
    // Each file row averaged across first, then the rows down.
    std::vector<double> across(size_t(picture.height()) * rowValues, 0.0);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int i = 0; i < size.width(); ++i) {
            double* out = &across[size_t(y) * rowValues + size_t(i) * 3];
            const Covered& covered = columns[size_t(i)];
            for (size_t k = 0; k < covered.shares.size(); ++k) {
                const QRgb pixel = line[covered.first + int(k)];
                out[0] += covered.shares[k] * qRed(pixel);
                out[1] += covered.shares[k] * qGreen(pixel);
                out[2] += covered.shares[k] * qBlue(pixel);
            }
        }
    }
    std::vector<double> result(size_t(size.height()) * rowValues, 0.0);
    for (int j = 0; j < size.height(); ++j) {
        const Covered& covered = rows[size_t(j)];
        for (size_t k = 0; k < covered.shares.size(); ++k) {
            const double* in = &across[size_t(covered.first + int(k)) * rowValues];
            for (size_t v = 0; v < rowValues; ++v) {
                result[size_t(j) * rowValues + v] += covered.shares[k] * in[v];
            }
        }
    }
    return result;
}

// How far a stored picture is from the exact area average of `file` at its
// size, per channel: on average and at most.
struct Off {
    double mean = 0;
    double most = 0;
};

Off offTheExactAverage(const QImage& stored, const QImage& file)
{
    const std::vector<double> expected = exactAverage(file, stored.size());
    Off off;
    for (int y = 0; y < stored.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(stored.constScanLine(y));
        for (int x = 0; x < stored.width(); ++x) {
            const double* exact = &expected[(size_t(y) * size_t(stored.width()) + size_t(x)) * 3];
            const QRgb pixel = line[x];
            for (const double channel : {qRed(pixel) - exact[0], qGreen(pixel) - exact[1], qBlue(pixel) - exact[2]}) {
                off.mean += std::abs(channel);
                off.most = std::max(off.most, std::abs(channel));
            }
        }
    }
    off.mean /= double(stored.width()) * stored.height() * 3;
    return off;
}

// Where a picture prints: in a control's box of `twips` filled as `mode`
// says, or (no mode) in a box of its own size, as the logo prints.
struct Placement {
    QSize twips;
    std::optional<PictureSizeMode> mode;
};

// The picture of `file` read and placed on a page as the documents do, as
// the PDF stores it; null where the PDF holds none.
QImage storedInPdf(const QString& file, const Placement& placement, const QTemporaryDir& dir)
{
    auto page = std::make_shared<Page>(A4Width, A4Height);
    if (placement.mode) {
        PictureControl control(QStringLiteral("img"));
        control.setGeometry(QRect(QPoint(720, 720), placement.twips));
        control.setSizeMode(*placement.mode);
        control.loadPicture(file);
        PageItem item;
        item.kind = PageItemKind::Picture;
        item.rect = control.geometry();
        item.picture = control.picture();
        item.sizeMode = control.sizeMode();
        page->addItem(item);
    } else {
        const PictureAtItsSize logo = loadPictureAtItsOwnSize(file, 0.25);
        PageCanvas(*page).drawPicture(logo.picture, 720, 720, logo.twips.width(), logo.twips.height());
    }
    PageCollection document;
    document.append(page);
    const QString pdf = dir.filePath(QStringLiteral("pictures.pdf"));
    exportPdf(document, pdf);
    test::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("out"))});
    return QImage(dir.filePath(QStringLiteral("out-000.png"))).convertToFormat(QImage::Format_RGB32);
}

struct BoxCase {
    std::string name;
    Placement placement;
    QSize stored;
    QRect shown;  // of the file; null: all of it
};

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

const BoxCase boxCases[] = {
    {"CoverTop", {QSize(3600, 1125), PictureSizeMode::Zoom}, QSize(235, 157), {}},
    {"CoverBottom", {QSize(8000, 2000), PictureSizeMode::Zoom}, QSize(417, 278), {}},
    {"HeadTitle", {QSize(5800, 7733), PictureSizeMode::Zoom}, QSize(806, 537), {}},
    {"Stretched", {QSize(2880, 1440), PictureSizeMode::Stretch}, QSize(400, 200), {}},
    // 2 x 0.75 in of the 2.5 x 1.67 in the picture prints at.
    {"Clipped", {QSize(2880, 1080), PictureSizeMode::Clip}, QSize(400, 150), QRect(0, 0, 1200, 450)},
    // 6350 x 4233 hundredths of a millimetre over 4: 1588 x 1058 twips.
    {"OwnSize", {QSize(), std::nullopt}, QSize(221, 147), {}},
};

class AveragedOnceTest : public testing::TestWithParam<BoxCase> {};

TEST_P(AveragedOnceTest, TheStoredPictureIsTheFileAveragedOnce)
{
    const BoxCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.jpg"));
    const QImage picture = lined();
    test::writeFile(file, test::encoded(picture, "png"));
    if (!c.placement.mode) {
        ASSERT_EQ(loadPictureAtItsOwnSize(file, 0.25).twips, QSize(1588, 1058));
    }

    const QImage stored = storedInPdf(file, c.placement, dir);
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.size(), c.stored);
    const Off off = offTheExactAverage(stored, c.shown.isNull() ? picture : picture.copy(c.shown));
    EXPECT_LE(off.mean, 0.5) << "per channel off the exact area average (at most " << off.most << ")";
    EXPECT_LE(off.most, 1.0) << "mean " << off.mean;
}

INSTANTIATE_TEST_SUITE_P(Boxes, AveragedOnceTest, testing::ValuesIn(boxCases), test::namedBy(&BoxCase::name));

// The sample pictures as a print stores them, each a JPEG stored as a JPEG
// again (whose losses add to the read's), against an exact area average of
// its file decoded whole: the logo's fine lettering within 2.5 levels a
// channel on average, as a whole decode averaged once comes (decoded at the
// JPEG library's 3/8 first, it came 3.9 off, its lettering visibly
// lighter), and the photos of the cover and the head title no further off
// than they came before the logo's mend (1.79, 1.41, 1.03).
struct SampleCase {
    std::string name;
    const char* file;
    Placement placement;
    double mostMeanOff;
};

void PrintTo(const SampleCase& c, std::ostream* out)
{
    *out << c.name;
}

const SampleCase sampleCases[] = {
    {"Logo", "NORDALogo.jpg", {QSize(), std::nullopt}, 2.5},
    {"CoverTop", "Cooperator.jpg", {QSize(3600, 1125), PictureSizeMode::Zoom}, 1.79},
    {"CoverBottom", "NordaCompany.jpg", {QSize(8000, 2000), PictureSizeMode::Zoom}, 1.41},
    {"HeadTitle", "TessamBuilding.jpg", {QSize(5800, 7733), PictureSizeMode::Zoom}, 1.03},
};

class SamplePictureTest : public testing::TestWithParam<SampleCase> {};

TEST_P(SamplePictureTest, IsStoredNearItsFileAveragedOnce)
{
    const SampleCase& c = GetParam();
    const QString file = QStringLiteral(CORVANE_PROGRAM_DIR "/Pics/") + QLatin1String(c.file);
    const QImage whole(file);  // the toolkit's reader decodes it whole
    ASSERT_FALSE(whole.isNull()) << "the staged sample picture " << file.toStdString();
    QTemporaryDir dir;
    const QImage stored = storedInPdf(file, c.placement, dir);
    ASSERT_FALSE(stored.isNull());
    const Off off = offTheExactAverage(stored, whole.convertToFormat(QImage::Format_RGB32));
    EXPECT_LE(off.mean, c.mostMeanOff) << "per channel off the exact area average (at most " << off.most << ")";
}

INSTANTIATE_TEST_SUITE_P(Pictures, SamplePictureTest, testing::ValuesIn(sampleCases), test::namedBy(&SampleCase::name));

}  // namespace
}  // namespace corvane::report

// Chart dots as the exported PDF renders them: a dot of radius r drawn with a
// pen of r \ 2 units must come out as a round disc of radius r + pen / 2, not
// the polygon a wide pen makes of a small stroked curve.
#include "chart/chart_geometry.h"
#include "chart/chart_primitives.h"
#include "platform/report/page_collection.h"
#include "platform/report/pdf_export.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace corvane {
namespace {

constexpr int Dpi = 600;

// The page rendered by poppler in grey at 600 dpi, cut to the box (page twips).
QImage rendered(const QString& pdf, const QRect& twips)
{
    const auto px = [](int t) { return QString::number(t * Dpi / 1440); };
    const QString out = pdf + QStringLiteral(".crop");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                         QString::number(Dpi), QStringLiteral("-x"), px(twips.x()), QStringLiteral("-y"),
                                         px(twips.y()), QStringLiteral("-W"), px(twips.width()), QStringLiteral("-H"),
                                         px(twips.height()), pdf, out});
    p.waitForFinished(60000);
    return QImage(out + QStringLiteral(".pgm"));
}

// Inked area in square pixels (antialiased edges count by their darkness).
double inkedArea(const QImage& image)
{
    double area = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            area += (255 - qGray(image.pixel(x, y))) / 255.0;
        }
    }
    return area;
}

// Inked width of the middle row and height of the middle column (pixels darker than half).
QSize inkedExtent(const QImage& image)
{
    int w = 0;
    int h = 0;
    for (int x = 0; x < image.width(); ++x) w += qGray(image.pixel(x, image.height() / 2)) < 128 ? 1 : 0;
    for (int y = 0; y < image.height(); ++y) h += qGray(image.pixel(image.width() / 2, y)) < 128 ? 1 : 0;
    return QSize(w, h);
}

TEST(ChartDotRendering, DotsAreRoundDiscsOfRadiusPlusHalfThePen)
{
    QTemporaryDir dir;
    auto page = std::make_shared<report::Page>(report::A4Width, report::A4Height);
    report::PageCanvas canvas(*page);
    DrawDot(canvas, 1000, -3000, 10, report::Black);  // pen 5 units: 75 twips
    DrawDot(canvas, 3000, -3000, 8, report::Black);   // pen 4 units: 60 twips
    // An ellipse whose pen leaves its inside open stays a ring.
    canvas.setPenWidth(2);
    const QPoint ring = chart::toPage(5000, -3000);
    canvas.drawEllipse(ring.x() - 200, ring.y() - 200, 400, 400);
    report::PageCollection pages;
    pages.insert(0, page);
    const QString pdf = dir.filePath(QStringLiteral("dots.pdf"));
    report::exportPdf(pages, pdf);

    struct Case {
        int x;
        double radius;  // twips: r + pen / 2
    };
    for (const Case& c : {Case{1000, 10 + 37.5}, Case{3000, 8 + 30.0}}) {
        SCOPED_TRACE(c.x);
        const QPoint centre = chart::toPage(c.x, -3000);
        const QImage image = rendered(pdf, QRect(centre - QPoint(120, 120), QSize(240, 240)));
        ASSERT_FALSE(image.isNull());
        const double r = c.radius * Dpi / 1440;
        // A stroked polygon is a few percent off the circle's area; the disc is within a pixel's rim.
        EXPECT_NEAR(inkedArea(image) / (M_PI * r * r), 1.0, 0.015);
        const QSize extent = inkedExtent(image);
        EXPECT_NEAR(extent.width(), 2 * r, 1.5);
        EXPECT_NEAR(extent.height(), 2 * r, 1.5);
    }

    const QImage inside = rendered(pdf, QRect(ring - QPoint(100, 100), QSize(200, 200)));
    ASSERT_FALSE(inside.isNull());
    EXPECT_LT(inkedArea(inside), 1.0) << "a ring stays open";
}

}  // namespace
}  // namespace corvane

// Digits and letters as the documents print them, judged by the glyphs of the
// faces that really draw them rather than by the faces' names: a zero whose
// counter is empty (a slashed or dotted zero has ink at its centre and reads
// as "Ø" beside the plain zeros of other pages), and an "l" unlike a "1".
#include "platform/report/fonts.h"
#include "support/font_faces.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace corvane::report {
namespace {

// The character as the face that draws it in the font inks it, black on
// white, at the font's pixel size (200 at 10 points).
QImage inkOf(const QFont& font, QChar c)
{
    const QRawFont face = test::rawFacesOf(font, QString(c)).value(0);
    QImage image(600, 600, QImage::Format_Grayscale8);
    image.fill(255);
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes(face.glyphIndexesForString(QString(c)));
    run.setPositions({QPointF(150, 400)});
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawGlyphRun(QPointF(), run);
    return image;
}

bool inked(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inked(image, x, y)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Ink in the middle fifth of the glyph, both ways.
int inkAtCentre(const QImage& image)
{
    const QRect bounds = inkBounds(image);
    const QRect centre(bounds.center().x() - bounds.width() / 10, bounds.center().y() - bounds.height() / 10,
                       bounds.width() / 5, bounds.height() / 5);
    int ink = 0;
    for (int y = centre.top(); y <= centre.bottom(); ++y) {
        for (int x = centre.left(); x <= centre.right(); ++x) {
            ink += inked(image, x, y) ? 1 : 0;
        }
    }
    return ink;
}

// The share of the two glyphs' ink that only one of them has, their ink
// boxes laid over each other at the bottom left.
double inkDifference(const QImage& a, const QImage& b)
{
    const QRect ba = inkBounds(a);
    const QRect bb = inkBounds(b);
    const int width = std::max(ba.width(), bb.width());
    const int height = std::max(ba.height(), bb.height());
    int either = 0;
    int onlyOne = 0;
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            const int ya = ba.bottom() - dy;
            const int yb = bb.bottom() - dy;
            const bool inA = dx < ba.width() && ya >= ba.top() && inked(a, ba.left() + dx, ya);
            const bool inB = dx < bb.width() && yb >= bb.top() && inked(b, bb.left() + dx, yb);
            either += (inA || inB) ? 1 : 0;
            onlyOne += (inA != inB) ? 1 : 0;
        }
    }
    return either == 0 ? 0.0 : double(onlyOne) / either;
}

TEST(LatinGlyphsTest, EveryLayoutFamilyPrintsAPlainZeroAndAnLUnlikeAOne)
{
    for (const char16_t* name : {u"宋体", u"新宋体", u"楷体_GB2312", u"黑体"}) {
        const FontSpec spec{QString::fromUtf16(name), 10};
        const QFont font = toQFont(spec);
        SCOPED_TRACE(test::facesOf(font, QStringLiteral("0")).join(u' ').toStdString());
        EXPECT_EQ(inkAtCentre(inkOf(font, u'0')), 0);
        EXPECT_GT(inkDifference(inkOf(font, u'l'), inkOf(font, u'1')), 0.35);
        // Bold and italic text take the same glyphs' shapes.
        FontSpec bold = spec;
        bold.bold = true;
        EXPECT_EQ(inkAtCentre(inkOf(toQFont(bold), u'0')), 0);
    }
}

}  // namespace
}  // namespace corvane::report

// Drawing on finished pages, text measuring in the PDF's fonts, page
// collections, and painting a page for a preview.
#include "platform/base/error.h"
#include "platform/report/fonts.h"
#include "platform/report/page_canvas.h"
#include "platform/report/page_collection.h"
#include "platform/report/pictures/picture_file.h"
#include "platform/report/report.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace corvane::report {
namespace {

// Each drawing call adds one item to the page, in call order, and copies into it the colour, pen
// and font the canvas holds at that moment; the picture item keeps only the box it was drawn in.
TEST(PageCanvasTest, DrawingsTakeTheCurrentColourPenAndFont)
{
    Page page(A4Width, A4Height);
    PageCanvas canvas(page);
    canvas.setForeColor(255);
    canvas.setPenStyle(LineStyle::Dash);
    canvas.setPenWidth(2);
    canvas.drawLine(2210, 5970, 2351, 5919);
    canvas.drawEllipse(2200, 5960, 20, 20);
    canvas.setFontName(QStringLiteral("楷体_GB2312"));
    canvas.setFontSize(8);
    canvas.drawText(QStringLiteral("身故保险金"), 3000, 5000, 900, 200);
    const QImage logo(40, 20, QImage::Format_RGB32);
    canvas.drawPicture(logo, 1080, 660, 400, 200);

    ASSERT_EQ(page.items().size(), 4u);
    const PageItem& line = page.items()[0];
    EXPECT_EQ(line.kind, PageItemKind::Line);
    EXPECT_EQ(line.from, QPoint(2210, 5970));
    EXPECT_EQ(line.to, QPoint(2351, 5919));
    // The pen set before the line (colour 255, dash, width 2) is still current for the ellipse, so
    // both items carry the same pen.
    EXPECT_EQ(line.pen, (PenSpec{255, LineStyle::Dash, 2}));
    EXPECT_EQ(page.items()[1].kind, PageItemKind::Ellipse);
    EXPECT_EQ(page.items()[1].rect, QRect(2200, 5960, 20, 20));
    EXPECT_EQ(page.items()[1].pen, (PenSpec{255, LineStyle::Dash, 2}));
    const PageItem& text = page.items()[2];
    EXPECT_EQ(text.text, QStringLiteral("身故保险金"));
    EXPECT_EQ(text.rect, QRect(3000, 5000, 900, 200));
    EXPECT_EQ(text.font.name, QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(text.font.size, 8.0);
    EXPECT_EQ(text.color, 255);
    EXPECT_EQ(page.items()[3].rect, QRect(1080, 660, 400, 200));
}

// Colour, pen and font settings live on the Page, not on the canvas, so a canvas made later on the
// same page picks up where an earlier one stopped.
TEST(PageCanvasTest, StateBelongsToThePage)
{
    Page first(A4Width, A4Height);
    Page second(A4Width, A4Height);
    {
        PageCanvas canvas(first);
        canvas.setFontName(QStringLiteral("宋体"));
        canvas.setFontSize(10);
        canvas.setPenWidth(2);
    }
    // A later canvas on the same page reads back what was set.
    PageCanvas again(first);
    EXPECT_EQ(again.fontName(), QStringLiteral("宋体"));
    EXPECT_EQ(again.fontSize(), 10.0);
    EXPECT_EQ(again.penWidth(), 2);
    // A page never drawn on reports the defaults: pen width 1, solid pen, black. Each call here
    // builds its own temporary canvas on that page.
    EXPECT_EQ(PageCanvas(second).penWidth(), 1);
    EXPECT_EQ(PageCanvas(second).penStyle(), LineStyle::Solid);
    EXPECT_EQ(PageCanvas(second).foreColor(), Black);
}

TEST(PageCanvasTest, MeasuredTextFitsItsBoxAndLineBreaksAddLines)
{
    Page page(A4Width, A4Height);
    PageCanvas canvas(page);
    canvas.setFontName(QStringLiteral("楷体_GB2312"));
    canvas.setFontSize(10);
    const QString slogan = QStringLiteral("专 为 您 设 计 的 保 障 计 划");
    // The size is in twips and covers one line, since the slogan has no line break.
    const QSize one = canvas.measureText(slogan);
    // Ten points are 200 twips: a line is about that high, each of the nine
    // characters about that wide.
    EXPECT_GE(one.height(), 200);
    EXPECT_LT(one.height(), 300);
    EXPECT_GT(one.width(), 9 * 180);
    // "\r\n" starts a second line; "第二行" is narrower than the slogan, so the width stays that of
    // the widest line and only the height grows.
    const QSize two = canvas.measureText(slogan + QStringLiteral("\r\n第二行"));
    EXPECT_EQ(two.width(), one.width());
    // Integer arithmetic: a first line of 220 gives 220 * 18 / 10 = 396, so two lines must measure
    // more than 1.8 lines.
    EXPECT_GT(two.height(), one.height() * 18 / 10);
    EXPECT_GT(canvas.measureText(QStringLiteral("第 1 页, 共 4 页")).width(), 0);

    // Drawn at its measured size the text is whole; in a smaller box it is cut.
    canvas.drawText(slogan, 8000, 960, one.width(), one.height());
    // The same text in a box half its measured width gets a clip rectangle; at full size the clip
    // stays null.
    canvas.drawText(slogan, 8000, 960, one.width() / 2, one.height());
    EXPECT_TRUE(page.items()[0].clip.isNull());
    EXPECT_FALSE(page.items()[1].clip.isNull());

    // Larger type measures wider.
    canvas.setFontSize(20);
    // Double the point size must give more than 1.9 times the width, which leaves room for
    // rounding.
    EXPECT_GT(canvas.measureText(slogan).width(), one.width() * 19 / 10);
}

// The family of the installed font that draws each character of a text.
QStringList facesOf(const QFont& font, const QString& text)
{
    // Each character is laid out alone in its own QTextLayout, so the face the toolkit picks for
    // one character does not depend on its neighbours; a character that yields no glyph run is
    // listed as an empty string.
    QStringList faces;
    for (QChar c : text) {
        QTextLayout layout(QString(c), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        faces << (runs.isEmpty() ? QString() : runs.front().rawFont().familyName());
    }
    return faces;
}

TEST(FontsTest, LayoutFamiliesDrawChineseInTheChineseFaceAndLatinInALatinFace)
{
    const struct {
        const char16_t* name;
        const char* latin;
        const char* chinese;
    } cases[] = {
        {u"宋体", "Liberation Serif", "AR PL UMing CN"},
        {u"新宋体", "Liberation Serif", "AR PL UMing CN"},
        {u"楷体_GB2312", "CMU Typewriter Text", "AR PL UKai CN"},
        {u"黑体", "Liberation Sans", "WenQuanYi Zen Hei"},
    };
    // "l" in the Chinese faces looks like "1": letters and digits need the Latin face.
    const QString text = QStringLiteral("Pellawin两全保险1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latin);
        const QString name = QString::fromUtf16(c.name);
        // The layout family resolves to the Chinese face, while the Latin characters are expected
        // to come from a separate Latin face.
        EXPECT_EQ(resolveFontFamily(name), QLatin1String(c.chinese));
        const QString latin = QLatin1String(c.latin);
        const QString chinese = QLatin1String(c.chinese);
        // One entry per character of the text: eight for "Pellawin", four for "两全保险", one for the
        // final "1".
        const QStringList expected{latin, latin, latin, latin, latin, latin, latin, latin,
                                   chinese, chinese, chinese, chinese, latin};
        // toQFont is checked first; then a plain QFont of the layout name, which draws only
        // through the substitutions installed below.
        EXPECT_EQ(facesOf(toQFont(FontSpec{name, 10}), text).join(u'|').toStdString(),
                  expected.join(u'|').toStdString());
        // Windows name the families.
        installFontSubstitutions();
        QStringList shown = facesOf(QFont(name, 10), text);
        // The faces drawn through the substitutions are compared without regard to case.
        for (QString& face : shown) {
            face = face.toLower();
        }
        EXPECT_EQ(shown.join(u'|').toStdString(), expected.join(u'|').toLower().toStdString());
    }
    // Kai text keeps the Kai face's spacing: its blank and its Latin letters
    // and digits are one width, within 5 % of the Kai face's own half em, so
    // the spaced-out slogan neither closes up (a proportional face's blank is
    // half as wide) nor spreads, and Kai figures keep their widths.
    const FontSpec kai{QStringLiteral("楷体_GB2312"), 10};
    const FontSpec kaiOwn{QStringLiteral("AR PL UKai CN"), 10};
    // The blank's advance in the Kai face's own font is the reference half em.
    const qreal halfEm = QFontMetricsF(toQFont(kaiOwn)).horizontalAdvance(u' ');
    for (QChar c : QStringLiteral(" 0l1MW.")) {
        SCOPED_TRACE(QString(c).toStdString());
        const qreal width = QFontMetricsF(toQFont(kai)).horizontalAdvance(c);
        EXPECT_NEAR(width, halfEm, halfEm * 0.05);
    }
    const QString slogan = QStringLiteral("专 为 您 设 计 的 保 障 计 划");
    // The spaced slogan set in the layout family must come within 2 % of its width in the Kai face
    // itself.
    EXPECT_NEAR(measureText(kai, slogan).width(), measureText(kaiOwn, slogan).width(),
                measureText(kaiOwn, slogan).width() * 0.02);
    // A name with no mapping comes back unchanged.
    EXPECT_EQ(resolveFontFamily(QStringLiteral("Arial")), QStringLiteral("Arial"));
}

TEST(PictureFileTest, ReadOnceUntilTheFileChanges)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    QImage first(40, 20, QImage::Format_RGB32);
    first.fill(Qt::blue);
    ASSERT_TRUE(first.save(file));
    const QImage read = loadPictureFile(file);
    // A second load of the unchanged file returns the same image, as its equal cache key shows.
    EXPECT_EQ(loadPictureFile(file).cacheKey(), read.cacheKey());

    QImage second(60, 30, QImage::Format_RGB32);
    second.fill(Qt::red);
    ASSERT_TRUE(second.save(file));
    // Once the file is rewritten, the next load reads it again and sees the new 60 × 30 size.
    EXPECT_EQ(loadPictureFile(file).size(), QSize(60, 30));

    QFile::remove(file);
    try {
        loadPictureFile(file);
        FAIL() << "read a missing picture";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
    }
}

TEST(PageCollectionTest, InsertsAtAPositionAndKeepsPagesOfReleasedReports)
{
    PageCollection document;
    {
        Report page;
        page.loadLayoutXml(R"(<report><section kind="Detail" name="Detail" height="300">
                              <label name="lblOnly" width="1000" height="300">唯一</label></section></report>)",
                           QStringLiteral("one.rpx"));
        page.run();
        ASSERT_EQ(page.pages().count(), 1);
        // sharedPage hands over shared ownership of the page, so it outlives the Report destroyed
        // at the end of this block.
        document.insert(document.count(), page.pages().sharedPage(0));
    }
    // Inserting at 0 moves the report's page to index 1; the landscape page is then appended at
    // index 2.
    document.insert(0, std::make_shared<Page>(A4Width, A4Height));
    document.insert(document.count(), std::make_shared<Page>(A4Height, A4Width));
    ASSERT_EQ(document.count(), 3);
    EXPECT_TRUE(document.page(0).items().empty());
    EXPECT_NE(document.page(1).findText(QStringLiteral("唯一")), nullptr);
    EXPECT_EQ(document.pageSize(2), QSize(A4Height, A4Width));

    // Valid positions run from 0 to count() inclusive (here 0 to 3), so -1 and 4 both throw
    // InvalidArgument.
    for (int bad : {-1, 4}) {
        try {
            document.insert(bad, std::make_shared<Page>(A4Width, A4Height));
            ADD_FAILURE() << "inserted at " << bad;
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), ErrorNumber::InvalidArgument);
        }
    }
    // Only indexes 0 to 2 exist, so reading page 3 throws.
    EXPECT_THROW(document.page(3), Error);
}

TEST(PageSourceTest, PaintsAPageAtAnyScaleForAPreview)
{
    PageCollection pages;
    auto page = std::make_shared<Page>(A4Width, A4Height);
    PageCanvas canvas(*page);
    canvas.setPenWidth(20);  // 300 twips: a thick bar
    canvas.drawLine(1440, 1440, 10440, 1440);
    canvas.setFontName(QStringLiteral("黑体"));
    canvas.setFontSize(20);
    canvas.drawText(QStringLiteral("保障计划"), 1440, 4000, 2000, 600);
    pages.append(page);

    // A preview at 72 dpi: one pixel is 20 twips.
    QImage preview(A4Width / 20, A4Height / 20, QImage::Format_RGB32);
    preview.fill(Qt::white);
    QPainter painter(&preview);
    // Scaling by 1/20 lets the page paint in twips while the image is in pixels: the bar at y =
    // 1440 twips lands on row 72.
    painter.scale(1.0 / 20, 1.0 / 20);
    pages.paintPage(0, painter);
    painter.end();
    // The pen is 300 twips, about 15 pixels, centred on row 72; row 100 lies clear below it, and
    // column 300 (6000 twips) is inside the line's span of 1440 to 10440 twips.
    EXPECT_EQ(preview.pixelColor(300, 72), QColor(Qt::black));  // on the bar
    EXPECT_EQ(preview.pixelColor(300, 100), QColor(Qt::white));  // below it
    // The text is drawn at its point size: 20 points are 20 pixels here.
    int inked = 0;
    int lowest = 0;
    // The text box starts at 4000 twips, row 200, and spans 1440 to 3440 twips, columns 72 to 172;
    // the scan starts a few rows above it.
    for (int y = 195; y < 240; ++y) {
        for (int x = 72; x < 172; ++x) {
            // Rows are scanned downwards, so lowest ends on the last row that holds ink.
            if (qGray(preview.pixel(x, y)) < 128) {
                ++inked;
                lowest = y;
            }
        }
    }
    EXPECT_GT(inked, 50);
    // Ink must stop within 24 rows of the box top: 20-point glyphs plus a small allowance, not
    // text scaled up twentyfold.
    EXPECT_LT(lowest, 200 + 24);
}

TEST(PictureFileTest, MissingPictureIs53AndSizeComesFromItsResolution)
{
    try {
        loadPictureFile(QStringLiteral("/no/such/NORDALogo.jpg"));
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
        // The error text names the missing file.
        EXPECT_TRUE(error.description().contains(QStringLiteral("NORDALogo.jpg")));
    }
    QImage picture(96, 48, QImage::Format_RGB32);
    picture.setDotsPerMeterX(3780);  // 96 dpi
    picture.setDotsPerMeterY(3780);
    // 3780 dots per metre is 96 dpi, so 96 × 48 pixels are 1 × 0.5 inch, which is 2540 × 1270 in
    // hundredths of a millimetre.
    EXPECT_EQ(himetricSize(picture), QSize(2540, 1270));
}

}  // namespace
}  // namespace corvane::report

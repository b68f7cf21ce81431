// Texts kept to their boxes: numbers and one-line boxes shrink their type
// (never below 6 pt) instead of wrapping or losing a digit at the box edge.
#include "platform/report/fonts.h"
#include "platform/report/page_renderer.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"
#include "platform/report/text_fit.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::report {
namespace {

TEST(TextFitTest, NumberTexts)
{
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"1000000.00", true},   {"999,999,999,999.00", true}, {"-1,234.50", true}, {"0", true},
        {"12%", true},          {" 42 ", true},               {".5", true},        {"", false},
        {"1,23", false},        {"2026-12-14", false},        {"至70周岁", false}, {"终身", false},
        {"1.2.3", false},       {"12 345", false},            {"3年", false},      {"-", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNumberText(QString::fromUtf8(c.text)), c.number) << c.text;
    }
}

enum class Size { Kept, Shrunk, Smallest };

TEST(TextFitTest, BoxesKeepTheirTextWholeOnOneLine)
{
    const QString name = QStringLiteral("阿卜杜热合曼·买买提明江");
    const QString longNote = QStringLiteral("本附加险的保险期间为一年。在主合同有效期间，本附加险可自动免费续保。");
    const struct {
        const char* what;
        const char* attributes;  // of the text box, besides its name and style
        QString text;
        Size size;
        bool oneLine;
        bool cut;
    } cases[] = {
        // A growing box still never wraps a number: it would lose its first digits at the box edge.
        {"amount wider than its box", R"(width="950" height="283")", QStringLiteral("1000000.00"), Size::Shrunk,
         true, false},
        {"largest amount", R"(width="1034" height="283")", QStringLiteral("999999999999.00"), Size::Shrunk, true,
         false},
        {"amount that fits", R"(width="1034" height="283")", QStringLiteral("103295.00"), Size::Kept, true, false},
        {"amount too wide even at the smallest size", R"(width="700" height="283")",
         QStringLiteral("999,999,999,999.00"), Size::Smallest, true, false},
        {"name in a one-line box", R"(width="1701" height="283" canGrow="false")", name, Size::Shrunk, true,
         false},
        {"too long even at the smallest size", R"(width="1500" height="283" canGrow="false")", longNote,
         Size::Smallest, true, true},
        // Room for several lines: the text wraps at its own size as laid out.
        {"tall box", R"(width="3000" height="900" canGrow="false")", longNote, Size::Kept, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Report report;
        report.loadLayoutXml(QStringLiteral(R"(<report><page leftMargin="1000" topMargin="1000"/>
            <section kind="Detail" name="Detail" height="900">
              <textbox name="txtValue" %1
                       style="font-family: '楷体_GB2312'; font-size: 10.5pt; text-align: right; vertical-align: middle"/>
              <label name="lblBelow" top="600" width="500" height="283">下</label>
            </section></report>)")
                                 .arg(QLatin1String(c.attributes))
                                 .toUtf8(),
                             QStringLiteral("fit.rpx"));
        report.textBox(QStringLiteral("txtValue")).setText(c.text);
        report.run();
        const Page& page = report.pages().page(0);
        const PageItem* item = page.findItem(QStringLiteral("txtValue"));
        ASSERT_NE(item, nullptr);
        const int width = report.textBox(QStringLiteral("txtValue")).width();
        EXPECT_EQ(item->rect, QRect(1000, 1000, width, report.textBox(QStringLiteral("txtValue")).height()));
        EXPECT_EQ(item->text, c.text);
        switch (c.size) {
        case Size::Kept:
            EXPECT_EQ(item->font.size, 10.5);
            break;
        case Size::Shrunk: {
            EXPECT_LT(item->font.size, 10.5);
            EXPECT_GE(item->font.size, MinFittedFontSize);
            // As large as fits: half a point more would not.
            EXPECT_TRUE(fitsOneLine(item->font, c.text, width));
            FontSpec larger = item->font;
            larger.size += 0.5;
            EXPECT_FALSE(fitsOneLine(larger, c.text, width));
            break;
        }
        case Size::Smallest:
            EXPECT_EQ(item->font.size, MinFittedFontSize);
            break;
        }
        // A number is never cut: at the smallest type it is condensed into its box.
        const int drawnWidth = static_cast<int>(measureText(item->font, c.text).width() * item->textStretch);
        if (isNumberText(c.text)) {
            EXPECT_LE(drawnWidth, width);
            if (c.size != Size::Kept) {
                EXPECT_GT(drawnWidth, width * 9 / 10);
            }
        } else {
            EXPECT_EQ(item->textStretch, 1.0);
        }
        EXPECT_EQ(item->wordWrap, !c.oneLine);
        // What is cut is cut at the box, one line high: no part of a second line shows.
        EXPECT_EQ(item->clip.isNull(), !c.cut);
        if (c.cut) {
            EXPECT_EQ(item->clip, QRect(item->rect.topLeft(), QSize(width, std::max(283, lineHeight(item->font)))));
        }
        // Nothing grew: the control below stays where it was laid out.
        EXPECT_EQ(page.findItem(QStringLiteral("lblBelow"))->rect.top(), 1600);
    }
}

// The exported page as a viewer draws it: each number's glyphs, first to
// last, lie inside its box (a number cut at its box edge would still be
// whole in the text layer, but placed beyond the box).
TEST(TextFitTest, ExportedNumbersLieInsideTheirBoxes)
{
    const struct {
        int width;
        const char* text;
    } cases[] = {{950, "1000000.00"}, {1034, "999999999999.00"}, {700, "999,999,999,999.00"}};
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Report report;
        report.loadLayoutXml(QStringLiteral(R"(<report><page leftMargin="1000" topMargin="1000"/>
            <section kind="Detail" name="Detail" height="283">
              <textbox name="txtValue" left="50" width="%1" height="283"
                       style="font-family: '楷体_GB2312'; font-size: 10.5pt; text-align: right"/>
              <line name="linLeft" x1="0" y1="0" x2="0" y2="283"/>
              <line name="linRight" x1="%2" y1="0" x2="%2" y2="283"/>
            </section></report>)")
                                 .arg(c.width)
                                 .arg(c.width + 100)
                                 .toUtf8(),
                             QStringLiteral("fit.rpx"));
        report.textBox(QStringLiteral("txtValue")).setText(QString::fromLatin1(c.text));
        report.run();
        const QString pdf = folder.filePath(QStringLiteral("fit.pdf"));
        exportPdf(report.pages(), pdf);

        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        const QString boxes = QString::fromUtf8(pdftotext.readAllStandardOutput());
        static const QRegularExpression word(QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)")re"
                                                            R"re( yMax="[\d.]+">([^<]*)</word>)re"));
        const QRegularExpressionMatch match = word.match(boxes);
        ASSERT_TRUE(match.hasMatch()) << boxes.toStdString();
        EXPECT_EQ(match.captured(3), QString::fromLatin1(c.text));
        // Points to twips; a quarter point for the rounding of the positions.
        const double left = match.captured(1).toDouble() * 20;
        const double right = match.captured(2).toDouble() * 20;
        EXPECT_GE(left, 1050 - 5);
        EXPECT_LE(right, 1050 + c.width + 5);
        EXPECT_GT(right - left, c.width * 0.85);
    }
}

// A name's dot that the word before it leaves no room for ends the word's
// line past the box's edge (no line starts with it, and the word is not cut
// for it): the fitting counts that line as past the edge, and the page
// prints the dot there rather than cut it off at the box.
TEST(TextFitTest, ADotHungPastItsBoxPrints)
{
    FontSpec font;
    font.name = QStringLiteral("楷体_GB2312");
    font.size = 10.5;
    const QString word = QStringLiteral("Venkataramanasubrahmanyam");
    const QString name = word + QStringLiteral("．Srinivasaraghavan");
    const int width = measureText(font, word).width() + 10;
    Report report;
    report.loadLayoutXml(QStringLiteral(R"(<report><page leftMargin="1000" topMargin="1000"/>
        <section kind="Detail" name="Detail" height="600">
          <textbox name="txtName" width="%1" height="283" style="font-family: '楷体_GB2312'; font-size: 10.5pt"/>
        </section></report>)")
                             .arg(width)
                             .toUtf8(),
                         QStringLiteral("name.rpx"));
    report.textBox(QStringLiteral("txtName")).setHoldsName(true);
    report.textBox(QStringLiteral("txtName")).setText(name);
    report.run();
    const PageItem* item = report.pages().page(0).findItem(QStringLiteral("txtName"));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->lines, word + QStringLiteral("．\nSrinivasaraghavan"));
    EXPECT_EQ(nameCutInBox(font, name, item->lines, width), NameCut::PastTheEdge);
    EXPECT_EQ(nameCut(name, item->lines), NameCut::None);

    // Drawn at 10 twips a pixel: ink right of the box, level with the first line.
    const QSize page = report.pages().pageSize(0);
    QImage image(page.width() / 10, page.height() / 10, QImage::Format_Grayscale8);
    image.fill(255);
    {
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        renderPage(report.pages().page(0), painter);
    }
    const QRect beyond((item->rect.right() + 10) / 10, item->rect.top() / 10, 25, lineHeight(font) / 10);
    int ink = 0;
    for (int y = beyond.top(); y <= beyond.bottom(); ++y) {
        for (int x = beyond.left(); x <= beyond.right(); ++x) {
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 0) << "the dot was cut off at the box";
}

}  // namespace
}  // namespace corvane::report

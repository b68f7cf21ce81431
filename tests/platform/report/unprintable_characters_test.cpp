// Characters no packaged face draws (Devanagari, Khmer, Thai letters): the
// one verdict that finds them, for the name boxes as for the pages, and what
// a page prints for them: a hollow box in their place, never a filled shape.
#include "platform/report/fonts.h"
#include "platform/report/page.h"
#include "platform/report/pdf_export.h"
#include "platform/report/printable_text.h"
#include "platform/report/report.h"
#include "support/case_names.h"
#include "support/run_tool.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::report {
namespace {

struct NameCase {
    std::string name;
    const char16_t* text;
    // The characters no face draws, each once, in the order they stand.
    const char16_t* undrawn;
};

class CharactersNoFaceDrawsTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CharactersNoFaceDrawsTest, FindsEachOnceInTheOrderTyped)
{
    const NameCase& c = GetParam();
    const QList<char32_t> found = charactersNoFaceDraws(QString::fromUtf16(c.text));
    QString joined;
    for (const char32_t character : found) {
        joined += QString::fromUcs4(&character, 1);
    }
    EXPECT_EQ(joined, QString::fromUtf16(c.undrawn));
}

INSTANTIATE_TEST_SUITE_P(
    Names, CharactersNoFaceDrawsTest,
    ::testing::Values(
        // The blank between the words prints; the repeated letters are named once.
        NameCase{"Devanagari", u"राहुल शर्मा", u"राहुलश्म"}, NameCase{"Khmer", u"សុខា ចាន់", u"សុខាចន់"},
        // Some face claims the script, none has its letters.
        NameCase{"Thai", u"สมชาย ใจดี", u"สมชายใจดี"},
        NameCase{"mixed with Chinese and Latin", u"张Rahul राम", u"राम"},
        NameCase{"Chinese", u"王建国", u""},
        // From the face of the extensions beyond the basic plane.
        NameCase{"rare Chinese beyond the basic plane", u"陈𠀋𪚥林", u""},
        // Prints as the full-width dot a face has.
        NameCase{"half-width name dot", u"列夫･托尔斯泰", u""},
        NameCase{"accented Latin", u"José Müller-Łukasz", u""},
        // Drawn by a DejaVu face, which none of the layouts names.
        NameCase{"Georgian", u"ნინო", u""}, NameCase{"hangul", u"김민준", u""},
        // Blanks, format characters and a variation selector print as no glyph of their own.
        NameCase{"invisible and blank characters", u"王\u200B建\u00A0国\uFE00\u3000", u""}),
    test::namedBy(&NameCase::name));

// Each character no face draws prints as the hollow box, in every family of
// the layouts, and is measured so; the rest of the text stays.
TEST(UnprintableCharactersTest, PrintAsTheHollowBoxInEveryFamily)
{
    for (const char16_t* family : {u"宋体", u"新宋体", u"楷体_GB2312", u"黑体"}) {
        const FontSpec font{QString::fromUtf16(family), 12};
        SCOPED_TRACE(font.name.toStdString());
        EXPECT_EQ(printableText(font, QStringLiteral("राम Rahul 张")), QStringLiteral("□□□ Rahul 张"));
        EXPECT_EQ(measureText(font, QStringLiteral("सुखा")), measureText(font, QStringLiteral("□□□□")));
    }
}

// The share of dark pixels in the box around a picture's dark pixels, and
// how many there are.
struct Ink {
    int dark = 0;
    double filled = 0;
};

Ink inkIn(const QImage& image, const QRect& area)
{
    QRect bounds;
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++dark;
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return {dark, bounds.isEmpty() ? 0.0 : double(dark) / (bounds.width() * bounds.height())};
}

// A name of a script no face draws, stored before the boxes refused it and
// printed again in a box that holds a name (as the cover's owner): in the PDF
// its place shows hollow boxes, in each family, never one filled shape
// across it as Qt's stand-in glyphs printed, nor nothing at all as the
// missing glyph of the Ming pages' Latin face printed.
TEST(UnprintableCharactersPdfTest, ANameNoFaceDrawsPrintsHollowBoxesNeverABar)
{
    const QStringList families{QStringLiteral("宋体"), QStringLiteral("楷体_GB2312"), QStringLiteral("黑体")};
    const QStringList names{QStringLiteral("राहुल शर्मा"), QStringLiteral("សុខា ចាន់"), QStringLiteral("สมชาย ใจดี")};
    QString boxes;
    for (int i = 0; i < families.size() * names.size(); ++i) {
        boxes += QStringLiteral(R"(<textbox name="txtName%1" top="%2" width="3400" height="400"
                                    style="font-family: '%3'; font-size: 16pt"/>)")
                     .arg(i)
                     .arg(i * 800)
                     .arg(families[i / names.size()]);
    }
    Report report;
    report.loadLayoutXml(QStringLiteral(R"(<report><page leftMargin="1440" topMargin="1440"/>
        <section kind="Detail" name="Detail" height="8000">%1</section></report>)")
                             .arg(boxes)
                             .toUtf8(),
                         QStringLiteral("names.rpx"));
    for (int i = 0; i < families.size() * names.size(); ++i) {
        TextBox& box = report.textBox(QStringLiteral("txtName%1").arg(i));
        box.setHoldsName(true);
        box.setText(names[i % names.size()]);
    }
    report.run();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("names.pdf"));
    exportPdf(report.pages(), pdf);
    test::runTool(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-singlefile"),
                   pdf, dir.filePath(QStringLiteral("page"))});
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    const double pixelsPerTwip = 100.0 / 1440;
    for (int i = 0; i < families.size() * names.size(); ++i) {
        SCOPED_TRACE((families[i / names.size()] + u' ' + names[i % names.size()]).toStdString());
        const PageItem* item = report.pages().page(0).findItem(QStringLiteral("txtName%1").arg(i));
        ASSERT_NE(item, nullptr);
        const QRect box = item->rect;
        const QRect area(QPoint(int(box.left() * pixelsPerTwip), int(box.top() * pixelsPerTwip)),
                         QPoint(int(box.right() * pixelsPerTwip) + 1, int(box.bottom() * pixelsPerTwip) + 1));
        const Ink ink = inkIn(page, area);
        EXPECT_GT(ink.dark, 0);  // the boxes print
        EXPECT_LT(ink.filled, 0.5);
    }
}

}  // namespace
}  // namespace corvane::report

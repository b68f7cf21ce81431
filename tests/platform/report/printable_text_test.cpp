// Characters no face of a document font has (forms an input method types:
// the half-width name dot, half-width katakana and hangul) print as the full
// forms the faces have, and are measured so; every character some face has,
// one Qt falls back to included, prints as it is; one with no such form
// prints as the hollow box.
#include "platform/report/fonts.h"
#include "support/case_names.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace corvane::report {
namespace {

// How many glyphs of the text, as Qt lays it out in the font (falling back
// to other faces as it does when painting), are the missing glyph's box.
int boxesIn(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int boxes = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            boxes += glyph == 0 ? 1 : 0;
        }
    }
    return boxes;
}

struct PrintedCase {
    std::string name;
    const char16_t* family;
    const char16_t* text;
    const char16_t* printed;
    int boxes = 0;  // what no form of it can show
};

class PrintableTextTest : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(PrintableTextTest, PrintsWhatAFaceHas)
{
    const PrintedCase& c = GetParam();
    const FontSpec font{QString::fromUtf16(c.family), 10};
    const QString printed = printableText(font, QString::fromUtf16(c.text));
    EXPECT_EQ(printed, QString::fromUtf16(c.printed));
    EXPECT_EQ(boxesIn(toQFont(font), printed), c.boxes) << printed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PrintableTextTest,
    ::testing::Values(
        PrintedCase{"half-width name dot in Ming", u"宋体", u"Venkataramanasubrahmanyam･Srinivasaraghavan",
                    u"Venkataramanasubrahmanyam・Srinivasaraghavan"},
        PrintedCase{"half-width name dot in Kai", u"楷体_GB2312", u"列夫･托尔斯泰", u"列夫・托尔斯泰"},
        PrintedCase{"half-width name dot in Hei", u"黑体", u"列夫･托尔斯泰", u"列夫・托尔斯泰"},
        // The voiced mark becomes the combining one, which Qt sets on its letter.
        PrintedCase{"half-width katakana", u"楷体_GB2312", u"ｽｽﾞｷ･ﾀﾛｳ", u"スス\u3099キ・タロウ"},
        PrintedCase{"half-width punctuation", u"宋体", u"｢张三｣､李四｡", u"「张三」、李四。"},
        // Its full form is drawn by a face Qt falls back to; its full
        // compatibility form, a conjoining letter, by none.
        PrintedCase{"half-width hangul", u"宋体", u"ﾡ", u"ㄱ"},
        // Shown as they are: by the font's faces, or one Qt falls back to.
        PrintedCase{"full-width Latin and blank", u"宋体", u"ＪＯＨＮ　ＳＭＩＴＨ", u"ＪＯＨＮ　ＳＭＩＴＨ"},
        PrintedCase{"hangul syllables", u"宋体", u"김민준", u"김민준"},
        PrintedCase{"no-break space and a fraction", u"楷体_GB2312", u"1\u00A0½", u"1\u00A0½"},
        // No face has it nor its equivalent "⦅": the hollow box, not the
        // face's missing glyph (which some faces draw as nothing).
        PrintedCase{"white parenthesis no face has", u"黑体", u"｟", u"□"}),
    test::namedBy(&PrintedCase::name));

// Measured as it prints: a name with the half-width dot takes the room of
// the full-width one it prints with, on one line and broken onto lines.
TEST(PrintableTextMeasuringTest, NameIsMeasuredAsItPrints)
{
    const QString typed = QStringLiteral("Venkataramanasubrahmanyam･Srinivasaraghavan");
    const QString printed = QStringLiteral("Venkataramanasubrahmanyam・Srinivasaraghavan");
    for (const char16_t* family : {u"宋体", u"楷体_GB2312", u"黑体"}) {
        const FontSpec font{QString::fromUtf16(family), 10};
        SCOPED_TRACE(font.name.toStdString());
        const QSize size = measureText(font, printed);
        EXPECT_EQ(measureText(font, typed), size);
        EXPECT_FALSE(fitsOneLine(font, typed, size.width() - 1));
        const int width = measureText(font, QStringLiteral("Venkataramanasubrahmanyam・")).width();
        EXPECT_EQ(wrapText(font, typed, width, TextRole::Name),
                  QStringLiteral("Venkataramanasubrahmanyam･\nSrinivasaraghavan"));
    }
}

}  // namespace
}  // namespace corvane::report

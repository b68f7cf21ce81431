// Rare characters of names (the CJK extensions beyond the basic plane, which
// no Chinese face of the layouts has) print from the packaged face for them
// in every layout family, never as the empty box of a missing glyph.
#include "platform/report/fonts.h"
#include "platform/report/page.h"
#include "platform/report/page_canvas.h"
#include "platform/report/page_collection.h"
#include "platform/report/pdf_export.h"
#include "support/case_names.h"
#include "support/run_tool.h"

#include <QGlyphRun>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace corvane::report {
namespace {

const QString rareNames[] = {QStringLiteral("王𠮷"), QStringLiteral("陈𠀋𪚥林")};

struct Drawn {
    QString family;
    quint32 glyph = 0;
};

// Each glyph of the text as the page renderer's font lays it out, with the
// family of the face that draws it.
QList<Drawn> glyphsOf(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<Drawn> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            glyphs << Drawn{run.rawFont().familyName(), glyph};
        }
    }
    return glyphs;
}

struct FamilyCase {
    std::string name;
    const char16_t* family;
};

class RareCharactersTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(RareCharactersTest, PrintFromTheirPackagedFace)
{
    const FontSpec font{QString::fromUtf16(GetParam().family), 10.5};
    for (const char32_t c : {U'𠮷', U'𠀋', U'𪚥'}) {
        const QString text = QString::fromUcs4(&c, 1);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(printableText(font, text), text);
        const QList<Drawn> glyphs = glyphsOf(toQFont(font), text);
        ASSERT_EQ(glyphs.size(), 1);
        EXPECT_NE(glyphs[0].glyph, 0u);
        EXPECT_EQ(glyphs[0].family.toStdString(), "HanaMinB");
    }
    // Whole names: no glyph of them is the missing glyph's box.
    for (const QString& name : rareNames) {
        for (const Drawn& drawn : glyphsOf(toQFont(font), name)) {
            EXPECT_NE(drawn.glyph, 0u) << name.toStdString() << " in " << drawn.family.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, RareCharactersTest,
                         ::testing::Values(FamilyCase{"Ming", u"宋体"}, FamilyCase{"new Ming", u"新宋体"},
                                           FamilyCase{"Kai", u"楷体_GB2312"}, FamilyCase{"Hei", u"黑体"}),
                         test::namedBy(&FamilyCase::name));

// The PDF carries the face: its subset is embedded beside the Chinese faces.
TEST(RareCharactersPdfTest, TheirFaceIsEmbedded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PageCollection pages;
    pages.append(std::make_shared<Page>(11906, 16838));
    PageCanvas canvas(pages.page(0));
    canvas.setFontSize(10.5);
    int top = 1440;
    for (const char16_t* family : {u"宋体", u"楷体_GB2312", u"黑体"}) {
        canvas.setFontName(QString::fromUtf16(family));
        for (const QString& name : rareNames) {
            const QSize size = canvas.measureText(name);
            canvas.drawText(name, 1440, top, size.width(), size.height());
            top += size.height() * 2;
        }
    }
    const QString pdf = dir.filePath(QStringLiteral("names.pdf"));
    exportPdf(pages, pdf);
    const QString fonts = test::runTool(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("HanaMinB\\s.*\\syes\\s")))) << fonts.toStdString();
}

}  // namespace
}  // namespace corvane::report

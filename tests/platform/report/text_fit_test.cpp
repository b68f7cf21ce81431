// Texts kept to their boxes: numbers and one-line boxes shrink their type
// (never below 6 pt) instead of wrapping or losing a digit at the box edge.
#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/report/text_fit.h"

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
        case Size::Shrunk:
            EXPECT_LT(item->font.size, 10.5);
            EXPECT_GE(item->font.size, MinFittedFontSize);
            // As large as fits: half a point more would not.
            EXPECT_TRUE(fitsOneLine(item->font, c.text, width));
            FontSpec larger = item->font;
            larger.size += 0.5;
            EXPECT_FALSE(fitsOneLine(larger, c.text, width));
            break;
        case Size::Smallest:
            EXPECT_EQ(item->font.size, MinFittedFontSize);
            break;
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

}  // namespace
}  // namespace corvane::report

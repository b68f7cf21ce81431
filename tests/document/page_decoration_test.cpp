// Header and footer on the joined pages: places, texts and fonts, numbering
// over the whole document with a bare leading cover, the agency's contact
// lines, and pages of other sizes; the logo at its own size, read into the
// pixels it prints there.
#include "document/page_builders.h"
#include "platform/base/error.h"
#include "platform/report/fonts.h"
#include "platform/report/page_canvas.h"
#include "platform/report/pdf_export.h"
#include "print_fixture.h"
#include "support/made_pictures.h"
#include "support/peak_memory.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace corvane {
namespace {

using report::PageItem;
using report::PageItemKind;

// The header's slogan; tests find its item by this exact text, the spaces included.
const QString slogan = QStringLiteral("专 为 您 设 计 的 保 障 计 划");

// Pages start with no items, so any item found on them was drawn by DrawPageHeaders or
// DrawPageFooters.
report::PageCollection blankPages(int count, int width = report::A4Width, int height = report::A4Height)
{
    report::PageCollection pages;
    for (int i = 0; i < count; ++i) {
        pages.append(std::make_shared<report::Page>(width, height));
    }
    return pages;
}

// The measured size of a footer text (宋体 10).
QSize footerSize(const QString& text)
{
    // Expected footer rectangles take their sizes from this same measure, so the checks hold
    // whatever the font's metrics are.
    return report::measureText(report::FontSpec{QStringLiteral("宋体"), 10}, text);
}

// Items come in drawing order, which lets the tests take the first line as the header rule and the
// second as the footer rule.
std::vector<const PageItem*> itemsOfKind(const report::Page& page, PageItemKind kind)
{
    std::vector<const PageItem*> found;
    for (const PageItem& item : page.items()) {
        if (item.kind == kind) {
            found.push_back(&item);
        }
    }
    return found;
}

class PageDecoration : public test::DocumentFolderTest {};

TEST_F(PageDecoration, HeaderAndFooterInTheirPlaces)
{
    report::PageCollection pages = blankPages(3);
    // With false, DrawPageFooters draws the insurer's address and phone lines; with true, the
    // agency's lines, as AgencyFooterLines shows; the last argument decorates the first page too.
    DrawPageHeaders(pages, true);
    DrawPageFooters(pages, false, true);

    const int w = report::A4Width;
    // The footer rule stands 1200 twips above the page's bottom; footer texts hang below it at 50,
    // 300 and 550.
    const int r = report::A4Height - 1200;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const report::Page& page = pages.page(p);
        const auto pictures = itemsOfKind(page, PageItemKind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        // 600 x 180 pixels at 300 dpi: 5080 x 1524 hundredths of a millimetre, over 4.
        EXPECT_EQ(pictures[0]->rect, QRect(1080, 660, 1270, 381));

        const PageItem* sloganItem = page.findText(slogan);
        ASSERT_NE(sloganItem, nullptr);
        EXPECT_EQ(sloganItem->font, (report::FontSpec{QStringLiteral("楷体_GB2312"), 10}));
        EXPECT_EQ(sloganItem->color, report::Black);
        const QSize sloganSize = report::measureText(sloganItem->font, slogan);
        // The slogan ends at the right margin, 1080 twips in, and takes its own measured size at a
        // top of 960.
        EXPECT_EQ(sloganItem->rect, QRect(w - 1080 - sloganSize.width(), 960, sloganSize.width(), sloganSize.height()));

        const auto lines = itemsOfKind(page, PageItemKind::Line);
        // Both rules run between the two 1080-twip margins, the header rule at 1200 drawn before
        // the footer rule.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]->from, QPoint(1080, 1200));
        EXPECT_EQ(lines[0]->to, QPoint(w - 1080, 1200));
        EXPECT_EQ(lines[1]->from, QPoint(1080, r));
        EXPECT_EQ(lines[1]->to, QPoint(w - 1080, r));
        for (const PageItem* line : lines) {
            EXPECT_EQ(line->pen, (report::PenSpec{report::Black, report::LineStyle::Solid, 2}));
        }

        const struct {
            QString text;
            int top;
        } footer[] = {
            {test::kInsurerAddress, r + 50},
            {QStringLiteral("总机电话：010-65550000   服务热线:95599"), r + 300},
            {QStringLiteral("传真号码：010-65550001   邮政编码：100022"), r + 550},
        };
        for (const auto& line : footer) {
            const PageItem* item = page.findText(line.text);
            ASSERT_NE(item, nullptr) << line.text.toStdString();
            // Each footer text starts 1140 twips in, at its own measured size.
            EXPECT_EQ(item->rect, QRect(QPoint(1140, line.top), footerSize(line.text)));
            EXPECT_EQ(item->font, (report::FontSpec{QStringLiteral("宋体"), 10}));
        }
        // The number counts every page of the collection, right-aligned on the second footer line.
        const QString number = QStringLiteral("第 %1 页, 共 3 页").arg(p + 1);
        const PageItem* numberItem = page.findText(number);
        ASSERT_NE(numberItem, nullptr);
        const QSize numberSize = footerSize(number);
        EXPECT_EQ(numberItem->rect, QRect(w - 1080 - numberSize.width(), r + 300, numberSize.width(), numberSize.height()));
        // A null clip shows the number is drawn whole, not cut.
        EXPECT_TRUE(numberItem->clip.isNull());
    }
}

TEST_F(PageDecoration, LeadingCoverIsBareButCounted)
{
    const struct {
        int pages;
        bool decorateFirst;
        std::vector<QString> numbers;  // per page; empty for a bare page
    } cases[] = {
        {4, false, {QString(), QStringLiteral("第 2 页, 共 4 页"), QStringLiteral("第 3 页, 共 4 页"),
                    QStringLiteral("第 4 页, 共 4 页")}},
        {1, false, {QString()}},
        {2, true, {QStringLiteral("第 1 页, 共 2 页"), QStringLiteral("第 2 页, 共 2 页")}},
    };
    // Without decorating the first page, page 1 gets neither header nor footer yet still counts in
    // the total, so four pages number from 2 of 4, and a lone page stays bare.
    for (const auto& c : cases) {
        report::PageCollection pages = blankPages(c.pages);
        DrawPageHeaders(pages, c.decorateFirst);
        DrawPageFooters(pages, false, c.decorateFirst);
        for (int p = 0; p < c.pages; ++p) {
            const report::Page& page = pages.page(p);
            if (c.numbers[p].isEmpty()) {
                EXPECT_TRUE(page.items().empty()) << p;
            } else {
                EXPECT_NE(page.findText(c.numbers[p]), nullptr) << p;
                EXPECT_NE(page.findText(slogan), nullptr) << p;
            }
        }
    }
    // Nothing to draw on an empty document, not even a missing logo.
    QFile::remove(GetPicsPath() + QStringLiteral("NORDALogo.jpg"));
    // The logo is gone, and no exception is expected: on an empty collection the header draws
    // nothing before the logo would be read.
    report::PageCollection none;
    DrawPageHeaders(none, true);
    DrawPageFooters(none, true, true);
    EXPECT_EQ(none.count(), 0);
}

TEST_F(PageDecoration, FooterPutsBackThePagesFontAndPen)
{
    report::PageCollection pages = blankPages(1);
    // The canvas is opened on the page before the header, so the header's font and pen are what it
    // shows afterwards.
    report::PageCanvas canvas(pages.page(0));
    DrawPageHeaders(pages, true);
    // The header leaves its own font and pen.
    EXPECT_EQ(canvas.fontName(), QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(canvas.penWidth(), 2);
    // Font and pen are changed between header and footer, so the footer must put back these
    // values, not the header's.
    canvas.setFont(report::FontSpec{QStringLiteral("黑体"), 12});
    canvas.setPenStyle(report::LineStyle::Dot);
    canvas.setPenWidth(5);
    DrawPageFooters(pages, false, true);
    EXPECT_EQ(canvas.font(), (report::FontSpec{QStringLiteral("黑体"), 12}));
    EXPECT_EQ(canvas.penStyle(), report::LineStyle::Dot);
    EXPECT_EQ(canvas.penWidth(), 5);
}

TEST_F(PageDecoration, AgencyFooterLines)
{
    // Fourteen blanks stand for a missing phone; the fax follows after two spaces only when set,
    // and the postal code is put in brackets after the address only when set.
    const QString spaces(14, u' ');
    const struct {
        const char* number;
        QString phone;
        QString fax;
        QString postalCode;
        QStringList lines;  // empty: the number has no agency record
    } cases[] = {
        {"654321", QStringLiteral("021-5555"), QStringLiteral("021-6666"), QStringLiteral("200000"),
         {QStringLiteral("恒信保险代理"), QStringLiteral("地址：上海市浦东新区（200000）"),
          QStringLiteral("电话：021-5555  传真：021-6666")}},
        {"654322", QStringLiteral("021-5555"), QString(), QString(),
         {QStringLiteral("恒信保险代理"), QStringLiteral("地址：上海市浦东新区"), QStringLiteral("电话：021-5555")}},
        {"654323", QString(), QStringLiteral("021-6666"), QString(),
         {QStringLiteral("恒信保险代理"), QStringLiteral("地址：上海市浦东新区"),
          QStringLiteral("电话：") + spaces + QStringLiteral("  传真：021-6666")}},
        {"654324", QString(), QString(), QString(),
         {QStringLiteral("恒信保险代理"), QStringLiteral("地址：上海市浦东新区"), QStringLiteral("电话：") + spaces}},
        {"123456", QString(), QString(), QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Number 123456 gets no broker record, so its footer holds only the page number.
        if (!c.lines.isEmpty()) {
            addBroker(QLatin1String(c.number), QStringLiteral("恒信保险代理"), c.phone, c.fax,
                      QStringLiteral("上海市浦东新区"), c.postalCode);
        }
        storeProposal(QStringLiteral("Orinx终身寿险"), QStringLiteral("王芳"), 2, QLatin1String(c.number));
        report::PageCollection pages = blankPages(2);
        DrawPageFooters(pages, true, true);
        const report::Page& page = pages.page(1);
        const auto texts = itemsOfKind(page, PageItemKind::Text);
        QStringList drawn;
        for (const PageItem* item : texts) {
            drawn << item->text;
        }
        // Texts are compared in drawing order: the agency lines, then the number.
        EXPECT_EQ(drawn, QStringList(c.lines) << QStringLiteral("第 2 页, 共 2 页"));
        // The agency footer draws its rule alone; no header was drawn on these pages.
        EXPECT_EQ(itemsOfKind(page, PageItemKind::Line).size(), 1u);
    }
    // None of the cases, not even the number without a broker record, leaves a message behind.
    EXPECT_TRUE(messages.entries().empty());
}

TEST_F(PageDecoration, OnlyAgencyLinesAreNarrowedTo4000)
{
    const QString longName = QStringLiteral("恒信保险代理有限公司上海浦东新区陆家嘴金融贸易区分公司第二营业部");
    const QString longAddress = QStringLiteral("上海市浦东新区陆家嘴环路1000号恒生银行大厦二十八楼二八零一室");
    // The name must be wider than 4000 for the narrowing to show.
    ASSERT_GT(footerSize(longName).width(), 4000);
    addBroker(QStringLiteral("654321"), longName, QStringLiteral("021-5555"), QString(), QStringLiteral("浦东"),
              QString());
    storeProposal(QStringLiteral("Orinx终身寿险"), QStringLiteral("王芳"), 2, QStringLiteral("654321"));
    report::PageCollection agency = blankPages(1);
    DrawPageFooters(agency, true, true);
    const PageItem* name = agency.page(0).findText(longName);
    ASSERT_NE(name, nullptr);
    // The agency name is cut to 4000 twips wide but keeps its one-line height.
    EXPECT_EQ(name->rect.width(), 4000);
    EXPECT_EQ(name->rect.height(), footerSize(longName).height());

    Settings settings = currentSettings();
    settings.insurerAddress = longAddress;
    setCurrentSettings(settings);
    report::PageCollection insurer = blankPages(1);
    DrawPageFooters(insurer, false, true);
    // The insurer's address, wider still, keeps its full measured width.
    EXPECT_EQ(insurer.page(0).findText(longAddress)->rect.width(), footerSize(longAddress).width());
}

TEST_F(PageDecoration, OtherPageSizesKeepTheMargins)
{
    // Landscape A4 and a smaller page: the left margin stays 1080 and the right edges follow the
    // page's width.
    for (const QSize size : {QSize(report::A4Height, report::A4Width), QSize(10000, 14000)}) {
        report::PageCollection pages = blankPages(1, size.width(), size.height());
        DrawPageHeaders(pages, true);
        DrawPageFooters(pages, false, true);
        const report::Page& page = pages.page(0);
        const int right = size.width() - 1080;
        EXPECT_EQ(itemsOfKind(page, PageItemKind::Picture)[0]->rect.left(), 1080);
        // QRect's right() is left plus width minus 1, hence the + 1 to reach the right edge.
        EXPECT_EQ(page.findText(slogan)->rect.right() + 1, right);
        const PageItem* number = page.findText(QStringLiteral("第 1 页, 共 1 页"));
        EXPECT_EQ(number->rect.right() + 1, right);
        EXPECT_EQ(number->rect.top(), size.height() - 1200 + 300);
        for (const PageItem* line : itemsOfKind(page, PageItemKind::Line)) {
            EXPECT_EQ(line->to.x(), right);
        }
    }
}

// The logo as a file of `width` x `height` pixels stating `dotsPerMetre` (0:
// none) in one of the kinds a logo comes in.
QImage logoPixels(int width, int height, int dotsPerMetreX, int dotsPerMetreY)
{
    // Every pixel is the same colour; the resolution is set per axis, 11811 dots a metre being
    // about 300 dpi and 0 stating none.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(0x12, 0x3a, 0x6b));
    picture.setDotsPerMeterX(dotsPerMetreX);
    picture.setDotsPerMeterY(dotsPerMetreY);
    return picture;
}

// The logo prints at its own size, which its file's header gives (pixels
// over the resolution it states, 96 dpi when none, in hundredths of a
// millimetre, over 4 as twips), turned as its file says; it is read into the
// pixels that size prints at 200 dpi (no more than the file has), at most
// 1600 a side for one that would print past the page.
TEST_F(PageDecoration, TheLogoIsReadIntoThePixelsItPrints)
{
    const struct {
        const char* what;
        std::function<QByteArray()> file;
        QSize twips;
        QSize read;
    } cases[] = {
        {"jpeg at 300 dpi", [] { return test::encoded(logoPixels(600, 180, 11811, 11811), "jpg"); }, QSize(1270, 381),
         QSize(177, 53)},
        {"png at 72 dpi, printing larger than its pixels", [] { return test::encoded(logoPixels(600, 180, 2835, 2835), "png"); },
         QSize(5291, 1587), QSize(600, 180)},
        {"gif, which states no resolution",
         [] { return test::gifOf(logoPixels(600, 180, 3780, 3780).convertToFormat(QImage::Format_Indexed8)); },
         QSize(3968, 1190), QSize(552, 166)},
        {"bmp stating no resolution",
         [] { return test::bmpOf(600, 180, 24, 0, {}, QByteArray(600 * 3 * 180, '\x40')); }, QSize(3968, 1190),
         QSize(552, 166)},
        {"png turned by its exif, at 100 x 200 dpi as stored",
         [] { return test::pngOf(logoPixels(300, 100, 3937, 7874), false, test::exifData(6, false)); }, QSize(318, 1905),
         QSize(45, 265)},
        {"gif of 35 bytes claiming 8000 x 8000", [] { return test::gifClaimingAScreenOf8000(); }, QSize(52910, 52910),
         QSize(1600, 1600)},
        // 30000 x 1 pixels at a dot a metre: 30 km, held at the longest size
        // an int holds (2^31 - 1 hundredths of a millimetre).
        {"png stating one dot a metre", [] { return test::pngOf(logoPixels(30000, 1, 1, 1), false); },
         QSize(536870912, 25000), QSize(1600, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes over the one file the header reads, named .jpg whatever its format, so
        // the header goes by the file's contents, not its name.
        test::writeFile(GetPicsPath() + QStringLiteral("NORDALogo.jpg"), c.file());
        report::PageCollection pages = blankPages(2);
        DrawPageHeaders(pages, true);
        for (int p = 0; p < 2; ++p) {
            const auto pictures = itemsOfKind(pages.page(p), PageItemKind::Picture);
            ASSERT_EQ(pictures.size(), 1u);
            // The first case: 600 pixels at 300 dpi is 2 inches, 5080 hundredths of a millimetre,
            // 1270 over 4; at 200 dpi those 1270 twips come to 176.4 pixels, read as 177.
            EXPECT_EQ(pictures[0]->rect, QRect(QPoint(1080, 660), c.twips));
            EXPECT_EQ(pictures[0]->picture.size(), c.read);
        }
    }
}

// A logo whose file claims many pixels at no resolution (prints far past its
// page) costs what its read pixels cost, from its header to the PDF: a GIF of
// 35 bytes whose screen claims 8000 x 8000 pixels, a run-length BMP of 64
// bytes of 8192 x 8192 that paints nothing. A print holds about 64 MB
// without it; its whole process is to stay within 120.
TEST_F(PageDecoration, ALogoClaimingManyPixelsCostsWhatItPrints)
{
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"gif of 35 bytes claiming 8000 x 8000", test::gifClaimingAScreenOf8000()},
        {"run-length bmp of 64 bytes, 8192 x 8192, painting nothing",
         test::bmpOf(8192, 8192, 8, 1, {qRgb(200, 30, 30), qRgb(30, 160, 60)}, QByteArray("\0\1", 2))},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeFile(GetPicsPath() + QStringLiteral("NORDALogo.jpg"), c.file);
        // The growth covers reading the logo for three pages and writing their PDF.
        const std::optional<double> growth = test::peakMemoryGrowthMb([&] {
            report::PageCollection pages = blankPages(3);
            DrawPageHeaders(pages, true);
            report::exportPdf(pages, dir.filePath(QStringLiteral("logo.pdf")));
        });
        // A system that cannot report peak memory stops the case rather than letting it pass
        // unchecked.
        ASSERT_TRUE(growth.has_value()) << "the system does not tell the memory a process held";
        EXPECT_LT(*growth, 48);
    }
}

TEST_F(PageDecoration, MissingLogoOrProposalRowIsAnError)
{
    report::PageCollection pages = blankPages(2);
    // With no proposal row, the agency footer has no record to read.
    InvestConnection->execute(QStringLiteral("DELETE FROM tbBaseInfo"));
    try {
        DrawPageFooters(pages, true, true);
        ADD_FAILURE() << "agency footer without a proposal row";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ErrorNumber::NoCurrentRecord);
    }
    // The logo is removed only after the footer check, so the header's error can come only from
    // the missing file; the second page is still decorated, so the header needs the logo even with
    // false.
    QFile::remove(GetPicsPath() + QStringLiteral("NORDALogo.jpg"));
    try {
        DrawPageHeaders(pages, false);
        ADD_FAILURE() << "header without its logo";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
        EXPECT_TRUE(error.description().contains(QStringLiteral("NORDALogo.jpg")));
    }
}

}  // namespace
}  // namespace corvane

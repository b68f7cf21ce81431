// Pagination at its boundaries, on bands and pages without rendering.
#include "platform/base/error.h"
#include "platform/report/band.h"
#include "platform/report/paginator.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::report {
namespace {

// Paper 10000 high with margins of 1000: a body of 8000 without header and
// footer, starting at 1000.
PageSettings smallPaper()
{
    PageSettings paper;
    paper.paperWidth = 8000;
    paper.paperHeight = 10000;
    paper.leftMargin = paper.rightMargin = paper.topMargin = paper.bottomMargin = 1000;
    return paper;
}

// A band with a mark (a zero-height line named after it) at its top and at
// each of its breaks, so the test can see where each piece landed.
Band markedBand(const QString& name, int height, std::vector<int> breaks = {})
{
    Band band;
    band.height = height;
    band.breaks = breaks;
    breaks.insert(breaks.begin(), 0);
    for (int y : breaks) {
        PageItem mark;
        mark.kind = PageItemKind::Line;
        mark.controlName = name;
        mark.from = QPoint(0, y);
        mark.to = QPoint(100, y);
        mark.rect = QRect(0, y, 100, 0);
        band.items.push_back(mark);
    }
    return band;
}

// (page, page y) of every mark of a band.
std::vector<std::pair<int, int>> marks(const PageCollection& pages, const QString& name)
{
    std::vector<std::pair<int, int>> found;
    for (int p = 0; p < pages.count(); ++p) {
        for (const PageItem* item : pages.page(p).itemsOf(name)) {
            found.emplace_back(p, item->from.y());
        }
    }
    return found;
}

using Marks = std::vector<std::pair<int, int>>;

TEST(PaginatorTest, BandThatFillsThePageExactlyStaysAndTheNextMovesOn)
{
    PageCollection pages;
    Paginator paginator(smallPaper(), pages, {});
    paginator.place(markedBand("a", 5000));
    paginator.place(markedBand("b", 3000));  // ends exactly at the body's bottom
    paginator.place(markedBand("c", 1));
    paginator.finish();
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(marks(pages, "b"), (Marks{{0, 6000}}));
    EXPECT_EQ(marks(pages, "c"), (Marks{{1, 1000}}));
}

TEST(PaginatorTest, BandOneTwipTooTallForTheRestMovesWhole)
{
    PageCollection pages;
    Paginator paginator(smallPaper(), pages, {});
    paginator.place(markedBand("a", 5000));
    paginator.place(markedBand("b", 3001));  // the rest of the page is 3000
    paginator.finish();
    EXPECT_EQ(marks(pages, "b"), (Marks{{1, 1000}}));
}

TEST(PaginatorTest, BandIsCutAtTheLowestBreakThatFits)
{
    const struct {
        std::vector<int> breaks;
        Marks expected;
    } cases[] = {
        // A break exactly at the rest of the page is used.
        {{3000, 7000, 9000}, {{0, 2000}, {0, 5000}, {1, 1000}, {1, 3000}}},
        // One twip beyond it is not: the cut falls back to the break above it.
        {{3000, 7001, 9000}, {{0, 2000}, {1, 1000}, {1, 5001}, {2, 1000}}},
    };
    for (const auto& c : cases) {
        PageCollection pages;
        Paginator paginator(smallPaper(), pages, {});
        paginator.place(markedBand("m", 1000));
        paginator.place(markedBand("a", 12000, c.breaks));
        paginator.finish();
        EXPECT_EQ(marks(pages, "a"), c.expected);
        // The first band's mark is where it was; nothing else moved.
        EXPECT_EQ(marks(pages, "m"), (Marks{{0, 1000}}));
    }
}

TEST(PaginatorTest, BandTallerThanAPageWithoutBreaksIsClippedAtThePageEnd)
{
    PageCollection pages;
    Paginator paginator(smallPaper(), pages, {});
    Band band = markedBand("a", 8001);
    PageItem text;
    text.kind = PageItemKind::Text;
    text.controlName = QStringLiteral("tall");
    text.rect = QRect(0, 7000, 1000, 1001);  // crosses the end of the page
    band.items.push_back(text);
    PageItem below = text;
    below.controlName = QStringLiteral("below");
    below.rect = QRect(0, 8000, 1000, 1);
    band.items.push_back(below);
    paginator.place(std::move(band));
    paginator.finish();

    ASSERT_EQ(pages.count(), 2);
    const PageItem* tall = pages.page(0).findItem(QStringLiteral("tall"));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->clip, QRect(0, 0, 8000, 9000));
    // What starts at the cut goes on to the next page.
    EXPECT_EQ(pages.page(1).findItem(QStringLiteral("below"))->rect.top(), 1000);
}

TEST(PaginatorTest, BlankRemainderBelowTheCutMakesNoPage)
{
    // A band a few twips taller than the page, all of its items above the
    // cut, and a band whose piece below its break holds nothing: neither adds
    // a blank page; what follows starts the next page.
    Band overPage = markedBand("a", 8005);
    Band emptyTail = markedBand("b", 1005);
    emptyTail.breaks = {1000};
    const struct {
        const char* name;
        std::vector<Band> bands;
        Marks next;
    } cases[] = {
        {"taller than the page", {overPage}, {{1, 1000}}},
        {"blank below its break", {markedBand("m", 7000), emptyTail}, {{1, 1000}}},
    };
    for (const auto& c : cases) {
        PageCollection pages;
        Paginator paginator(smallPaper(), pages, {});
        for (const Band& band : c.bands) {
            paginator.place(band);
        }
        EXPECT_EQ(pages.count(), 1) << c.name;
        paginator.place(markedBand("next", 100));
        paginator.finish();
        EXPECT_EQ(pages.count(), 2) << c.name;
        EXPECT_EQ(marks(pages, "next"), c.next) << c.name;
    }
}

TEST(PaginatorTest, BlankSpaceBelowACutDoesNotStartTheNextPage)
{
    // Cut at its break 3000; below it 2000 of blank height, then an item at
    // 5000 and a break at 9000.
    Band band = markedBand("a", 12000);
    band.breaks = {3000, 9000};
    Band after = markedBand("after", 0);
    after.items[0].translate(0, 5000);
    Band last = markedBand("last", 0);
    last.items[0].translate(0, 9000);
    band.items.push_back(after.items[0]);
    band.items.push_back(last.items[0]);

    PageCollection pages;
    Paginator paginator(smallPaper(), pages, {});
    paginator.place(markedBand("m", 1000));
    paginator.place(std::move(band));
    paginator.finish();
    // The page after the cut starts with the item after the gap, and what
    // follows keeps its distance to it.
    EXPECT_EQ(marks(pages, "a"), (Marks{{0, 2000}}));
    EXPECT_EQ(marks(pages, "after"), (Marks{{1, 1000}}));
    EXPECT_EQ(marks(pages, "last"), (Marks{{1, 5000}}));
    EXPECT_EQ(pages.count(), 2);
}

TEST(PaginatorTest, HeaderAndFooterFrameEveryPage)
{
    PageCollection pages;
    int headers = 0;
    int footers = 0;
    Paginator::Sections sections;
    sections.pageHeader = [&] {
        ++headers;
        return std::optional<Band>(markedBand("header", 500));
    };
    sections.pageFooter = [&] {
        ++footers;
        return std::optional<Band>(markedBand("footer", 700));
    };
    sections.footerHeight = [] { return 700; };
    Paginator paginator(smallPaper(), pages, sections);
    // The body runs from 1500 to 8300: 6800 high.
    paginator.place(markedBand("a", 6800));
    paginator.place(markedBand("b", 6801, {100}));
    paginator.finish();

    EXPECT_EQ(headers, 3);
    EXPECT_EQ(footers, 3);
    EXPECT_EQ(marks(pages, "header"), (Marks{{0, 1000}, {1, 1000}, {2, 1000}}));
    EXPECT_EQ(marks(pages, "footer"), (Marks{{0, 8300}, {1, 8300}, {2, 8300}}));
    EXPECT_EQ(marks(pages, "a"), (Marks{{0, 1500}}));
    // No room left on the first page; on the second, cut at its break.
    EXPECT_EQ(marks(pages, "b"), (Marks{{1, 1500}, {2, 1500}}));
}

TEST(PaginatorTest, PageWithNoRoomForContentIsAnError)
{
    PageCollection pages;
    Paginator::Sections sections;
    sections.pageHeader = [] { return std::optional<Band>(markedBand("header", 4000)); };
    sections.footerHeight = [] { return 4000; };
    Paginator paginator(smallPaper(), pages, sections);
    try {
        paginator.place(markedBand("a", 10));
        FAIL() << "placed a band on a page without room";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ErrorNumber::Layout);
    }
}

TEST(BandTest, BreaksThatWouldCutAnItemAreDropped)
{
    Band band;
    band.height = 1000;
    band.breaks = {0, 100, 250, 300, 600, 1000, 300};
    PageItem box;
    box.kind = PageItemKind::Text;
    box.rect = QRect(0, 200, 100, 100);  // covers 200..300: 250 is inside, 300 only touches
    band.items.push_back(box);
    PageItem line;
    line.kind = PageItemKind::Line;
    line.from = QPoint(0, 700);
    line.to = QPoint(0, 500);  // drawn upwards, covers 500..700
    band.items.push_back(line);
    band.dropCrossedBreaks();
    EXPECT_EQ(band.breaks, (std::vector<int>{100, 300}));
}

TEST(BandTest, CutThroughNestedTablesRepeatsTheirHeadingsOuterFirst)
{
    // An outer table (rows from 100 to 900) holds an inner one (300 to 700)
    // embedded 50 to the right; a cut at 500 runs through both.
    auto heading = [](const char* name, int height) {
        return std::make_shared<const Band>(markedBand(name, height));
    };
    Band inner = markedBand("inner", 400, {100, 200, 300});
    inner.headings.push_back({0, 400, 0, heading("innerHead", 30)});
    Band band = markedBand("outer", 1000, {100, 300, 900});
    band.headings.push_back({100, 900, 0, heading("outerHead", 20)});
    band.embed(std::move(inner), 50, 300);
    band.dropCrossedBreaks();

    Band rest = band.splitOff(500, true);
    ASSERT_GE(rest.items.size(), 2u);
    EXPECT_EQ(rest.items[0].controlName, QStringLiteral("outerHead"));
    EXPECT_EQ(rest.items[0].from, QPoint(0, 0));
    EXPECT_EQ(rest.items[1].controlName, QStringLiteral("innerHead"));
    EXPECT_EQ(rest.items[1].from, QPoint(50, 20));
    EXPECT_EQ(rest.height, 500 + 50);
    // No break between the headings and the rows after them; the tables'
    // ranges go on from the headings, so a later cut repeats them again.
    EXPECT_EQ(rest.breaks, (std::vector<int>{600 - 500 + 50, 700 - 500 + 50, 900 - 500 + 50}));
    ASSERT_EQ(rest.headings.size(), 2u);
    EXPECT_EQ(rest.headings[0].bottom, 900 - 500 + 50);

    // A clipping cut (no break) repeats nothing; nor does a cut outside the rows.
    Band clipped = markedBand("outer", 1000, {100, 300, 900});
    clipped.headings.push_back({100, 900, 0, heading("outerHead", 20)});
    EXPECT_EQ(clipped.splitOff(500, false).items.front().controlName, QStringLiteral("outer"));
    Band after = markedBand("outer", 1000, {100, 300, 900});
    after.headings.push_back({100, 900, 0, heading("outerHead", 20)});
    EXPECT_EQ(after.splitOff(900, true).items.front().controlName, QStringLiteral("outer"));
}

TEST(BandTest, StackingKeepsTheSeamsAsBreaks)
{
    Band top = markedBand("a", 300, {100});
    top.append(markedBand("b", 200, {50}));
    top.append(Band{});
    EXPECT_EQ(top.height, 500);
    EXPECT_EQ(top.breaks, (std::vector<int>{100, 300, 350}));
}

}  // namespace
}  // namespace corvane::report

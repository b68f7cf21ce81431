// Every figure of the printed proposal whole: amounts up to the largest each
// road accepts print on one line inside their boxes and clear of the column
// rules, premiums after the paying years print blank, and a client's name
// of any length prints whole. Checked on the finished pages with the metrics of the
// PDF's fonts: where a figure is drawn is where its box and alignment put it.
#include "document/ar_benefit.h"
#include "document/page_builders.h"
#include "document/proposal_globals.h"
#include "sample_proposal.h"

#include "core/catalog.h"
#include "core/connections.h"
#include "core/working_tables.h"
#include "platform/base/app_paths.h"
#include "platform/db/recordset.h"
#include "platform/report/fonts.h"
#include "platform/report/pdf_export.h"
#include "platform/report/text_fit.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace corvane;

namespace {

// The least room between the ink of a value and the ink of a rule beside it.
constexpr int kRoomBesideRules = 40;

// Left and right edge of a one-line text as its box and alignment draw it.
std::pair<int, int> drawnExtent(const report::PageItem& item)
{
    // The ink width is the measured text width scaled by textStretch. Right alignment ends the ink
    // at the box's right edge (left plus width). Centre alignment splits the spare room evenly: a
    // box from 0 to 1000 holding 600 of ink gives 200 to 800. Any other alignment starts the ink
    // at the box's left edge.
    const int width = static_cast<int>(report::measureText(item.font, item.text).width() * item.textStretch);
    const int left = item.rect.left();
    const int right = item.rect.left() + item.rect.width();
    switch (item.align) {
    case report::TextAlign::Right:
        return {right - width, right};
    case report::TextAlign::Center:
        return {left + (item.rect.width() - width) / 2, left + (item.rect.width() + width) / 2};
    default:
        return {left, left + width};
    }
}

// Every number on the page: on one line, inside its box, not cut, and at
// least kRoomBesideRules from each vertical rule that runs beside it.
void expectFiguresWhole(const report::Page& page, const std::string& where)
{
    // Only vertical rules are collected, as lines whose two ends share one x; horizontal and
    // slanted lines never count as rules beside a figure.
    std::vector<const report::PageItem*> rules;
    for (const report::PageItem& item : page.items()) {
        if (item.kind == report::PageItemKind::Line && item.from.x() == item.to.x()) {
            rules.push_back(&item);
        }
    }
    for (const report::PageItem& item : page.items()) {
        // Only text items whose text is a number are held to these rules; captions, names and
        // blank cells are skipped.
        if (item.kind != report::PageItemKind::Text || !report::isNumberText(item.text)) {
            continue;
        }
        const std::string what = where + " " + item.controlName.toStdString() + " \"" + item.text.toStdString() + "\"";
        // A wrapped figure could break over two lines, so every figure must be unwrapped.
        EXPECT_FALSE(item.wordWrap) << what;
        // A null clip means the figure is drawn without being cut at its box.
        EXPECT_TRUE(item.clip.isNull()) << what;
        EXPECT_GE(item.font.size, report::MinFittedFontSize) << what;
        const auto [inkLeft, inkRight] = drawnExtent(item);
        EXPECT_GE(inkLeft, item.rect.left()) << what;
        EXPECT_LE(inkRight, item.rect.left() + item.rect.width()) << what;
        for (const report::PageItem* rule : rules) {
            const int top = std::min(rule->from.y(), rule->to.y());
            const int bottom = std::max(rule->from.y(), rule->to.y());
            // A rule that ends at or above the box's top, or starts at or below its bottom, does
            // not run beside the figure. A rule that only touches the box edge is skipped too.
            if (bottom <= item.rect.top() || top >= item.rect.bottom()) {
                continue;
            }
            const int x = rule->from.x();
            // Half the rule's drawn thickness in twips, rounded up. A pen width of zero is taken
            // as one pen unit, so even a hairline has some thickness.
            const int half = (std::max(1, rule->pen.width) * report::TwipsPerPenUnit + 1) / 2;
            // The room is measured from the ink to the near edge of the rule's thickness. A rule
            // whose x lies within the ink, or exactly at one of its ends, gives -1, so the check
            // below fails for it.
            const int room = x < inkLeft ? inkLeft - (x + half) : x > inkRight ? (x - half) - inkRight : -1;
            EXPECT_GE(room, kRoomBesideRules) << what << " drawn from " << inkLeft << " to " << inkRight
                                              << " beside the rule at " << x;
        }
    }
    // The figures of one column share one size: the size its widest figure needs.
    std::map<std::tuple<QString, int, int>, const report::PageItem*> columns;
    for (const report::PageItem& item : page.items()) {
        if (item.kind != report::PageItemKind::Text || !report::isNumberText(item.text)) {
            continue;
        }
        // A column is keyed by the lowercased control name, the box's left edge and its width. The
        // map's entry starts as null, so the first figure found for a key becomes the one every
        // later figure in that column is compared with.
        const report::PageItem*& first = columns[{item.controlName.toLower(), item.rect.left(), item.rect.width()}];
        if (!first) {
            first = &item;
            continue;
        }
        const std::string what = where + " " + item.controlName.toStdString() + " \"" + item.text.toStdString() +
                                 "\" beside \"" + first->text.toStdString() + "\"";
        // Figures in one column must share both the point size and the stretch, not only the size.
        EXPECT_EQ(item.font.size, first->font.size) << what;
        EXPECT_EQ(item.textStretch, first->textStretch) << what;
    }
}

class BenefitFiguresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before its body runs.
        ASSERT_TRUE(folder.isValid()) << "the staged sample program folder is missing";
        // These globals are shared by every page builder. They are reset here because a test may
        // set them, and the next test must start from a single-product, single-insured proposal.
        DuoProposal = false;
        JointInsured = false;
    }
    void TearDown() override { DuoProposal = false; }

    // A developer looking at the pages sets CORVANE_KEEP_PAGES to a folder.
    static void keepForLooking(const report::PageCollection& pages, const QString& name)
    {
        // When the variable is unset or empty, nothing is exported and the checks run alone.
        const QString keep = qEnvironmentVariable("CORVANE_KEEP_PAGES");
        if (!keep.isEmpty()) {
            report::exportPdf(pages, QDir(keep).filePath(name + QStringLiteral(".pdf")));
        }
    }

    static void expectAllFiguresWhole(const report::Report& report, const std::string& what)
    {
        // Page numbers in the failure messages count from 1.
        for (int p = 0; p < report.pages().count(); ++p) {
            expectFiguresWhole(report.pages().page(p), what + " page " + std::to_string(p + 1));
        }
    }

    test::SampleProgramFolder folder;
};

// One currency unit is 10000 ticks and one cent is 100 ticks. For example, amount(999999, 99) is
// 9999999900000 plus 9900 ticks.
Currency amount(std::int64_t units, int cents = 0)
{
    return Currency::fromTicks(units * 10000 + cents * 100);
}

TEST_F(BenefitFiguresTest, EveryAmountPrintsWholeUpToTheLargestEachRoadAccepts)
{
    // General builds both the benefit page and the benefit table. Combination adds rider rows and
    // builds page 200. TwoProduct sets DuoProposal, which skips the benefit page and builds only
    // the table.
    enum class Road { General, Combination, TwoProduct };
    const struct {
        std::int16_t product;
        Currency sumAssured;
        Road road;
    } cases[] = {
        {86, amount(1000000), Road::General},
        {84, amount(999999999999), Road::General},
        {64, amount(500000), Road::General},
        {107, amount(1813000), Road::General},
        {71, amount(999999, 99), Road::General},
        {71, amount(12345678), Road::General},
        {71, amount(999999999999), Road::General},
        {71, amount(12345678), Road::Combination},
        {71, amount(999999999999), Road::Combination},
        {71, amount(1000000), Road::TwoProduct},
        {71, amount(999999999999), Road::TwoProduct},
    };
    for (const auto& c : cases) {
        const std::string what = "product " + std::to_string(c.product) + " road " +
                                 std::to_string(static_cast<int>(c.road)) + " sum assured " +
                                 c.sumAssured.toString().toStdString();
        SCOPED_TRACE(what);
        // The proposal is written at the youngest age the product accepts.
        const std::int16_t age = GetProductByID(c.product)->MinAge;
        // The returned annuity age is later handed to the benefit page as nAnnage.
        const std::int16_t annuityAge = test::WriteSampleProposal(c.product, age, 1, c.sumAssured);
        std::int16_t pageId = c.product;
        if (c.road == Road::Combination) {
            // The combination's members under the main cover, at amounts as large as the cover's.
            Recordset plan;
            // A dynamic, optimistic cursor is opened so that AddPlanDetailRow can append rows
            // through it.
            plan.open(QStringLiteral("SELECT * FROM tbPlanDetail"), investDb(), CursorType::Dynamic,
                      LockType::Optimistic);
            // The rider carries the case's sum assured in its amount column and in both premium
            // columns. This way the largest amount reaches every figure column of the combination
            // layout.
            AddPlanDetailRow(plan, 2, 1, QStringLiteral("附加意外伤害保险（B）"), c.sumAssured, QStringLiteral("1年"),
                             QStringLiteral("1年"), QStringLiteral("年缴"), c.sumAssured, c.sumAssured);
            AddPlanDetailRow(plan, 2, 2, QStringLiteral("意外医疗"), c.sumAssured, QString(), QString(), QString(),
                             Currency(), Currency());
            plan.close();
            pageId = 200;
        }
        // DuoProposal is set on every case, so a TwoProduct case never leaks into the next one;
        // TearDown clears it after the test.
        DuoProposal = c.road == Road::TwoProduct;
        DuoCouponOption = 1;
        const QString name = QStringLiteral("figures_%1_%2_%3")
                                 .arg(c.product)
                                 .arg(static_cast<int>(c.road))
                                 .arg(c.sumAssured.toString());
        // The two-product proposal has no benefit page of its own; only its table is checked.
        if (!DuoProposal) {
            arBenefit page;
            page.nAnnage = annuityAge;
            BuildBenefitPage(page, pageId);
            ASSERT_GE(page.pages().count(), 1);
            keepForLooking(page.pages(), name + QStringLiteral("_page"));
            expectAllFiguresWhole(page, "benefit page");
        }
        report::Report table;
        BuildBenefitTablePage(table, pageId);
        // Product 64 may build an empty table, so the page count is required only for the others.
        // Any pages it does build are still checked.
        if (c.product != 64) {  // its layout has no illustrated product
            ASSERT_GE(table.pages().count(), 1);
        }
        keepForLooking(table.pages(), name + QStringLiteral("_table"));
        expectAllFiguresWhole(table, "benefit table");
    }
}

TEST_F(BenefitFiguresTest, PremiumCellsAfterThePayingYearsPrintBlank)
{
    // Each product's sample proposal is built at its minimum age and default figures.
    const std::int16_t products[] = {71, 86, 3};
    for (const std::int16_t id : products) {
        SCOPED_TRACE(testing::Message() << "product " << id);
        test::WriteSampleProposal(id, GetProductByID(id)->MinAge);
        report::Report table;
        BuildBenefitTablePage(table, id);
        int paid = 0;
        int blank = 0;
        for (int p = 0; p < table.pages().count(); ++p) {
            for (const report::PageItem& item : table.pages().page(p).items()) {
                // Only text items named like txt...Premium, with the suffix in any case, are
                // premium cells.
                if (item.kind != report::PageItemKind::Text || !item.controlName.startsWith(u"txt") ||
                    !item.controlName.endsWith(u"Premium", Qt::CaseInsensitive)) {
                    continue;
                }
                // A premium cell of a year after paying ends must print nothing, never a zero
                // amount.
                EXPECT_NE(item.text, QStringLiteral("0.00")) << item.controlName.toStdString() << " page " << p + 1;
                // Empty cells count as blank and the rest as paid. Requiring both counts to be
                // above zero proves the table reaches past the paying years.
                ++(item.text.isEmpty() ? blank : paid);
            }
        }
        EXPECT_GT(paid, 0);
        EXPECT_GT(blank, 0);
    }
}

// What a text item prints, its lines run together without the breaks between them.
QString printedWhole(const report::PageItem& item)
{
    // Wrapped items are compared by the lines they were broken into; otherwise their text is used.
    // All whitespace goes, so breaks and spaces between words do not matter.
    QString printed = item.lines.isEmpty() ? item.text : item.lines;
    return printed.remove(QRegularExpression(QStringLiteral("\\s")));
}

TEST_F(BenefitFiguresTest, LongNamesPrintWholeInTheClientFrame)
{
    const QString twelve = QStringLiteral("阿卜杜热合曼·买买提明江");
    const struct {
        const char* what;
        QString name;
    } names[] = {
        {"twelve Chinese characters", twelve},
        {"sixteen", twelve + QStringLiteral("阿卜杜热")},
        {"twenty", twelve + QStringLiteral("阿卜杜热合曼·买")},
        {"a long Latin name", QStringLiteral("Maximilian Alexander Featherstonehaugh-Worthington")},
        {"fifty characters, the most a name holds", twelve + twelve + twelve + twelve + QStringLiteral("阿卜")},
    };
    const std::int16_t pageIds[] = {71, 200};  // the general and the combination road
    for (const auto& n : names) {
        // The same name is expected in both the insured and the owner box below.
        test::WriteSampleProposal(71, 30, 1, amount(100000), n.name);
        for (const std::int16_t pageId : pageIds) {
            SCOPED_TRACE(std::string(n.what) + ", page " + std::to_string(pageId));
            arBenefit benefit;
            BuildBenefitPage(benefit, pageId);
            ASSERT_GE(benefit.pages().count(), 1);
            const report::Page& page = benefit.pages().page(0);
            const report::PageItem* frame = page.findItem(QStringLiteral("shapeBaseInfo"));
            ASSERT_NE(frame, nullptr);
            for (const char* box : {"txtInsurant", "txtOwner"}) {
                SCOPED_TRACE(box);
                const report::PageItem* item = page.findItem(QLatin1String(box));
                ASSERT_NE(item, nullptr);
                // The expected name drops only its spaces, because printedWhole strips every kind
                // of whitespace from what is printed.
                EXPECT_EQ(printedWhole(*item), QString(n.name).remove(u' '));
                EXPECT_TRUE(item->clip.isNull());
                // A name may wrap or shrink, but it is never squeezed sideways.
                EXPECT_EQ(item->textStretch, 1.0);
                EXPECT_GE(item->font.size, report::MinFittedFontSize);
                const QStringList lines = (item->lines.isEmpty() ? item->text : item->lines).split(u'\n');
                for (const QString& line : lines) {
                    EXPECT_TRUE(report::fitsOneLine(item->font, line, item->rect.width())) << line.toStdString();
                }
                // All the lines stacked at the font's line height must fit in the box's height.
                EXPECT_LE(report::lineHeight(item->font) * lines.size(), item->rect.height());
                EXPECT_TRUE(frame->rect.contains(item->rect)) << "the name leaves its frame";
                // Nothing else prints where the name does.
                for (const report::PageItem& other : page.items()) {
                    // Only other text items that print something can collide with the name.
                    if (&other != item && other.kind == report::PageItemKind::Text && !other.text.isEmpty()) {
                        EXPECT_FALSE(other.rect.intersects(item->rect)) << other.controlName.toStdString();
                    }
                }
            }
            keepForLooking(benefit.pages(), QStringLiteral("long_name_%1_%2").arg(n.name.size()).arg(pageId));
        }
    }
}

TEST_F(BenefitFiguresTest, LongNamesPrintWholeOnTheCover)
{
    // The sample folder's copy holds no pictures; the cover needs two.
    QDir().mkpath(GetPicsPath());
    for (const char* picture : {"Cooperator.jpg", "NordaCompany.jpg"}) {
        QImage image(60, 20, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ASSERT_TRUE(image.save(GetPicsPath() + QLatin1String(picture), "JPG"));
    }
    const struct {
        QString name;
        // When oneLine is false, the name is expected to wrap.
        bool oneLine;  // else too long for one line even at the smallest type
    } cases[] = {
        {QStringLiteral("阿卜杜热合曼·买买提明江"), true},
        {QStringLiteral("诸葛慕容上官东方皇甫").repeated(4), false},
        {QStringLiteral("Maximilian Alexander Featherstonehaugh-Montgomery Smith").repeated(2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        test::WriteSampleProposal(71, 30, 1, amount(100000), c.name);
        report::Report cover;
        BuildCoverPage(cover);
        ASSERT_GE(cover.pages().count(), 1);
        const report::PageItem* item = cover.pages().page(0).findItem(QStringLiteral("txtOwner"));
        ASSERT_NE(item, nullptr);
        // The cover keeps the name's text exactly as written, spaces included.
        EXPECT_EQ(item->text, c.name);
        EXPECT_TRUE(item->clip.isNull());  // nothing cut
        EXPECT_GE(item->font.size, report::MinFittedFontSize);
        if (c.oneLine) {
            // The whole name on one line of its box: no fragment of a second line under it.
            EXPECT_TRUE(report::fitsOneLine(item->font, c.name, item->rect.width()));
            EXPECT_FALSE(item->wordWrap);
            EXPECT_LE(report::lineHeight(item->font), item->rect.height());
        } else {
            // Every character on the lines the box holds.
            EXPECT_TRUE(item->wordWrap);
            // The wrapped lines, rejoined without breaks and spaces, must hold every character of
            // the name.
            EXPECT_EQ(QString(item->lines).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                      QString(c.name).remove(QLatin1Char(' ')));
            // The wrapped block as a whole must fit the box in both height and width.
            EXPECT_LE(report::measureText(item->font, item->lines).height(), item->rect.height());
            EXPECT_LE(report::measureText(item->font, item->lines).width(), item->rect.width());
        }
        // Every case writes the same file name, so only the last case's cover is kept.
        keepForLooking(cover.pages(), QStringLiteral("long_name_cover"));
    }
}

}  // namespace

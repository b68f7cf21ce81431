/*
 * Checks the benefit page built from rows written straight into the document test database. SetUp
 * writes one base-information row, and the helpers add plan lines, minimum-age notes and product
 * texts before build() runs BuildBenefitPage for a product id. The query helpers gather items by
 * control name over all pages in print order, so a test can compare whole columns. Tests cover the
 * printed texts, positions in twips from kLeftMargin, fitted font sizes, footer heights, and that
 * database failures throw Error. The JointInsured global is cleared before and after each test.
 */
#include "document/ar_benefit.h"
#include "document/page_builders.h"
#include "document/proposal_globals.h"

#include "document_test_database.h"
#include "platform/base/error.h"
#include "platform/report/fonts.h"
#include "platform/report/text_fit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvane;
using corvane::test::DocumentTestDatabase;

namespace {

// The left page margin. Expected positions are written as this margin plus an offset into the
// page.
constexpr int kLeftMargin = 1080;

// One tbPlanDetail row written as text. The amount fields go through Currency::fromString, so
// "6468.2" is stored as 6468.20.
struct PlanLine {
    int item;
    int subItem;
    const char* name;
    const char* sa;
    const char* coverTerm;
    const char* payingTerm;
    const char* frequency;
    const char* termPremium;
    const char* yearlyPremium;
};

class BenefitPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        JointInsured = false;
        // Every test starts with this plan. Tests that need another plan call baseInfo again
        // before building.
        baseInfo(QStringLiteral("Pellawin两全保险（分红型）"));
    }
    void TearDown() override { JointInsured = false; }

    static void baseInfo(const QString& plan)
    {
        // The table is emptied first, so the page always reads exactly one base row.
        DocumentTestDatabase::invest(QStringLiteral("DELETE FROM tbBaseInfo"));
        DocumentTestDatabase::invest(
            QStringLiteral("INSERT INTO tbBaseInfo (sPlan, sOwner, dtOwnerDOB, nOwnerGender, nOwnerAge, sInsurant, "
                           "dtInsurantDOB, nInsurantGender, nInsurantAge, curSumTermPremium) "
                           "VALUES (?, '王大明', '1980-03-05', 1, 46, '王小红', '2010-11-20', 2, 16, 6543.2)"),
            {Value(plan)});
    }
    static void planLines(const std::vector<PlanLine>& lines)
    {
        for (const PlanLine& l : lines) {
            // Rows are inserted in the order given, which lets a test store them out of print
            // order on purpose.
            DocumentTestDatabase::invest(
                QStringLiteral("INSERT INTO tbPlanDetail (nItem, nSubItem, sItem, curSA, sCoverTerm, sPayingTerm, "
                               "sPremFreq, curTermPremium, curYearlyPremium) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {Value(l.item), Value(l.subItem), Value(l.name), Value(Currency::fromString(l.sa)),
                 Value(l.coverTerm), Value(l.payingTerm), Value(l.frequency),
                 Value(Currency::fromString(l.termPremium)), Value(Currency::fromString(l.yearlyPremium))});
        }
    }
    static void notes(int count)
    {
        // Written in reverse so that only the named order gives 1, 2, 3 ...
        for (int line = count; line >= 1; --line) {
            // Lines are inserted from count down to 1. A page that ignored the line order would
            // print them reversed, and the numbered checks would fail.
            DocumentTestDatabase::invest(
                QStringLiteral("INSERT INTO tbMinDayRestriction (nProduct, nLine, sItem) VALUES (0, ?, ?)"),
                {Value(line), Value(QStringLiteral("附加险%1的最小投保年龄（天数）为30天").arg(line))});
        }
    }
    // The table name is spliced into the statement, while the line, kind and detail are bound as
    // parameters.
    static void productText(const char* table, int line, int type, const QString& text)
    {
        DocumentTestDatabase::invest(
            QStringLiteral("INSERT INTO %1 (nLine, nType, sDetail) VALUES (?, ?, ?)").arg(QLatin1String(table)),
            {Value(line), Value(type), Value(text)});
    }

    // Builds the page; the texts of every page in print order.
    void build(std::int16_t productId = 71, std::int16_t annuityAge = 0)
    {
        // Each call replaces the page before it, so a test may build several times with different
        // data.
        page = std::make_unique<arBenefit>();
        page->nAnnage = annuityAge;
        BuildBenefitPage(*page, productId);
        // This ASSERT returns only from build; the calling test goes on to its next line.
        ASSERT_GE(page->pages().count(), 1);
    }
    const report::Page& first() const { return page->pages().page(0); }
    // Items are appended page by page, each page's items in the order itemsOf gives them.
    std::vector<const report::PageItem*> everywhere(const QString& control) const
    {
        std::vector<const report::PageItem*> out;
        for (int i = 0; i < page->pages().count(); ++i) {
            for (const report::PageItem* item : page->pages().page(i).itemsOf(control)) {
                out.push_back(item);
            }
        }
        return out;
    }
    // The texts of every item with that control name, across all pages, in print order.
    QStringList textsOf(const QString& control) const
    {
        QStringList out;
        for (const report::PageItem* item : everywhere(control)) {
            out << item->text;
        }
        return out;
    }

    DocumentTestDatabase db;
    std::unique_ptr<arBenefit> page;
};

TEST_F(BenefitPageTest, TitleClientBlockAndTotal)
{
    build();
    EXPECT_EQ(first().findItem("lblProduct")->text, "CorvanePellawin两全保险（分红型）保障计划书");
    EXPECT_EQ(first().findItem("txtInsurant")->text, "王小红");
    EXPECT_EQ(first().findItem("txtInsurantDOB")->text, "2010-11-20");
    EXPECT_EQ(first().findItem("txtInsurantGender")->text, "女");
    EXPECT_EQ(first().findItem("txtInsurantAge")->text, "16");
    EXPECT_EQ(first().findItem("txtOwner")->text, "王大明");
    EXPECT_EQ(first().findItem("txtOwnerDOB")->text, "1980-03-05");
    EXPECT_EQ(first().findItem("txtOwnerGender")->text, "男");
    EXPECT_EQ(first().findItem("txtOwnerAge")->text, "46");
    // With a single insured, the owner's column begins 6803 twips into the page; a joint proposal
    // moves it.
    EXPECT_EQ(first().findItem("txtOwner")->rect.left(), kLeftMargin + 6803);
    EXPECT_EQ(first().findItem("txtSumTermPremium")->text, "6543.20");
    // The plan name only steers the page; it never prints.
    EXPECT_EQ(first().findItem("txtDividend"), nullptr);
    // A single insured leaves the second insured's column empty.
    EXPECT_TRUE(textsOf("txtInsurant2").join("").isEmpty());
}

TEST_F(BenefitPageTest, JointProposalPrintsBothInsuredAndMovesTheOwner)
{
    JointInsured = true;
    // The fields are name, date of birth, gender code and age; code 2 prints as 女, as the checks
    // below show.
    Insurant1 = {QStringLiteral("甲"), QDate(1975, 1, 2), 1, 51};
    Insurant2 = {QStringLiteral("乙"), QDate(1977, 12, 31), 2, 48};
    build();
    EXPECT_EQ(first().findItem("txtInsurant")->text, "甲");
    EXPECT_EQ(first().findItem("txtInsurant")->rect.left(), kLeftMargin + 2126);
    EXPECT_EQ(first().findItem("txtInsurant2")->text, "乙");
    EXPECT_EQ(first().findItem("txtInsurant2")->rect.left(), kLeftMargin + 3898);
    EXPECT_EQ(first().findItem("txtInsurant2DOB")->text, "1977-12-31");
    EXPECT_EQ(first().findItem("txtInsurant2Gender")->text, "女");
    EXPECT_EQ(first().findItem("txtInsurant2Age")->text, "48");
    // With two insured columns, the owner's block shifts right: its age label starts at 5669 and
    // its value at 7228.
    EXPECT_EQ(first().findItem("lblOwnerAge")->rect.left(), kLeftMargin + 5669);
    EXPECT_EQ(first().findItem("txtOwnerAge")->rect.left(), kLeftMargin + 7228);
}

TEST_F(BenefitPageTest, PlanTableItemByItemWithBlankZeroCells)
{
    // Stored out of order: items and lines print in their own order.
    planLines({
        {2, 1, "附加意外伤害保险", "50000", "1 年", "1 年", "年交", "75", "75"},
        {1, 2, "每日住院津贴", "100", "", "", "", "0", "0"},
        {1, 1, "Pellawin两全保险", "100000", "至 88 周岁", "10 年", "年交", "6468.2", "6468.2"},
    });
    build();
    // Rows print sorted by item, then by sub-item, whatever order they were stored in.
    EXPECT_EQ(textsOf("txtItem"), QStringList({"Pellawin两全保险", "每日住院津贴", "附加意外伤害保险"}));
    EXPECT_EQ(textsOf("txtSA"), QStringList({"100000.00", "100.00", "50000.00"}));
    // Zero premiums print blank, while every sum assured prints, the small daily allowance
    // included.
    EXPECT_EQ(textsOf("txtTermPremium"), QStringList({"6468.20", "", "75.00"}));
    EXPECT_EQ(textsOf("txtYearlyPremium"), QStringList({"6468.20", "", "75.00"}));
    EXPECT_EQ(textsOf("txtPremFreq"), QStringList({"年交", "", "年交"}));
    const auto cover = everywhere("txtCoverTerm");
    ASSERT_EQ(cover.size(), 3u);
    EXPECT_EQ(cover[0]->font.size, 8.0);   // "至 88 周岁": six characters
    EXPECT_EQ(cover[2]->font.size, 10.5);  // "1 年"
    // Two rules per item, and the column lines run the full line height.
    EXPECT_EQ(everywhere("linDBottom").size(), 2u);
    EXPECT_EQ(everywhere("linDTop").size(), 2u);
    for (const report::PageItem* line : everywhere("linDV7")) {
        // Every linDV7 column rule spans 290 twips, the full height of a plan line.
        EXPECT_EQ(line->to.y() - line->from.y(), 290);
    }
    // Headings and rows share their column edges.
    EXPECT_EQ(first().findItem("linGHV2")->from.x(), everywhere("linDV2")[0]->from.x());
}

TEST_F(BenefitPageTest, HeadingsSitInsideTheirColumnsAndEveryColumnRuleIsDrawnOnce)
{
    planLines({{1, 1, "Pellawin两全保险", "100000", "终身", "10 年", "年交", "6468.2", "6468.2"}});
    build();
    // Each heading stands over its column's values, on one line, inside the
    // column rules (the values keep more room from the rules than a centred
    // heading needs).
    const struct {
        const char* heading;
        const char* value;
    } columns[] = {{"lblPlanItem", "txtItem"},          {"lblSA", "txtSA"},
                   {"lblCoverTerm", "txtCoverTerm"},    {"lblPayingTerm", "txtPayingTerm"},
                   {"lblPremFreq", "txtPremFreq"},      {"lblFirstTermPremium", "txtTermPremium"},
                   {"lblYearlyPremium", "txtYearlyPremium"}};
    for (const auto& c : columns) {
        const report::PageItem* heading = first().findItem(QLatin1String(c.heading));
        const report::PageItem* value = first().findItem(QLatin1String(c.value));
        ASSERT_NE(heading, nullptr) << c.heading;
        ASSERT_NE(value, nullptr) << c.value;
        // Centred headings must share their column's centre to within one twip; other headings
        // share its left edge.
        if (heading->align == report::TextAlign::Center) {
            EXPECT_NEAR(heading->rect.center().x(), value->rect.center().x(), 1) << c.heading;
        } else {
            EXPECT_EQ(heading->rect.left(), value->rect.left()) << c.heading;
        }
        // A heading may be at most 40 twips wider than its column's value box.
        EXPECT_LE(heading->rect.width(), value->rect.width() + 40) << c.heading;
        EXPECT_TRUE(report::fitsOneLine(heading->font, heading->text, heading->rect.width())) << c.heading;
    }
    // The column rules of the headings meet those of the rows without running
    // over them, all with the same pen.
    for (int i = 0; i <= 7; ++i) {
        const report::PageItem* above = first().findItem(QStringLiteral("linGHV%1").arg(i));
        const report::PageItem* below = first().findItem(QStringLiteral("linDV%1").arg(i));
        ASSERT_NE(above, nullptr) << i;
        ASSERT_NE(below, nullptr) << i;
        EXPECT_EQ(above->from.x(), below->from.x()) << i;
        // The heading rule must end at or above the point where the row rule starts, so the two
        // never overlap.
        EXPECT_LE(above->to.y(), below->from.y()) << i;
        EXPECT_EQ(above->pen, below->pen) << i;
        EXPECT_EQ(above->pen, first().findItem(QStringLiteral("linGHV0"))->pen) << i;
    }
}

TEST_F(BenefitPageTest, EveryTermTextPrintsOnOneLineAtAReadableSize)
{
    // The longest terms the products produce: five characters keep the
    // normal type, six or more drop to 8 pt; what is still too wide for its
    // column shrinks only as far as it must, and nothing wraps.
    planLines({
        {1, 1, "Fennick两全保险（分红型）", "100000", "至70周岁", "至60周岁", "年交", "4820", "4820"},
        {2, 1, "附加意外伤害保险", "75000", "最长至61周岁", "", "赠送", "0", "0"},
        {3, 1, "附加重大疾病保险", "50000", "至100周岁", "100 年", "半年交", "387", "774"},
        {4, 1, "附加住院医疗保险", "10000", "终身", "趸交", "趸交", "99999.99", "99999.99"},
    });
    build();
    // The expected ceiling sizes: 至70周岁 has five characters and keeps 10.5; 最长至61周岁 and 至100周岁
    // have six or more and drop to 8; 终身 keeps 10.5.
    const double sizes[] = {10.5, 8.0, 8.0, 10.5};
    const auto cover = everywhere("txtCoverTerm");
    ASSERT_EQ(cover.size(), 4u);
    for (std::size_t i = 0; i < cover.size(); ++i) {
        report::FontSpec larger = cover[i]->font;
        larger.size += 0.5;
        EXPECT_LE(cover[i]->font.size, sizes[i]) << cover[i]->text.toStdString();
        // A term below its ceiling size is accepted only if half a point more would no longer fit
        // its column.
        EXPECT_TRUE(cover[i]->font.size == sizes[i] ||
                    !report::fitsOneLine(larger, cover[i]->text, cover[i]->rect.width()))
            << cover[i]->text.toStdString();
        EXPECT_GE(cover[i]->font.size, report::MinFittedFontSize) << cover[i]->text.toStdString();
    }
    for (const char* control : {"txtSA", "txtCoverTerm", "txtPayingTerm", "txtPremFreq", "txtTermPremium",
                                "txtYearlyPremium"}) {
        for (const report::PageItem* item : everywhere(control)) {
            EXPECT_TRUE(report::fitsOneLine(item->font, item->text, item->rect.width()))
                << control << " \"" << item->text.toStdString() << "\"";
        }
    }
}

TEST_F(BenefitPageTest, CaptionsOfTheTableHeadingsByProduct)
{
    const struct {
        std::int16_t product;
        const char* control;
        const char* caption;
        double size;
    } cases[] = {
        {16, "lblPayingTerm", "中期金期", 10.5},
        {64, "lblPayingTerm", "年金给付开始", 7},
        {73, "lblSA", "每日津贴", 10.5},
        {101, "lblSA", "每日津贴", 10.5},
        {71, "lblPayingTerm", "缴费期", 10.5},
    };
    for (const auto& c : cases) {
        build(c.product);
        const report::PageItem* heading = first().findItem(c.control);
        ASSERT_NE(heading, nullptr) << c.product;
        EXPECT_EQ(heading->text, c.caption) << c.product;
        EXPECT_EQ(heading->font.size, c.size) << c.product;
    }
}

TEST_F(BenefitPageTest, NotesAndTheHeightOfTheGroupFooter)
{
    const struct {
        int notes;
        int height;
        std::vector<int> numberedLines;
    } cases[] = {
        {0, 900, {}}, {1, 1300, {}}, {3, 2362, {1, 2, 3}}, {9, 4486, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {10, 4840, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {12, 4840, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const auto& c : cases) {
        // The notes are cleared before each case, so counts never add up between cases.
        DocumentTestDatabase::invest(QStringLiteral("DELETE FROM tbMinDayRestriction"));
        notes(c.notes);
        build();
        EXPECT_EQ(page->section("gf").height(), c.height) << c.notes;
        for (int i = 1; i <= 10; ++i) {
            const QStringList printed = textsOf(QStringLiteral("lblMinDayRestriction%1").arg(i));
            const bool expected = std::find(c.numberedLines.begin(), c.numberedLines.end(), i) !=
                                  c.numberedLines.end();
            if (expected) {
                // A numbered note prints its line number, a full-width colon and a space before
                // the note's text.
                EXPECT_EQ(printed, QStringList{QStringLiteral("%1： 附加险%1的最小投保年龄（天数）为30天").arg(i)})
                    << c.notes;
            } else {
                EXPECT_TRUE(printed.join("").isEmpty()) << c.notes << " line " << i;
            }
        }
        const QStringList single = textsOf("lblMinDayRestriction0");
        // A single note prints unnumbered in lblMinDayRestriction0 at 15 pt, and the numbered
        // labels stay empty.
        if (c.notes == 1) {
            ASSERT_EQ(single.size(), 1);
            EXPECT_EQ(single[0], "附加险1的最小投保年龄（天数）为30天");
            EXPECT_EQ(everywhere("lblMinDayRestriction0")[0]->font.size, 15);
        } else {
            EXPECT_TRUE(single.join("").isEmpty()) << c.notes;
        }
    }
    // The tenth note stands in its own line under the ninth.
    const report::PageItem* ninth = everywhere("lblMinDayRestriction9").at(0);
    const report::PageItem* tenth = everywhere("lblMinDayRestriction10").at(0);
    EXPECT_EQ(tenth->rect.top() - ninth->rect.top(), 354);
}

TEST_F(BenefitPageTest, ProductNotesPrintOnlyWithoutMinimumAgeNotes)
{
    baseInfo(QStringLiteral("Wystan养老两全保险（分红型）"));
    build(105, 60);
    EXPECT_EQ(textsOf("lblMinDayRestriction1"),
              QStringList{"注: 本合同的年金给付开始日为被保险人年满 60 周岁后的首个保险合同周年日。"});
    EXPECT_EQ(page->section("gf").height(), 1300);

    notes(2);
    build(105, 60);
    EXPECT_EQ(textsOf("lblMinDayRestriction1"), QStringList{"1： 附加险1的最小投保年龄（天数）为30天"});

    // The notes are removed so that plan 107's note can print. It is four paragraphs joined by
    // blank CRLF lines, in a 3500 twip footer.
    DocumentTestDatabase::invest(QStringLiteral("DELETE FROM tbMinDayRestriction"));
    baseInfo(QStringLiteral("Cavendry两全保险计划 (分红型)"));
    build(107);
    const auto note = everywhere("lblMinDayRestriction1");
    ASSERT_EQ(note.size(), 1u);
    const QStringList paragraphs = note[0]->text.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(paragraphs.size(), 4);
    EXPECT_TRUE(paragraphs[0].startsWith("1)Cavendry两全保险计划(分红型)是由"));
    EXPECT_TRUE(paragraphs[3].endsWith("本附加合同的效力在主合同中止或终止时自动终止。"));
    EXPECT_EQ(page->section("gf").height(), 3500);

    // A name that differs in one character is another plan: no note.
    baseInfo(QStringLiteral("Cavendry两全保险计划（分红型）"));
    build(107);
    EXPECT_TRUE(textsOf("lblMinDayRestriction1").join("").isEmpty());
    EXPECT_EQ(page->section("gf").height(), 900);
}

TEST_F(BenefitPageTest, ProductTextsByPlanWithMarkersAndIndents)
{
    // Each table supplies one block, and the titles print in this table order.
    const char* const tables[] = {"tbProductFeature", "tbProductAdvantage", "tbProductExclusions",
                                  "tbProductDividendAndDistribution", "tbProductCollingoffPeriodSurrender"};
    for (const char* table : tables) {
        // Stored out of line order on purpose.
        productText(table, 3, 5, QStringLiteral("%1 third").arg(QLatin1String(table)));
        productText(table, 1, 0, QStringLiteral("%1 first").arg(QLatin1String(table)));
        productText(table, 2, 1, QStringLiteral("%1 second").arg(QLatin1String(table)));
    }
    build();
    EXPECT_EQ(textsOf("lblTitle"), QStringList({"保险特色", "保险利益", "保险责任免除", "红利及红利分配", "犹豫期及退保"}));
    const auto details = everywhere("txtDetail");
    // Five tables of three lines each give 15 detail items, sorted by line within each block.
    ASSERT_EQ(details.size(), 15u);
    EXPECT_EQ(details[0]->text, "tbProductFeature first");
    EXPECT_EQ(details[14]->text, "tbProductCollingoffPeriodSurrender third");
    // Lines of kinds 0 and 1 indent 567 twips, and the kind-5 line indents 992. The box's
    // inclusive right() plus one lands on 9709 from the margin.
    EXPECT_EQ(details[0]->rect.left(), kLeftMargin + 567);
    EXPECT_EQ(details[1]->rect.left(), kLeftMargin + 567);
    EXPECT_EQ(details[2]->rect.left(), kLeftMargin + 992);
    EXPECT_EQ(details[2]->rect.right() + 1, kLeftMargin + 9709);
    // The marker only on kind-0 lines: one per block.
    EXPECT_EQ(everywhere("lblStar").size(), 5u);

    baseInfo(QStringLiteral("Aldenbury终身寿险"));
    // For plan 75 only the first two blocks print, two tables of three lines each.
    build(75);
    EXPECT_EQ(textsOf("lblTitle"), QStringList({"保险特色", "保险利益"}));
    EXPECT_EQ(everywhere("txtDetail").size(), 6u);

    // A text without lines prints no bare title.
    DocumentTestDatabase::invest(QStringLiteral("DELETE FROM tbProductAdvantage"));
    DocumentTestDatabase::invest(QStringLiteral("DELETE FROM tbProductExclusions"));
    baseInfo(QStringLiteral("Pellawin两全保险（分红型）"));
    build();
    EXPECT_EQ(textsOf("lblTitle"), QStringList({"保险特色", "红利及红利分配", "犹豫期及退保"}));
}

TEST_F(BenefitPageTest, FailuresReachTheCaller)
{
    DocumentTestDatabase::invest(QStringLiteral("DELETE FROM tbBaseInfo"));
    arBenefit noBase;
    // Without a base-information row, building throws instead of printing an empty page.
    EXPECT_THROW(BuildBenefitPage(noBase, 71), Error);

    baseInfo(QStringLiteral("Pellawin两全保险（分红型）"));
    const char* const broken[] = {"tbProductExclusions", "tbMinDayRestriction"};
    for (const char* table : broken) {
        // The table is renamed away so that its query fails, then renamed back so the next table
        // and later tests find it again.
        DocumentTestDatabase::invest(QStringLiteral("ALTER TABLE %1 RENAME TO tbGone").arg(QLatin1String(table)));
        arBenefit report;
        EXPECT_THROW(BuildBenefitPage(report, 71), Error) << table;
        DocumentTestDatabase::invest(QStringLiteral("ALTER TABLE tbGone RENAME TO %1").arg(QLatin1String(table)));
    }
}

}  // namespace

/*
 * Tests the benefit tables that BuildBenefitTablePage builds from a test database. SetUp copies
 * the shipped .rpx layouts into the database folder's Report subfolder. years() then fills
 * tbBenefitTable with rows whose amounts encode their column and year, build() makes a fresh
 * report for one product, and texts() collects what a control printed, in page order. The checks
 * cover the layout and column mapping of each product, the two-product captions, the thinning of
 * long tables, page breaks, the credit and accident tables, and empty or missing layouts.
 * DuoProposal and DuoCouponOption are shared globals, so every case sets them before building and
 * TearDown clears the two-product flag.
 */
#include "document/benefit_table_layouts.h"
#include "document/page_builders.h"
#include "document/proposal_globals.h"

#include "document_test_database.h"
#include "platform/base/app_paths.h"
#include "platform/base/error.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

using namespace corvane;
using corvane::test::DocumentTestDatabase;

namespace {

// The position of a name here is the k used by cell() and years(), so inserting a name in the
// middle shifts every encoded amount after it.
const char* const kAmountColumns[] = {"curSA",          "curTermPremium",  "curYearPremium",  "curDeathBenefit",
                                      "curCashValue",   "curMaturityBenefit", "curAnnuity",   "curDividend1",
                                      "curDividend2",   "curDividend3",    "curSumDividend1", "curSumDividend2",
                                      "curSumDividend3"};

// Column k of year j holds (k + 1) * 1000 + j, so every cell tells where it came from.
QString cell(int column, int year)
{
    // Year 3 of column 12 gives 13 * 1000 + 3 = 13003.
    QString digits = QString::number((column + 1) * 1000 + year);
    // Commas are inserted from the right every three digits, and the loop stops at i > 0 so none
    // leads: "13003" has i = 2, giving "13,003.00", while "1001" has i = 1, giving "1,001.00".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) {
        digits.insert(i, u',');
    }
    return digits + QStringLiteral(".00");
}

// The index of a name in kAmountColumns, for building the value a box should print.
int column(const char* name)
{
    for (int k = 0; k < static_cast<int>(std::size(kAmountColumns)); ++k) {
        if (qstrcmp(kAmountColumns[k], name) == 0) {
            return k;
        }
    }
    // An unknown name gives -1, and cell(-1, 1) is then "1.00", so a misspelt field fails as a
    // mismatch rather than an error.
    return -1;
}

class BenefitTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The layouts of the Report folder, as the program folder holds them.
        const QString reports = db.folder().path() + QStringLiteral("/Report");
        // The Report folder is created first because the layouts are copied into it file by file.
        QDir().mkpath(reports);
        const QDir source(QStringLiteral(CORVANE_SOURCE_DIR "/resources/report"));
        for (const QString& name : source.entryList({QStringLiteral("*.rpx")}, QDir::Files)) {
            QFile::copy(source.filePath(name), reports + QStringLiteral("/") + name);
        }
        DuoProposal = false;
        DuoCouponOption = 0;
    }
    void TearDown() override { DuoProposal = false; }

    // Policy years `first`..`last` from entry age `age`, stored in reverse.
    static void years(int age, int first, int last)
    {
        // All the inserts share one transaction, which only takes effect at commit().
        Transaction t(*InvestConnection);
        // Inserting the last year first means an ascending printout shows that the builder orders
        // the rows itself.
        for (int j = last; j >= first; --j) {
            // nAge is entry age plus policy year, so years(30, 1, 3) gives age 31 in year 1, which
            // is what the layout test expects in txtAge.
            std::vector<Value> values{Value(j), Value(age + j)};
            QString columns = QStringLiteral("nYear, nAge");
            QString marks = QStringLiteral("?, ?");
            for (int k = 0; k < static_cast<int>(std::size(kAmountColumns)); ++k) {
                columns += QStringLiteral(", ") + QLatin1String(kAmountColumns[k]);
                marks += QStringLiteral(", ?");
                // Each amount is (k + 1) * 1000 + j, so curDeathBenefit (k = 3) holds 4001 in year
                // 1 and prints as "4,001.00".
                values.push_back(Value(Currency((k + 1) * 1000 + j)));
            }
            DocumentTestDatabase::invest(
                QStringLiteral("INSERT INTO tbBenefitTable (%1) VALUES (%2)").arg(columns, marks), values);
        }
        t.commit();
    }

    void build(std::int16_t productId)
    {
        // Each build gets a new Report, so the pages of a previous build never mix into the texts
        // read afterwards.
        report = std::make_unique<report::Report>();
        BuildBenefitTablePage(*report, productId);
    }
    QStringList texts(const QString& control) const
    {
        QStringList out;
        for (int i = 0; i < report->pages().count(); ++i) {
            // Pages are walked in order and items in page order, so a table split over pages reads
            // as one list.
            for (const report::PageItem* item : report->pages().page(i).itemsOf(control)) {
                out << item->text;
            }
        }
        return out;
    }
    QList<int> printedYears() const
    {
        QList<int> out;
        for (const QString& year : texts("txtYear")) {
            // Text that is not a number becomes 0 here, which would break the year comparisons
            // visibly.
            out << year.toInt();
        }
        return out;
    }

    DocumentTestDatabase db;
    std::unique_ptr<report::Report> report;
};

// One expected layout for a product, either alone or as a two-product table.
struct LayoutCase {
    std::int16_t product;
    bool duo;
    const char* file;
    // Text boxes and the column they show (first row, year 1).
    std::vector<std::pair<const char*, const char*>> shows;
    // Captions over its columns: those the product sets, and those that
    // say what the illustration stores in a column whose name says otherwise.
    std::vector<std::pair<const char*, const char*>> captions;
};

TEST_F(BenefitTableTest, EachProductPrintsItsLayoutWithItsColumns)
{
    // Three years from entry age 30 are enough for every case to check years 1 to 3 and age 31.
    years(30, 1, 3);
    const std::vector<std::pair<const char*, const char*>> dividends = {
        {"txtDividend1", "curDividend1"},       {"txtDividend2", "curDividend2"},
        {"txtDividend3", "curDividend3"},       {"txtSumDividend1", "curSumDividend1"},
        {"txtSumDividend2", "curSumDividend2"}, {"txtSumDividend3", "curSumDividend3"}};
    // Adds the six dividend boxes to a product's own list, for the layouts that print dividends.
    auto plus = [&](std::vector<std::pair<const char*, const char*>> v) {
        v.insert(v.end(), dividends.begin(), dividends.end());
        return v;
    };
    const LayoutCase cases[] = {
        {3, false, "BenefitTable_NoDividend.rpx",
         {{"txtYearPremium", "curYearPremium"}, {"txtDeathBenefit", "curDeathBenefit"}, {"txtAnnuity", "curAnnuity"},
          {"txtMaturityBenefit", "curMaturityBenefit"}, {"txtCashValue", "curCashValue"}},
         {{"lblAnnuity", "生存保险金"}}},
        {22, false, "BenefitTable_NoDividend.rpx", {{"txtAnnuity", "curAnnuity"}}, {{"lblAnnuity", "累积生存保险金"}}},
        {40, false, "BenefitTable_NoDividendAnnuityMaturity.rpx",
         {{"txtDeathBenefit", "curDeathBenefit"}, {"txtCashValue", "curCashValue"}}, {}},
        {49, false, "BenefitTable_NoDividendAnnuityMaturity.rpx", {{"txtDeathBenefit", "curDeathBenefit"}},
         {{"lblDeathBenefit", "身故保险金/月"}}},
        {41, false, "BenefitTable_DividendNoAnnuityMaturity.rpx",
         plus({{"txtTermPremium", "curTermPremium"}, {"txtDeathBenefit", "curDeathBenefit"},
               {"txtCashValue", "curCashValue"}}),
         {}},
        {64, false, "BenefitTable_DividendNoMaturity.rpx", plus({{"txtAnnuity", "curAnnuity"}}), {}},
        {48, false, "BenefitTable_DividendNoAnnuity.rpx", plus({{"txtMaturityBenefit", "curMaturityBenefit"}}), {}},
        {66, false, "BenefitTable_DividendWithInterestRate.rpx",
         plus({{"txtSA", "curSA"}, {"txtAnnuity", "curAnnuity"}, {"txtMaturityBenefit", "curMaturityBenefit"}}),
         {{"lblMaturityBenefit", "满期生存保险金"}, {"lblSA", "生存保险金"}, {"lblAnnuity", "累积生息\r\n生存金"}}},
        {200, false, "BenefitTable_DividendWithInterestRate.rpx", {{"txtSA", "curSA"}},
         {{"lblMaturityBenefit", "医疗保险金额"}}},
        {70, false, "BenefitTable_NoDividendAnnuity.rpx",
         {{"txtDeathBenefit", "curDeathBenefit"}, {"txtMaturityBenefit", "curMaturityBenefit"},
          {"txtCashValue", "curCashValue"}},
         {}},
        // The sum-assured column, not the death benefit.
        {101, false, "BenefitTable_NoDividendAnnuityMaturityCV.rpx", {{"txtDeathBenefit", "curSA"}}, {}},
        {75, false, "BenefitTable_NoDividendMaturity.rpx", {{"txtAnnuity", "curAnnuity"}},
         {{"lblDeathBenefit", "保险金额"}, {"lblAnnuity", "当年度每日住院医疗津贴"}}},
        {84, false, "BenefitTable_Dividend.rpx", plus({{"txtAnnuity", "curAnnuity"}}),
         {{"lblAnnuity", "累计生存\r\n保险金"}}},
        {86, false, "BenefitTable_Dividend.rpx", {{"txtMaturityBenefit", "curMaturityBenefit"}},
         {{"lblDeathBenefit", "身故/满期保险金"}, {"lblMaturityBenefit", "重大疾病保险金"}}},
        {71, false, "BenefitTable_DividendNoMaturityWithInterestRate.rpx",
         plus({{"txtMaturityBenefit", "curMaturityBenefit"}, {"txtAnnuity", "curAnnuity"}}),
         {{"lblMaturityBenefit", "生存保险金"}, {"lblAnnuity", "累积生息\r\n生存金"}}},
        {100, false, "BenefitTable_DividendNoMaturityWithInterestRate.rpx", {{"txtTermPremium", "curTermPremium"}}, {}},
        {102, false, "BenefitTable_DividendNoMaturityWithInterestRate_CBS.rpx", plus({}),
         {{"lblMaturityBenefit", "意外身故\r\n保险金"}, {"lblAnnuity", "满期保险金"}}},
        {105, false, "BenefitTable_DividendNoMaturityWithInterestRate_WYS.rpx", plus({}),
         {{"lblMaturityBenefit", "年金"}, {"lblAnnuity", "累积生息年金"}}},
        {71, true, "BenefitTable_DividendNoMaturityWithInterestRate_Duo.rpx",
         plus({{"txtPremium", "curTermPremium"}, {"txtAnnuity", "curMaturityBenefit"},
               {"txtCashValue", "curCashValue"}}),
         {}},
        {84, true, "BenefitTable_DividendNoMaturityWithInterestRate_Duo.rpx",
         {{"txtAnnuity", "curMaturityBenefit"}}, {}},
        {104, false, "BenefitTable_NoDividendMaturity_TQL01.rpx",
         {{"txtMaturityBenefit", "curMaturityBenefit"}, {"txtDividend1", "curDividend1"}}, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "product " << c.product << (c.duo ? " (two-product)" : ""));
        DuoProposal = c.duo;
        build(c.product);
        // Only the file name is compared, since layoutName() also carries the folder it was loaded
        // from.
        EXPECT_TRUE(report->layoutName().endsWith(QLatin1String(c.file))) << report->layoutName().toStdString();
        ASSERT_GE(report->pages().count(), 1);
        EXPECT_NE(report->pages().page(0).findText(QStringLiteral("基本保险利益表")), nullptr);
        EXPECT_EQ(printedYears(), QList<int>({1, 2, 3}));
        EXPECT_EQ(texts("txtAge").value(0), "31");
        // Every layout prints the yearly premium, so this check is common to all cases.
        EXPECT_EQ(texts("txtYearPremium").value(0), cell(column("curYearPremium"), 1));
        for (const auto& [box, field] : c.shows) {
            // A box fed from the wrong column prints a different thousands digit: for product 101,
            // txtDeathBenefit must show curSA, "1,001.00", rather than the death benefit's
            // "4,001.00".
            EXPECT_EQ(texts(QLatin1String(box)).value(0), cell(column(field), 1)) << box;
        }
        for (const auto& [label, caption] : c.captions) {
            // The whole list is compared, so each caption must print exactly once across all
            // pages, with any embedded \r\n kept as it is.
            EXPECT_EQ(texts(QLatin1String(label)), QStringList{QString::fromUtf8(caption)}) << label;
        }
    }
    // Product 40 keeps its memo to itself; union 200 keeps a short footer.
    build(40);
    // Product 40 prints no footer memo text.
    EXPECT_TRUE(texts("lblGFMemo").isEmpty());
    build(200);
    // The "gf" section of product 200 is exactly 1000 high.
    EXPECT_EQ(report->section("gf").height(), 1000);
    // Its own captions wrap in the type of the headings beside them.
    build(86);
    // The captions that product 86 sets must use the same font size as the year heading.
    for (const char* label : {"lblDeathBenefit", "lblMaturityBenefit"}) {
        EXPECT_EQ(report->pages().page(0).findItem(QLatin1String(label))->font.size,
                  report->pages().page(0).findItem("lblYear")->font.size)
            << label;
    }
}

TEST_F(BenefitTableTest, TwoProductCaptionsFollowTheCouponOption)
{
    // Two years are enough here, since only captions and shading are checked.
    years(30, 1, 2);
    DuoProposal = true;
    const struct {
        std::int16_t option;
        const char* coupon;
        const char* surrender;
        const char* death;
    } cases[] = {
        {0, "累计领取", "退保(现金价值+累积红利)", "身故(身故金+累积红利)"},
        {1, "累积生息", "退保(现金价值+累积年金+累积红利)", "身故(身故金+累积年金+累积红利)"},
        {2, "累计领取", "退保(现金价值+剩余累积年金+累积红利)", "身故(身故金+剩余累积年金+累积红利)"},
        {3, "累计领取", "退保(现金价值+累积红利)", "身故(身故金+累积红利)"},
    };
    // Options 0 and 3 expect the same captions; only 1 and 2 add the annuity to the surrender and
    // death headings.
    for (const auto& c : cases) {
        DuoCouponOption = c.option;
        // Product 84 is rebuilt for each option, so the captions follow the current
        // DuoCouponOption value.
        build(84);
        EXPECT_EQ(texts("lblCoupon"), QStringList{c.coupon}) << c.option;
        EXPECT_EQ(texts("lblSurrHeader"), QStringList{c.surrender}) << c.option;
        EXPECT_EQ(texts("lblDeathHeader"), QStringList{c.death}) << c.option;
    }
    // The page left from the last build, option 3, is the one checked for shading.
    const report::Page& page = report->pages().page(0);
    for (const char* shaded : {"txtAge", "txtAnnuity", "txtDividend1", "txtDividend3", "txtSumDividend2"}) {
        ASSERT_NE(page.findItem(shaded), nullptr) << shaded;
        EXPECT_TRUE(page.findItem(shaded)->filled) << shaded;
        EXPECT_EQ(page.findItem(shaded)->fillColor, report::bgrColor(240, 240, 240)) << shaded;
    }
    // Among the dividend boxes, only txtDividend2 stays unshaded.
    EXPECT_FALSE(page.findItem("txtDividend2")->filled);

    // An ordinary print after a two-product one uses the product's own layout.
    DuoProposal = false;
    build(84);
    EXPECT_TRUE(report->layoutName().endsWith("BenefitTable_Dividend.rpx"));
}

// Each case lists every year that survives the product's row filter.
TEST_F(BenefitTableTest, LongTablesAreThinnedOut)
{
    const struct {
        std::int16_t product;
        int entryAge;
        int lastYear;
        QList<int> expected;
    } cases[] = {
        // Never age 106, always age 105 (year 104 here), every fifth year up to 105.
        {71, 1, 105, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25,
                      30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 104}},
        // Ages 60 and 75 besides the years.
        {3, 7, 68, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                    19, 20, 25, 30, 35, 40, 45, 50, 53, 55, 60, 65, 68}},
        // Ages up to 21 and age 28.
        {66, 0, 85, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                     19, 20, 21, 25, 28, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85}},
    };
    for (const auto& c : cases) {
        // The table is emptied before each case so that rows from the previous case do not add to
        // it.
        DocumentTestDatabase::invest(QStringLiteral("DELETE FROM tbBenefitTable"));
        years(c.entryAge, 1, c.lastYear);
        build(c.product);
        EXPECT_EQ(printedYears(), c.expected) << c.product;
    }

    DocumentTestDatabase::invest(QStringLiteral("DELETE FROM tbBenefitTable"));
    // Products 70 and 105 then read the same 86 rows: 70 has an empty filter and keeps all of
    // them, while 105's "nYear<=80 " keeps years 1 to 80.
    years(20, 1, 86);
    build(70);
    EXPECT_EQ(printedYears().size(), 86);
    build(105);
    EXPECT_EQ(printedYears().size(), 80);
    EXPECT_EQ(printedYears().last(), 80);
}

TEST_F(BenefitTableTest, A106RowTableBreaksBetweenRowsWithHeadingsOnEveryPage)
{
    // Entry age 0 with 106 years is more rows than one page holds, so the table must continue on
    // further pages.
    years(0, 1, 106);
    build(70);
    ASSERT_GE(report->pages().count(), 2);
    EXPECT_EQ(printedYears().size(), 106);
    int expectedYear = 1;
    for (int i = 0; i < report->pages().count(); ++i) {
        const report::Page& page = report->pages().page(i);
        SCOPED_TRACE(testing::Message() << "page " << i + 1);
        const report::PageItem* heading = page.findItem("lblYear");
        ASSERT_NE(heading, nullptr);
        // Each year must start no higher than the bottom of the row above it, beginning with the
        // heading's bottom edge.
        int previousBottom = heading->rect.bottom();
        for (const report::PageItem* year : page.itemsOf("txtYear")) {
            // expectedYear carries on across pages, so a skipped or repeated row fails here.
            EXPECT_EQ(year->text.toInt(), expectedYear++);
            // Rows run down the page under the headings, inside the body.
            EXPECT_GT(year->rect.top(), previousBottom - 1);
            // No row may reach into the bottom 1300 of the page.
            EXPECT_LE(year->rect.bottom(), page.height() - 1300);
            previousBottom = year->rect.bottom();
        }
        // Each row is whole on its page: every cell of it beside its year.
        EXPECT_EQ(page.itemsOf("txtYear").size(), page.itemsOf("txtCashValue").size());
    }
}

TEST_F(BenefitTableTest, ConsumerCreditAndAccidentTables)
{
    // Rows are inserted last year first: year 3 has zero premium and death benefit, and year 1 has
    // zero cash value.
    for (int j = 3; j >= 1; --j) {
        DocumentTestDatabase::invest(
            QStringLiteral("INSERT INTO tbBenefitTable_DE_LC (nYear, nAge1, nAge2, curYearPremium, curDeathBenefit, "
                           "curCashValue) VALUES (?, ?, ?, ?, ?, ?)"),
            {Value(j), Value(40 + j), Value(38 + j), Value(Currency(j == 3 ? 0 : 500 * j)),
             Value(Currency(j == 3 ? 0 : 100000)), Value(Currency(j == 1 ? 0 : 120 * j))});
    }
    build(7);
    EXPECT_EQ(texts("txtYear"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(texts("txtInsurantAge"), QStringList({"41", "42", "43"}));
    // A zero amount prints as an empty box rather than "0.00".
    EXPECT_EQ(texts("txtYearPremium"), QStringList({"500.00", "1,000.00", ""}));
    EXPECT_EQ(texts("txtDeathBenefit"), QStringList({"100,000.00", "100,000.00", ""}));
    // Product 7 prints no cash value in any row, although years 2 and 3 hold 240 and 360.
    EXPECT_EQ(texts("txtCashValue").join(""), "");
    EXPECT_EQ(texts("lblYear"), QStringList{"保单年度"});
    build(17);
    EXPECT_EQ(texts("txtCashValue"), QStringList({"", "240.00", "360.00"}));
    build(8);
    // The second insured's age comes from nAge2, which is 38 + j.
    EXPECT_EQ(texts("txtInsurant2Age"), QStringList({"39", "40", "41"}));
    EXPECT_EQ(texts("lblInsurantAge"), QStringList{"第一被保险人年龄"});
    build(18);
    EXPECT_EQ(texts("txtCashValue"), QStringList({"", "240.00", "360.00"}));

    // Eight item lines, again inserted in reverse, for the table of product 24.
    for (int line = 8; line >= 1; --line) {
        DocumentTestDatabase::invest(
            QStringLiteral("INSERT INTO tbBenefitTable_PAHCY (nLine, sItem, curBaseBenefit, curDBaseBenefit, "
                           "curTBaseBenefit, sIA) VALUES (?, ?, ?, ?, ?, ?)"),
            {Value(line), Value(QStringLiteral("项目%1").arg(line)), Value(Currency(1000 * line)),
             Value(Currency(2000 * line)), Value(Currency(3000 * line)), Value(QStringLiteral("%1%").arg(line))});
    }
    build(24);
    EXPECT_EQ(texts("txtItem"), QStringList({"项目1", "项目2", "项目3", "项目4", "项目5", "项目6", "项目7", "项目8"}));
    // The second line's third amount is 3000 * 2, which prints as "6,000.00".
    EXPECT_EQ(texts("txtTBaseBenefit").value(1), "6,000.00");
    // The sIA text prints as stored, percent sign included.
    EXPECT_EQ(texts("txtIA").value(7), "8%");
    EXPECT_EQ(texts("lblGFMemo"),
              QStringList{"倘若在给付身故保险金前本公司已给付过残疾保险金，本公司将从身故保险金中扣除累积已给付的残疾保险金。"});
}

TEST_F(BenefitTableTest, EmptyUnknownAndMissingLayouts)
{
    // No rows: the headings print alone.
    build(70);
    EXPECT_NE(report->pages().page(0).findItem("lblYear"), nullptr);
    EXPECT_TRUE(texts("txtYear").isEmpty());
    // An ID without a table prints nothing.
    build(53);
    // A product ID with no table layout gives a report with no pages.
    EXPECT_EQ(report->pages().count(), 0);
    // A layout missing from the Report folder is an error for the driver.
    QFile::remove(db.folder().path() + QStringLiteral("/Report/BenefitTable_NoDividendAnnuity.rpx"));
    report::Report missing;
    EXPECT_THROW(BuildBenefitTablePage(missing, 70), Error);
}

// The filter strings are compared exactly, trailing blank included.
TEST(BenefitTableFilter, TextsAreUsedUnchanged)
{
    EXPECT_EQ(GetBenefitTableFilter(105), "nYear<=80 ");
    EXPECT_TRUE(GetBenefitTableFilter(66).endsWith("nYear=85 OR nAge<=21 OR nAge=28 OR nAge=60 OR nAge=85"));
    EXPECT_TRUE(GetBenefitTableFilter(200).endsWith(" and nAge<>106"));
    // An empty filter keeps every row, as the 86-year case above relies on.
    EXPECT_EQ(GetBenefitTableFilter(70), "");
    EXPECT_EQ(GetBenefitTableFilter(86), "");
    // The filter of 53 must equal the part of 41's filter that starts at index 1 and has the same
    // length as 53's.
    EXPECT_EQ(GetBenefitTableFilter(53), GetBenefitTableFilter(41).mid(1, GetBenefitTableFilter(53).size()));
}

}  // namespace

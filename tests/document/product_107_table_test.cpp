#include "document/page_builders.h"

#include "document_test_database.h"
#include "platform/base/error.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::DocumentTestDatabase;

namespace {

class Product107TableTest : public ::testing::Test {
protected:
    // Policy years 1..n from entry age 30, stored in reverse; the survival
    // benefit and the bonuses are 0 in year 1.
    static void rows(int n)
    {
        DocumentTestDatabase::invest(QStringLiteral("DELETE FROM tbBenefitTable1"));
        for (int j = n; j >= 1; --j) {
            const Currency paid(j == 1 ? 0 : 100 * j);
            DocumentTestDatabase::invest(
                QStringLiteral("INSERT INTO tbBenefitTable1 (nYear, nAge, curTermPremium, curYearPremium, curBasicSA, "
                               "curAMCashReceives, curCashValue, curDeathBenefit, curValueTermPremium1, "
                               "curValueTermPremium2, curValueTermPremium3, curDividend1, curDividend2, curDividend3, "
                               "curCashValue1, curCashValue2, curCashValue3) "
                               "VALUES (?, ?, 10000, ?, 50000, ?, ?, 60000, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {Value(j), Value(30 + j), Value(Currency(10000 * j)), Value(paid), Value(Currency(9000 * j)),
                 Value(Currency(50001)), Value(Currency(50002)), Value(Currency(50003)), Value(paid), Value(paid * 2),
                 Value(paid * 3), Value(Currency(9001 * j)), Value(Currency(9002 * j)), Value(Currency(9003 * j))});
        }
    }
    void build()
    {
        report = std::make_unique<report::Report>();
        BuildBenefitTablePage(*report, 107);
    }
    // The texts a column of one of the four tables printed, over all pages.
    QStringList column(int table, const char* box) const
    {
        const report::Report& design = *report->subReport(QStringLiteral("SubReport%1").arg(table)).report();
        const report::ReportControl& control = design.control(QLatin1String(box));
        QStringList out;
        for (int i = 0; i < report->pages().count(); ++i) {
            for (const report::PageItem* item : report->pages().page(i).itemsOf(control.name())) {
                out << item->text;
            }
        }
        return out;
    }

    DocumentTestDatabase db;
    std::unique_ptr<report::Report> report;
};

TEST_F(Product107TableTest, FourTablesEachListEveryRowFromTheFirstYear)
{
    rows(10);
    build();
    ASSERT_GE(report->pages().count(), 1);
    EXPECT_NE(report->pages().page(0).findText(QStringLiteral("基本保险利益表")), nullptr);
    // Every table shows all ten years in year order: the text boxes share
    // their names over the four tables, so each year prints four times.
    QStringList years = column(1, "txtYear");
    QStringList expected;
    for (int table = 1; table <= 4; ++table) {
        for (int j = 1; j <= 10; ++j) {
            expected << QString::number(j);
        }
    }
    EXPECT_EQ(years, expected);

    // The scenario columns: high (ending in 3) second, then middle, then low.
    const QStringList effective = column(2, "txtValueTermPremium");
    ASSERT_EQ(effective.size(), 30);
    EXPECT_EQ(effective[0], "50,003");
    EXPECT_EQ(effective[10], "50,002");
    EXPECT_EQ(effective[20], "50,001");
    const QStringList cash = column(1, "txtCashValue");
    ASSERT_EQ(cash.size(), 40);
    EXPECT_EQ(cash[0], "9,000");
    EXPECT_EQ(cash[10], "9,003");
    EXPECT_EQ(cash[39], "90,010");
}

TEST_F(Product107TableTest, ZeroAmountsPrintBlankInEveryTable)
{
    rows(3);
    build();
    const QStringList cashReceived = column(1, "txtAnnuity");
    EXPECT_EQ(cashReceived, QStringList({"", "200", "300"}));
    const QStringList dividends = column(2, "txtDividend");
    // High, middle and low bonus of years 1 to 3.
    EXPECT_EQ(dividends, QStringList({"", "600", "900", "", "400", "600", "", "200", "300"}));
    // A column that is 0 in every row prints blank throughout.
    for (const QString& text : column(2, "txtEndDividend")) {
        EXPECT_TRUE(text.isEmpty());
    }
}

TEST_F(Product107TableTest, BlankBandUnderTheHighTableByItsLength)
{
    const struct {
        int rows;
        int band;
    } cases[] = {{10, 10 * 270 + 2475}, {11, 2475}, {15, 2475}, {5, 10 * 270 + 2475}};
    for (const auto& c : cases) {
        rows(c.rows);
        build();
        const report::Report& high = *report->subReport(QStringLiteral("SubReport2")).report();
        EXPECT_EQ(high.section(QStringLiteral("GroupFooter1")).height(), c.band) << c.rows;
    }
}

TEST_F(Product107TableTest, TenYearTablesPrintTwoWholeTablesAPage)
{
    // The blank band under the high table ends the first page: the middle and
    // low tables start the second one, and no table is split.
    rows(10);
    build();
    ASSERT_GE(report->pages().count(), 2);
    const struct {
        int page;
        const char* scenario;
    } cases[] = {{0, "含 红 利 利 益 (高档)"}, {1, "含 红 利 利 益 (中档)"}, {1, "含 红 利 利 益 (低档)"}};
    for (const auto& c : cases) {
        EXPECT_NE(report->pages().page(c.page).findText(QString::fromUtf8(c.scenario)), nullptr) << c.scenario;
    }
    EXPECT_NE(report->pages().page(0).findText(QStringLiteral("保  证  利  益")), nullptr);
    for (int page = 0; page < 2; ++page) {
        EXPECT_EQ(report->pages().page(page).itemsOf(QStringLiteral("txtYear")).size(), 20U) << "page " << page + 1;
    }
    // The second page starts with the middle table, right under the page header.
    const auto headings = report->pages().page(1).itemsOf(QStringLiteral("lblCol1"));
    ASSERT_FALSE(headings.empty());
    EXPECT_LT(headings.front()->rect.top(), 1440 + 600 + 100);
}

TEST_F(Product107TableTest, NotesFollowTheTablesAndLongTablesKeepTheirHeadings)
{
    rows(15);
    build();
    ASSERT_GE(report->pages().count(), 2);
    const report::Page& last = report->pages().page(report->pages().count() - 1);
    EXPECT_NE(last.findText(QStringLiteral("重要提示")), nullptr);
    EXPECT_NE(last.findText(QStringLiteral("   即：(①+⑦+⑧)*4")), nullptr);
    EXPECT_NE(last.findText(QStringLiteral("   的预期，保单的保额红利分配是不确定的。")), nullptr);
    // Every page that shows rows of a table shows that table's headings above them.
    for (int i = 0; i < report->pages().count(); ++i) {
        const report::Page& page = report->pages().page(i);
        const auto years = page.itemsOf(QStringLiteral("txtYear"));
        if (years.empty()) {
            continue;
        }
        const auto headings = page.itemsOf(QStringLiteral("lblCol1"));
        ASSERT_FALSE(headings.empty()) << "page " << i + 1;
        EXPECT_LT(headings.front()->rect.top(), years.front()->rect.top()) << "page " << i + 1;
    }
}

TEST_F(Product107TableTest, RowsThatCannotBeReadReachTheCaller)
{
    DocumentTestDatabase::invest(QStringLiteral("DROP TABLE tbBenefitTable1"));
    report::Report page;
    EXPECT_THROW(BuildBenefitTablePage(page, 107), Error);
}

}  // namespace

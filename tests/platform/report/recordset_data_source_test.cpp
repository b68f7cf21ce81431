/*
 * Checks RecordsetDataSource, which wraps an open Recordset so that a report's data control, or a
 * caller, can read its rows field by field. One test fills the benefit table, runs the years
 * layout over it and collects the printed texts of three text boxes across all pages. The other
 * reads one row directly: a differently cased name, a column the insert left unset, an unknown
 * name, and a read after moving past the last row.
 */
#include "platform/report/recordset_data_source.h"

#include "platform/base/error.h"
#include "platform/db/connection.h"
#include "platform/report/report.h"
#include "platform/report/report_controls.h"
#include "report_test_support.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::report;

TEST(RecordsetDataSource, FeedsADataControlFromTheWorkingTable)
{
    test::TempProgramFolder folder;
    Connection invest;
    // Each test opens the database in its own temporary program folder, so rows inserted here
    // don't reach another test.
    invest.open(folder.databaseFile("Invest.db"), folder.password());
    // Year 1 has a NULL cash value and year 3 has amounts with more than two decimals, so both
    // null handling and rounding reach the printed texts.
    invest.execute("INSERT INTO tbBenefitTable (nYear, nAge, curDeathBenefit, curCashValue) VALUES "
                   "(1, 30, 100000, NULL), (2, 31, 100000, 1234.5678), (3, 32, 100000.25, 2469.135)");
    Recordset rows;
    rows.open("SELECT * FROM tbBenefitTable ORDER BY nYear", invest);

    Report report;
    report.loadLayout(report::testing::layoutPath("years.rpx"));
    // The recordset is moved into the source; from here on, the data control reads the rows
    // through it.
    report.dataControl("DC").setDataSource(std::make_shared<RecordsetDataSource>(std::move(rows)));
    report.run();

    QStringList years;
    QStringList cash;
    QStringList death;
    // Texts are gathered page by page, so a table that runs onto a second page still yields one
    // list in year order.
    for (int i = 0; i < report.pages().count(); ++i) {
        for (const PageItem* item : report.pages().page(i).itemsOf("txtYear")) {
            years << item->text;
        }
        for (const PageItem* item : report.pages().page(i).itemsOf("txtCashValue")) {
            cash << item->text;
        }
        for (const PageItem* item : report.pages().page(i).itemsOf("txtDeathBenefit")) {
            death << item->text;
        }
    }
    EXPECT_EQ(years, (QStringList{"1", "2", "3"}));
    // Null prints empty; amounts keep their exact four decimals until formatted.
    EXPECT_EQ(cash, (QStringList{"", "1234.57", "2469.14"}));
    // Death benefits also print with two decimals: 100000 gains .00 and 100000.25 keeps its cents.
    EXPECT_EQ(death, (QStringList{"100000.00", "100000.00", "100000.25"}));
}

TEST(RecordsetDataSource, UnknownFieldAndEndAreErrors)
{
    test::TempProgramFolder folder;
    Connection invest;
    invest.open(folder.databaseFile("Invest.db"), folder.password());
    invest.execute("INSERT INTO tbPlanDetail (nItem, sItem) VALUES (1, '康宁终身')");
    Recordset rows;
    rows.open("SELECT * FROM tbPlanDetail", invest);
    RecordsetDataSource source(std::move(rows));
    // Field names match regardless of case: SITEM reads the sItem column.
    EXPECT_EQ(source.value("SITEM").toString(), "康宁终身");
    EXPECT_EQ(source.value("nItem").toInt(), 1);
    // curSA is a column that the insert did not set, so it reads as a null value rather than
    // throwing; only a name that no column has, like nope, throws.
    EXPECT_TRUE(source.value("curSA").isNull());
    EXPECT_THROW(source.value("nope"), Error);
    // The query returns one row, so one moveNext reaches the end, where reading any field throws,
    // even one that exists.
    source.moveNext();
    EXPECT_TRUE(source.eof());
    EXPECT_THROW(source.value("sItem"), Error);
}

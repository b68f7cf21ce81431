/*
 * Tests for copying product text rows of one key into the table of the same name that the copy
 * writes to. The source rows go in through the rates database, and the copies are read back
 * ordered by nLine. The tests check the line numbers the copy gives, how numbering goes on across
 * keys, and which table each forwarder fills. They also check that empty or unknown keys still
 * succeed, and that a failed copy answers false and leaves none of that key's rows behind.
 */
#include "document/product_text_copy.h"

#include "document_test_database.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::DocumentTestDatabase;

namespace {

class ProductTextCopyTest : public ::testing::Test {
protected:
    // Adds one source row under the key sName; only the table name is spliced into the SQL, every
    // value is bound.
    static void source(const char* table, const char* key, int item, int line, int type, const QString& detail)
    {
        DocumentTestDatabase::rates(
            QStringLiteral("INSERT INTO %1 (sName, nItem, nLine, nType, sDetail) VALUES (?, ?, ?, ?, ?)")
                .arg(QLatin1String(table)),
            {Value(key), Value(item), Value(line), Value(type), Value(detail)});
    }
    // Reads back one field of the written table in nLine order, so each expected list checks both
    // the order and the new numbering.
    static QStringList copied(const char* table, const char* field)
    {
        return DocumentTestDatabase::column(
            QStringLiteral("SELECT * FROM %1 ORDER BY nLine").arg(QLatin1String(table)), QLatin1String(field));
    }
    DocumentTestDatabase db;
};

TEST_F(ProductTextCopyTest, RowsArriveInItemAndLineOrderWithRunningNumbers)
{
    // Stored out of order on purpose: the copy must name its order.
    source("tbProductFeature", "PRO", 2, 2, 2, "b2");
    source("tbProductFeature", "PRO", 1, 3, 1, "a3");
    source("tbProductFeature", "PRO", 2, 1, 0, "b1");
    source("tbProductFeature", "PRO", 1, 1, 0, "a1");
    source("tbProductFeature", "PRO", 1, 2, 1, "a2");
    source("tbProductFeature", "OTHER", 1, 1, 0, "not ours");

    EXPECT_TRUE(CopyProductFeature("PRO"));
    EXPECT_EQ(copied("tbProductFeature", "sDetail"), QStringList({"a1", "a2", "a3", "b1", "b2"}));
    EXPECT_EQ(copied("tbProductFeature", "nLine"), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(copied("tbProductFeature", "nType"), QStringList({"0", "1", "1", "0", "2"}));
}

TEST_F(ProductTextCopyTest, ASecondKeyContinuesTheNumbering)
{
    for (int line = 1; line <= 3; ++line) {
        source("tbProductAdvantage", "MAIN", 1, line, 0, QStringLiteral("main %1").arg(line));
    }
    source("tbProductAdvantage", "PACKAGE", 1, 1, 0, "package 1");
    source("tbProductAdvantage", "PACKAGE", 1, 2, 3, "package 2");

    ASSERT_TRUE(CopyProductAdvantage("MAIN"));
    ASSERT_TRUE(CopyProductAdvantage("PACKAGE"));
    EXPECT_EQ(copied("tbProductAdvantage", "nLine"), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(copied("tbProductAdvantage", "sDetail"),
              QStringList({"main 1", "main 2", "main 3", "package 1", "package 2"}));
}

TEST_F(ProductTextCopyTest, EachForwarderFillsItsOwnTable)
{
    const struct {
        bool (*copy)(const QString&);
        const char* table;
    } forwarders[] = {
        {CopyProductFeature, "tbProductFeature"},
        {CopyProductAdvantage, "tbProductAdvantage"},
        {CopyProductExclusions, "tbProductExclusions"},
        {CopyProductDividendAndDistribution, "tbProductDividendAndDistribution"},
        {CopyProductCollingoffPeriodSurrender, "tbProductCollingoffPeriodSurrender"},
    };
    // Each table's row carries that table's own name as its text, so a forwarder that wrote to
    // another table would show the wrong text.
    for (const auto& f : forwarders) {
        source(f.table, "KEY", 1, 1, 0, QString::fromLatin1(f.table));
    }
    for (const auto& f : forwarders) {
        ASSERT_TRUE(f.copy("KEY")) << f.table;
        EXPECT_EQ(copied(f.table, "sDetail"), QStringList{QString::fromLatin1(f.table)}) << f.table;
    }
}

TEST_F(ProductTextCopyTest, EmptyOrUnknownKeysCopyNothingAndAreNoFailure)
{
    source("tbProductFeature", "PRO", 1, 1, 0, "a1");
    // Keys that match no row still answer true, and nothing is written.
    EXPECT_TRUE(CopyProductFeature(""));
    EXPECT_TRUE(CopyProductFeature("NONE"));
    // A key is data, never part of the query.
    EXPECT_TRUE(CopyProductFeature("x' OR '1'='1"));
    EXPECT_TRUE(copied("tbProductFeature", "sDetail").isEmpty());
}

TEST_F(ProductTextCopyTest, FailuresAnswerFalseAndLeaveTheOtherTablesWorking)
{
    source("tbProductExclusions", "PRO", 1, 1, 0, "kept");
    source("tbProductFeature", "PRO", 1, 1, 0, "a1");
    source("tbProductFeature", "PRO", 1, 2, 0, "a2");
    DocumentTestDatabase::invest(QStringLiteral("DROP TABLE tbProductFeature"));

    // With its written table dropped, the feature copy fails, while the exclusions copy still
    // works.
    EXPECT_FALSE(CopyProductFeature("PRO"));
    EXPECT_TRUE(CopyProductExclusions("PRO"));
    EXPECT_EQ(copied("tbProductExclusions", "sDetail"), QStringList{"kept"});
    // Only the five product-text tables can be named.
    EXPECT_FALSE(CopyProductTextRows("PRO", "tbBaseInfo"));
}

TEST_F(ProductTextCopyTest, AFailedCopyLeavesNoPartOfTheKey)
{
    source("tbProductAdvantage", "PRO", 1, 1, 0, "a1");
    source("tbProductAdvantage", "PRO", 1, 2, 0, "a2");
    source("tbProductAdvantage", "PRO", 1, 3, 0, "a3");
    // The second row written is refused by the working database.
    DocumentTestDatabase::invest(QStringLiteral(
        "CREATE TRIGGER trRefuse BEFORE INSERT ON tbProductAdvantage WHEN NEW.sDetail = 'a2' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    // The trigger refuses a2 after a1 was already written, yet the table ends empty: the rows of a
    // key are written all together or not at all.
    EXPECT_FALSE(CopyProductAdvantage("PRO"));
    EXPECT_TRUE(copied("tbProductAdvantage", "sDetail").isEmpty());
}

}  // namespace

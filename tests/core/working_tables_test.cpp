/*
 * Tests the code that empties the working tables of the invest database and appends plan,
 * minimum-age and base-information rows to them. Each test sets the folder's database password in
 * the current settings, opens the databases of a fresh temporary program folder, and closes them
 * afterwards. Rows are read back with Recordset so that every argument or field can be matched to
 * its column. The clear is also run with one table dropped and with the databases closed.
 */
#include "core/connections.h"
#include "core/working_tables.h"

#include "platform/base/error.h"
#include "platform/base/settings.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {
// There are fourteen tables, and tbBenefitTable1 is the eleventh; the failure test expects the
// clear to run its statements in this order.
const char* const kWorkingTables[] = {
    "tbBaseInfo", "tbPlanDetail", "tbProductFeature", "tbProductAdvantage", "tbProductExclusions",
    "tbProductDividendAndDistribution", "tbProductCollingoffPeriodSurrender", "tbMinDayRestriction",
    "tbRiderBenefit", "tbBenefitTable", "tbBenefitTable1", "tbBenefitTable_PAHCY", "tbBenefitTable_DE_LC",
    "tbBenefitChart"};

// Reads the single COUNT(*) row through its alias n; the table name is placed in the query
// unquoted.
int rowCount(const char* table)
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)), investDb());
    return rs["n"].toInt32();
}
}  // namespace

class WorkingTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings s;
        s.databasePassword = folder.password();
        setCurrentSettings(s);
        // OpenDatabases uses the password from the current settings, which is why those are set
        // first.
        ASSERT_TRUE(OpenDatabases());
    }
    void TearDown() override { CloseDatabases(); }
    test::TempProgramFolder folder;
};

TEST_F(WorkingTablesTest, ClearEmptiesEveryWorkingTable)
{
    // One default row in each table first, so that an empty table afterwards proves the clear
    // reached it.
    for (const char* table : kWorkingTables) {
        investDb().execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(table)));
    }
    ClearWorkingTables();
    for (const char* table : kWorkingTables) {
        EXPECT_EQ(rowCount(table), 0) << table;
    }
}

TEST_F(WorkingTablesTest, PlanAndMinDayRowsAreAppendedInOrder)
{
    Recordset plan;
    // Opened dynamic and optimistic so the Add functions can append through it.
    plan.open("SELECT * FROM tbPlanDetail", investDb(), CursorType::Dynamic, LockType::Optimistic);
    // Arguments are item, sub-item, name, sum assured, cover term, paying term, frequency, term
    // premium and yearly premium. The second row is a sub-item with empty texts and default
    // premiums.
    AddPlanDetailRow(plan, 1, 1, "康宁终身", Currency(100000), "终身", "20 年", "半年交",
                     Currency::fromString("617.25"), Currency::fromString("1234.5"));
    AddPlanDetailRow(plan, 1, 2, "  每日医疗津贴", Currency(50), "", "", "", Currency(), Currency());
    plan.close();
    Recordset mins;
    mins.open("SELECT * FROM tbMinDayRestriction", investDb(), CursorType::Dynamic, LockType::Optimistic);
    // The read-back below finds 1 in nLine and the trailing 0 in nProduct.
    AddMinDayRestrictionRow(mins, 1, "康宁终身的最小投保年龄（天数）为30天", 0);
    mins.close();

    Recordset back;
    // Ordering by nSubItem makes the first record the main row.
    back.open("SELECT * FROM tbPlanDetail WHERE nItem=1 ORDER BY nSubItem", investDb());
    ASSERT_EQ(back.recordCount(), 2);
    // Each of the nine arguments lands in its own column.
    EXPECT_EQ(back["nItem"].toInt16(), 1);
    EXPECT_EQ(back["nSubItem"].toInt16(), 1);
    EXPECT_EQ(back["sItem"].toString(), "康宁终身");
    EXPECT_EQ(back["curSA"].toCurrency(), Currency(100000));
    EXPECT_EQ(back["sCoverTerm"].toString(), "终身");
    EXPECT_EQ(back["sPayingTerm"].toString(), "20 年");
    EXPECT_EQ(back["sPremFreq"].toString(), "半年交");
    EXPECT_EQ(back["curTermPremium"].toCurrency(), Currency::fromString("617.25"));
    EXPECT_EQ(back["curYearlyPremium"].toCurrency(), Currency::fromString("1234.5"));
    back.moveNext();
    EXPECT_EQ(back["nSubItem"].toInt16(), 2);
    EXPECT_EQ(back["curSA"].toCurrency(), Currency(50));
    Recordset note;
    note.open("SELECT * FROM tbMinDayRestriction ORDER BY nProduct, nLine", investDb());
    EXPECT_EQ(note["nLine"].toInt16(), 1);
    EXPECT_EQ(note["nProduct"].toInt16(), 0);
    EXPECT_EQ(note["sItem"].toString(), "康宁终身的最小投保年龄（天数）为30天");
}

TEST_F(WorkingTablesTest, BaseInfoRowLandsColumnByColumn)
{
    // Every field is set except dtInsurantDOB, so the read-back also shows that a missing date is
    // stored as NULL.
    BaseInfoRow row;
    row.sOwner = "张三";
    // A leap day checks that the date survives the round trip unchanged.
    row.dtOwnerDOB = QDate(1980, 2, 29);
    row.nOwnerGender = 1;
    row.nOwnerAge = 46;
    row.sInsurant = "张小";
    row.nInsurantGender = 2;  // no date of birth: stored as NULL
    row.nInsurantAge = 0;
    row.sPlan = "康宁终身";
    row.sPremFreq = "年交";
    row.sCoverTerm = "至70周岁";
    row.sPayingTerm = "20 年";
    row.curSA = Currency(100000);
    row.curAnnualPremium = Currency::fromString("1234.5");
    row.curTermPremium = Currency::fromString("617.25");
    row.curSumTermPremium = Currency::fromString("700.01");
    row.curYearlyPremium = Currency::fromString("1400.02");
    row.sAgentNo = "A0001";
    row.sBizman = "李四";
    row.sBizmanMobile = "13900000000";
    AddBaseInfoRow(row);

    Recordset back;
    back.open("SELECT * FROM tbBaseInfo", investDb());
    ASSERT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back["sOwner"].toString(), "张三");
    EXPECT_EQ(back["dtOwnerDOB"].toDate(), QDate(1980, 2, 29));
    EXPECT_EQ(back["nOwnerGender"].toInt16(), 1);
    EXPECT_EQ(back["nOwnerAge"].toInt16(), 46);
    EXPECT_EQ(back["sInsurant"].toString(), "张小");
    EXPECT_TRUE(back["dtInsurantDOB"].isNull());
    EXPECT_EQ(back["nInsurantGender"].toInt16(), 2);
    EXPECT_EQ(back["nInsurantAge"].toInt16(), 0);
    EXPECT_EQ(back["sPlan"].toString(), "康宁终身");
    EXPECT_EQ(back["sPremFreq"].toString(), "年交");
    EXPECT_EQ(back["sCoverTerm"].toString(), "至70周岁");
    EXPECT_EQ(back["sPayingTerm"].toString(), "20 年");
    EXPECT_EQ(back["curSA"].toCurrency(), Currency(100000));
    EXPECT_EQ(back["curAnnualPremium"].toCurrency(), Currency::fromString("1234.5"));
    EXPECT_EQ(back["curTermPremium"].toCurrency(), Currency::fromString("617.25"));
    EXPECT_EQ(back["curSumTermPremium"].toCurrency(), Currency::fromString("700.01"));
    EXPECT_EQ(back["curYearlyPremium"].toCurrency(), Currency::fromString("1400.02"));
    EXPECT_EQ(back["sAgentNo"].toString(), "A0001");
    EXPECT_EQ(back["sBizman"].toString(), "李四");
    EXPECT_EQ(back["sBizmanMobile"].toString(), "13900000000");
}

TEST_F(WorkingTablesTest, TheFirstFailingStatementStopsTheClearAndEarlierOnesStayDone)
{
    for (const char* table : kWorkingTables) {
        investDb().execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(table)));
    }
    // Dropping the table makes its clear statement fail. The ten tables before it must already be
    // empty and the three after it keep their row, so the statements run one by one and completed
    // ones are not undone.
    investDb().execute("DROP TABLE tbBenefitTable1");  // the eleventh statement fails
    EXPECT_THROW(ClearWorkingTables(), Error);
    for (const char* table : kWorkingTables) {
        const QLatin1String name(table);
        if (name == QLatin1String("tbBenefitTable1")) {
            continue;
        }
        // True only for tables whose clear comes before the failing statement.
        const bool before = name != QLatin1String("tbBenefitTable_PAHCY") &&
                            name != QLatin1String("tbBenefitTable_DE_LC") &&
                            name != QLatin1String("tbBenefitChart");
        EXPECT_EQ(rowCount(table), before ? 0 : 1) << table;
    }
}

TEST_F(WorkingTablesTest, FailuresPassToTheCaller)
{
    // With the databases closed, the clear must throw Error.
    CloseDatabases();
    EXPECT_THROW(ClearWorkingTables(), Error);
}

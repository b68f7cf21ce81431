#include "core/connections.h"
#include "core/working_tables.h"

#include "platform/base/error.h"
#include "platform/base/settings.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {
const char* const kWorkingTables[] = {
    "tbBaseInfo", "tbPlanDetail", "tbProductFeature", "tbProductAdvantage", "tbProductExclusions",
    "tbProductDividendAndDistribution", "tbProductCollingoffPeriodSurrender", "tbMinDayRestriction",
    "tbRiderBenefit", "tbBenefitTable", "tbBenefitTable1", "tbBenefitTable_PAHCY", "tbBenefitTable_DE_LC",
    "tbBenefitChart"};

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
        ASSERT_TRUE(OpenDatabases());
    }
    void TearDown() override { CloseDatabases(); }
    test::TempProgramFolder folder;
};

TEST_F(WorkingTablesTest, ClearEmptiesEveryWorkingTable)
{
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
    plan.open("SELECT * FROM tbPlanDetail", investDb(), CursorType::Dynamic, LockType::Optimistic);
    AddPlanDetailRow(plan, 1, 1, "康宁终身", Currency(100000), "终身", "20 年", "年交",
                     Currency::fromString("1234.5"), Currency::fromString("1234.5"));
    AddPlanDetailRow(plan, 1, 2, "  每日医疗津贴", Currency(50), "", "", "", Currency(), Currency());
    plan.close();
    Recordset mins;
    mins.open("SELECT * FROM tbMinDayRestriction", investDb(), CursorType::Dynamic, LockType::Optimistic);
    AddMinDayRestrictionRow(mins, 1, "康宁终身的最小投保年龄（天数）为30天", 0);
    mins.close();

    Recordset back;
    back.open("SELECT * FROM tbPlanDetail WHERE nItem=1 ORDER BY nSubItem", investDb());
    ASSERT_EQ(back.recordCount(), 2);
    EXPECT_EQ(back["sItem"].toString(), "康宁终身");
    EXPECT_EQ(back["curTermPremium"].toCurrency(), Currency::fromString("1234.5"));
    EXPECT_EQ(back["sPayingTerm"].toString(), "20 年");
    back.moveNext();
    EXPECT_EQ(back["nSubItem"].toInt16(), 2);
    EXPECT_EQ(back["curSA"].toCurrency(), Currency(50));
    Recordset note;
    note.open("SELECT * FROM tbMinDayRestriction ORDER BY nProduct, nLine", investDb());
    EXPECT_EQ(note["nLine"].toInt16(), 1);
    EXPECT_EQ(note["nProduct"].toInt16(), 0);
}

TEST_F(WorkingTablesTest, FailuresPassToTheCaller)
{
    CloseDatabases();
    EXPECT_THROW(ClearWorkingTables(), Error);
}

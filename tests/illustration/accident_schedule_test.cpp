// The benefit schedule of the accident plan, product 24, into
// tbBenefitTable_PAHCY: eight fixed lines that depend on the sum assured only.
#include "illustration/illustration_fixture.h"

#include "illustration/accident_schedule.h"
#include "illustration/benefit_table_engine.h"
#include "illustration/chart_series.h"
#include "platform/base/error.h"
#include "platform/db/recordset.h"
#include "support/case_names.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// What the proposal form passes for product 24: the plan's amount as SA,
// premium 0, the yearly premium in AnnuityAge and paying term 1.
IllustrationArgs accidentPlan(const char* sa)
{
    // Paying term 1 and an SA argument of 0: the real sum assured is set from a decimal string
    // below, so the cases can pass amounts with cents such as 33333.33.
    IllustrationArgs args = proposal(24, 35, 1, 0, 0);
    // A one-year cover, matching the paying term of 1.
    args.CoverTerm = 1;
    args.SA = money(sa);
    // DependOnTheSumAssuredAlone changes this to 1 and gets the same eight lines, so the value
    // does not reach the schedule.
    args.AnnuityAge = 380;
    return args;
}

// Reads the working table back in insertion order (rowid) into the same row type the illustration
// loop fills, so each stored column can be checked field by field.
std::vector<AccidentScheduleRow> storedSchedule()
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM tbBenefitTable_PAHCY ORDER BY rowid"), investDb());
    std::vector<AccidentScheduleRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        AccidentScheduleRow row;
        row.nLine = rs.field(QStringLiteral("nLine")).toInt16();
        row.sItem = rs.field(QStringLiteral("sItem")).toString();
        row.curBaseBenefit = rs.field(QStringLiteral("curBaseBenefit")).toCurrency();
        row.curDBaseBenefit = rs.field(QStringLiteral("curDBaseBenefit")).toCurrency();
        row.curTBaseBenefit = rs.field(QStringLiteral("curTBaseBenefit")).toCurrency();
        row.sIA = rs.field(QStringLiteral("sIA")).toString();
        rows.push_back(row);
    }
    return rows;
}

using AccidentScheduleTest = IllustrationTest;

}  // namespace

// The chart start and the cash value at 70 get the marker values 77 and 55 first; the last two
// checks show that the accident plan leaves both alone.
TEST_F(AccidentScheduleTest, EightLinesForASumAssuredOf100000)
{
    ChartSeries1.nStart = 77;
    CashValueAt70 = Currency(55);
    SaveBenefitTableData(accidentPlan("100000"));
    const std::vector<AccidentScheduleRow> rows = storedSchedule();
    // The monthly annuity is the sum assured divided by 100, shown with one decimal and paid for
    // 100 months: 100000 / 100 = 1000.0.
    const QString annuity = QStringLiteral("每月1000.0(给付100个月)");
    struct Expected {
        const char* item;
        const char* base;
        const char* twice;
        const char* thrice;
        bool annuity;
    };
    // Base amounts are the sum assured times 1, 1, 0.75, 0.5, 0.3, 0.2, 0.15 and 0.1; the second
    // and third columns are twice and three times the base, and only the grade one and two lines
    // carry the annuity text.
    const Expected expected[] = {
        {"意外身故保险金", "100000", "200000", "300000", false},
        {"意外残疾保险金（一级）", "100000", "200000", "300000", true},
        {"意外残疾保险金（二级）", "75000", "150000", "225000", true},
        {"意外残疾保险金（三级）", "50000", "100000", "150000", false},
        {"意外残疾保险金（四级）", "30000", "60000", "90000", false},
        {"意外残疾保险金（五级）", "20000", "40000", "60000", false},
        {"意外残疾保险金（六级）", "15000", "30000", "45000", false},
        {"意外残疾保险金（七级）", "10000", "20000", "30000", false},
    };
    // Checked before the loop, so a table with more than eight rows fails here instead of the loop
    // reading past the end of expected.
    ASSERT_EQ(rows.size(), 8U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Failures name the line number 1 to 8, the same numbering as nLine.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(rows[i].nLine, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].sItem, QString::fromUtf8(expected[i].item));
        EXPECT_EQ(rows[i].curBaseBenefit, money(expected[i].base));
        EXPECT_EQ(rows[i].curDBaseBenefit, money(expected[i].twice));
        EXPECT_EQ(rows[i].curTBaseBenefit, money(expected[i].thrice));
        // Lines without an annuity store a bare asterisk.
        EXPECT_EQ(rows[i].sIA, expected[i].annuity ? annuity : QStringLiteral("*"));
    }
    // Nothing else is written or touched.
    EXPECT_TRUE(storedRows().empty());
    EXPECT_EQ(ChartSeries1.nStart, 77);
    EXPECT_EQ(CashValueAt70, Currency(55));
}

struct AmountCase {
    const char* name;
    const char* sa;
    int line;            // 1 to 8
    const char* base;    // curBaseBenefit of that line
    const char* thrice;  // curTBaseBenefit of that line
    const char* annuity;  // sIA of lines 2 and 3
};

class AccidentScheduleAmounts : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AccidentScheduleAmounts, LineAmountAndAnnuityText)
{
    const AmountCase& c = GetParam();
    CollectedAccidentScheduleRows schedule;
    // The loop is called directly with a collecting sink, so these cases write nothing to the
    // working database.
    illustrateAccidentSchedule(accidentPlan(c.sa), schedule);
    const std::vector<AccidentScheduleRow>& rows = schedule.rows;
    ASSERT_EQ(rows.size(), 8U);
    const AccidentScheduleRow& row = rows[static_cast<std::size_t>(c.line - 1)];
    EXPECT_EQ(row.curBaseBenefit, money(c.base));
    EXPECT_EQ(row.curTBaseBenefit, money(c.thrice));
    EXPECT_EQ(rows[1].sIA, QString::fromUtf8(c.annuity));
    EXPECT_EQ(rows[2].sIA, QString::fromUtf8(c.annuity));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccidentScheduleAmounts,
    ::testing::Values(
        // Grade five of 50000.
        AmountCase{"GradeFiveOf50000", "50000", 6, "10000", "30000", "每月500.0(给付100个月)"},
        // Nothing assured: all amounts 0.
        AmountCase{"NothingAssuredDeath", "0", 1, "0", "0", "每月0.0(给付100个月)"},
        AmountCase{"NothingAssuredGradeTwo", "0", 3, "0", "0", "每月0.0(给付100个月)"},
        // The monthly annuity 123.45 is shown halves away from zero.
        AmountCase{"AnnuityHalfAwayFromZero", "12345", 2, "12345", "37035", "每月123.5(给付100个月)"},
        // Lines 3 to 8 are stored at four decimals: 0.15 × 33333.33 = 4999.9995.
        AmountCase{"FourDecimalsGradeSix", "33333.33", 7, "4999.9995", "14999.9985", "每月333.3(给付100个月)"},
        // Lines 1 and 2 are the sum assured itself.
        AmountCase{"WholeSumGradeOne", "33333.33", 2, "33333.33", "99999.99", "每月333.3(给付100个月)"}),
    test::namedBy(&AmountCase::name));

TEST_F(AccidentScheduleTest, AWorkingTableThatCannotBeWrittenFailsTheCall)
{
    // Without the table the save has nowhere to write, and the failure must reach the caller as an
    // Error.
    investDb().execute(QStringLiteral("DROP TABLE tbBenefitTable_PAHCY"));
    EXPECT_THROW(SaveBenefitTableData(accidentPlan("100000")), Error);
}

TEST(AccidentScheduleLines, DependOnTheSumAssuredAlone)
{
    // A plain TEST without the fixture: both runs only collect rows.
    IllustrationArgs args = accidentPlan("80000");
    CollectedAccidentScheduleRows plain;
    illustrateAccidentSchedule(args, plain);
    // Age, gender, annual premium and AnnuityAge all change between the two runs; the rows must
    // not.
    args.Age = 59;
    args.Gender = 2;
    args.AnnualPremium = Currency(999);
    args.AnnuityAge = 1;
    CollectedAccidentScheduleRows other;
    illustrateAccidentSchedule(args, other);
    ASSERT_EQ(plain.rows.size(), 8U);
    ASSERT_EQ(other.rows.size(), 8U);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(plain.rows[i].curBaseBenefit, other.rows[i].curBaseBenefit);
        EXPECT_EQ(plain.rows[i].sIA, other.rows[i].sIA);
    }
    EXPECT_EQ(plain.rows[4].curDBaseBenefit, Currency(48000));
}

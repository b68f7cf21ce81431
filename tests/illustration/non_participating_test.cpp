// Non-participating products 40, 49, 70, 75, 101 and 104 on formula-made
// factor tables: the factor of policy year j is j hundredths of the factor
// unit (10·j per 1000, 100·j per 10000 for WL_VLM01), so that a sum assured
// of 100000 has a cash value of 1000·j.
#include "illustration/illustration_fixture.h"

#include "core/working_tables.h"
#include "illustration/benefit_table_engine.h"
#include "illustration/chart_series.h"
#include "illustration/non_participating.h"
#include "platform/base/error.h"

using namespace corvane;
using namespace corvane::test;

namespace {

class NonParticipatingTest : public IllustrationTest {
protected:
    // Factor rows of policy years 1 to lastYear for one key of the product's table.
    void addFactors(std::int16_t productId, int age, int term, int lastYear, const FactorFormula& formula = {})
    {
        QString table;
        FactorColumns columns;
        double unit = 1000.0;
        switch (productId) {
        case 40:
            table = QStringLiteral("tbCashValue_TL_DNM01");
            break;
        case 49:
            table = QStringLiteral("tbCashValue_TL_INP01");
            break;
        case 70:
            table = QStringLiteral("tbCashValue_ED_PMB01");
            columns = {QStringLiteral("nAge"), QStringLiteral("nInf")};
            break;
        case 75:
            table = QStringLiteral("tbCashValue_WL_VLM01");
            unit = 10000.0;
            break;
        case 104:
            table = QStringLiteral("tbCashValue_CI_TQL01");
            break;
        default:
            return;  // no factor table
        }
        rates().addFactors(table, age, term, lastYear, formula ? formula : factorsPerYear(unit / 100.0), columns);
    }
};

}  // namespace

// ------------------------------------------------- rows, keys and premiums

struct TermCase {
    const char* name;
    std::int16_t productId;
    std::int16_t age;
    std::int16_t coverTerm;  // as the proposal form passes them
    std::int16_t payingTerm;
    std::int32_t sa;
    int factorTerm;  // the only nTerm key the fixture fills for the case
    int rows;
    int payingYears;
};

// One program folder serves all cases (their keys differ); each case starts
// from emptied working tables.
TEST_F(NonParticipatingTest, RowsFactorKeyAndPremiumColumns)
{
    const TermCase cases[] = {
        {"TL_DNM01, 20 years", 40, 30, 20, 20, 100000, 20, 20, 20},
        {"TL_DNM01, to age 60", 40, 35, -60, -60, 100000, 25, 25, 25},
        {"TL_INP01, 20 years", 49, 30, 20, 15, 100000, 15, 20, 15},
        {"TL_INP01, to age 60", 49, 30, -60, -55, 100000, 25, 30, 25},
        {"ED_PMB01, 20 years", 70, 30, 20, 20, 100000, 20, 20, 20},
        {"WL_VLM01, entry age 0", 75, 0, 0, 10, 100000, 10, 106, 10},
        {"CI_TQL01, entry age 0", 104, 0, -70, 20, 100000, 20, 70, 20},
        {"CI_TQL01, entry age 60", 104, 60, -70, 10, 100000, 10, 10, 10},
        {"WL_MEB01", 101, 40, 0, 10, 50, 0, 66, 10},
    };
    for (const TermCase& c : cases) {
        SCOPED_TRACE(c.name);
        addFactors(c.productId, c.age, c.factorTerm, c.rows);
        ClearWorkingTables();
        SaveBenefitTableData(coveredProposal(c.productId, c.age, c.coverTerm, c.payingTerm, c.sa, 5000));
        const std::vector<BenefitRow> rows = storedRows();
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        for (int j = 1; j <= c.rows; ++j) {
            const BenefitRow& row = rows[static_cast<std::size_t>(j - 1)];
            SCOPED_TRACE(j);
            EXPECT_EQ(row.nYear, j);
            EXPECT_EQ(row.nAge, c.age + j);
            // WL_MEB01 shows the limit of its allowance benefits, 1000 days of the daily amount.
            EXPECT_EQ(row.curSA, Currency(c.productId == 101 ? c.sa * 1000 : c.sa));
            // Only TL_DNM01 applies the paying test to the term premium; its premiums run to the end anyway.
            EXPECT_EQ(row.curTermPremium, Currency(5000));
            EXPECT_EQ(row.curYearPremium, Currency(j <= c.payingYears ? 5000 * j : 0));
            if (c.productId == 101) {
                EXPECT_FALSE(row.curCashValue.has_value());
                EXPECT_FALSE(row.curDeathBenefit.has_value());
            } else {
                EXPECT_EQ(row.curCashValue, Currency(1000 * j));
            }
            EXPECT_FALSE(row.curDividend2.has_value());
            EXPECT_FALSE(row.curSumDividend1.has_value());
        }
    }
}

// ------------------------------------------------------ the death benefit

struct DeathCase {
    const char* name;
    std::int16_t productId;
    std::int16_t coverTerm;
    std::int16_t payingTerm;
    int rows;
    std::int32_t expected[6];  // at attained ages 1, 2, 3, 4, 17 and 18
};

TEST_F(NonParticipatingTest, GradingAndMinorsCapByProductForAChildOfAgeZero)
{
    const DeathCase cases[] = {
        // Level sum assured, neither graded nor capped.
        {"TL_DNM01", 40, 20, 20, 20, {200000, 200000, 200000, 200000, 200000, 200000}},
        // The monthly benefit, capped below 18.
        {"TL_INP01", 49, 20, 15, 20, {100000, 100000, 100000, 100000, 100000, 200000}},
        // Graded, then capped.
        {"ED_PMB01", 70, 20, 20, 20, {80000, 100000, 100000, 100000, 100000, 200000}},
        // Graded, never capped.
        {"WL_VLM01", 75, 0, 20, 106, {80000, 120000, 160000, 200000, 200000, 200000}},
        // The premiums paid, capped below 18: 17 × 6000 = 102000.
        {"CI_TQL01", 104, -70, 20, 70, {6000, 12000, 18000, 24000, 100000, 108000}},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        addFactors(c.productId, 0, c.productId == 40 ? c.rows : c.payingTerm, c.rows);
        ClearWorkingTables();
        SaveBenefitTableData(coveredProposal(c.productId, 0, c.coverTerm, c.payingTerm, 200000, 6000));
        const std::vector<BenefitRow> rows = storedRows();
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        const int ages[6] = {1, 2, 3, 4, 17, 18};
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(ages[i]);
            EXPECT_EQ(rows[static_cast<std::size_t>(ages[i] - 1)].curDeathBenefit, Currency(c.expected[i]));
        }
    }
}

// --------------------------------------------------------- product figures

TEST_F(NonParticipatingTest, MedicalPlanAllowanceGrowsToOneAndAHalfTimesItsFirstYear)
{
    addFactors(75, 30, 20, 76);
    ChartSeries1.nStart = 77;
    CashValueAt70 = Currency(55);
    SaveBenefitTableData(coveredProposal(75, 30, 0, 20, 100000, 3000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 76U);
    EXPECT_EQ(rows[0].curAnnuity, money("100"));
    EXPECT_EQ(rows[1].curAnnuity, money("102.5"));
    EXPECT_EQ(rows[19].curAnnuity, money("147.5"));
    EXPECT_EQ(rows[20].curAnnuity, money("150"));  // year 21: equal to the cap, not above it
    EXPECT_EQ(rows[21].curAnnuity, money("150"));
    EXPECT_EQ(rows[75].curAnnuity, money("150"));
    // Per 10000: a factor of 1500 in year 15 gives 15000.
    EXPECT_EQ(rows[14].curCashValue, Currency(15000));
    EXPECT_FALSE(rows[0].curMaturityBenefit.has_value());
    // No chart series.
    EXPECT_EQ(ChartSeries1.nStart, 77);
    EXPECT_EQ(CashValueAt70, Currency(55));
}

TEST_F(NonParticipatingTest, MedicalPlanAllowanceRoundsToOneDecimalHalvesToEven)
{
    // SA 100250: the first allowance 100.25 is shown 100.2 (halves away from
    // zero would give 100.3); the cap 150.375 is reached exactly in year 21.
    addFactors(75, 30, 20, 76);
    SaveBenefitTableData(coveredProposal(75, 30, 0, 20, 100250, 3000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 76U);
    EXPECT_EQ(rows[0].curAnnuity, money("100.2"));
    EXPECT_EQ(rows[1].curAnnuity, money("102.8"));   // 102.75625
    EXPECT_EQ(rows[19].curAnnuity, money("147.9"));  // 147.86875
    EXPECT_EQ(rows[20].curAnnuity, money("150.4"));
    EXPECT_EQ(rows[21].curAnnuity, money("150.4"));
}

TEST_F(NonParticipatingTest, CriticalIllnessBenefitGrowsAndTheLeukaemiaBenefitEndsAt25)
{
    addFactors(104, 0, 20, 70);
    SaveBenefitTableData(coveredProposal(104, 0, -70, 20, 100000, 6000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 70U);
    EXPECT_EQ(rows[0].curMaturityBenefit, Currency(100000));
    EXPECT_EQ(rows[1].curMaturityBenefit, Currency(105000));
    EXPECT_EQ(rows[69].curMaturityBenefit, Currency(445000));  // 1 + 0.05 × 69
    EXPECT_EQ(rows[0].curDividend1, Currency(50000));
    EXPECT_EQ(rows[24].curDividend1, Currency(110000));  // age 25: half of 220000
    EXPECT_EQ(rows[25].curDividend1, Currency());        // age 26
    EXPECT_EQ(rows[69].curDividend1, Currency());
    // After the paying years the death benefit stays at the premiums paid.
    EXPECT_EQ(rows[19].curDeathBenefit, Currency(120000));
    EXPECT_EQ(rows[20].curDeathBenefit, Currency(120000));
    EXPECT_EQ(rows[69].curDeathBenefit, Currency(120000));
    EXPECT_EQ(rows[20].curYearPremium, Currency());
}

TEST_F(NonParticipatingTest, CriticalIllnessFromAge60HasNoLeukaemiaBenefit)
{
    addFactors(104, 60, 10, 10);
    SaveBenefitTableData(coveredProposal(104, 60, -70, 10, 100000, 8000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 10U);
    for (const BenefitRow& row : rows) {
        EXPECT_EQ(row.curDividend1, Currency());
    }
    EXPECT_EQ(rows[9].curMaturityBenefit, Currency(145000));
    EXPECT_EQ(rows[9].curDeathBenefit, Currency(80000));
}

TEST_F(NonParticipatingTest, PremiumReturnPaysThePremiumsToOneDecimalHalvesToEvenAtMaturity)
{
    addFactors(70, 30, 20, 20);
    IllustrationArgs args = coveredProposal(70, 30, 20, 20);
    args.AnnualPremium = money("1234.5625");  // 20 × = 24691.25
    SaveBenefitTableData(args);
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 20U);
    for (int j = 0; j < 19; ++j) {
        EXPECT_EQ(rows[static_cast<std::size_t>(j)].curMaturityBenefit, Currency());
    }
    EXPECT_EQ(rows[19].curMaturityBenefit, money("24691.2"));
    EXPECT_EQ(rows[19].curYearPremium, money("24691.25"));
}

TEST_F(NonParticipatingTest, ANullFactorIsACashValueOfZero)
{
    addFactors(40, 30, 10, 10, [](int j) { return j == 4 ? std::nullopt : std::optional<double>(10.0 * j); });
    SaveBenefitTableData(coveredProposal(40, 30, 10, 10));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows[2].curCashValue, Currency(3000));
    EXPECT_EQ(rows[3].curCashValue, Currency());
}

TEST_F(NonParticipatingTest, AMissingFactorYearFailsThatYearAndKeepsTheEarlierRows)
{
    addFactors(49, 30, 15, 7);  // years 1 to 7 of 20
    const Error e = errorOf(coveredProposal(49, 30, 20, 15));
    EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    EXPECT_TRUE(e.description().contains(QStringLiteral("tbCashValue_TL_INP01"))) << qPrintable(e.description());
    EXPECT_EQ(storedRows().size(), 7U);
}

TEST(NonParticipatingLoop, RejectsAProductOfAnotherFamily)
{
    CollectedBenefitRows sink;
    EXPECT_THROW(illustrateNonParticipating(coveredProposal(48, 30, 10, 5), sink), Error);
    EXPECT_TRUE(sink.rows.empty());
}

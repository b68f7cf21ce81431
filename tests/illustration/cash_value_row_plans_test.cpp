// Protection and annuity plans on wide cash-value rows, products 3, 16, 20 and
// 22: the text keys of the rows ('YEAR' / 'SING', "20" / "至60"), the benefit
// period, the fixed factors of the row of age 75, and the failures of a row
// that cannot answer.
#include "illustration/illustration_fixture.h"

#include "core/working_tables.h"
#include "illustration/benefit_table_engine.h"
#include "illustration/cash_value_row_plans.h"
#include "illustration/chart_series.h"
#include "platform/base/error.h"
#include "support/case_names.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// The protection table is looked up with a Freq column as well; the annuity table, as created
// below, has no Freq column.
const QString kProtection = QStringLiteral("tbCashValue_QU_PRO");
const QString kAnnuity = QStringLiteral("tbCashValue_QU_ANN");

class CashValueRowPlansTest : public IllustrationTest {
protected:
    // One wide row with YR1 to YR<lastYear>; freq is left out for QU_ANN.
    void addRow(const QString& table, int age, int gender, const char* freq, const QString& term, int lastYear,
                const FactorFormula& factor)
    {
        // Term is bound as text, so keys such as "20" and "至60" are matched as strings.
        QStringList columns{QStringLiteral("age"), QStringLiteral("nGender"), QStringLiteral("Term")};
        std::vector<Value> values{Value(age), Value(gender), Value(term)};
        // A null freq leaves the column out altogether, because the annuity table has none.
        if (freq != nullptr) {
            columns << QStringLiteral("Freq");
            values.emplace_back(freq);
        }
        // One column per year; a factor function that returns nothing stores NULL for that year,
        // which ANullYearFailsThatYear uses to make year 3 fail.
        for (int j = 1; j <= lastYear; ++j) {
            columns << QStringLiteral("YR%1").arg(j);
            const std::optional<double> f = factor(j);
            values.push_back(f ? Value(*f) : Value());
        }
        // One placeholder per column, bound in column order from values, which is built in step
        // with columns.
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            marks << QStringLiteral("?");
        }
        rates().db().execute(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u',')), values);
    }

    // Every plan here runs to age 75: -75 follows the negative-means-up-to-an-age form of
    // wideTermKey, and entry age 30 gives 45 rows, 55 gives 20 and 72 gives 3.
    static IllustrationArgs plan(std::int16_t productId, std::int16_t age, std::int16_t payingTerm,
                                 std::int16_t extraTerm, std::int32_t sa, std::int32_t premium)
    {
        IllustrationArgs args = coveredProposal(productId, age, -75, payingTerm, sa, premium);
        // ExtraTerm carries the chosen benefit term when the paying term cannot, as for product
        // 16, whose form passes -1: at entry age 50, ExtraTerm -55 gives five years.
        args.ExtraTerm = extraTerm;
        return args;
    }
};

// One case per key form: the row the plan must read and a decoy row whose factors would show if
// the wrong key were used.
struct TextKeyCase {
    const char* name;
    std::int16_t productId;
    std::int16_t payingTerm;
    std::int16_t extraTerm;
    const char* freq;      // nullptr for the annuity table
    const char* term;      // the key the row must be found under
    const char* decoyFreq;
    const char* decoyTerm; // a row under a key the plan must not read
    // True for the plans paid by one premium, which show nothing paid in year 2.
    bool singlePremium;
};

class TextKeys : public CashValueRowPlansTest, public ::testing::WithParamInterface<TextKeyCase> {};

}  // namespace

// The right row has factor 7·j per 1000 and the decoy 3·j, so on a sum assured of 100000 year 1
// gives 7 × 100 = 700 and year 44 gives 308 × 100 = 30800; the decoy would give 300 and 13200.
TEST_P(TextKeys, SelectTheRowOfThePlansFrequencyAndTerm)
{
    const TextKeyCase& c = GetParam();
    const QString& table = c.freq != nullptr ? kProtection : kAnnuity;
    addRow(table, 30, 1, c.freq, QString::fromUtf8(c.term), 44, factorsPerYear(7));
    addRow(table, 30, 1, c.decoyFreq, QString::fromUtf8(c.decoyTerm), 44, factorsPerYear(3));
    ChartSeries1.nStart = 77;
    SaveBenefitTableData(plan(c.productId, 30, c.payingTerm, c.extraTerm, 100000, 4000));
    const std::vector<BenefitRow> rows = storedRows();
    // 45 rows for ages 31 to 75, although each row holds only 44 year columns: the age-75 row
    // reads none.
    ASSERT_EQ(rows.size(), 45U);
    EXPECT_EQ(rows[0].curCashValue, Currency(700));
    EXPECT_EQ(rows[43].curCashValue, Currency(30800));
    // Every row shows the premium of the year; the premiums paid stop with the paying years.
    EXPECT_EQ(rows[1].curTermPremium, Currency(4000));
    // Year 2 of a regular-premium plan shows the two premiums paid so far, 2 × 4000.
    EXPECT_EQ(rows[1].curYearPremium, Currency(c.singlePremium ? 0 : 8000));
    EXPECT_EQ(rows[44].curTermPremium, Currency(4000));
    // These plans fill no dividend columns.
    EXPECT_FALSE(rows[0].curDividend1.has_value());
    EXPECT_FALSE(rows[0].curSumDividend3.has_value());
    EXPECT_EQ(ChartSeries1.nStart, 77);
}

// Worked: a paying term of -55 looks up "至55", so the decoy "55" under the same frequency must be
// missed; product 16 passes -1, which wideTermKey would turn into "至1", so its key comes from
// ExtraTerm; product 22 reads "SING" whatever its terms, with its paying term 10 as the decoy.
INSTANTIATE_TEST_SUITE_P(
    WideRows, TextKeys,
    ::testing::Values(TextKeyCase{"protection_years", 3, 20, 0, "YEAR", "20", "SING", "20", false},
                      TextKeyCase{"protection_to_age", 3, -55, 0, "YEAR", "至55", "YEAR", "55", false},
                      TextKeyCase{"single_protection_years", 16, -1, 10, "SING", "10", "YEAR", "10", true},
                      TextKeyCase{"single_protection_to_age", 16, -1, -60, "SING", "至60", "SING", "至1", true},
                      TextKeyCase{"annuity_to_age", 20, -60, 0, nullptr, "至60", nullptr, "SING", false},
                      TextKeyCase{"single_annuity", 22, 10, -60, nullptr, "SING", nullptr, "10", true}),
    test::namedBy(&TextKeyCase::name));

// Positive terms are years written as plain digits; negative ones are an end age prefixed with 至.
TEST(WideTermKey, YearsAndUpToAnAge)
{
    EXPECT_EQ(wideTermKey(20), QStringLiteral("20"));
    EXPECT_EQ(wideTermKey(-60), QStringLiteral("至60"));
}

// Entry age 30 paying to 60 means 30 years of 3000: 90000 paid by year 30 and nothing added after,
// though every row still shows the yearly premium.
TEST_F(CashValueRowPlansTest, ProtectionPlanPayingUpToAge60)
{
    addRow(kProtection, 30, 1, "YEAR", QStringLiteral("至60"), 74, factorsPerYear(10));
    SaveBenefitTableData(plan(3, 30, -60, 0, 100000, 3000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 45U);  // ages 31 to 75
    EXPECT_EQ(rows[29].curYearPremium, Currency(90000));
    EXPECT_EQ(rows[30].curYearPremium, Currency());
    EXPECT_EQ(rows[30].curTermPremium, Currency(3000));
    // Year 29 still 2 × SA; year 30 (E) pays half the SA and covers 1.5 × SA from then on.
    EXPECT_EQ(rows[28].curDeathBenefit, Currency(200000));
    EXPECT_EQ(rows[28].curAnnuity, Currency());
    EXPECT_EQ(rows[29].curDeathBenefit, Currency(150000));
    EXPECT_EQ(rows[29].curAnnuity, Currency(50000));
    EXPECT_EQ(rows[30].curAnnuity, Currency());
    // Year 30 at factor 10·j per 1000 is 300 per 1000, so 300 × 100 = 30000.
    EXPECT_EQ(rows[29].curCashValue, Currency(30000));
    EXPECT_EQ(rows[43].curMaturityBenefit, Currency());
    // Age 75: the fixed factor 1500, not YR45.
    const BenefitRow& last = rows[44];
    EXPECT_EQ(last.curCashValue, Currency(150000));
    EXPECT_EQ(last.curMaturityBenefit, Currency(150000));
    EXPECT_EQ(last.curDeathBenefit, Currency(150000));
    EXPECT_EQ(last.curAnnuity, Currency());
}

TEST_F(CashValueRowPlansTest, SinglePremiumProtectionTakesItsBenefitPeriodFromTheChosenTerm)
{
    // Up to age 55 at entry age 50: E = 5; the form passes -1 as the paying term.
    addRow(kProtection, 50, 2, "SING", QStringLiteral("至55"), 24, factorsPerYear(10));
    // A female row at entry age 50 under SING and 至55; the premium of 60000 is paid once.
    IllustrationArgs args = plan(16, 50, -1, -55, 100000, 60000);
    // Gender 2, so the lookup finds the row added with nGender 2.
    args.Gender = 2;
    SaveBenefitTableData(args);
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 25U);
    EXPECT_EQ(rows[0].curTermPremium, Currency(60000));
    // The single premium counts as paid in year 1 only, while every row shows it as the term
    // premium.
    EXPECT_EQ(rows[0].curYearPremium, Currency(60000));
    EXPECT_EQ(rows[1].curTermPremium, Currency(60000));
    EXPECT_EQ(rows[1].curYearPremium, Currency());
    EXPECT_EQ(rows[3].curDeathBenefit, Currency(200000));
    EXPECT_EQ(rows[3].curAnnuity, Currency());
    // Year 5 is age 55, the end of the chosen period: half the sum assured is paid out and the
    // death cover drops to 1.5 times.
    EXPECT_EQ(rows[4].curDeathBenefit, Currency(150000));
    EXPECT_EQ(rows[4].curAnnuity, Currency(50000));
    EXPECT_EQ(rows[5].curAnnuity, Currency());
    EXPECT_EQ(rows[24].curCashValue, Currency(150000));
    EXPECT_EQ(rows[24].curMaturityBenefit, Currency(150000));
}

TEST_F(CashValueRowPlansTest, ABenefitPeriodBeyondAge75PaysNoSurvivalBenefit)
{
    addRow(kProtection, 60, 1, "SING", QStringLiteral("20"), 14, factorsPerYear(10));
    // Entry age 60 with 20 years ends at 80, past the last illustrated age 75, so the step down
    // never comes: 2 × SA and no annuity in all 15 rows, while the age-75 row still takes the
    // fixed factor 1500.
    SaveBenefitTableData(plan(16, 60, -1, 20, 100000, 60000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 15U);
    for (const BenefitRow& row : rows) {
        EXPECT_EQ(row.curDeathBenefit, Currency(200000)) << row.nYear;
        EXPECT_EQ(row.curAnnuity, Currency()) << row.nYear;
    }
    EXPECT_EQ(rows[14].curCashValue, Currency(150000));
    EXPECT_EQ(rows[14].curMaturityBenefit, Currency(150000));
}

TEST_F(CashValueRowPlansTest, ChildrenAreCoveredForGradedTwiceTheSumAssuredCappedBelow18)
{
    // Entry age 0 with a 20-year term: 75 rows, the cap at the sum assured lifting at age 18, and
    // the survival payment in year 20.
    addRow(kProtection, 0, 1, "YEAR", QStringLiteral("20"), 74, factorsPerYear(10));
    SaveBenefitTableData(plan(3, 0, 20, 0, 100000, 2000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 75U);
    EXPECT_EQ(rows[0].curDeathBenefit, Currency(80000));    // 0.8 × SA
    EXPECT_EQ(rows[1].curDeathBenefit, Currency(100000));   // 1.2 × SA capped
    EXPECT_EQ(rows[2].curDeathBenefit, Currency(100000));   // 1.6 × SA capped
    EXPECT_EQ(rows[16].curDeathBenefit, Currency(100000));  // age 17: 2 × SA capped
    EXPECT_EQ(rows[17].curDeathBenefit, Currency(200000));  // age 18
    EXPECT_EQ(rows[19].curDeathBenefit, Currency(150000));  // year 20
    EXPECT_EQ(rows[19].curAnnuity, Currency(50000));
}

TEST_F(CashValueRowPlansTest, AnnuityPlanFromAge60WithAFivePercentSimpleIncrease)
{
    // Factor 200·j per 1000: the cash value passes the sum assured from year 6.
    addRow(kAnnuity, 55, 1, nullptr, QStringLiteral("10"), 19, factorsPerYear(200));
    // Ten years of 10000 give 100000 paid by year 10 and nothing further after.
    SaveBenefitTableData(plan(20, 55, 10, 0, 100000, 10000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 20U);  // ages 56 to 75
    EXPECT_EQ(rows[9].curYearPremium, Currency(100000));
    EXPECT_EQ(rows[10].curYearPremium, Currency());
    EXPECT_EQ(rows[10].curTermPremium, Currency(10000));
    // The greater of the sum assured and the cash value.
    EXPECT_EQ(rows[4].curCashValue, Currency(100000));
    EXPECT_EQ(rows[4].curDeathBenefit, Currency(100000));
    EXPECT_EQ(rows[5].curCashValue, Currency(120000));
    EXPECT_EQ(rows[5].curDeathBenefit, Currency(120000));
    // 12000 at age 60, then 5 % of that more each year: 12000 × 1.7 at age 74.
    EXPECT_EQ(rows[3].curAnnuity, Currency());
    // curAnnuity adds up what has been paid: 12000 at 60, then 12600 at 61 for 24600; the fifteen
    // payments to age 74 come to 12000 × (15 + 0.05 × 105) = 243000, and age 75 adds none.
    EXPECT_EQ(rows[4].curAnnuity, Currency(12000));
    EXPECT_EQ(rows[5].curAnnuity, Currency(24600));
    EXPECT_EQ(rows[17].curAnnuity, Currency(222600));
    EXPECT_EQ(rows[18].curAnnuity, Currency(243000));
    // Age 75: factor 1000, the sum assured at maturity, no annuity of the year.
    const BenefitRow& last = rows[19];
    EXPECT_EQ(last.curCashValue, Currency(100000));
    EXPECT_EQ(last.curDeathBenefit, Currency(100000));
    EXPECT_EQ(last.curMaturityBenefit, Currency(100000));
    EXPECT_EQ(last.curAnnuity, Currency(243000));
    // Only the last row shows a maturity benefit.
    EXPECT_EQ(rows[18].curMaturityBenefit, Currency());
}

TEST_F(CashValueRowPlansTest, NoRowForTheKeyFailsTheFirstYear)
{
    addRow(kProtection, 30, 1, "YEAR", QStringLiteral("20"), 44, factorsPerYear(10));
    // Paying 25 years needs Term '25', which no row has, so year 1 fails with that key in the
    // message and nothing is written.
    const Error e = errorOf(plan(3, 30, 25, 0, 100000, 3000));
    EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    EXPECT_TRUE(e.description().contains(QStringLiteral("Term='25'"))) << qPrintable(e.description());
    EXPECT_TRUE(storedRows().empty());
}

TEST_F(CashValueRowPlansTest, ANullYearFailsThatYearAndTheEarlierRowsStay)
{
    addRow(kAnnuity, 40, 1, nullptr, QStringLiteral("SING"), 34,
           [](int j) { return j == 3 ? std::nullopt : std::optional<double>(10.0 * j); });
    // YR3 is NULL: the lookup fails in year 3, and the two rows written before it stay in the
    // table.
    const Error e = errorOf(plan(22, 40, -1, 0, 100000, 50000));
    EXPECT_EQ(e.number(), ErrorNumber::InvalidNull);
    EXPECT_TRUE(e.description().contains(QStringLiteral("YR3"))) << qPrintable(e.description());
    EXPECT_EQ(storedRows().size(), 2U);
}

// Entry age 72 covers years 1 to 3 and needs no YR4; entry age 60 reaches YR4 in year 4.
TEST_F(CashValueRowPlansTest, OnlyTheYearsBeforeAge75NeedAColumn)
{
    // A table with three year columns: enough for entry age 72, not for 60.
    rates().db().execute(QStringLiteral("DROP TABLE tbCashValue_QU_ANN"));
    rates().db().execute(QStringLiteral("CREATE TABLE tbCashValue_QU_ANN (age SMALLINT, nGender SMALLINT, "
                                        "Term TEXT(10), YR1 DOUBLE, YR2 DOUBLE, YR3 DOUBLE)"));
    // The databases are closed and reopened after the table is replaced, and the reopen must
    // succeed before any row is added.
    CloseDatabases();
    ASSERT_TRUE(OpenDatabases());
    addRow(kAnnuity, 72, 1, nullptr, QStringLiteral("5"), 3, factorsPerYear(100));
    addRow(kAnnuity, 60, 1, nullptr, QStringLiteral("5"), 3, factorsPerYear(100));

    SaveBenefitTableData(plan(20, 72, 5, 0, 100000, 20000));
    EXPECT_EQ(storedRows().size(), 3U);

    // Emptied first, so the count below holds only the second plan's years 1 to 3, written before
    // YR4 fails.
    ClearWorkingTables();
    const Error e = errorOf(plan(20, 60, 5, 0, 100000, 20000));
    EXPECT_EQ(e.number(), ErrorNumber::ItemNotFound);
    EXPECT_TRUE(e.description().contains(QStringLiteral("YR4"))) << qPrintable(e.description());
    EXPECT_EQ(storedRows().size(), 3U);
}

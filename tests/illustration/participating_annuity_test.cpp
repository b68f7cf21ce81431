// Participating annuity, product 84, on formula-made rates: the dividend scale
// of the fixture (cv = 10·d, rv = 20·d, vnp = 12.5) and cash-value factors
// 5·j per 1000 of sum assured.
#include "illustration/illustration_fixture.h"

#include "core/catalog.h"
#include "illustration/benefit_table_engine.h"
#include "illustration/chart_series.h"
#include "illustration/illustration_errors.h"
#include "platform/base/error.h"

using namespace corvane;
using namespace corvane::test;

namespace {

class ParticipatingAnnuityTest : public IllustrationTest {
protected:
    void SetUp() override
    {
        IllustrationTest::SetUp();
        rates().db().execute(QStringLiteral("INSERT INTO tbProductList (nID, bAvailable, bEnabled) VALUES (84, 1, 1)"));
        InitGeneralProducts();
    }
    void TearDown() override
    {
        clearProductCatalog();
        IllustrationTest::TearDown();
    }

    // The rates of one key: dividend durations 0 to rows − 1 and cash-value
    // years 1 to cashValueYears (all rows when negative).
    void addRates(int age, int payingTerm, int rows, int cashValueYears = -1, const ScaleFormula& scale = linearScale)
    {
        rates().addScaleAndFactors(QStringLiteral("AN_GLD01"), age, payingTerm, rows, cashValueYears, scale);
    }

    static IllustrationArgs annuity(std::int16_t age, std::int16_t payingTerm, Currency sa, std::int32_t premium)
    {
        IllustrationArgs args = coveredProposal(84, age, -75, payingTerm, 0, premium);
        args.SA = sa;
        return args;
    }
};

}  // namespace

TEST_F(ParticipatingAnnuityTest, WorkedExampleEntryAge30PayingTenYears)
{
    addRates(30, 10, 45);
    ChartSeries1.nStart = 77;
    CashValueAt70 = Currency(55);
    SaveBenefitTableData(annuity(30, 10, Currency(100000), 9000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 45U);  // ages 31 to 75
    for (int j = 1; j <= 45; ++j) {
        const BenefitRow& row = rows[static_cast<std::size_t>(j - 1)];
        const int a = 30 + j;
        SCOPED_TRACE(j);
        EXPECT_EQ(row.nYear, j);
        EXPECT_EQ(row.nAge, a);
        EXPECT_EQ(row.curSA, Currency(100000));
        EXPECT_EQ(row.curTermPremium, Currency(j <= 10 ? 9000 : 0));
        EXPECT_EQ(row.curYearPremium, Currency(j <= 10 ? 9000 * j : 0));
        // 1.1 × SA for each year paid, at most the ten paying years.
        EXPECT_EQ(row.curDeathBenefit, Currency(110000 * std::min(j, 10)));
        EXPECT_EQ(row.curMaturityBenefit, Currency(a == 75 ? 1000000 : 0));
        // The start annuity (10 % of SA) and 10 % a year to age 60, 20 % from 61 to 74.
        const int annuities = a <= 60 ? 10000 * (j + 1) : 310000 + 20000 * (std::min(a, 74) - 60);
        EXPECT_EQ(row.curAnnuity, Currency(annuities));
        EXPECT_EQ(row.curCashValue, Currency(500 * j));
    }
    // Year 1 rests on vnp alone: 100 × 12.5 × dk.
    EXPECT_EQ(rows[0].curDividend1, money("4.375"));
    EXPECT_EQ(rows[0].curDividend2, money("17.5"));
    EXPECT_EQ(rows[0].curDividend3, money("30.625"));
    // Year 2 subtracts the start annuity: 20 − 1000 × 10000 / 100000 + 12.5 = −67.5.
    EXPECT_EQ(rows[1].curDividend1, money("-23.625"));
    EXPECT_EQ(rows[1].curDividend3, money("-165.375"));
    // Year 32 (age 62) subtracts the doubled annuity of age 61: 620 − 200 + 12.5.
    EXPECT_EQ(rows[31].curDividend1, money("151.375"));
    // The product sets no chart series.
    EXPECT_EQ(ChartSeries1.nStart, 77);
    EXPECT_EQ(CashValueAt70, Currency(55));
}

TEST_F(ParticipatingAnnuityTest, EntryAge60DoublesTheAnnuityFromTheFirstYear)
{
    addRates(60, 10, 15);
    SaveBenefitTableData(annuity(60, 10, Currency(100000), 9000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 15U);
    EXPECT_EQ(rows[0].curAnnuity, Currency(30000));  // start 10000 + the doubled 20000
    EXPECT_EQ(rows[13].curAnnuity, Currency(290000));
    EXPECT_EQ(rows[14].curAnnuity, Currency(290000));  // age 75 adds nothing
    EXPECT_EQ(rows[14].curMaturityBenefit, Currency(1000000));
    EXPECT_EQ(rows[14].curDeathBenefit, Currency(1100000));
}

TEST_F(ParticipatingAnnuityTest, StartAnnuityKeepsThreeDecimalsAndLaterAnnuitiesTwo)
{
    // SA × 5 = 6172.45: start floor(61724.5 + 0.05) / 1000 = 61.724 (0.5 as the
    // addend would give 61.725); yearly floor(6172.45 + 0.5) / 100 = 61.72.
    addRates(30, 5, 45);
    SaveBenefitTableData(annuity(30, 5, money("1234.49"), 100));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 45U);
    EXPECT_EQ(rows[0].curAnnuity, money("123.44"));   // 123.444 to whole cents
    EXPECT_EQ(rows[1].curAnnuity, money("185.16"));   // 185.164
    EXPECT_EQ(rows[29].curAnnuity, money("1913.32"));  // age 60: 61.724 + 30 × 61.72
    // From age 61 the yearly amount is floor(12344.9 + 0.5) / 100 = 123.45.
    EXPECT_EQ(rows[30].curAnnuity, money("2036.77"));  // 2036.774
    // The maturity benefit is SA × 5 to one decimal, halves to even: 6172.4.
    EXPECT_EQ(rows[44].curMaturityBenefit, money("6172.4"));
}

TEST_F(ParticipatingAnnuityTest, DeathBenefitIsCappedBelowAge18)
{
    addRates(5, 10, 70);
    SaveBenefitTableData(annuity(5, 10, Currency(50000), 4000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 70U);
    EXPECT_EQ(rows[0].curDeathBenefit, Currency(55000));    // age 6: no juvenile grading
    EXPECT_EQ(rows[1].curDeathBenefit, Currency(100000));   // 110000 capped
    EXPECT_EQ(rows[11].curDeathBenefit, Currency(100000));  // age 17
    EXPECT_EQ(rows[12].curDeathBenefit, Currency(550000));  // age 18: ten years paid
}

TEST_F(ParticipatingAnnuityTest, ErrorsEndTheIllustrationAndKeepTheEarlierRows)
{
    addRates(30, 10, 45, 2);  // cash values of years 1 and 2 only
    const Error missing = errorOf(annuity(30, 10, Currency(100000), 9000));
    EXPECT_EQ(missing.number(), ErrorNumber::NoCurrentRecord);
    EXPECT_TRUE(missing.description().contains(QStringLiteral("tbCashValue_AN_GLD01"))) << qPrintable(missing.description());
    EXPECT_EQ(storedRows().size(), 2U);
}

TEST_F(ParticipatingAnnuityTest, ANullReserveFailsEvenInTheFirstYear)
{
    addRates(30, 10, 45, -1, [](int d) {
        ScaleRow row = linearScale(d);
        row.rv.reset();
        return row;
    });
    EXPECT_EQ(errorOf(annuity(30, 10, Currency(100000), 9000)).number(), ErrorNumber::InvalidNull);
    EXPECT_TRUE(storedRows().empty());
}

TEST_F(ParticipatingAnnuityTest, AZeroSumAssuredFailsTheSecondYearsDividend)
{
    addRates(30, 10, 45);
    EXPECT_EQ(errorOf(annuity(30, 10, Currency(), 0)).number(), IllustrationError::DivisionByZero);
    EXPECT_EQ(storedRows().size(), 1U);
}

TEST_F(ParticipatingAnnuityTest, WithoutTheProductInTheCatalogNothingIsWritten)
{
    addRates(30, 10, 45);
    clearProductCatalog();
    const Error e = errorOf(annuity(30, 10, Currency(100000), 9000));
    EXPECT_EQ(e.number(), 91);
    EXPECT_EQ(e.source(), QStringLiteral("SaveBenefitTableData"));
    EXPECT_TRUE(storedRows().empty());
}

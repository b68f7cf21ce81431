// Participating endowments without survival benefits, products 48 (regular
// premiums) and 47 (single premium), on the fixture scale cv = 10·d,
// rv = 20·d, vnp = 12.5 per 1000 of sum assured.
#include "illustration/illustration_fixture.h"

#include "core/working_tables.h"
#include "illustration/benefit_table_engine.h"
#include "illustration/chart_series.h"
#include "illustration/plain_endowments.h"
#include "platform/base/error.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// The dividend scale table that the cases loop reads for product 48; kSingle on the next line is
// read for product 47.
const QString kRegular = QStringLiteral("tbDividend_ED_LRV01");
const QString kSingle = QStringLiteral("tbDividend_ED_LRV02");

using PlainEndowment = IllustrationTest;

}  // namespace

// ------------------------------------------------- rows, table key, premiums

struct TermCase {
    // Names the case in the trace, so a failing assertion shows which term mix broke.
    const char* name;
    std::int16_t productId;
    std::int16_t age;
    // Negative means "to that age": -60 with entry age 30 gives the 30 rows of the second case.
    std::int16_t coverTerm;
    // A single premium (product 47) always passes -1 here.
    std::int16_t payingTerm;  // as the proposal form passes it
    // For a regular premium this is the paying term as a key (55 for -55). For a single premium it
    // is the cover term, because that scale is keyed by the cover.
    int ppp;                  // the only key the fixture fills for the case
    // The expected number of stored rows, one per policy year of cover.
    int rows;
    // The years with a premium: 25 for paying to age 55 from age 30, and 1 for every single
    // premium.
    int payingYears;
};

// One program folder serves all cases (their keys differ); each case starts
// from emptied working tables.
TEST_F(PlainEndowment, CoverYearsTableKeyAndPremiumColumns)
{
    // The age 55 to age 65 case pays to age 60, which is 5 years; its key is the absolute value,
    // 60, and not the 5 years paid.
    const TermCase cases[] = {
        {"regular, 10 years", 48, 30, 10, 5, 5, 10, 5},
        {"regular, to age 60", 48, 30, -60, -55, 55, 30, 25},
        {"regular, age 55 to age 65", 48, 55, -65, -60, 60, 10, 5},
        {"single, 10 years", 47, 30, 10, -1, 10, 10, 1},
        {"single, to age 60", 47, 30, -60, -1, 60, 30, 1},
        {"single, 5 years", 47, 40, 5, -1, 5, 5, 1},
    };
    for (const TermCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Durations 0 to rows are written, one more than the rows, because year j reads the cash
        // value of duration j as well as the reserve of duration j - 1.
        rates().addScale(c.productId == 48 ? kRegular : kSingle, c.ppp, 1, c.age, c.rows);
        // Without this, each case's rows would pile onto the earlier cases' rows in the working
        // tables, and the size check below would fail from the second case on.
        ClearWorkingTables();
        SaveBenefitTableData(coveredProposal(c.productId, c.age, c.coverTerm, c.payingTerm, 100000, 5000));
        const std::vector<BenefitRow> rows = storedRows();
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        for (int j = 1; j <= c.rows; ++j) {
            const BenefitRow& row = rows[static_cast<std::size_t>(j - 1)];
            SCOPED_TRACE(j);
            EXPECT_EQ(row.nYear, j);
            // The age shown is the age at the end of policy year j, so year 1 of age 30 shows 31.
            EXPECT_EQ(row.nAge, c.age + j);
            EXPECT_EQ(row.curSA, Currency(100000));
            if (c.productId == 47) {
                EXPECT_EQ(row.curTermPremium, Currency(5000));  // the single premium in every row
            } else {
                EXPECT_EQ(row.curTermPremium, Currency(j <= c.payingYears ? 5000 : 0));
            }
            // The year premium is the total paid so far: 5000 × j while paying, then 0. A single
            // premium therefore shows 5000 in year 1 only.
            EXPECT_EQ(row.curYearPremium, Currency(j <= c.payingYears ? 5000 * j : 0));
            EXPECT_EQ(row.curMaturityBenefit, Currency(j == c.rows ? 100000 : 0));
            // cv = 10·d per 1000 of 100000: 100 × 10 × j = 1000·j.
            EXPECT_EQ(row.curCashValue, Currency(1000 * j));
            EXPECT_FALSE(row.curAnnuity.has_value());
        }
    }
}

// ------------------------------------------------------------- the figures

TEST_F(PlainEndowment, DividendsRestOnTheReserveAndNetPremiumWithoutSurvivalBenefits)
{
    rates().addScale(kRegular, 5, 1, 30, 10);
    // These globals get sentinel values, so that the checks at the end can prove this product
    // builds no chart series and leaves them as they were.
    ChartSeries1.nStart = 77;
    CashValueAt70 = Currency(55);
    SaveBenefitTableData(coveredProposal(48, 30, 10, 5));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 10U);
    // Year 1: 100 × vnp 12.5 × dk.
    EXPECT_EQ(rows[0].curDividend1, money("4.375"));
    EXPECT_EQ(rows[0].curDividend2, money("17.5"));
    EXPECT_EQ(rows[0].curDividend3, money("30.625"));
    // Year 2: 100 × (rv(1) 20 + vnp 12.5) × dk; accumulated 4.375 × 1.03 + 11.375 = 15.88125, half to even.
    EXPECT_EQ(rows[1].curDividend1, money("11.375"));
    EXPECT_EQ(rows[1].curDividend2, money("45.5"));
    EXPECT_EQ(rows[1].curDividend3, money("79.625"));
    EXPECT_EQ(rows[1].curSumDividend1, money("15.8812"));
    // 17.5 × 1.03 + 45.5 = 63.525, which needs no rounding.
    EXPECT_EQ(rows[1].curSumDividend2, money("63.525"));
    // The last year is a year like any other: 100 × (180 + 12.5) × dk, next to the maturity benefit.
    EXPECT_EQ(rows[9].curDividend1, money("67.375"));
    EXPECT_EQ(rows[9].curDividend2, money("269.5"));
    EXPECT_EQ(rows[9].curDividend3, money("471.625"));
    EXPECT_EQ(rows[9].curMaturityBenefit, Currency(100000));
    EXPECT_EQ(rows[9].curDeathBenefit, Currency(100000));
    // Year 10 reads cv(10) = 100: 100 × 100 = 10000.
    EXPECT_EQ(rows[9].curCashValue, Currency(10000));
    // No chart series.
    EXPECT_EQ(ChartSeries1.nStart, 77);
    EXPECT_EQ(CashValueAt70, Currency(55));
}

TEST_F(PlainEndowment, DeathBenefitIsTheGradedSumAssuredCappedBelowEighteen)
{
    // Entry age 0 makes rows[j - 1] the row of age j, so the indices below match the ages in the
    // comments.
    rates().addScale(kRegular, 15, 1, 0, 20);
    SaveBenefitTableData(coveredProposal(48, 0, 20, 15, 150000, 5000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 20U);
    EXPECT_EQ(rows[0].curDeathBenefit, Currency(60000));    // age 1: 40 %
    EXPECT_EQ(rows[1].curDeathBenefit, Currency(90000));    // age 2: 60 %
    EXPECT_EQ(rows[2].curDeathBenefit, Currency(100000));   // age 3: 120000 capped
    EXPECT_EQ(rows[16].curDeathBenefit, Currency(100000));  // age 17
    EXPECT_EQ(rows[17].curDeathBenefit, Currency(150000));  // age 18: uncapped
}

TEST_F(PlainEndowment, DeathBenefitIgnoresThePremiumsPaidAndTheCashValue)
{
    // The cash value factor here is 100·d per 1000, so the cash value catches up with the premiums
    // paid: 100 × 100 × 15 = 150000 in year 15.
    rates().addScale(kRegular, 15, 1, 30, 20, [](int d) { return ScaleRow{20.0 * d, 12.5, 100.0 * d}; });
    SaveBenefitTableData(coveredProposal(48, 30, 20, 15, 100000, 10000));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 20U);
    // Year 15: 150000 paid and a cash value of 150000, yet the cover stays the sum assured.
    EXPECT_EQ(rows[14].curYearPremium, Currency(150000));
    EXPECT_EQ(rows[14].curCashValue, Currency(150000));
    EXPECT_EQ(rows[14].curDeathBenefit, Currency(100000));
    // By year 20 the cash value is 200000, twice the sum assured, and the death benefit still
    // shows only 100000.
    EXPECT_EQ(rows[19].curCashValue, Currency(200000));
    EXPECT_EQ(rows[19].curDeathBenefit, Currency(100000));
}

TEST_F(PlainEndowment, MaturityBenefitIsTheSumAssuredToOneDecimalHalvesToEven)
{
    rates().addScale(kSingle, 5, 1, 40, 5);
    IllustrationArgs args = coveredProposal(47, 40, 5, -1);
    args.SA = money("100000.25");
    SaveBenefitTableData(args);
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 5U);
    // 100000.25 to one decimal, with halves to even, is 100000.2.
    EXPECT_EQ(rows[4].curMaturityBenefit, money("100000.2"));
    EXPECT_EQ(rows[3].curMaturityBenefit, Currency());
    // The sum assured column keeps both decimals; only the maturity benefit is rounded.
    EXPECT_EQ(rows[4].curSA, money("100000.25"));
}

TEST_F(PlainEndowment, NullCashValueAndNetPremiumCountAsZero)
{
    // Year j reads the vnp of duration j - 1 and the cv of duration j. The vnp is emptied at
    // durations 0 and 2 and the cv at duration 3, which reaches years 1, 3 and 3.
    rates().addScale(kRegular, 5, 1, 30, 10, [](int d) {
        ScaleRow row = linearScale(d);
        if (d == 0 || d == 2) {
            row.vnp.reset();
        }
        if (d == 3) {
            row.cv.reset();
        }
        return row;
    });
    SaveBenefitTableData(coveredProposal(48, 30, 10, 5));
    const std::vector<BenefitRow> rows = storedRows();
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows[0].curDividend1, Currency());   // year 1 rests on vnp alone
    EXPECT_EQ(rows[2].curDividend1, money("14"));  // year 3 on rv(2) = 40 alone: 100 × 40 × 0.0035
    // Year 2 is left whole: 100 × cv(2) 20 = 2000.
    EXPECT_EQ(rows[1].curCashValue, Currency(2000));
    EXPECT_EQ(rows[2].curCashValue, Currency());  // cv of duration 3 is year 3's
}

TEST_F(PlainEndowment, ANullReserveFailsEvenTheFirstYearWhereItIsNotUsed)
{
    rates().addScale(kRegular, 5, 1, 30, 10, [](int d) {
        ScaleRow row = linearScale(d);
        // Duration 0 is the reserve before year 1. Emptying it must still fail year 1, even though
        // a reserve of 0 would give the same figure.
        if (d == 0 || d == 6) {
            row.rv.reset();
        }
        return row;
    });
    EXPECT_EQ(errorOf(coveredProposal(48, 30, 10, 5)).number(), ErrorNumber::InvalidNull);
    // Year 1 fails, so no row at all is stored.
    EXPECT_TRUE(storedRows().empty());
}

TEST_F(PlainEndowment, MissingRowsFailTheirYearAndKeepTheEarlierRows)
{
    // Durations 0 to 6 only: year 7 has its reserve but not its cash value.
    rates().addScale(kSingle, 10, 1, 30, 6);
    const Error e = errorOf(coveredProposal(47, 30, 10, -1));
    // The failure is a missing row, not a Null value; the year is named in the description.
    EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    EXPECT_TRUE(e.description().contains(QStringLiteral("duration=7"))) << qPrintable(e.description());
    // Years 1 to 6 were written before year 7 failed, and they stay.
    EXPECT_EQ(storedRows().size(), 6U);
}

TEST_F(PlainEndowment, TheSinglePremiumScaleIsKeyedByTheCoverNotThePayingTerm)
{
    rates().addScale(kSingle, 1, 1, 30, 10);  // a key of the paying term would find these
    // The lookup goes to the cover key 10, and no rows were written under that key.
    EXPECT_EQ(errorOf(coveredProposal(47, 30, 10, -1)).number(), ErrorNumber::NoCurrentRecord);
    EXPECT_TRUE(storedRows().empty());
}

TEST_F(PlainEndowment, ACoverEndingAtTheEntryAgeWritesNoRow)
{
    // Both products are given a cover that ends at age 60 for an entrant of age 60. That is zero
    // years, so nothing is written and no rate is read.
    SaveBenefitTableData(coveredProposal(48, 60, -60, -55));
    SaveBenefitTableData(coveredProposal(47, 60, -60, -1));
    EXPECT_TRUE(storedRows().empty());
}

TEST(PlainEndowmentLoop, RejectsAProductOfAnotherFamily)
{
    CollectedBenefitRows sink;
    IllustrationArgs args = coveredProposal(71, 30, 10, 5);
    // Product 71 belongs to no plain endowment product. The loop throws before it writes a single
    // row to the sink.
    EXPECT_THROW(illustratePlainEndowment(args, sink), Error);
    EXPECT_TRUE(sink.rows.empty());
}

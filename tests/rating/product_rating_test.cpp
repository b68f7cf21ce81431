/*
 * Checks CalcProductAnnualPremium and Product's premium methods against a rate database that each
 * test fills with only the rows it needs. Parameterised cases pin down which table, key and column
 * each product ID reads. An SA equal to the rate basis makes the found row rate exactly its own
 * rate, while a neighbouring age or an absent column must rate 0. Further tests cover built-in
 * rates, a product that adds a rider rate on request, a key chosen by annuity start age, and the
 * silent zero on each failure tried. The last tests cover the four-decimal result of
 * Product::AnnualPremium and the frequency factors and one-decimal rounding of TermPremium.
 */
#include "core/product.h"
#include "rating/premium_rating.h"
#include "rate_database.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Each test gets its own rate database, built when the fixture is constructed, so rows inserted
// for one case never reach another.
class ProductRating : public ::testing::Test {
protected:
    test::RateDatabase db;
};

// The rate row a product's term key must find: one row keyed as expected, with
// rate 7.5 per `per` of sum assured, so SA = per rates exactly 7.5.
struct KeyCase {
    const char* name;
    std::int16_t productID;
    // A negative paying term means paying up to that age, so -60 pays to 60. A positive term is a
    // number of years. The expected row shows how each product turns the term into its key.
    std::int16_t payingTerm;
    std::int16_t age;
    const char* row;  // INSERT of the one row the lookup must find
    // Rate basis of the lookup: the premium is SA divided by per, times the row's rate. With per
    // 1000 and SA 1000, a rate of 7.5 gives exactly 7.5.
    double per;
};

class TermKeys : public ProductRating, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TermKeys, FindTheRowOfTheTermKey)
{
    const KeyCase& c = GetParam();
    db.exec(QString::fromUtf8(c.row));
    // Traced examples: product 40 paying to 60 from age 35 keys its row with 25 years. Product 49
    // keys the same term as 25 less 5, i.e. 20, and a 10-year term as 5. Product 48 keys to-60 as
    // 55 and 10 years as 5. Product 41 keys the age 65 itself, and product 107 keys 10 whatever
    // term it is given.
    EXPECT_DOUBLE_EQ(CalcProductAnnualPremium(c.productID, c.per, c.age, 1, c.payingTerm, 0, true), 7.5);
    // Any other age finds nothing.
    EXPECT_EQ(CalcProductAnnualPremium(c.productID, c.per, c.age + 1, 1, c.payingTerm, 0, true), 0.0);
}

// Products 101, 186 and 201 rate per 10, 500 and 10000 of SA, so their per differs from 1000.
// Product 186 reads tbPremRate_CR_FNK01 and product 201 reads tbPremRate_WL_RQM01.
INSTANTIATE_TEST_SUITE_P(
    Products, TermKeys,
    ::testing::Values(
        KeyCase{"TL_DNM01_years_to_60_from_35", 40, -60, 35, "INSERT INTO tbPremRate_TL_DNM01 VALUES (35,1,25,7.5)", 1000},
        KeyCase{"TL_INP01_years_less_5", 49, -60, 35, "INSERT INTO tbPremRate_TL_INP01 VALUES (35,1,20,7.5)", 1000},
        KeyCase{"TL_INP01_ten_years", 49, 10, 35, "INSERT INTO tbPremRate_TL_INP01 VALUES (35,1,5,7.5)", 1000},
        KeyCase{"ED_LRV01_to_60", 48, -60, 30,
                "INSERT INTO tbDividend_ED_LRV01 (age,sex,ppp,duration,gp) VALUES (30,1,55,0,7.5)", 1000},
        KeyCase{"ED_LRV01_ten_years", 48, 10, 30,
                "INSERT INTO tbDividend_ED_LRV01 (age,sex,ppp,duration,gp) VALUES (30,1,5,0,7.5)", 1000},
        KeyCase{"WL_DNM01_absolute", 41, -65, 30,
                "INSERT INTO tbDividend_WL_DNM01 (age,sex,ppp,duration,gp) VALUES (30,1,65,0,7.5)", 1000},
        KeyCase{"WL_DNM02_always_1", 42, -1, 30,
                "INSERT INTO tbDividend_WL_DNM02 (age,sex,ppp,duration,gp) VALUES (30,1,1,0,7.5)", 1000},
        KeyCase{"ED_CVD01_always_10", 107, 5, 30,
                "INSERT INTO tbDividend_ED_CVD01 (age,sex,ppp,nAnnuityBegin,duration,gp) VALUES (30,1,10,10,0,7.5)",
                1000},
        KeyCase{"ED_NBR01_to_18", 66, -18, 5,
                "INSERT INTO tbDividend_ED_NBR01 (age,sex,ppp,duration,gp) VALUES (5,1,18,0,7.5)", 1000},
        KeyCase{"ED_CBS01_as_given", 102, 2, 30,
                "INSERT INTO tbDividend_ED_CBS01 (age,sex,ppp,duration,gp) VALUES (30,1,2,0,7.5)", 1000},
        KeyCase{"AN_OB702_years_to_65", 64, -65, 40, "INSERT INTO tbPremRate_AN_OB702 VALUES (40,1,25,7.5)", 1000},
        KeyCase{"ED_PMB01_as_given", 70, 20, 30, "INSERT INTO tbPremRate_ED_PMB01 VALUES (30,1,20,7.5)", 1000},
        KeyCase{"WL_MEB01_per_10", 101, 15, 30, "INSERT INTO tbPremRate_WL_MEB01 VALUES (30,1,15,7.5)", 10},
        KeyCase{"FNK01_illness_part_per_500", 186, 20, 30, "INSERT INTO tbPremRate_CR_FNK01 VALUES (30,1,20,7.5)", 500},
        KeyCase{"VLM01_rider_part_per_10000", 201, 20, 30, "INSERT INTO tbPremRate_WL_RQM01 VALUES (30,1,20,7.5)",
                10000}),
    test::namedBy(&KeyCase::name));

// Wide tables name the column after the paying term.
struct ColumnCase {
    const char* name;
    std::int16_t productID;
    std::int16_t payingTerm;
    const char* table;
    const char* column;
};

class WideColumns : public ProductRating, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(WideColumns, ReadTheColumnOfTheTerm)
{
    const ColumnCase& c = GetParam();
    // Only the expected column holds a rate; any other is empty and rates 0.
    db.exec(QStringLiteral("INSERT INTO %1 (nAge, nGender, %2) VALUES (30, 2, 4.25)")
                .arg(QLatin1String(c.table), QLatin1String(c.column)));
    // A rate of 4.25 per 1000 on SA 200000 gives 200 × 4.25 = 850, and only the expected column
    // holds that rate.
    EXPECT_DOUBLE_EQ(CalcProductAnnualPremium(c.productID, 200000, 30, 2, c.payingTerm, 0, true), 850.0);
}

// Column names are YR plus the years for a positive term and TO plus the age for a negative one.
// Product 22 reads Single for a term of -1.
INSTANTIATE_TEST_SUITE_P(
    Products, WideColumns,
    ::testing::Values(ColumnCase{"QU_PRO01_20_years", 3, 20, "tbPremRate_QU_PRO01", "YR20"},
                      ColumnCase{"QU_PRO01_to_55", 3, -55, "tbPremRate_QU_PRO01", "TO55"},
                      ColumnCase{"QU_PRO02_to_60", 16, -60, "tbPremRate_QU_PRO02", "TO60"},
                      ColumnCase{"QU_ANN01_5_years", 20, 5, "tbPremRate_QU_ANN", "YR5"},
                      ColumnCase{"QU_ANN02_single_whatever_term", 22, -1, "tbPremRate_QU_ANN", "Single"},
                      ColumnCase{"DE_LCS01_12_years", 7, 12, "tbPremRate_DE_LCS01", "YR12"},
                      ColumnCase{"DE_LCS02_30_years", 17, 30, "tbPremRate_DE_LCS02", "YR30"}),
    test::namedBy(&ColumnCase::name));

TEST_F(ProductRating, AWideColumnThatDoesNotExistRatesZero)
{
    db.exec("INSERT INTO tbPremRate_QU_PRO01 (nAge, nGender, YR5, TO60) VALUES (30, 1, 1, 1)");
    // Product 3 paying to 65 needs a TO65 column, which this table lacks, so the call returns 0
    // rather than reading another column.
    EXPECT_EQ(CalcProductAnnualPremium(3, 100000, 30, 1, -65, 0, true), 0.0);  // no TO65
    db.exec("INSERT INTO tbPremRate_DE_LCS01 (nAge, nGender, YR5) VALUES (30, 1, 1)");
    EXPECT_EQ(CalcProductAnnualPremium(7, 100000, 30, 1, -60, 0, true), 0.0);
    // A term of 0 maps to no column either, so it also rates 0.
    EXPECT_EQ(CalcProductAnnualPremium(7, 100000, 30, 1, 0, 0, true), 0.0);
}

struct AccidentCase {
    std::int16_t payingTerm;
    double premium;
};

// Rated from rates held in the program: no database is needed.
class PersonalAccidentPlan : public ::testing::TestWithParam<AccidentCase> {};

TEST_P(PersonalAccidentPlan, RatesFromItsBuiltInRates)
{
    // Product 24 reads no table. For SA 100000, terms 1 to 4 give 230, 288, 460 and 575, and terms
    // 5 and 0 give 0.
    EXPECT_DOUBLE_EQ(CalcProductAnnualPremium(24, 100000, 30, 1, GetParam().payingTerm, 0, true), GetParam().premium);
}

INSTANTIATE_TEST_SUITE_P(Terms, PersonalAccidentPlan,
                         ::testing::Values(AccidentCase{1, 230}, AccidentCase{2, 288}, AccidentCase{3, 460},
                                           AccidentCase{4, 575}, AccidentCase{5, 0}, AccidentCase{0, 0}),
                         test::namedBy(
                             [](const AccidentCase& c) { return QStringLiteral("Term%1").arg(c.payingTerm); }));

TEST_F(ProductRating, VelmoraAddsItsRiderPartOnlyWhenAsked)
{
    db.exec("INSERT INTO tbPremRate_WL_VLM01 VALUES (40, 1, 20, 12)");
    db.exec("INSERT INTO tbPremRate_WL_RQM01 VALUES (40, 1, 20, 3)");
    // Product 75 adds its base rate 12 and its rider rate 3 per 1000. With the last argument true
    // that gives 100 × (12 + 3) = 150, and with it false 100 × 12 = 120.
    EXPECT_DOUBLE_EQ(CalcProductAnnualPremium(75, 100000, 40, 1, 20, 0, true), 150.0);
    EXPECT_DOUBLE_EQ(CalcProductAnnualPremium(75, 100000, 40, 1, 20, 0, false), 120.0);
}

TEST_F(ProductRating, VelmoraWithoutItsRiderRowRatesZero)
{
    db.exec("INSERT INTO tbPremRate_WL_VLM01 VALUES (40, 1, 20, 12)");
    // Asking for the rider part when there is no rider row zeroes the whole premium, not only the
    // rider part. Leaving the rider out still rates the base at 120.
    EXPECT_EQ(CalcProductAnnualPremium(75, 100000, 40, 1, 20, 0, true), 0.0);
    EXPECT_DOUBLE_EQ(CalcProductAnnualPremium(75, 100000, 40, 1, 20, 0, false), 120.0);
}

TEST_F(ProductRating, WystanRatesByAnnuityStartAge)
{
    // The rows share age, sex and term and differ only by annuity start age. The duration-1 row
    // holding 99 must not be read, since the expected results come from the duration-0 rows.
    db.exec("INSERT INTO tbDividend_ED_WYS01 (age,sex,ppp,ann_age,duration,gp) VALUES (40,2,10,55,0,30)");
    db.exec("INSERT INTO tbDividend_ED_WYS01 (age,sex,ppp,ann_age,duration,gp) VALUES (40,2,10,60,0,20)");
    db.exec("INSERT INTO tbDividend_ED_WYS01 (age,sex,ppp,ann_age,duration,gp) VALUES (40,2,10,60,1,99)");
    // 50000 / 1000 × 30 = 1500 at start age 55 and × 20 = 1000 at start age 60. Start age 65 has
    // no row, so it rates 0.
    EXPECT_DOUBLE_EQ(CalcProductAnnualPremium(105, 50000, 40, 2, 10, 55, true), 1500.0);
    EXPECT_DOUBLE_EQ(CalcProductAnnualPremium(105, 50000, 40, 2, 10, 60, true), 1000.0);
    EXPECT_EQ(CalcProductAnnualPremium(105, 50000, 40, 2, 10, 65, true), 0.0);
}

TEST_F(ProductRating, FailuresRateZeroSilently)
{
    db.exec("INSERT INTO tbPremRate_AN_GLD01 VALUES (30, 1, 5, NULL)");
    EXPECT_EQ(CalcProductAnnualPremium(84, 100000, 30, 1, 5, 0, true), 0.0);  // empty rate
    EXPECT_EQ(CalcProductAnnualPremium(84, 100000, 30, 1, 3, 0, true), 0.0);  // no row
    EXPECT_EQ(CalcProductAnnualPremium(999, 100000, 30, 1, 5, 0, true), 0.0); // not rated
    db.exec("DROP TABLE tbPremRate_ED_FNK01");
    EXPECT_EQ(CalcProductAnnualPremium(86, 100000, 30, 1, 10, 0, true), 0.0);  // no table
    // Dropping the shared connection leaves the next lookup with no database, and the call must
    // still return 0 rather than throw.
    BulkLoadConnection.reset();
    EXPECT_EQ(CalcProductAnnualPremium(84, 100000, 30, 1, 5, 0, true), 0.0);  // no database
}

TEST_F(ProductRating, AnnualPremiumRatesTheProductsSumAssured)
{
    db.exec("INSERT INTO tbPremRate_CI_TQL01 VALUES (30, 2, 15, 3.217)");
    Product p;
    p.ID = 104;
    p.SA = Currency(250000);
    // 250000 / 1000 × 3.217 = 804.25.
    EXPECT_EQ(p.AnnualPremium(30, 2, 15, 0), Currency::fromString("804.25"));
    p.SA = Currency::fromString("33333.33");  // 107.23332...: four decimals
    EXPECT_EQ(p.AnnualPremium(30, 2, 15, 0), Currency::fromString("107.2333"));
    // Age 31 has no row, so AnnualPremium gives a default Currency rather than an error.
    EXPECT_EQ(p.AnnualPremium(31, 2, 15, 0), Currency());
}

// Term premium: annual premium x factor + 0.0000001, one decimal, halves to even.
struct TermCase {
    const char* name;
    const char* annual;
    std::int16_t premFreq;
    FactorList factors;
    // Factors pair with frequencies by position: in kFour, factor 0.52 belongs to code 2 and 0.09
    // to code 12.
    CodeList frequencies;
    const char* expected;
};

class TermPremiums : public ::testing::TestWithParam<TermCase> {};

TEST_P(TermPremiums, RoundToOneDecimalWithAnExactHalfUp)
{
    const TermCase& c = GetParam();
    Product p;
    p.PremFreq = c.frequencies;
    p.PremFreqFactor = c.factors;
    // TermPremium finds premFreq in PremFreq and takes the factor at the same position. Frequency
    // 3, absent from kFour, gives 0. Frequency 2 also gives 0 when PremFreq holds only 1, even
    // though FactorList has a second entry.
    EXPECT_EQ(p.TermPremium(Currency::fromString(c.annual), c.premFreq), Currency::fromString(c.expected));
}

// Codes 1, 2, 4 and 12 are the yearly, half-yearly, quarterly and monthly cases named below.
const CodeList kFour{1, 2, 4, 12};
const FactorList kFourFactors{1, 0.52, 0.26, 0.09};

INSTANTIATE_TEST_SUITE_P(
    Frequencies, TermPremiums,
    ::testing::Values(TermCase{"yearly_half_goes_up", "100.25", 1, kFourFactors, kFour, "100.3"},
                      TermCase{"small_half_goes_up", "0.25", 1, kFourFactors, kFour, "0.3"},
                      TermCase{"double_below_half_still_up", "100.35", 1, kFourFactors, kFour, "100.4"},
                      TermCase{"half_yearly", "100.25", 2, kFourFactors, kFour, "52.1"},
                      TermCase{"quarterly", "1234.5", 4, kFourFactors, kFour, "321"},
                      TermCase{"monthly", "1000", 12, kFourFactors, kFour, "90"},
                      TermCase{"monthly_twelfth", "1234.5", 12, {1, 1.0 / 12.0}, {1, 12}, "102.9"},
                      TermCase{"zero_premium", "0", 1, kFourFactors, kFour, "0"},
                      TermCase{"frequency_not_offered", "1000", 3, kFourFactors, kFour, "0"},
                      TermCase{"factor_without_frequency", "1000", 2, kFourFactors, {1}, "0"}),
    test::namedBy(&TermCase::name));

}  // namespace

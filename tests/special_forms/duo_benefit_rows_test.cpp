// Benefit rows of the two-product proposal on the formula-made rates of
// duo_rate_fixture.h; expected years worked by hand from the product rules.
#include "special_forms/duo_benefit_rows.h"

#include "duo_rate_fixture.h"
#include "support/case_names.h"
#include "support/rate_test_database.h"
#include "platform/base/error.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Builds the expected Currency from decimal text, so values with up to four decimals, like
// "82.2913", are compared exactly as the builder stores them.
Currency money(const char* text)
{
    return Currency::fromString(QString::fromLatin1(text));
}

// One year's expected values, given as decimal text that money() converts. Each text field is
// compared with the BenTableItem field of the same name, and year is 1-based, so it selects
// rows[year - 1].
struct ExpectedYear {
    int year;
    int age;
    const char* Yearpremium;
    const char* premium;
    const char* cv;
    const char* coupon;
    const char* sumCouopn;
    const char* couponInterest;
    const char* deathAmount;
    const char* ld;
    const char* md;
    const char* hd;
};

// One proposal and its expected rows. rowCount is checked against the whole list, while years
// lists only the rows checked field by field. In these cases rowCount is 106 - age for product 71
// (age 30 gives 76) and 75 - age for product 84 (age 60 gives 15). term is passed on unchanged,
// including -60.
struct RowsCase {
    const char* name;
    std::int16_t product;
    std::int16_t age;
    std::int16_t term;
    std::int32_t sa;
    std::int32_t premium;
    std::size_t rowCount;
    std::vector<ExpectedYear> years;
};

// gtest calls this to print a failing parameter; printing only the name keeps the output readable
// instead of dumping the struct's bytes.
void PrintTo(const RowsCase& c, std::ostream* os)
{
    *os << c.name;
}

// gtest builds a new fixture for each test, so every case starts from its own db member with no
// rates left over from another case.
class DuoBenefitRowsTest : public ::testing::TestWithParam<RowsCase> {
protected:
    RateTestDatabase db;
};

// The expected values trace through the product rules. For example, Pellawin year 2 pays 6 % of
// 100000, which is 6000. That 6000 grows to 6216 in year 3 (6000 x 1.036). Where the cash value
// rises above the SA, as in year 76, deathAmount follows the cash value (380000).
const RowsCase kCases[] = {
    {"Pellawin_age30_term10", 71, 30, 10, 100000, 5000, 76,
     {
         // Year 1: no survival benefit; dividend base 100 x vnp 20 = 2000.
         {1, 31, "5000", "5000", "5000", "0", "0", "0", "100000", "7", "28", "49"},
         // Year 2: 6 % of SA paid; base (110 + 20) x 100 = 13000, low 45.5 + 7 x 1.03.
         {2, 32, "5000", "10000", "10000", "6000", "6000", "6000", "100000", "52.71", "210.84", "368.97"},
         // Odd year: nothing paid, the balance still grows by 3.6 %.
         {3, 33, "5000", "15000", "15000", "0", "6000", "6216", "100000", "82.2913", "329.1652", "576.0391"},
         // 6216 x 1.036 = 6439.776 kept to four decimals, + 6000, shown to two.
         {4, 34, "5000", "20000", "20000", "6000", "12000", "12439.78", "100000", "137.26", "549.0402", "960.8203"},
         // After the paying period both premium columns are 0.
         {11, 41, "0", "0", "55000", "0", "30000", "35982.44", "100000", "583.208", "2332.832", "4082.4558"},
         // Last row at attained age 106; the cash value exceeds the SA.
         {76, 106, "0", "0", "380000", "6000", "228000", "1121546.74", "380000", "32715.9152", "130863.6608",
          "229011.4054"},
     }},
    {"Pellawin_age0_gradedByAttainedAge", 71, 0, 20, 200000, 3000, 106,
     {
         {1, 1, "3000", "3000", "10000", "0", "0", "0", "80000", "14", "56", "98"},
         // 80 % at attained age 3 is 160000, capped at 100000 for a minor.
         {3, 3, "3000", "9000", "30000", "0", "12000", "12432", "100000", "164.5826", "658.3304", "1152.0782"},
         {17, 17, "3000", "51000", "170000", "0", "96000", "129073.72", "100000", "2409.6421", "9638.5685",
          "16867.495"},
         // From 18 the full sum assured, no cap.
         {18, 18, "3000", "54000", "180000", "12000", "108000", "145720.37", "200000", "2684.9314", "10739.7256",
          "18794.5198"},
     }},
    {"Pellawin_termToAge60", 71, 30, -60, 100000, 2500, 76,
     {
         {30, 60, "2500", "75000", "150000", "6000", "90000", "154657.84", "150000", "3508.7165", "14034.8658",
          "24561.015"},
         {31, 61, "0", "0", "155000", "0", "90000", "160225.52", "155000", "3739.9779", "14959.9118", "26179.8454"},
     }},
    {"Galdor_age30_term10", 84, 30, 10, 10000, 5200, 45,
     {
         // Year 1 shows the payment at issue with its own: 2 x 1 % of T x SA.
         {1, 31, "5200", "5200", "300", "2000", "2000", "2000", "11000", "0.7", "2.8", "4.9"},
         {2, 32, "5200", "10400", "600", "1000", "3000", "3000", "22000", "1.771", "7.084", "12.397"},
         {30, 60, "0", "0", "9000", "1000", "31000", "31000", "110000", "238.3493", "953.3972", "1668.4449"},
         {31, 61, "0", "0", "9300", "2000", "33000", "33000", "110000", "256.6998", "1026.7991", "1796.8982"},
         // Age 75 pays the whole T x SA.
         {45, 75, "0", "0", "13500", "100000", "159000", "159000", "110000", "561.8335", "2247.3339", "3932.8338"},
     }},
    {"Galdor_age60_firstYearAtTwoPercent", 84, 60, 3, 50000, 40000, 15,
     {
         // The payment at issue (1 %, 1500) and that of year 1 (2 %, 3000).
         {1, 61, "40000", "40000", "1500", "4500", "4500", "4500", "55000", "3.5", "14", "24.5"},
         {2, 62, "40000", "80000", "3000", "3000", "7500", "7500", "110000", "15.855", "63.42", "110.985"},
         {15, 75, "0", "0", "22500", "150000", "193500", "193500", "165000", "394.6371", "1578.5484", "2762.4598"},
     }},
    {"Galdor_minorCapByAttainedAge", 84, 10, 10, 100000, 60000, 65,
     {
         {1, 11, "60000", "60000", "3000", "20000", "20000", "20000", "100000", "7", "28", "49"},
         {7, 17, "60000", "420000", "21000", "10000", "80000", "80000", "100000", "130.9245", "523.698", "916.4715"},
         {8, 18, "60000", "480000", "24000", "10000", "90000", "90000", "880000", "166.3522", "665.4089",
          "1164.4656"},
     }},
};

// Every row must be numbered 1..n and carry no drawing, because the builder leaves userCoupon and
// sumUserCoupon empty; only the listed years are then compared field by field.
TEST_P(DuoBenefitRowsTest, YearsMatchTheWorkedValues)
{
    const RowsCase& c = GetParam();
    // The same product, age, 1 and term go to both addDuoRates and the rating, so the builder
    // looks up rates for exactly this proposal.
    addDuoRates(c.product, c.age, 1, c.term);
    BenTableRowList rows;
    BuildBenefitRows({c.product, c.age, 1, c.term, Currency(c.sa), Currency(c.premium)}, rows);
    // ASSERT stops the test on a wrong count, so the field checks below never run against a list
    // of the wrong length.
    ASSERT_EQ(rows.size(), c.rowCount);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].year, static_cast<int>(k + 1));
        EXPECT_EQ(rows[k].userCoupon, Currency());
        EXPECT_EQ(rows[k].sumUserCoupon, Currency());
    }
    for (const ExpectedYear& e : c.years) {
        SCOPED_TRACE(e.year);
        // at() throws on a year past the end of the list instead of reading outside it.
        const BenTableItem& r = rows.at(static_cast<std::size_t>(e.year - 1));
        EXPECT_EQ(r.year, e.year);
        EXPECT_EQ(r.age, e.age);
        EXPECT_EQ(r.Yearpremium, money(e.Yearpremium));
        EXPECT_EQ(r.premium, money(e.premium));
        EXPECT_EQ(r.cv, money(e.cv));
        EXPECT_EQ(r.coupon, money(e.coupon));
        EXPECT_EQ(r.sumCouopn, money(e.sumCouopn));
        EXPECT_EQ(r.couponInterest, money(e.couponInterest));
        EXPECT_EQ(r.deathAmount, money(e.deathAmount));
        EXPECT_EQ(r.ld, money(e.ld));
        EXPECT_EQ(r.md, money(e.md));
        EXPECT_EQ(r.hd, money(e.hd));
    }
}

INSTANTIATE_TEST_SUITE_P(Products, DuoBenefitRowsTest, ::testing::ValuesIn(kCases),
                         test::namedBy(&RowsCase::name));

class DuoBenefitRowsEdgeTest : public ::testing::Test {
protected:
    RateTestDatabase db;
};

// The rates exist, yet each of the four ratings must give no rows: a product other than 71 or 84,
// an SA of 0, a premium of 0, or product 84 with term 0. Starting from three rows shows that the
// builder empties the list rather than leaving it untouched.
TEST_F(DuoBenefitRowsEdgeTest, NoRowsWithoutARateableProposal)
{
    addDuoRates(71, 30, 1, 10);
    const DuoRating rated{71, 30, 1, 10, Currency(100000), Currency(5000)};
    struct Case {
        const char* what;
        DuoRating rating;
    };
    DuoRating otherProduct = rated;
    otherProduct.productID = 100;
    DuoRating noAmount = rated;
    noAmount.SA = Currency();
    DuoRating noPremium = rated;
    noPremium.premium = Currency();
    DuoRating galdorWithoutTerm{84, 30, 1, 0, Currency(10000), Currency(5200)};
    for (const Case& c : {Case{"other product", otherProduct}, Case{"amount 0", noAmount},
                          Case{"premium 0", noPremium}, Case{"Galdor without term", galdorWithoutTerm}}) {
        BenTableRowList rows(3);  // the old rows are replaced
        BuildBenefitRows(c.rating, rows);
        EXPECT_TRUE(rows.empty()) << c.what;
    }
}

TEST_F(DuoBenefitRowsEdgeTest, MissingYearStopsWithTheEarlierRowsKept)
{
    // Only dividend rows for durations 0..5 are written; no addDuoRates call is made.
    addDuoDividendRows(QStringLiteral("tbDividend_ED_PLW01"), 30, 1, 10, 5);  // durations 0..5 only
    BenTableRowList rows;
    // The build must throw an Error with NoCurrentRecord; FAIL marks the case where it returns
    // normally.
    try {
        BuildBenefitRows({71, 30, 1, 10, Currency(100000), Currency(5000)}, rows);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    }
    EXPECT_EQ(rows.size(), 5U);  // year 6 needs the cash value of duration 6
}

TEST_F(DuoBenefitRowsEdgeTest, NullValuesReadAsZeroExceptRv)
{
    addDuoRates(84, 30, 2, 5);
    // A NULL curFactor at duration 1 must show as a zero cash value in row 1, so year 1 reads
    // duration 1 of the cash value table.
    db.exec(QStringLiteral("UPDATE tbCashValue_AN_GLD01 SET curFactor = NULL WHERE nDurationInforce = 1"));
    db.exec(QStringLiteral("UPDATE tbDividend_AN_GLD01 SET vnp = NULL, rv = NULL WHERE duration = 0"));
    BenTableRowList rows;
    BuildBenefitRows({84, 30, 2, 5, Currency(10000), Currency(3000)}, rows);  // year 1 reads no rv
    ASSERT_EQ(rows.size(), 45U);
    EXPECT_EQ(rows[0].cv, Currency());
    EXPECT_EQ(rows[0].ld, Currency());

    // An rv of NULL at duration 3 is not read as zero: the build throws. The same list is
    // refilled, and the three rows built before the failing read remain.
    db.exec(QStringLiteral("UPDATE tbDividend_AN_GLD01 SET rv = NULL WHERE duration = 3"));
    EXPECT_THROW(BuildBenefitRows({84, 30, 2, 5, Currency(10000), Currency(3000)}, rows), Error);
    EXPECT_EQ(rows.size(), 3U);
}

// Drawings on hand-made rows: 1000 paid each year, the balance earning 3.6 %
// for Pellawin and nothing for Galdor.
BenTableRowList rowsPaying(int years, Currency coupon)
{
    // Only year (1-based) and coupon are set; every other field keeps its default, so
    // RecalculateUserCoupons starts from a zero balance.
    BenTableRowList rows(static_cast<std::size_t>(years));
    for (int i = 0; i < years; ++i) {
        rows[static_cast<std::size_t>(i)].year = static_cast<std::int16_t>(i + 1);
        rows[static_cast<std::size_t>(i)].coupon = coupon;
    }
    return rows;
}

TEST(DuoUserCouponsTest, DrawingsReaccumulateTheBalance)
{
    BenTableRowList rows = rowsPaying(4, Currency(1000));
    rows[1].userCoupon = Currency(500);
    RecalculateUserCoupons(71, rows);
    // 1000; 1036 + 1000 - 500; 1536 x 1.036 + 1000; x 1.036 + 1000.
    EXPECT_EQ(rows[0].couponInterest, Currency(1000));
    EXPECT_EQ(rows[1].couponInterest, Currency(1536));
    EXPECT_EQ(rows[2].couponInterest, money("2591.296"));
    EXPECT_EQ(rows[3].couponInterest, money("3684.5827"));  // 3684.582656 to four decimals
    EXPECT_EQ(rows[3].sumUserCoupon, Currency(500));
    EXPECT_EQ(rows[1].userCoupon, Currency(500));

    BenTableRowList galdor = rowsPaying(3, Currency(1000));
    galdor[2].userCoupon = Currency(2500);
    // Product 84 adds no interest: the balance goes 1000, then 2000, then 3000 - 2500 = 500.
    // sumUserCoupon is the running total of drawings.
    RecalculateUserCoupons(84, galdor);
    EXPECT_EQ(galdor[1].couponInterest, Currency(2000));
    EXPECT_EQ(galdor[2].couponInterest, Currency(500));
    EXPECT_EQ(galdor[2].sumUserCoupon, Currency(2500));
}

TEST(DuoUserCouponsTest, DrawingAboveTheBalanceIsCutAndLaterYearsStartFromZero)
{
    BenTableRowList rows = rowsPaying(6, Currency(1000));
    rows[3].userCoupon = Currency(9000);  // more than year 4 has
    rows[5].userCoupon = Currency(300);
    // In year 4, the 9000 drawn is cut to 4221.2 and leaves a balance of 0. Year 5 therefore
    // starts from 1000, and the drawing total is 4221.2 + 300 = 4521.2.
    RecalculateUserCoupons(71, rows);
    // Before year 4's drawing: 3109.296 x 1.036 = 3221.230656 -> 3221.2307, + 1000 = 4221.2307.
    EXPECT_EQ(rows[3].userCoupon, money("4221.2"));
    EXPECT_EQ(rows[3].couponInterest, Currency());
    EXPECT_EQ(rows[4].couponInterest, Currency(1000));
    EXPECT_EQ(rows[5].couponInterest, Currency(1736));  // 1036 + 1000 - 300
    EXPECT_EQ(rows[5].sumUserCoupon, money("4521.2"));
}

}  // namespace

/*
 * Checks that Rider::GetAnnualPremium and GetPA_AnnualPremium read the right rate table and keys
 * for each rider, and how they set the flag that NoPremium reports. Each case inserts the one row
 * the call must find into a fresh rate database and compares the premium. That premium is SA per
 * 1000 times the rate, or the row's rate itself for unit and plan riders. The flag tests show it
 * is set by a missing row, an empty rate, or an absent column or table, and that it lasts until
 * the next call. They also show it stays clear when a rider is rated through the operation it does
 * not belong to.
 */
#include "core/rider.h"
#include "rate_database.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// A rider as the catalog builds it, with the amount the form writes before rating.
Rider rider(std::int16_t id, const char* code, const char* sa)
{
    // SA holds the form's text, so for CAB, AMR, HDB and HMC it is a unit or plan count, not
    // money.
    Rider r;
    r.ID = id;
    r.ResourceName = QString::fromLatin1(code);
    r.SA = Currency::fromString(QString::fromLatin1(sa));
    return r;
}

// Which table and keys a rider call reads: the one row the call must find.
struct TableCase {
    const char* name;
    std::int16_t id;
    const char* code;
    const char* sa;
    // The first argument of the rating call is an occupation class for most riders. For CI and DP,
    // 800 picks the term table and 900 the lifelong one. For WOP, 203 picks CR_WOP and 102 picks
    // CR_PAY. For HMC, 602 picks CR_HMC03 and 2 picks CR_HMB03.
    std::int16_t occOrType;
    std::int16_t age;
    std::int16_t gender;
    std::int16_t payingTerm;
    bool package;
    const char* row;
    double premium;
};

class RiderTables : public ::testing::TestWithParam<TableCase> {
protected:
    test::RateDatabase db;
};

TEST_P(RiderTables, ReadTheirTableWithTheirKeys)
{
    const TableCase& c = GetParam();
    db.exec(QString::fromUtf8(c.row));
    Rider r = rider(c.id, c.code, c.sa);
    // Package riders 101 to 105 go through GetPA_AnnualPremium and the rest through
    // GetAnnualPremium.
    const auto rate = [&](std::int16_t age) {
        return c.package ? r.GetPA_AnnualPremium(c.occOrType, age, c.gender, c.payingTerm)
                         : r.GetAnnualPremium(c.occOrType, age, c.gender, c.payingTerm);
    };
    // Example: ADD class 2 with rate 1.5 on 50000 gives 50 × 1.5 = 75. CAB rows are keyed 50 for
    // two units and 25 for one, HDB 100 for four units and HMC 60 for three, and their rate comes
    // back unscaled.
    EXPECT_DOUBLE_EQ(rate(c.age), c.premium);
    EXPECT_FALSE(r.NoPremium());
}

// CI paying to 60 at age 30 keys 30 years, and WDI paying to 65 at age 40 keys 25. The WOP and PAY
// rows carry the keys 16 and 19 and return their rate unscaled.
INSTANTIATE_TEST_SUITE_P(
    Riders, RiderTables,
    ::testing::Values(
        TableCase{"ADD_by_class", 1, "ADD", "50000", 2, 0, 1, 20, false,
                  "INSERT INTO tbPremRate_CR_ADD VALUES (2, 1.5)", 75},
        TableCase{"CAB_two_units_compare_50", 2, "CAB", "2", 1, 20, 1, 20, false,
                  "INSERT INTO tbPremRate_CR_CAB VALUES (20, 10, 50, 33.33)", 33.33},
        TableCase{"AMR_plan_number", 3, "AMR", "3", 2, 30, 1, 20, false,
                  "INSERT INTO tbPremRate_CR_AMR VALUES (2, 3, 120.5)", 120.5},
        TableCase{"CI_term_cover_years_to_60", 4, "CI", "100000", 800, 30, 1, -60, false,
                  "INSERT INTO tbPremRate_CR_TCI VALUES (30, 1, 30, 2.5)", 250},
        TableCase{"CI_lifelong", 4, "CI", "100000", 900, 30, 1, -60, false,
                  "INSERT INTO tbPremRate_CR_WCI VALUES (30, 1, 30, 2.5)", 250},
        TableCase{"CI_other_code_lifelong", 4, "CI", "100000", 0, 30, 1, 20, false,
                  "INSERT INTO tbPremRate_CR_WCI VALUES (30, 1, 20, 2.5)", 250},
        TableCase{"DP_term_cover", 5, "DP", "100000", 800, 30, 2, 20, false,
                  "INSERT INTO tbPremRate_CR_TDP VALUES (30, 2, 20, 1.2)", 120},
        TableCase{"DP_lifelong", 5, "DP", "100000", 900, 30, 2, 20, false,
                  "INSERT INTO tbPremRate_CR_WDP VALUES (30, 2, 20, 1.2)", 120},
        TableCase{"WDI_years", 6, "WDI", "30000", 1, 40, 1, -65, false,
                  "INSERT INTO tbPremRate_CR_WDI VALUES (40, 1, 25, 10)", 300},
        TableCase{"WOP_own_class_16", 7, "WOP", "0", 203, 35, 1, 20, false,
                  "INSERT INTO tbPremRate_CR_WOP VALUES (35, 20, 16, 1.2345)", 1.2345},
        TableCase{"PAY_payor_class_19", 7, "WOP", "0", 102, 35, 1, 15, false,
                  "INSERT INTO tbPremRate_CR_PAY VALUES (35, 15, 19, 0.875)", 0.875},
        TableCase{"FE111_term_column", 8, "FE111", "50000", 1, 30, 2, 15, false,
                  "INSERT INTO tbPremRate_CR_FE111 (nAge, YR15) VALUES (30, 3)", 150},
        TableCase{"PA_ADD", 101, "ADD", "100000", 3, 0, 1, 1, true, "INSERT INTO tbPremRate_CR_ADD VALUES (3, 4)", 400},
        TableCase{"PA_CAB", 102, "CAB", "1", 2, 25, 1, 1, true,
                  "INSERT INTO tbPremRate_CR_CAB VALUES (25, 11, 25, 60)", 60},
        TableCase{"PA_AMR", 103, "AMR", "2", 1, 25, 1, 1, true, "INSERT INTO tbPremRate_CR_AMR VALUES (1, 2, 80)", 80},
        TableCase{"PA_HDB_four_units_compare_100", 104, "HDB", "4", 2, 25, 1, 1, true,
                  "INSERT INTO tbPremRate_CR_HDB VALUES (25, 11, 100, 45.6)", 45.6},
        TableCase{"PA_HMC_social_insurance", 105, "HMC", "3", 602, 25, 1, 1, true,
                  "INSERT INTO tbPremRate_CR_HMC03 VALUES (25, 11, 60, 70)", 70},
        TableCase{"PA_HMC_ordinary", 105, "HMC", "3", 2, 25, 1, 1, true,
                  "INSERT INTO tbPremRate_CR_HMB03 VALUES (25, 11, 60, 90)", 90}),
    test::namedBy(&TableCase::name));

class RiderFlag : public ::testing::Test {
protected:
    test::RateDatabase db;
};

TEST_F(RiderFlag, NoRowSetsItAndTheNextFoundRowClearsIt)
{
    db.exec("INSERT INTO tbPremRate_CR_TCI VALUES (30, 1, 20, 2.5)");
    Rider ci = rider(4, "CI", "100000");
    // There is no TCI row for term 25, so the call rates 0 and sets the flag. Reading NoPremium a
    // second time shows that reading does not clear it.
    EXPECT_EQ(ci.GetAnnualPremium(800, 30, 1, 25), 0.0);
    EXPECT_TRUE(ci.NoPremium());
    EXPECT_TRUE(ci.NoPremium());  // kept until the next call
    EXPECT_DOUBLE_EQ(ci.GetAnnualPremium(800, 30, 1, 20), 250.0);
    EXPECT_FALSE(ci.NoPremium());
}

TEST_F(RiderFlag, FailuresSetIt)
{
    db.exec("INSERT INTO tbPremRate_CR_ADD VALUES (1, NULL)");
    Rider add = rider(1, "ADD", "100000");
    EXPECT_EQ(add.GetAnnualPremium(1, 0, 1, 0), 0.0);  // empty rate
    EXPECT_TRUE(add.NoPremium());

    Rider fe = rider(8, "FE111", "50000");
    EXPECT_EQ(fe.GetAnnualPremium(1, 30, 2, 25), 0.0);  // no YR25 column
    EXPECT_TRUE(fe.NoPremium());
    EXPECT_EQ(fe.GetAnnualPremium(1, 30, 2, -60), 0.0);  // a term up to an age has no column
    EXPECT_TRUE(fe.NoPremium());

    // A missing table makes the package call fail, which sets the flag like any other failed read.
    db.exec("DROP TABLE tbPremRate_CR_HDB");
    Rider hdb = rider(104, "HDB", "2");
    EXPECT_EQ(hdb.GetPA_AnnualPremium(1, 30, 1, 1), 0.0);
    EXPECT_TRUE(hdb.NoPremium());
}

TEST_F(RiderFlag, RidersOfTheOtherOperationRateZeroWithTheFlagClear)
{
    db.exec("INSERT INTO tbPremRate_CR_ADD VALUES (1, 2)");
    Rider pa = rider(101, "ADD", "100000");
    // Rider 101 belongs to the package, so the general call rates 0 without counting it as a
    // failure. Rider 1 behaves the same through the package call.
    EXPECT_EQ(pa.GetAnnualPremium(1, 0, 1, 0), 0.0);
    EXPECT_FALSE(pa.NoPremium());
    Rider general = rider(1, "ADD", "100000");
    EXPECT_EQ(general.GetPA_AnnualPremium(1, 0, 1, 0), 0.0);
    EXPECT_FALSE(general.NoPremium());
    // Rider 9 is rated by the entry form itself.
    Rider cvd = rider(9, "CVD01", "100000");
    EXPECT_EQ(cvd.GetAnnualPremium(1, 30, 1, 10), 0.0);
    EXPECT_FALSE(cvd.NoPremium());
    EXPECT_EQ(cvd.GetCVDAnnualPremium(1, 30, 1, 10, Currency(100000)), 0.0);
}

}  // namespace

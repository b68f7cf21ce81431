// Each rating ID against the table, key and rate column its premium is read
// from, written out here on their own: the rate table holds exactly one row,
// keyed as the term key must come out, so a wrong table, key or column rates 0.
#include "rating/premium_rating.h"
#include "rate_database.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

struct TableCase {
    std::int16_t productID;
    std::int16_t payingTerm;  // the TermCode passed
    std::int16_t age;
    std::int16_t annuityAge;
    double per;               // sum assured that rates exactly the row's rate of 7.5
    const char* rows;         // the row (or rows) the lookup must find, and nothing else
};

// Narrow tables: nAge, nGender, nPremTerm and the rate; dividend tables: age,
// sex, ppp, duration 0 and gp; wide tables: nAge, nGender and a column per term.
const TableCase kCases[] = {
    {3, -55, 30, 0, 1000, "INSERT INTO tbPremRate_QU_PRO01 (nAge, nGender, TO55) VALUES (30, 1, 7.5)"},
    {7, 12, 30, 0, 1000, "INSERT INTO tbPremRate_DE_LCS01 (nAge, nGender, YR12) VALUES (30, 1, 7.5)"},
    {16, 20, 30, 0, 1000, "INSERT INTO tbPremRate_QU_PRO02 (nAge, nGender, YR20) VALUES (30, 1, 7.5)"},
    {17, 30, 30, 0, 1000, "INSERT INTO tbPremRate_DE_LCS02 (nAge, nGender, YR30) VALUES (30, 1, 7.5)"},
    {20, -60, 30, 0, 1000, "INSERT INTO tbPremRate_QU_ANN (nAge, nGender, TO60) VALUES (30, 1, 7.5)"},
    {22, -1, 30, 0, 1000, "INSERT INTO tbPremRate_QU_ANN (nAge, nGender, Single) VALUES (30, 1, 7.5)"},
    {40, -60, 30, 0, 1000, "INSERT INTO tbPremRate_TL_DNM01 (nAge, nGender, nPremTerm, curPremiumRate) VALUES (30, 1, 30, 7.5)"},
    {41, -65, 30, 0, 1000, "INSERT INTO tbDividend_WL_DNM01 (age, sex, ppp, duration, gp) VALUES (30, 1, 65, 0, 7.5)"},
    {42, -1, 30, 0, 1000, "INSERT INTO tbDividend_WL_DNM02 (age, sex, ppp, duration, gp) VALUES (30, 1, 1, 0, 7.5)"},
    {47, -60, 30, 0, 1000, "INSERT INTO tbDividend_ED_LRV02 (age, sex, ppp, duration, gp) VALUES (30, 1, 60, 0, 7.5)"},
    {48, 20, 30, 0, 1000, "INSERT INTO tbDividend_ED_LRV01 (age, sex, ppp, duration, gp) VALUES (30, 1, 15, 0, 7.5)"},
    {49, -60, 30, 0, 1000, "INSERT INTO tbPremRate_TL_INP01 (nAge, nGender, nPremTerm, curPremiumRate) VALUES (30, 1, 25, 7.5)"},
    {61, -65, 30, 0, 1000, "INSERT INTO tbPremRate_AN_OB701 (nAge, nGender, nPremTerm, curPremiumRate) VALUES (30, 1, 35, 7.5)"},
    {64, 10, 30, 0, 1000, "INSERT INTO tbPremRate_AN_OB702 (nAge, nGender, nPremTerm, curPremiumRate) VALUES (30, 1, 10, 7.5)"},
    {66, -18, 5, 0, 1000, "INSERT INTO tbDividend_ED_NBR01 (age, sex, ppp, duration, gp) VALUES (5, 1, 18, 0, 7.5)"},
    {70, 10, 30, 0, 1000, "INSERT INTO tbPremRate_ED_PMB01 (nAge, nGender, nPremTerm, curPremiumRate) VALUES (30, 1, 10, 7.5)"},
    {71, -60, 30, 0, 1000, "INSERT INTO tbDividend_ED_PLW01 (age, sex, ppp, duration, gp) VALUES (30, 1, 60, 0, 7.5)"},
    {75, 15, 30, 0, 10000,
     "INSERT INTO tbPremRate_WL_VLM01 (nAge, nGender, nPremTerm, curPremiumRate_Basic) VALUES (30, 1, 15, 6);"
     "INSERT INTO tbPremRate_WL_RQM01 (nAge, nGender, nPremTerm, curPremiumRate_Rider) VALUES (30, 1, 15, 1.5)"},
    {84, 5, 30, 0, 1000, "INSERT INTO tbPremRate_AN_GLD01 (nAge, nGender, nPremTerm, curPremiumRate) VALUES (30, 1, 5, 7.5)"},
    {86, 15, 30, 0, 1000, "INSERT INTO tbPremRate_ED_FNK01 (nAge, nGender, nPremTerm, curPremiumRate) VALUES (30, 1, 15, 7.5)"},
    {100, -15, 30, 0, 1000, "INSERT INTO tbDividend_ED_HST01 (age, sex, ppp, duration, gp) VALUES (30, 1, 15, 0, 7.5)"},
    {101, 20, 30, 0, 10, "INSERT INTO tbPremRate_WL_MEB01 (nAge, nGender, nPremTerm, curPremiumRate) VALUES (30, 1, 20, 7.5)"},
    {102, 2, 30, 0, 1000, "INSERT INTO tbDividend_ED_CBS01 (age, sex, ppp, duration, gp) VALUES (30, 1, 2, 0, 7.5)"},
    {104, 20, 30, 0, 1000, "INSERT INTO tbPremRate_CI_TQL01 (nAge, nGender, nPremTerm, curPremiumRate) VALUES (30, 1, 20, 7.5)"},
    {105, 10, 30, 60, 1000,
     "INSERT INTO tbDividend_ED_WYS01 (age, sex, ppp, ann_age, duration, gp) VALUES (30, 1, 10, 60, 0, 7.5)"},
    {107, 5, 30, 0, 1000,
     "INSERT INTO tbDividend_ED_CVD01 (age, sex, ppp, nAnnuityBegin, duration, gp) VALUES (30, 1, 10, 10, 0, 7.5)"},
    {186, 20, 30, 0, 500, "INSERT INTO tbPremRate_CR_FNK01 (nAge, nGender, nPremTerm, curPremiumRate) VALUES (30, 1, 20, 7.5)"},
    {201, 20, 30, 0, 10000,
     "INSERT INTO tbPremRate_WL_RQM01 (nAge, nGender, nPremTerm, curPremiumRate_Rider) VALUES (30, 1, 20, 7.5)"},
};

}  // namespace

TEST(RateTableNames, EveryRatingIdReadsItsOwnTableKeyAndColumn)
{
    for (const TableCase& c : kCases) {
        SCOPED_TRACE(c.productID);
        test::RateDatabase db;
        BulkLoadConnection->executeScript(QString::fromUtf8(c.rows));
        EXPECT_DOUBLE_EQ(CalcProductAnnualPremium(c.productID, c.per, c.age, 1, c.payingTerm, c.annuityAge, true), 7.5);
        // The row belongs to that age and gender only.
        EXPECT_EQ(CalcProductAnnualPremium(c.productID, c.per, c.age + 1, 1, c.payingTerm, c.annuityAge, true), 0.0);
        EXPECT_EQ(CalcProductAnnualPremium(c.productID, c.per, c.age, 2, c.payingTerm, c.annuityAge, true), 0.0);
    }
}

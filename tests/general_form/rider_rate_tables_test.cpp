// Rider premiums on the real form recomputed by hand from the rows of the
// sample rate tables: one rate row read by its keys, the per-1000 or fixed
// premium, the main product's frequency factor and the one-decimal rounding.
// The form's rating goes through the catalog riders; these figures do not.
#include "rider_form_fixture.h"

#include "general_form/windows/rider_entry.h"
#include "platform/base/rounding.h"
#include "platform/base/text_values.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace corvane::test {
namespace {

using RiderRateTables = RiderFormTest;

// The one value of the one row a query of the rate database finds.
double rateRow(const QString& sql, const std::vector<Value>& keys)
{
    Recordset rs;
    rs.open(sql, *BulkLoadConnection, CursorType::ForwardOnly, LockType::ReadOnly, keys);
    EXPECT_FALSE(rs.eof()) << sql.toStdString();
    const double value = rs.eof() ? 0.0 : rs.field(0).toDouble();
    rs.moveNext();
    EXPECT_TRUE(rs.eof()) << "more than one row: " << sql.toStdString();
    return value;
}

// One payment at the main product's frequency, as the premium box shows it.
QString onePayment(std::int16_t productID, double annual, std::int16_t frequency)
{
    const Product& product = *GetProductByID(productID);
    double factor = 0.0;
    for (std::size_t i = 0; i < product.PremFreq.size(); ++i) {
        if (product.PremFreq[i] == frequency) factor = product.PremFreqFactor[i];
    }
    EXPECT_GT(factor, 0.0);
    const Currency term = Currency::fromDouble(
        Round(Currency::fromDouble(annual).toDouble() * factor + 0.0000001, 1));
    return plainNumber(Currency::fromDouble(Round(term.toDouble() + 0.0000001, 1)));
}

TEST_F(RiderRateTables, GeneralRidersAndTheWaiver)
{
    // A woman of 45, owner 40, paying 20 years half-yearly.
    enterPlan({71, 45, 1, 40, 20, 2, QStringLiteral("150000")});

    tickRider(1, 2, "250000");  // ADD, class 3: per 1000 of its own amount, rated at age 0
    const double add = 250000 / 1000.0 *
                       rateRow(QStringLiteral("SELECT curPremiumRate FROM tbPremRate_CR_ADD WHERE nOccupationClass=?"),
                               {Value(std::int16_t{3})});
    EXPECT_EQ(premium(1), onePayment(71, add, 2));

    tickRider(2, 1, "3");  // CAB, class 2, 3 units: the fixed premium of 75 a day
    const double cab = rateRow(QStringLiteral("SELECT curFixedPremium FROM tbPremRate_CR_CAB WHERE nAge=? AND "
                                              "nOccupationClass=? AND dFixedSumAssured=?"),
                               {Value(std::int16_t{45}), Value(std::int16_t{11}), Value(75.0)});
    EXPECT_EQ(premium(2), onePayment(71, cab, 2));

    tickRider(4, 1, "60000");  // CI lifelong (the second option of product 71)
    ASSERT_EQ(ui().cmbCIType->currentData().toInt(), 900);
    const double ci = 60000 / 1000.0 *
                      rateRow(QStringLiteral("SELECT curPremiumRate FROM tbPremRate_CR_WCI WHERE nAge=? AND nGender=? "
                                             "AND nPremTerm=?"),
                              {Value(std::int16_t{45}), Value(std::int16_t{2}), Value(std::int16_t{20})});
    EXPECT_EQ(premium(4), onePayment(71, ci, 2));

    // The waiver: 20 years (below the owner's 25 to 65), adult table, class 2;
    // the rate per 100 of every other one-payment premium, no frequency factor.
    click(ui().chkWP);
    choose(ui().cmbWPOCC, 1);
    ASSERT_EQ(ui().txtWPTerm->text(), "20");
    const double waiverRate =
        rateRow(QStringLiteral("SELECT curPremiumRate FROM tbPremRate_CR_WOP WHERE nAge=? AND nPremTerm=? AND "
                               "nOccupationClass=?"),
                {Value(std::int16_t{40}), Value(std::int16_t{20}), Value(std::int16_t{15})});
    const double waived = Val(ui().txtTermPremium->text()) + Val(premium(1)) + Val(premium(2)) + Val(premium(4));
    EXPECT_EQ(premium(7), plainNumber(Currency::fromDouble(Round(waiverRate * waived / 100 + 0.0000001, 1))));
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(RiderRateTables, WomensRiderAndPackageRiders)
{
    enterPlan({104, 30, 1, 30, 20, 1, QStringLiteral("100000")});
    click(ui().chkFE111);  // a fifth of 100000, the column of the 20 paying years
    ASSERT_EQ(ui().txtFE111SA->text(), "20000");
    const double fe111 =
        20000 / 1000.0 *
        rateRow(QStringLiteral("SELECT YR20 FROM tbPremRate_CR_FE111 WHERE nAge=?"), {Value(std::int16_t{30})});
    EXPECT_EQ(premium(8), onePayment(104, fe111, 1));

    // Package riders keep the four decimals of the table: once a year, no factor.
    tickPackage(0, "100000");
    tickPackageRider(104, 0, "2");  // HDB, class 1, 2 units: 50 a day
    const double hdb = rateRow(QStringLiteral("SELECT curFixedPremium FROM tbPremRate_CR_HDB WHERE nAge=? AND "
                                              "nOccupationClass=? AND dFixedSumAssured=?"),
                               {Value(std::int16_t{30}), Value(std::int16_t{10}), Value(50.0)});
    EXPECT_EQ(paPremium(104), plainNumber(Currency::fromDouble(hdb)));
    tickPackageRider(105, 1, "3");
    click(ui().chkPA_HMCSocialInsurance);  // the social-insurance table, units chosen again
    choose(ui().cmbPA_HMCSA, QStringLiteral("3"));
    const double hmc = rateRow(QStringLiteral("SELECT curFixedPremium FROM tbPremRate_CR_HMC03 WHERE nAge=? AND "
                                              "nOccupationClass=? AND dFixedSumAssured=?"),
                               {Value(std::int16_t{30}), Value(std::int16_t{11}), Value(60.0)});
    EXPECT_EQ(paPremium(105), plainNumber(Currency::fromDouble(hmc)));
    EXPECT_EQ(ui().txtSumPATermPremium->text(),
              (Currency::fromString(ui().txtPAHCYTermPremium->text()) + Currency::fromDouble(hdb) +
               Currency::fromDouble(hmc))
                  .toString(2));
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(RiderRateTables, CVD01SumAssuredOfTheFirstPolicyYear)
{
    enterPlan({107, 30, 0, -1, 5, 1, QStringLiteral("10000")});
    ASSERT_EQ(ui().Cmb_SecurityPer->currentText(), "10年");
    click(ui().chkCVD01);
    type(ui().txtCVD01TermPremium, "1500");
    const double perHundred =
        rateRow(QStringLiteral("SELECT curRider_SA FROM tbPremRate_CR_CVD01 WHERE age=? AND sex=? AND "
                               "nAnnuityBegin=? AND ppp=? AND duration=(SELECT MIN(duration) FROM "
                               "tbPremRate_CR_CVD01 WHERE age=? AND sex=? AND nAnnuityBegin=? AND ppp=?)"),
                {Value(std::int16_t{30}), Value(std::int16_t{1}), Value(std::int16_t{10}), Value(std::int16_t{5}),
                 Value(std::int16_t{30}), Value(std::int16_t{1}), Value(std::int16_t{10}), Value(std::int16_t{5})});
    EXPECT_EQ(ui().txtCVD01SA->text(), plainNumber(Currency::fromDouble(perHundred * 15)));
}

}  // namespace
}  // namespace corvane::test

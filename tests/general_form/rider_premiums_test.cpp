// Rider premiums and rider limits of frmGeneral's rider frame.
#include "rider_form_fixture.h"

#include "general_form/rider_figures.h"
#include "general_form/windows/rider_entry.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"

#include <cmath>

namespace corvane::test {
namespace {

using RiderPremiums = RiderFormTest;

const QString kLimitMessage = QStringLiteral("不符合附加险保额限制规则");

// Replaces the open rate database by a copy of the staged one, changed by a
// statement. The copy is removed when the object goes.
class ChangedRateDatabase {
public:
    explicit ChangedRateDatabase(const QString& statement)
    {
        m_file = m_dir.filePath(QStringLiteral("BulkLoad.db"));
        QFile::copy(QStringLiteral(CORVANE_PROGRAM_DIR "/Database/BulkLoad.db"), m_file);
        QFile(m_file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        BulkLoadConnection = std::make_unique<Connection>();
        BulkLoadConnection->open(m_file, QStringLiteral("corvane-sample-db"));
        BulkLoadConnection->execute(statement);
    }
    ~ChangedRateDatabase() { BulkLoadConnection.reset(); }
    ChangedRateDatabase(const ChangedRateDatabase&) = delete;
    ChangedRateDatabase& operator=(const ChangedRateDatabase&) = delete;

private:
    QTemporaryDir m_dir;
    QString m_file;
};

// The premium box of a rider rated with these arguments: the catalog rider's
// annual premium, paid at the main product's frequency.
QString premiumFor(std::int16_t productID, std::int16_t riderID, int occOrType, int age, int gender, int paying,
                   Currency sa, int frequency)
{
    Rider rider = *GetRiderByID(riderID);
    rider.SA = sa;
    const double annual = rider.GetAnnualPremium(static_cast<std::int16_t>(occOrType), static_cast<std::int16_t>(age),
                                                 static_cast<std::int16_t>(gender), static_cast<std::int16_t>(paying));
    const Currency term =
        GetProductByID(productID)->TermPremium(Currency::fromDouble(annual), static_cast<std::int16_t>(frequency));
    return plainNumber(Currency::fromDouble(Round(term.toDouble() + 0.0000001, 1)));
}

TEST_F(RiderPremiums, EachRiderIsRatedWithItsOwnArguments)
{
    struct Case {
        std::int16_t product;
        std::int16_t rider;
        int age;
        int gender;         // list position: 0 male, 1 female
        int frequency;
        int listIndex;      // class or option position, -1 for none
        QString amount;     // typed amount or chosen units
        int occOrType;      // expected rating arguments
        int ratingAge;
        int ratingGender;
        Currency sa;
    };
    const Case cases[] = {
        {71, 1, 30, 0, 1, 1, "150000", 2, 0, 1, Currency(150000)},    // ADD: class, age 0, gender 1
        {71, 1, 30, 0, 12, 3, "450000", 4, 0, 1, Currency(450000)},   // monthly, at the product's factor
        {71, 2, 30, 1, 1, 0, "2", 1, 30, 1, Currency(2)},             // CAB: units, gender 1
        {71, 4, 45, 1, 2, 1, "50000", 900, 45, 2, Currency(50000)},   // CI: lifelong option
        {104, 5, 40, 0, 4, 0, "80000", 800, 40, 1, Currency(80000)},  // DP: term option
        {41, 6, 30, 1, 1, -1, "30000", 1, 30, 2, Currency(30000)},    // WDI
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "product " << c.product << ", rider " << c.rider);
        enterPlan({c.product, c.age, c.gender, -1, 20, c.frequency, QStringLiteral("150000")});
        tickRider(c.rider, c.listIndex, c.amount);
        EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
        const QString expected = premiumFor(c.product, c.rider, c.occOrType, c.ratingAge, c.ratingGender,
                                            c.rider == 1 || c.rider == 2 ? 1 : 20, c.sa, c.frequency);
        EXPECT_NE(expected, "0");
        EXPECT_EQ(premium(c.rider), expected);
        form().close();
        closeAllWindows();
    }
}

TEST_F(RiderPremiums, FE111InsuresAFifthOfTheMainSumAssured)
{
    enterPlan({104, 30, 1, -1, 20});
    // The catalog's shared figure may hold another form's amount: the form's own counts.
    GetProductByID(104)->SA = Currency(5);
    click(ui().chkFE111);
    EXPECT_EQ(ui().txtFE111SA->text(), "20000");
    EXPECT_EQ(premium(8), premiumFor(104, 8, 1, 30, 2, 20, Currency(20000), 1));
    EXPECT_NE(premium(8), "0");
}

TEST_F(RiderPremiums, TheWaiverFollowsTheOtherPremiumsButNotCVD01)
{
    for (const int insured : {30, 17}) {
        enterPlan({71, insured, 0, 40, 20});
        click(ui().chkWP);
        choose(ui().cmbWPOCC, 1);
        const QString term = ui().txtWPTerm->text();
        ASSERT_FALSE(term.isEmpty());
        // An adult insured takes the adult table (200 + class), a minor the payor's (100 + class).
        Rider waiver = *GetRiderByID(7);
        const Currency rate = Currency::fromDouble(
            waiver.GetAnnualPremium(static_cast<std::int16_t>((insured >= 18 ? 200 : 100) + 2), 40, 1,
                                    static_cast<std::int16_t>(term.toInt())));
        ASSERT_GT(rate, Currency());
        const auto expected = [&rate](const QStringList& boxes) {
            Currency waived;
            for (const QString& box : boxes) waived += Currency::fromString(box);
            return plainNumber(Currency::fromDouble(Round(rate.toDouble() * waived.toDouble() / 100 + 0.0000001, 1)));
        };
        EXPECT_EQ(premium(7), expected({ui().txtTermPremium->text()}));
        tickRider(2, 0, "2");
        ASSERT_NE(premium(2), "0");
        EXPECT_EQ(premium(7), expected({ui().txtTermPremium->text(), premium(2)}));
        click(ui().chkCAB);
        EXPECT_EQ(premium(7), expected({ui().txtTermPremium->text()}));
        form().close();
        closeAllWindows();
    }
}

TEST_F(RiderPremiums, MissingRatesOfCIOrDPUntickTheRider)
{
    enterPlan({71, 40, 0, -1, 20});
    const ChangedRateDatabase rates(QStringLiteral("DELETE FROM tbPremRate_CR_TCI WHERE nAge=40 AND nPremTerm=20"));
    tickRider(4, 0, "50000");
    ASSERT_FALSE(messages.entries().empty());
    EXPECT_EQ(messages.entries().back().text, "无相应缴费期限的费率，禁选该附加险");
    EXPECT_EQ(messages.entries().back().title, "消息");
    EXPECT_FALSE(ui().chkCI->isChecked());
    EXPECT_EQ(premium(4), "0");
    EXPECT_EQ(ui().txtCISA->text(), "");
}

TEST_F(RiderPremiums, LimitRulesEmptyTheAmountAndRunAgainOnEveryExit)
{
    enterPlan({71, 30, 0, -1, 20, 1, QStringLiteral("100000")});
    GetProductByID(71)->SA = Currency(1);
    // ADD may insure one to three times the main sum assured.
    tickRider(1, 0, "300000");
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_NE(premium(1), "0");
    type(ui().txtADDSA, "300000.01");
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, kLimitMessage);
    EXPECT_EQ(messages.entries()[0].title, "警告");
    EXPECT_EQ(ui().txtADDSA->text(), "");
    EXPECT_EQ(premium(1), "0");
    // Leaving the box again, unchanged, checks again.
    focus(ui().txtADDSA);
    leave();
    EXPECT_EQ(messages.entries().size(), 2u);
    // A negative or non-numeric amount is cleaned to 0 before the rules.
    tickRider(4, 0, "abc");
    EXPECT_EQ(messages.entries().back().text, kLimitMessage);
    EXPECT_EQ(ui().txtCISA->text(), "");
}

TEST_F(RiderPremiums, MinorsCIAndDPCapsDependOnTheProduct)
{
    struct Case {
        std::int16_t product;
        int age;
        int payingTerm;
        QString mainSA;
        std::int16_t rider;
        QString amount;
        bool kept;
    };
    const Case cases[] = {
        {84, 17, 10, "90000", 4, "200000", true},      // a product with the raised cap
        {84, 17, 10, "90000", 4, "200000.01", false},
        {104, 17, 15, "300000", 5, "100000", true},    // any other: 100000
        {104, 17, 15, "300000", 5, "100000.01", false},
        {104, 18, 15, "300000", 5, "150000", true},    // an adult is not held to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.product << " " << c.age << " " << c.amount.toStdString());
        enterPlan({c.product, c.age, 0, 40, c.payingTerm, 1, c.mainSA});
        ASSERT_EQ(ui().txtSA->text(), c.mainSA);
        tickRider(c.rider, 0, c.amount);
        const RiderFrame::Row& row = *riders().row(c.rider);
        if (c.kept) {
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
            EXPECT_EQ(row.amount->text(), c.amount);
            EXPECT_NE(row.premium->text(), "0");
        } else {
            ASSERT_EQ(messages.entries().size(), 1u);
            EXPECT_EQ(messages.entries()[0].text, kLimitMessage);
            EXPECT_EQ(row.amount->text(), "");
        }
        form().close();
        closeAllWindows();
    }
}

TEST_F(RiderPremiums, AMinorTakesAtMostTwoCABUnits)
{
    enterPlan({71, 17, 0, 40, 20, 1, QStringLiteral("100000")});
    tickRider(2, 0, "2");
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_NE(premium(2), "0");
    choose(ui().cmbCABSA, QStringLiteral("3"));
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, kLimitMessage);
    EXPECT_EQ(ui().cmbCABSA->currentIndex(), -1);
    EXPECT_EQ(premium(2), "0");
    EXPECT_TRUE(ui().chkCAB->isChecked());
}

TEST_F(RiderPremiums, DailyAllowanceCapOf300)
{
    // Product 75 brings a thousandth of its sum assured a day: 200.
    enterPlan({75, 30, 0, -1, 20, 1, QStringLiteral("200000")});
    ASSERT_TRUE(ui().chkCAB->isEnabled());
    tickRider(2, 0, "4");  // 100 more: exactly 300
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(ui().chkCAB->isChecked());
    choose(ui().cmbCABSA, QStringLiteral("5"));  // 325
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text,
              "疾病及意外每日住院津贴（HDB、CAB、AMR、VL）累积最高承保金额为300元/天\r\n");
    EXPECT_EQ(messages.entries()[0].title, ApplicationTitle);
    EXPECT_FALSE(ui().chkCAB->isChecked());
    EXPECT_EQ(ui().cmbCABSA->currentIndex(), -1);
    EXPECT_EQ(premium(2), "0");
    EXPECT_EQ(ui().txtSA->text(), "200000");
}

class CVD01Premiums : public RiderFormTest {
protected:
    // Product 107 for an insured of this age, paying 5 years, cover 10 years, CVD01 ticked.
    void enterCVD01Plan(int age)
    {
        enterPlan({107, age, 0, -1, 5, 1, QStringLiteral("10000")});
        ASSERT_EQ(ui().Cmb_SecurityPer->currentText(), "10年");
        click(ui().chkCVD01);
        ASSERT_TRUE(ui().chkCVD01->isChecked());
    }
    // A premium in hundreds that buys more than `cap` at this rate per 100.
    static QString premiumAbove(Currency perHundred, int cap)
    {
        return QString::number((static_cast<qint64>(std::floor(cap * 1.0 / perHundred.toDouble())) + 1) * 100);
    }
};

TEST_F(CVD01Premiums, TheTypedPremiumBuysTheSumAssured)
{
    enterCVD01Plan(30);
    const Currency perHundred = CVD01SumAssuredPer100(30, 1, 10, 5);
    ASSERT_GT(perHundred, Currency());
    type(ui().txtCVD01TermPremium, "1200");
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(ui().txtCVD01SA->text(), plainNumber(perHundred * 12));
    // The premium enters the totals once.
    EXPECT_EQ(amountIn(ui().txtSumTermPremium), amountIn(ui().txtTermPremium) + Currency(1200));

    // A premium of 0 buys nothing and says nothing.
    type(ui().txtCVD01TermPremium, "0");
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(ui().txtCVD01SA->text(), "0");
}

TEST_F(CVD01Premiums, ANewCoverPeriodRatesTheSumAssuredAgain)
{
    enterCVD01Plan(30);
    type(ui().txtCVD01TermPremium, "1200");
    choose(ui().Cmb_SecurityPer, QStringLiteral("15年"));
    EXPECT_EQ(ui().txtCVD01SA->text(), plainNumber(CVD01SumAssuredPer100(30, 1, 15, 5) * 12));
}

TEST_F(CVD01Premiums, ANewPayingTermClearsTheRiderWithoutJudgingItAgain)
{
    // Within the adult cap for 5 paying years and 10 years of cover, above it
    // for 10 paying years and 15 years, which the new paying term offers.
    enterCVD01Plan(30);
    const Currency perHundred = CVD01SumAssuredPer100(30, 1, 10, 5);
    ASSERT_GT(CVD01SumAssuredPer100(30, 1, 15, 10) * 80, Currency(800000));
    type(ui().txtCVD01TermPremium, "8000");
    ASSERT_TRUE(messages.entries().empty());
    ASSERT_EQ(ui().txtCVD01SA->text(), plainNumber(perHundred * 80));
    chooseCode(ui().cmbPayingTerm, 10);
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(ui().chkCVD01->isChecked());
    EXPECT_EQ(ui().txtCVD01TermPremium->text(), "0");
}

TEST_F(CVD01Premiums, PremiumsMustGrowInHundreds)
{
    enterCVD01Plan(30);
    type(ui().txtCVD01TermPremium, "1250");
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, "保费必须按100元递增");
    EXPECT_EQ(messages.entries()[0].title, ApplicationTitle);
    EXPECT_EQ(ui().txtCVD01TermPremium->text(), "0");
    EXPECT_EQ(ui().txtCVD01SA->text(), "0");
    // Entering a box that holds such a premium warns in other words.
    ui().txtCVD01TermPremium->setText(QStringLiteral("1250"));
    focus(ui().txtCVD01TermPremium);
    EXPECT_EQ(messages.entries().back().text, "保费必按100元递增");
}

TEST_F(CVD01Premiums, APremiumBeyondWholeNumbersIsRefused)
{
    enterCVD01Plan(30);
    // The box takes digits only; a number past the 32-bit range is refused.
    type(ui().txtCVD01TermPremium, "9999999999");
    ASSERT_FALSE(messages.entries().empty());
    EXPECT_EQ(messages.entries()[0].text, "您输入的内容非法");
    EXPECT_EQ(messages.entries()[0].title, "错误");
    EXPECT_EQ(ui().txtCVD01SA->text(), "0");
    EXPECT_EQ(amountIn(ui().txtCVD01TermPremium), Currency());
    focus(ui().txtCVD01TermPremium);  // typed as a user does: in the box
    ui().txtCVD01TermPremium->clear();
    QTest::keyClicks(ui().txtCVD01TermPremium, QStringLiteral("12.5x"));
    EXPECT_EQ(ui().txtCVD01TermPremium->text(), "125");
}

TEST_F(CVD01Premiums, CapsOfMinorsAndAdultsClearBothBoxes)
{
    struct Case {
        int age;
        int cap;
        const char* message;
    };
    for (const Case& c : {Case{18, 300000, "未成年人；保额超过30万限制"}, Case{19, 800000, "保额超过80万限制"}}) {
        enterCVD01Plan(c.age);
        const Currency perHundred = CVD01SumAssuredPer100(static_cast<std::int16_t>(c.age), 1, 10, 5);
        // A premium within the cap stands.
        const QString within = QString::number(static_cast<qint64>(std::floor(c.cap / perHundred.toDouble())) * 100);
        type(ui().txtCVD01TermPremium, within);
        EXPECT_TRUE(messages.entries().empty()) << c.age;
        EXPECT_EQ(ui().txtCVD01TermPremium->text(), within);
        type(ui().txtCVD01TermPremium, premiumAbove(perHundred, c.cap));
        ASSERT_EQ(messages.entries().size(), 1u) << c.age;
        EXPECT_EQ(messages.entries()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(ui().txtCVD01TermPremium->text(), "0");
        EXPECT_EQ(ui().txtCVD01SA->text(), "0");
        form().close();
        closeAllWindows();
        messages.clear();
    }
}

TEST_F(CVD01Premiums, AFailingRateQueryIsShownAndTheFormGoesOn)
{
    enterCVD01Plan(30);
    const ChangedRateDatabase rates(QStringLiteral("DROP TABLE tbPremRate_CR_CVD01"));
    type(ui().txtCVD01TermPremium, "1200");
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].title, "错误");
    EXPECT_TRUE(messages.entries()[0].text.startsWith("无法读取附加Cavendry重大疾病保险的费率"));
    EXPECT_EQ(ui().txtCVD01SA->text(), "0");
    EXPECT_EQ(ui().txtCVD01TermPremium->text(), "0");
    // The rest of the frame still rates.
    tickRider(2, 0, "1");
    EXPECT_NE(premium(2), "0");
}

}  // namespace
}  // namespace corvane::test

// The money of the main plan on frmGeneral: the sum-assured clean-ups and
// per-product steps, the rating, the limits with their messages, the totals.
#include "general_form_fixture.h"

#include "general_form/windows/rider_entry.h"
#include "platform/base/rounding.h"
#include "rating/plan_rules.h"
#include "rating/premium_rating.h"
#include "support/case_names.h"

#include <QTest>

namespace corvane::test {
namespace {

using MainAmounts = GeneralFormTest;

// The premium of one payment as the rating gives it for the plan.
Currency ratedTermPremium(std::int16_t id, Currency sa, std::int16_t age, std::int16_t gender, std::int16_t term,
                          std::int16_t freq, Currency* annualOut = nullptr)
{
    // Writes sa into the catalog's own product object, so that product keeps this amount after the
    // call, then rates a year with the trailing argument fixed at 0 and splits that year into one
    // payment for freq.
    Product* product = GetProductByID(id);
    product->SA = sa;
    const Currency annual = product->AnnualPremium(age, gender, term, 0);
    if (annualOut) *annualOut = annual;
    return product->TermPremium(annual, freq);
}

// One row of the table: name becomes the test's suffix, typed is the UTF-8 text put into the
// sum-assured box, and shown is the text the box must hold once the focus has left it.
struct CleanupCase {
    const char* name;
    const char* typed;
    const char* shown;
};

class SumAssuredCleanups : public GeneralFormTest, public ::testing::WithParamInterface<CleanupCase> {};

// Product 3 at age 30, first gender entry, yearly payments over 20 years. A box cleaned up to "0"
// must also zero the payment and the yearly total; any other cleanup must still reach the rating.
TEST_P(SumAssuredCleanups, LeaveANumberWithTwoDecimals)
{
    openForm();
    preparePlan(3, 30, 0, 1, 20);
    type(ui().txtSA, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(ui().txtSA->text(), QString::fromUtf8(GetParam().shown));
    if (QString::fromUtf8(GetParam().shown) == "0") {
        EXPECT_EQ(ui().txtTermPremium->text(), "0");
        EXPECT_EQ(ui().txtYearlyPremium->text(), "0");
    } else {
        EXPECT_NE(ui().txtTermPremium->text(), "0");
    }
}

// Rounding is to the cent with halves going to the even digit: .125 becomes .12 and .135 becomes
// .14. Surrounding blanks are trimmed, and a negative, non-numeric, empty or sub-cent entry ends
// as "0".
INSTANTIATE_TEST_SUITE_P(Table, SumAssuredCleanups,
                         ::testing::Values(CleanupCase{"HalfDownToEven", "100000.125", "100000.12"},  // halves to even
                                           CleanupCase{"HalfUpToEven", "100000.135", "100000.14"},
                                           CleanupCase{"BlanksAround", "  90000 ", "90000"},
                                           CleanupCase{"Negative", "-5", "0"}, CleanupCase{"Text", "abc", "0"},
                                           CleanupCase{"Empty", "", "0"}, CleanupCase{"BelowACent", "0.001", "0"}),
                         test::namedBy(&CleanupCase::name));

// A 20-digit amount must bring the box's own illegal-input error as the first message and reset
// the box. endRequests counts calls to the end handler installed by the fixture, so it shows that
// the refusal did not end the program.
TEST_F(MainAmounts, AmountBeyondCurrencyIsRefusedWithTheBoxsMessage)
{
    openForm();
    preparePlan(3, 30, 0, 1, 20);
    type(ui().txtSA, QStringLiteral("99999999999999999999"));
    ASSERT_GE(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, "您输入的内容非法");
    EXPECT_EQ(messages.entries()[0].title, "错误");
    EXPECT_EQ(ui().txtSA->text(), "0");
    EXPECT_EQ(endRequests, 0);
}

// What the box accepts is carried: the largest amount typed and left by Tab
// is rated; a cent more, or far more, is refused with the box's message.
TEST_F(MainAmounts, TypedAmountsBeyondTheLargestAreRefusedWithTheBoxsMessage)
{
    // 999999999999.99 is kLargestAmount and is accepted. One cent more is refused, and so is the
    // 15-digit amount.
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"999999999999.99", true}, {"1000000000000.00", false}, {"910000000000000", false}};
    openForm();
    preparePlan(3, 30, 0, 1, 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        focus(ui().txtSA);  // selects the whole text
        // The text is typed key by key and the box is left with Tab, so the refusal or rating runs
        // through the real focus-out; settle lets it finish before the checks.
        QTest::keyClicks(ui().txtSA, QLatin1String(c.typed));
        QTest::keyClick(ui().txtSA, Qt::Key_Tab);
        settle();
        if (c.accepted) {
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
            EXPECT_EQ(ui().txtSA->text(), QLatin1String(c.typed));
            EXPECT_EQ(amountIn(ui().txtSA), kLargestAmount);
            // The rating gets gender 1 although preparePlan chose list entry 0: this file passes
            // the list position plus one, as the joint test does.
            EXPECT_EQ(ui().txtTermPremium->text(),
                      ratedTermPremium(3, kLargestAmount, 30, 1, 20, 1).toString(2));
        } else {
            ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join(u'|').toStdString();
            EXPECT_EQ(messages.entries()[0].text, "您输入的内容非法");
            EXPECT_EQ(messages.entries()[0].title, "错误");
            EXPECT_EQ(ui().txtSA->text(), "0");
            EXPECT_EQ(ui().txtTermPremium->text(), "0");
        }
    }
}

// The largest amount is rated where its premium is largest (product 107
// costs more than it assures; product 64 paid over 5 years more than over
// 30), on the amount's road and on the paying term's.
TEST_F(MainAmounts, TheLargestAmountIsRatedWhereItsPremiumIsLargest)
{
    // Product 107 over a 5-year paying term, rated directly from the typed amount.
    openForm();
    preparePlan(107, 30, 0, 1, 5);
    type(ui().txtSA, QStringLiteral("999999999999.99"));
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(ui().txtTermPremium->text(), ratedTermPremium(107, kLargestAmount, 30, 1, 5, 1).toString(2));

    // For product 64 the frequency argument is -1, so the current entry is kept, or the first one
    // if none is chosen. The amount is entered at 30 years and the term is then changed to 5, so
    // the largest amount is rated again through the paying term's handler.
    preparePlan(64, 30, 0, -1, 30);
    type(ui().txtSA, QStringLiteral("999999999999.99"));
    messages.clear();
    choose(ui().cmbPayingTerm, ui().cmbPayingTerm->findData(5));
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(ui().txtSA->text(), "999999999999.99");
    // The frequency was never chosen by value, so the one the form holds is read back to rate the
    // same plan.
    const auto frequency = static_cast<std::int16_t>(ui().cmbPremFreq->currentData().toInt());
    EXPECT_EQ(ui().txtTermPremium->text(), ratedTermPremium(64, kLargestAmount, 30, 1, 5, frequency).toString(2));
    EXPECT_EQ(endRequests, 0);
}

// 100000 at monthly payments (freq 12) over 20 years. The yearly total must be twelve payments,
// and MainAnnualPremium must equal the rated year rather than twelve payments.
TEST_F(MainAmounts, RatesTheMainPlanAndTotalsIt)
{
    openForm();
    preparePlan(3, 30, 0, 12, 20);
    type(ui().txtSA, QStringLiteral("100000"));
    Currency annual;
    const Currency term = ratedTermPremium(3, Currency(100000), 30, 1, 20, 12, &annual);
    ASSERT_GT(term, Currency());
    EXPECT_EQ(ui().txtTermPremium->text(), term.toString(2));
    EXPECT_EQ(form().MainAnnualPremium, annual);
    EXPECT_EQ(ui().txtSumTermPremium->text(), term.toString(2));
    EXPECT_EQ(ui().txtYearlyPremium->text(), (term * 12).toString(2));
    EXPECT_TRUE(messages.entries().empty());

    // Leaving the box unchanged rates nothing again.
    ui().txtTermPremium->setText(QStringLiteral("1.00"));
    focus(ui().txtSA);
    leave();
    EXPECT_EQ(ui().txtTermPremium->text(), "1.00");
}

TEST_F(MainAmounts, TotalsAddThePackageOnceAYear)
{
    openForm();
    preparePlan(3, 30, 0, 1, 20);
    struct Case {
        int freq;
        const char* sum;
        const char* yearly;
    };
    // One payment is 1000 + 0.5 + 100.4 + 23 = 1123.90 at every frequency. For the year, the main
    // plan and the ADD part are multiplied by the frequency while the two package parts count
    // once: at freq 12, 12000 + 6 + 100.4 + 23 = 12129.40, and at freq 2, 2000 + 1 + 123.4 =
    // 2124.40.
    for (const Case c : {Case{1, "1123.90", "1123.90"}, Case{2, "1123.90", "2124.40"}, Case{12, "1123.90", "12129.40"}}) {
        choose(ui().cmbPremFreq, ui().cmbPremFreq->findData(c.freq));
        ui().txtTermPremium->setText(QStringLiteral("1000.00"));
        ui().txtADDTermPremium->setText(QStringLiteral("0.5"));
        ui().txtPAHCYTermPremium->setText(QStringLiteral("100.4"));
        ui().txtPA_HMCTermPremium->setText(QStringLiteral("23"));
        form().CalcTotals();
        EXPECT_EQ(ui().txtSumTermPremium->text(), c.sum) << c.freq;
        EXPECT_EQ(ui().txtYearlyPremium->text(), c.yearly) << c.freq;
        form().CalcPATotal();
        // The package total is only the two package parts: 100.4 + 23 = 123.40, whatever the
        // frequency.
        EXPECT_EQ(ui().txtSumPATermPremium->text(), "123.40");
    }
    // With no frequency chosen, all three totals fall to "0" even though the boxes still hold
    // amounts.
    ui().cmbPremFreq->setCurrentIndex(-1);
    form().CalcTotals();
    form().CalcPATotal();
    EXPECT_EQ(ui().txtSumTermPremium->text(), "0");
    EXPECT_EQ(ui().txtYearlyPremium->text(), "0");
    EXPECT_EQ(ui().txtSumPATermPremium->text(), "0");
}

TEST_F(MainAmounts, SinglePremiumCountsOnce)
{
    openForm();
    // Product 16 with its first frequency entry: the yearly total must equal the one payment.
    preparePlan(16, 30);
    type(ui().txtSA, QStringLiteral("200000"));
    ASSERT_NE(ui().txtTermPremium->text(), "0") << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(ui().txtYearlyPremium->text(), ui().txtTermPremium->text());
}

// 155000 drops to the 10000 step below it, 150000. The plan is rated at 150000, and both the shown
// payment and the stored annual premium are divided by 10.
TEST_F(MainAmounts, Product102IsStepsOfTenThousandShownPerUnit)
{
    openForm();
    preparePlan(102, 30);
    type(ui().txtSA, QStringLiteral("155000"));
    EXPECT_EQ(ui().txtSA->text(), "150000");
    Currency annual;
    const Currency term = ratedTermPremium(102, Currency(150000), 30, 1, 2, 1, &annual);
    EXPECT_EQ(ui().txtTermPremium->text(), FormatNum(term.toDouble() / 10.0, 2));
    EXPECT_EQ(form().MainAnnualPremium, Currency::fromDouble(annual.toDouble() / 10.0));
}

// The stored annual premium is the main rating plus product 186 rated at 100000 with the same age,
// gender and term. The payment is split from that sum at yearly frequency.
TEST_F(MainAmounts, Product86AddsItsCriticalIllnessPart)
{
    openForm();
    preparePlan(86, 30, 0, 1, 20);
    type(ui().txtSA, QStringLiteral("200000"));
    Currency annual;
    ratedTermPremium(86, Currency(200000), 30, 1, 20, 1, &annual);
    const Currency ci = Currency::fromDouble(CalcProductAnnualPremium(186, 100000.0, 30, 1, 20, 0, true));
    ASSERT_GT(ci, Currency());
    EXPECT_EQ(form().MainAnnualPremium, annual + ci);
    EXPECT_EQ(ui().txtTermPremium->text(), GetProductByID(86)->TermPremium(annual + ci, 1).toString(2));
}

// 299999.5 rounds to the yuan, giving 300000. At that amount CAB and AMR are both disabled; at
// 250000 CAB is enabled again while AMR stays disabled.
TEST_F(MainAmounts, Product75RoundsToYuanAndSetsTheAccidentRiders)
{
    openForm();
    preparePlan(75, 30, 0, 1, 20);
    type(ui().txtSA, QStringLiteral("299999.5"));
    EXPECT_EQ(ui().txtSA->text(), "300000");
    EXPECT_FALSE(ui().chkCAB->isEnabled());
    EXPECT_FALSE(ui().chkAMR->isEnabled());
    type(ui().txtSA, QStringLiteral("250000"));
    EXPECT_TRUE(ui().chkCAB->isEnabled());
    EXPECT_FALSE(ui().chkAMR->isEnabled());
}

// refused marks the rows that must give the limit message and zero the box.
struct AllowanceCase {
    const char* name;
    const char* typed;
    const char* shown;
    bool refused;
};

class DailyAllowance : public GeneralFormTest, public ::testing::WithParamInterface<AllowanceCase> {};

// Product 101 counts units of 10 from the last three digits: 1150 keeps 150, that is 15 units; 155
// keeps 150; 90 (9 units) and 210 (21 units) fall outside 10 to 20 and are refused.
TEST_P(DailyAllowance, IsTenToTwentyUnitsOfTenYuan)
{
    const AllowanceCase& c = GetParam();
    openForm();
    preparePlan(101, 30, 0, 1, 10);
    type(ui().txtSA, QString::fromUtf8(c.typed));
    EXPECT_EQ(ui().txtSA->text(), QString::fromUtf8(c.shown));
    if (c.refused) {
        ASSERT_EQ(messages.entries().size(), 1u);  // and no other check runs
        EXPECT_EQ(messages.entries()[0].title, "终身医疗(B)保险保额");
        EXPECT_EQ(messages.entries()[0].text,
                  "终身医疗保险(B)限额：\r\n   1. 最低投保份数10份、最高投保份数20份\r\n   2. 1份=每日住院医疗津贴10元");
        EXPECT_EQ(ui().txtTermPremium->text(), "0");
    } else {
        EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'\n').toStdString();
        EXPECT_NE(ui().txtTermPremium->text(), "0");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DailyAllowance,
                         ::testing::Values(AllowanceCase{"FifteenUnits", "150", "150", false},
                                           AllowanceCase{"PartOfAUnitDropped", "155", "150", false},
                                           AllowanceCase{"OnlyTheLastThreeDigitsCount", "1150", "150", false},
                                           AllowanceCase{"TwentyUnits", "200", "200", false},
                                           AllowanceCase{"BelowTenUnitsRefused", "90", "0", true},
                                           AllowanceCase{"AboveTwentyUnitsRefused", "210", "0", true}),
                         test::namedBy(&AllowanceCase::name));

// 1000 assured under product 3 gives a yearly premium below the 800 floor. The amounts are reset,
// but the product stays chosen.
TEST_F(MainAmounts, MainLimitRefusalShowsItsMessageAndResets)
{
    openForm();
    preparePlan(3, 30, 0, 1, 20);
    type(ui().txtSA, QStringLiteral("1000"));
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].title, "主险保额限额");
    EXPECT_EQ(messages.entries()[0].text, "保额不满足限额：年交保费低于下限(800)\r\n\r\n请重新输入保额");
    EXPECT_EQ(ui().txtSA->text(), "0");
    EXPECT_EQ(ui().txtTermPremium->text(), "0");
    EXPECT_GE(ui().cmbProduct->currentIndex(), 0);  // the lists stay
}

struct LimitCase {
    const char* name;
    std::int16_t product;
    int payingTerm;
    const char* typed;
    const char* message;
    const char* title;
};

class MainLimits : public GeneralFormTest, public ::testing::WithParamInterface<LimitCase> {};

// Each limit case gives exactly one message with its own title and text, and then clears the
// amount and the payment.
TEST_P(MainLimits, ShowTheirMessageAndResetTheAmounts)
{
    const LimitCase& c = GetParam();
    openForm();
    preparePlan(c.product, 30, 0, -1, c.payingTerm);
    type(ui().txtSA, QString::fromUtf8(c.typed));
    ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(messages.entries()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages.entries()[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(ui().txtSA->text(), "0");
    EXPECT_EQ(ui().txtTermPremium->text(), "0");
}

// Only the whole-thousands rule of product 107 uses the program's title; the other rules use the
// main-plan limit title.
INSTANTIATE_TEST_SUITE_P(
    Table, MainLimits,
    ::testing::Values(
        LimitCase{"Product75SumAssuredBelowMinimum", 75, 20, "40000",
                  "保额不满足限额：保额低于下限(50000)\r\n\r\n请重新输入保额", "主险保额限额"},
        LimitCase{"Product104SumAssuredBelowMinimum", 104, 20, "5000",
                  "保额不满足限额：保额低于下限(10000)\r\n\r\n请重新输入保额", "主险保额限额"},
        LimitCase{"Product104SumAssuredAboveMaximum", 104, 20, "600000",
                  "保额不满足限额：保额高于于上限(500000)\r\n\r\n请重新输入保额", "主险保额限额"},
        LimitCase{"Product107NotInWholeThousands", 107, 5, "5500", "保费必须以1千为单位", "Corvane保险计划书系统"},
        LimitCase{"Product102YearlyPremiumBelowMinimum", 102, 2, "9999",
                  "保额不满足限额：年交保费低于下限(10000)\r\n\r\n请重新输入保额", "主险保额限额"},
        LimitCase{"Product16SinglePremiumBelowMinimum", 16, 10, "1000",
                  "保额不满足限额：趸交保费低于下限(7500)\r\n\r\n请重新输入保额", "主险保额限额"}),
    test::namedBy(&LimitCase::name));

// A minor's amount above the product's cap is refused with a message that
// names the cap, once, and cleared; the cap itself is taken.
TEST_F(MainAmounts, MinorsCapRefusesWithAMessageNamingTheCap)
{
    // Each case gives a 10-year-old an amount over the product's cap and then exactly the cap; the
    // cap text must appear in the message as written here.
    struct Case {
        std::int16_t product;
        int payingTerm;
        const char* over;
        const char* cap;
    };
    for (const Case c : {Case{71, 20, "200000", "100000"}, Case{3, 20, "60000", "50000"},
                         Case{84, 10, "20000", "11363.64"}}) {  // 100000 / (8 years x 1.1)
        SCOPED_TRACE(c.product);
        openForm();
        preparePlan(c.product, 10, 0, 1, c.payingTerm);
        // Clicks into the box, selects everything with Ctrl+A, types and leaves with Tab, so an
        // empty text empties the box.
        const auto typeByKeys = [this](const QString& text) {
            QTest::mouseClick(ui().txtSA, Qt::LeftButton);
            settle();
            QTest::keyClick(ui().txtSA, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(ui().txtSA, text);
            QTest::keyClick(ui().txtSA, Qt::Key_Tab);
            settle();
        };
        typeByKeys(QString::fromUtf8(c.over));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("保额不满足限额：未成年人保额超过限额(") +
                                                QString::fromUtf8(c.cap) + QStringLiteral("元)\r\n\r\n请重新输入保额")});
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].title, "未成年人限额");
        EXPECT_EQ(ui().txtSA->text(), "0");
        EXPECT_EQ(ui().txtTermPremium->text(), "0");

        // Passing through the cleared box and asking for the proposal say nothing of the cap again.
        messages.clear();
        // The box is emptied and the proposal button is clicked; any messages that follow must not
        // repeat the minor's cap.
        typeByKeys(QString());
        QTest::mouseClick(ui().cmdProcess, Qt::LeftButton);
        settle();
        for (const QString& text : messages.texts()) {
            EXPECT_FALSE(text.contains(QStringLiteral("未成年人"))) << text.toStdString();
        }

        messages.clear();
        // The cap itself is accepted without a message and gets rated.
        typeByKeys(QString::fromUtf8(c.cap));
        EXPECT_EQ(messages.texts(), QStringList{});
        EXPECT_EQ(ui().txtSA->text(), QString::fromUtf8(c.cap));
        EXPECT_NE(ui().txtTermPremium->text(), "0");
        // The form is closed so that the next case's openForm starts from a fresh form.
        form().close();
        closeAllWindows();
        messages.clear();
    }
}

TEST_F(MainAmounts, MinorsCapOfMainPlusPackage)
{
    openForm();
    preparePlan(104, 10, 0, 1, 20);
    struct Case {
        const char* package;
        bool refused;
    };
    // The check is called directly on texts set without handlers. Product 104 for a 10-year-old
    // with 250000 main cover allows a package of 50000 but refuses 60000, and the refusal zeroes
    // both boxes.
    for (const Case c : {Case{"50000", false}, Case{"60000", true}}) {
        messages.clear();
        ui().txtSA->setText(QStringLiteral("250000"));
        ui().txtPAHCYSA->setText(QString::fromUtf8(c.package));
        form().CheckMinorLimit();
        if (c.refused) {
            ASSERT_EQ(messages.entries().size(), 1u);
            EXPECT_EQ(messages.entries()[0].text, "超过未成年人限制");
            EXPECT_EQ(ui().txtSA->text(), "0");
            EXPECT_EQ(ui().txtPAHCYSA->text(), "0");
        } else {
            EXPECT_TRUE(messages.entries().empty());
            EXPECT_EQ(ui().txtSA->text(), "250000");
        }
    }
    // A product without a cap never refuses.
    preparePlan(3, 10, 0, 1, 20);
    ui().txtSA->setText(QStringLiteral("900000"));
    ui().txtPAHCYSA->setText(QStringLiteral("900000"));
    messages.clear();
    form().CheckMinorLimit();
    EXPECT_TRUE(messages.entries().empty());
}

TEST_F(MainAmounts, MinorsDeathBenefitWithThePackageIsCheckedFromTheMainAmount)
{
    openForm();
    preparePlan(3, 10, 0, 1, 5);
    {
        // A complete package main cover of 50000, set without its own handlers.
        const QSignalBlocker a(ui().chkPAHCY), b(ui().cmbPAHCYOCC), c(ui().txtPAHCYSA);
        ui().chkPAHCY->setChecked(true);
        ui().cmbPAHCYOCC->setCurrentIndex(0);
        ui().txtPAHCYSA->setText(QStringLiteral("50000"));
    }
    ASSERT_TRUE(form().IsPAHCYComplete());
    messages.clear();
    // Products 3 and 16 count half the room left by the package: 25000.
    type(ui().txtSA, QStringLiteral("25000"));
    EXPECT_EQ(ui().txtSA->text(), "25000") << messages.texts().join(u'\n').toStdString();
    // 30000 goes past the half room of 25000, so it is refused and the box is cleared.
    type(ui().txtSA, QStringLiteral("30000"));
    ASSERT_FALSE(messages.entries().empty());
    EXPECT_EQ(messages.entries().back().title, "未成年人限额");
    EXPECT_EQ(ui().txtSA->text(), "0");
}

TEST_F(MainAmounts, JointPlanIsRatedAtTheJointAge)
{
    // In joint mode both insured ages feed GetJointAge, with the first insured's age first only
    // when that insured has gender entry 0.
    openForm(ProposalModes::Joint);
    for (const int firstGender : {0, 1}) {
        choose(ui().cmbInsurantGender, firstGender);
        type(ui().txtInsurantDOB, dobForAge(40));
        type(ui().txtInsurant2DOB, dobForAge(38));
        // The joint catalog is empty: offer a general product to see the rating.
        ui().cmbProduct->addItem(QStringLiteral("test"), 3);
        ui().cmbProduct->setCurrentIndex(0);
        // The list is filled and the premium is computed by direct calls, because setting the
        // controls without focus runs no handlers.
        form().FillPremFreqAndPayingTerm();
        ui().cmbPremFreq->setCurrentIndex(ui().cmbPremFreq->findData(1));
        ui().cmbPayingTerm->setCurrentIndex(ui().cmbPayingTerm->findData(20));
        ui().txtSA->setText(QStringLiteral("100000"));
        form().CalcMainPremium();
        const std::int16_t age = firstGender == 0 ? GetJointAge(40, 38) : GetJointAge(38, 40);
        Currency annual;
        ratedTermPremium(3, Currency(100000), age, static_cast<std::int16_t>(firstGender + 1), 20, 1, &annual);
        EXPECT_EQ(form().MainAnnualPremium, annual) << firstGender;
    }
}

// Making the plan incomplete shows no premium but leaves MainAnnualPremium at the last rating.
// ClearMainPlanAmounts is what zeroes the amount and the three premium boxes.
TEST_F(MainAmounts, IncompletePlanShowsNoPremiumButKeepsTheLastRating)
{
    openForm();
    preparePlan(3, 30, 0, 1, 20);
    type(ui().txtSA, QStringLiteral("100000"));
    const Currency rated = form().MainAnnualPremium;
    ASSERT_GT(rated, Currency());
    EXPECT_TRUE(form().IsMainPlanComplete());
    ui().cmbPayingTerm->setCurrentIndex(-1);
    EXPECT_FALSE(form().IsMainPlanComplete());
    form().CalcMainPremium();
    EXPECT_EQ(ui().txtTermPremium->text(), "0");
    EXPECT_EQ(ui().txtYearlyPremium->text(), "0");
    EXPECT_EQ(form().MainAnnualPremium, rated);

    form().ClearMainPlanAmounts();
    for (QLineEdit* box : {ui().txtSA, ui().txtTermPremium, ui().txtSumTermPremium, ui().txtYearlyPremium}) {
        EXPECT_EQ(box->text(), "0") << box->objectName().toStdString();
    }
}

}  // namespace
}  // namespace corvane::test

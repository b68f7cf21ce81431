// The personal-accident package of frmGeneral: main cover, package riders,
// their limits, and clearing.
#include "rider_form_fixture.h"

#include "general_form/windows/rider_entry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

namespace corvane::test {
namespace {

using PAPackageTest = RiderFormTest;

// Text of the riders' amount-limit refusal; unit choices, the accident cover's amount and the
// rechecks after the main cover changes all compare against it.
const QString kLimitMessage = QStringLiteral("不符合附加险保额限制规则");

// The package total and the form totals agree with the premium boxes.
void expectTotals(Ui::frmGeneral& ui, int paymentsAYear)
{
    // Rebuilds the package total from its six premium boxes and the plan total from the ten plan
    // and rider boxes, so the form's three totals can be checked against what the boxes show at
    // this moment.
    Currency package;
    for (QLineEdit* box : {ui.txtPAHCYTermPremium, ui.txtPA_ADDTermPremium, ui.txtPA_CABTermPremium,
                           ui.txtPA_AMRTermPremium, ui.txtPA_HDBTermPremium, ui.txtPA_HMCTermPremium}) {
        package += amountIn(box);
    }
    Currency plan;
    for (QLineEdit* box : {ui.txtTermPremium, ui.txtADDTermPremium, ui.txtCABTermPremium, ui.txtAMRTermPremium,
                           ui.txtCITermPremium, ui.txtDPTermPremium, ui.txtWDITermPremium, ui.txtWPTermPremium,
                           ui.txtFE111TermPremium, ui.txtCVD01TermPremium}) {
        plan += amountIn(box);
    }
    EXPECT_EQ(ui.txtSumPATermPremium->text(), package.toString(2));
    EXPECT_EQ(ui.txtSumTermPremium->text(), (plan + package).toString(2));
    // The package counts once a year while the plan counts per payment: a plan of 100 paid 12
    // times beside a package of 288 gives 1488.00.
    EXPECT_EQ(ui.txtYearlyPremium->text(), (plan * paymentsAYear + package).toString(2));
}

TEST_F(PAPackageTest, TheMainCoverIsRatedByClassAndCountsOnceAYear)
{
    // The sixth value is the number of payments a year, matched by expectTotals(ui(), 12) below.
    enterPlan({71, 30, 0, -1, 20, 12});
    ASSERT_TRUE(ui().chkPAHCY->isEnabled());
    tickPackage(1, "100000");
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    // Class index 1 at 100000 prices 288; index 3 at the same amount prices 575, so the premium
    // follows the class.
    EXPECT_EQ(ui().txtPAHCYTermPremium->text(), "288");
    expectTotals(ui(), 12);
    choose(ui().cmbPAHCYOCC, 3);
    EXPECT_EQ(ui().txtPAHCYTermPremium->text(), "575");
    tickPackageRider(101, 0, "100000");
    EXPECT_NE(paPremium(101), "0");
    expectTotals(ui(), 12);
}

TEST_F(PAPackageTest, TheAmountNeedsTheBoxAndAClass)
{
    enterPlan({71, 30});
    click(ui().chkPAHCY);
    type(ui().txtPAHCYSA, "60000");  // no class yet
    // With no class chosen the typed amount is emptied and no premium is set, and no message is
    // shown.
    EXPECT_EQ(ui().txtPAHCYSA->text(), "");
    EXPECT_EQ(ui().txtPAHCYTermPremium->text(), "0");
    // Ticking the box over an amount without a class empties it too.
    click(ui().chkPAHCY);
    // The amount is set without typing, so only the check made when the box is ticked can empty
    // it.
    ui().txtPAHCYSA->setText(QStringLiteral("60000"));
    click(ui().chkPAHCY);
    EXPECT_EQ(ui().txtPAHCYSA->text(), "");
    EXPECT_TRUE(messages.entries().empty());
}

TEST_F(PAPackageTest, AmountLimitsOfTheMainCover)
{
    struct Case {
        std::int16_t product;
        int age;
        QString mainSA;
        QString amount;
        QString message;  // empty: silent
        bool kept;
        // Default dialog title; the minors' cap of product 3 has a title of its own.
        QString title = QStringLiteral("主险保额限额");
    };
    // For product 71 at age 30 the lower limit is 50000, so 40000 is refused and 50000 kept, yet
    // the same 40000 is kept at 17. Product 3 at 17 refuses 100001 by the minors' cap and 9000 by
    // its lower limit of 10000.
    const Case cases[] = {
        {71, 30, "100000", "40000", "保额不满足限额：保额低于下限(50000)\r\n\r\n请重新输入保额", false},
        {71, 30, "100000", "50000", "", true},
        {3, 17, "50000", "100001", "保额不满足限额：未成年人保额超过限额(100000元)\r\n\r\n请重新输入保额", false,
         "未成年人限额"},
        {3, 17, "50000", "9000", "保额不满足限额：保额低于下限(10000)\r\n\r\n请重新输入保额", false},
        {71, 17, "60000", "40000", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.product << " " << c.age << " " << c.amount.toStdString());
        // Each case enters the plan with its own product, age and main amount; the other values
        // stay fixed.
        enterPlan({c.product, c.age, 0, 40, 20, 1, c.mainSA});
        tickPackage(0, c.amount);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
        } else {
            ASSERT_EQ(messages.entries().size(), 1u);
            EXPECT_EQ(messages.entries()[0].text, c.message);
            EXPECT_EQ(messages.entries()[0].title, c.title);
        }
        EXPECT_EQ(ui().txtPAHCYSA->text(), c.kept ? c.amount : QString());
        // The premium is nonzero exactly when the amount stayed.
        EXPECT_EQ(ui().txtPAHCYTermPremium->text() != "0", c.kept);
        // PA_AMR is switched off whatever the outcome.
        EXPECT_FALSE(ui().chkPA_AMR->isEnabled());
        EXPECT_FALSE(ui().Label3->isEnabled());
        // A minor within the caps loses PA_ADD and the social-insurance box too.
        if (c.kept) {
            // Only kept amounts are checked here: an adult keeps both boxes enabled, while a
            // 17-year-old loses both.
            EXPECT_EQ(ui().chkPA_ADD->isEnabled(), c.age >= 18);
            EXPECT_EQ(ui().chkPA_HMCSocialInsurance->isEnabled(), c.age >= 18);
        }
        // Closing the form and every window lets the next case start from a fresh form.
        form().close();
        closeAllWindows();
    }
}

TEST_F(PAPackageTest, MinorsCombinedCapClearsMainPlanAndPackage)
{
    struct Case {
        std::int16_t product;
        int payingTerm;
        QString mainSA;
        QString amount;
        bool refused;
    };
    // Product 71 adds the main and package amounts against 100000: 60000 + 50000 = 110000 is
    // refused, while 60000 + 40000 stays because reaching the cap itself is allowed. The accepted
    // product 84 row gives 20000 × 3 × 1.1 + 10000 = 76000.
    const Case cases[] = {
        {71, 20, "60000", "50000", true},
        {71, 20, "60000", "40000", false},  // exactly 100000
        {84, 3, "30000", "10000", true},    // 30000 x 3 x 1.1 + 10000
        {84, 3, "20000", "10000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.product << " " << c.mainSA.toStdString());
        enterPlan({c.product, 17, 0, 40, c.payingTerm, 1, c.mainSA});
        ASSERT_EQ(ui().txtSA->text(), c.mainSA);
        tickPackage(0, c.amount);
        // A refusal clears the main plan, the package and every total at once, each to a bare 0
        // rather than 0.00.
        if (c.refused) {
            ASSERT_EQ(messages.entries().size(), 1u);
            EXPECT_EQ(messages.entries()[0].text, "超过未成年人最大限制");
            EXPECT_EQ(ui().txtSA->text(), "0");
            EXPECT_EQ(ui().txtTermPremium->text(), "0");
            EXPECT_EQ(ui().txtPAHCYSA->text(), "0");
            EXPECT_EQ(ui().txtPAHCYTermPremium->text(), "0");
            EXPECT_EQ(ui().txtSumPATermPremium->text(), "0");
            EXPECT_EQ(ui().txtSumTermPremium->text(), "0");
            EXPECT_EQ(ui().txtYearlyPremium->text(), "0");
        } else {
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
            EXPECT_EQ(ui().txtPAHCYSA->text(), c.amount);
            expectTotals(ui(), 1);
        }
        form().close();
        closeAllWindows();
    }
}

TEST_F(PAPackageTest, ARefusedAmountTakesThePackageRidersAlong)
{
    // Below the lower limit (with its message), and an amount of 0 or no
    // number, which leaves the package unable to take riders (silently).
    for (const QString& amount : {QStringLiteral("40000"), QStringLiteral("0"), QStringLiteral("abc")}) {
        SCOPED_TRACE(amount.toStdString());
        enterPlan({71, 30});
        tickPackage(0, "60000");
        // Rider 104 is priced first so the refusal can be seen taking it along.
        tickPackageRider(104, 0, "2");
        ASSERT_NE(paPremium(104), "0");
        type(ui().txtPAHCYSA, amount);
        // Only the amount under the lower limit warns; 0 and abc are dropped silently.
        EXPECT_EQ(messages.entries().size(), amount == "40000" ? 1u : 0u);
        EXPECT_FALSE(ui().chkPA_HDB->isChecked());
        EXPECT_EQ(paPremium(104), "0");
        EXPECT_EQ(ui().txtPAHCYSA->text(), "");
        EXPECT_EQ(ui().txtPAHCYTermPremium->text(), "0");
        // The package sum reads 0.00 here, two decimals as expectTotals formats it, unlike the
        // bare 0 that the minors' cap writes.
        EXPECT_EQ(ui().txtSumPATermPremium->text(), "0.00");
        expectTotals(ui(), 1);
        form().close();
        closeAllWindows();
    }
}

TEST_F(PAPackageTest, ARefusedMainAmountLeavesThePackageInTheTotals)
{
    // Refused by the main limit (with its message), or an amount of 0 or no
    // number (silently): the main plan is reset, the package stays priced and
    // the totals go on counting it, so a proposal of the package alone is
    // stored with its premium.
    for (const QString& amount : {QStringLiteral("10000"), QStringLiteral("0"), QStringLiteral("abc")}) {
        SCOPED_TRACE(amount.toStdString());
        enterPlan({71, 30, 0, -1, 20, 12});
        tickPackage(1, "100000");
        tickPackageRider(104, 0, "2");
        ASSERT_NE(paPremium(104), "0");
        // Messages from setting up the package are dropped, so only the main amount's outcome is
        // counted.
        messages.clear();
        type(ui().txtSA, amount);
        EXPECT_EQ(messages.entries().size(), amount == "10000" ? 1u : 0u);
        EXPECT_EQ(ui().txtSA->text(), "0");
        EXPECT_EQ(ui().txtTermPremium->text(), "0");
        // The package keeps its 288 and its rider, unlike a refusal by the minors' cap.
        EXPECT_EQ(ui().txtPAHCYTermPremium->text(), "288");
        EXPECT_TRUE(ui().chkPA_HDB->isChecked());
        expectTotals(ui(), 12);
        // With the plan at 0, the yearly total is the package alone.
        EXPECT_EQ(ui().txtYearlyPremium->text(), ui().txtSumPATermPremium->text());
        form().close();
        closeAllWindows();
    }
}

TEST_F(PAPackageTest, TheMinorsCapOfTheMainAmountClearsBothTotals)
{
    enterPlan({71, 17, 0, 40, 20, 1, "50000"});
    tickPackage(0, "50000");
    ASSERT_NE(ui().txtPAHCYTermPremium->text(), "0");
    ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    // A package of 50000 plus a main amount of 60000 gives 110000, which exceeds the 100000 cap
    // for a minor, so the main amount's refusal also clears the package premium.
    type(ui().txtSA, QStringLiteral("60000"));
    ASSERT_FALSE(messages.entries().empty());
    EXPECT_EQ(ui().txtSA->text(), "0");
    EXPECT_EQ(ui().txtPAHCYTermPremium->text(), "0");
    EXPECT_EQ(ui().txtSumTermPremium->text(), "0");
    EXPECT_EQ(ui().txtYearlyPremium->text(), "0");
}

TEST_F(PAPackageTest, EveryChangeOfTheMainCoverPremiumReachesTheTotals)
{
    enterPlan({71, 30, 0, -1, 20, 12});
    tickPackage(0, "60000");
    tickPackageRider(104, 0, "2");
    choose(ui().cmbPAHCYOCC, 3);  // another class
    // The premium scales with the amount: 575 for class index 3 at 100000 gives 575 × 0.6 = 345 at
    // 60000.
    ASSERT_EQ(ui().txtPAHCYTermPremium->text(), "345");
    expectTotals(ui(), 12);
    // Rider 104 is unticked first, so the amount of 0 meets no riders; the totals must follow the
    // premium down to 0.
    click(ui().chkPA_HDB);
    type(ui().txtPAHCYSA, "0");  // an amount of 0, no riders
    ASSERT_EQ(ui().txtPAHCYTermPremium->text(), "0");
    expectTotals(ui(), 12);
}

TEST_F(PAPackageTest, PackageRidersNeedACompleteMainCover)
{
    enterPlan({71, 30});
    // No amount: the tick undoes itself silently.
    click(ui().chkPA_HDB);
    EXPECT_FALSE(ui().chkPA_HDB->isChecked());
    EXPECT_TRUE(messages.entries().empty());
    // An amount but no ticked main cover: the agent is told.
    ui().txtPAHCYSA->setText(QStringLiteral("60000"));
    click(ui().chkPA_HDB);
    EXPECT_FALSE(ui().chkPA_HDB->isChecked());
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, "必须选择“Halcyra 123 意外伤害保险”，才可以附加该附加险");
    EXPECT_EQ(messages.entries()[0].title, "禁止");
    EXPECT_EQ(messages.entries()[0].icon, MsgIcon::Information);
}

TEST_F(PAPackageTest, PA_CABAndPA_AMRExcludeEachOther)
{
    for (const int age : {30, 17}) {
        enterPlan({71, age, 0, 40, 20, 1, QStringLiteral("60000")});
        // A minor gets 40000, which product 71 keeps at age 17, as the amount-limit cases show.
        tickPackage(0, age >= 18 ? "60000" : "40000");
        click(ui().chkPA_CAB);
        ASSERT_TRUE(ui().chkPA_CAB->isChecked());
        EXPECT_FALSE(ui().chkPA_AMR->isEnabled());
        click(ui().chkPA_CAB);
        // After CAB is unticked, AMR comes back only for an adult, since a minor's package keeps
        // it switched off.
        EXPECT_EQ(ui().chkPA_AMR->isEnabled(), age >= 18) << age;
        if (age >= 18) {
            click(ui().chkPA_AMR);
            EXPECT_FALSE(ui().chkPA_CAB->isEnabled());
            click(ui().chkPA_AMR);
            EXPECT_TRUE(ui().chkPA_CAB->isEnabled());
        }
        form().close();
        closeAllWindows();
    }
}

TEST_F(PAPackageTest, MinorsUnitsOfThePackageRiders)
{
    struct Case {
        std::int16_t rider;
        QString units;
        bool kept;
    };
    // A minor's package premium allows one PA_CAB unit; the minors' rule refuses a third.
    const Case cases[] = {{102, "1", true}, {102, "3", false}, {104, "2", true},
                          {104, "3", false}, {105, "3", true},  {105, "4", false}};
    // The plan and main cover are entered once, and every case reuses them.
    enterPlan({71, 17, 0, 40, 20, 1, QStringLiteral("60000")});
    tickPackage(0, "40000");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rider << " " << c.units.toStdString());
        messages.clear();
        tickPackageRider(c.rider, 0, c.units);
        const PAPackage::Row& row = *package().row(c.rider);
        if (c.kept) {
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
            EXPECT_EQ(row.units->currentText(), c.units);
            EXPECT_NE(row.premium->text(), "0");
        } else {
            // A refused choice leaves the units box with no entry and the premium at 0, while the
            // rider stays ticked until the untick below.
            ASSERT_EQ(messages.entries().size(), 1u);
            EXPECT_EQ(messages.entries()[0].text, kLimitMessage);
            EXPECT_EQ(messages.entries()[0].title, "警告");
            EXPECT_EQ(row.units->currentIndex(), -1);
            EXPECT_EQ(row.premium->text(), "0");
        }
        click(row.check);  // untick for the next case
    }
}

TEST_F(PAPackageTest, AccidentMedicalPointsStayBelow13)
{
    enterPlan({71, 30, 0, -1, 20, 1, QStringLiteral("200000")});
    tickPackage(3, "250000");  // class 4: a premium above 1200 allows 8 units
    tickPackageRider(102, 0, "8");
    tickPackageRider(104, 0, "4");  // 12 points
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    // Units of 102 and 104 count one point each here: 8 + 4 = 12 is accepted, and raising 104 to 5
    // makes 13, which is refused and empties its choice.
    EXPECT_EQ(ui().cmbPA_HDBSA->currentText(), "4");
    choose(ui().cmbPA_HDBSA, QStringLiteral("5"));  // 13
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, kLimitMessage);
    EXPECT_EQ(ui().cmbPA_HDBSA->currentIndex(), -1);
    // PA_AMR's plan 4 counts 6.
    click(ui().chkPA_HDB);
    click(ui().chkPA_CAB);
    tickPackageRider(103, 0, "计划四");
    EXPECT_EQ(ui().cmbPA_AMRPLAN->currentText(), "计划四");
    messages.clear();
    tickPackageRider(104, 0, "7");
    ASSERT_FALSE(messages.entries().empty());
    EXPECT_EQ(messages.entries()[0].text, kLimitMessage);
    EXPECT_EQ(ui().cmbPA_HDBSA->currentIndex(), -1);
}

TEST_F(PAPackageTest, RatingARiderWithoutAFrequencyChoosesTheFirst)
{
    enterPlan({71, 30, 0, -1, 20, 12});
    tickPackage(0, "60000");
    tickPackageRider(104, 0, "2");
    // An index of -1 leaves no frequency chosen; rating the rider then selects the first entry
    // instead of pricing with none.
    ui().cmbPremFreq->setCurrentIndex(-1);
    package().CalcPARiderPremium(104);
    EXPECT_EQ(ui().cmbPremFreq->currentIndex(), 0);
    EXPECT_NE(paPremium(104), "0");
}

TEST_F(PAPackageTest, SocialInsuranceOffersMoreHMCUnits)
{
    enterPlan({71, 30});
    tickPackage(0, "60000");
    tickPackageRider(105, 0, "5");
    ASSERT_NE(paPremium(105), "0");
    click(ui().chkPA_HMCSocialInsurance);
    // Social insurance widens HMC's units from five to eight, and the change drops the chosen
    // units and their premium.
    EXPECT_EQ(entries(ui().cmbPA_HMCSA), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(ui().cmbPA_HMCSA->currentIndex(), -1);
    EXPECT_EQ(paPremium(105), "0");
    click(ui().chkPA_HMCSocialInsurance);
    EXPECT_EQ(entries(ui().cmbPA_HMCSA), QStringList({"1", "2", "3", "4", "5"}));
}

TEST_F(PAPackageTest, UntickingTheMainCoverAsksOnlyWhenRidersAreComplete)
{
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        enterPlan({71, 30});
        tickPackage(0, "60000");
        tickPackageRider(104, 0, "2");
        const QString premium104 = paPremium(104);
        // The scripted answer is what the confirmation dialog returns; one run refuses and the
        // other accepts.
        messages.scriptAnswer(answer);
        click(ui().chkPAHCY);
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].text,
                  "PA主险已经添加附加险，选择取消PA主险,将同时取消所属的PA附加险。\r\n\r\n确实要取消？");
        EXPECT_EQ(messages.entries()[0].title, "确认");
        EXPECT_EQ(messages.entries()[0].buttons, MsgButtons::YesNo);
        // No leaves the cover, its amount, the rider and its premium untouched, while Yes clears
        // them all.
        if (answer == MsgResult::No) {
            EXPECT_TRUE(ui().chkPAHCY->isChecked());
            EXPECT_EQ(ui().txtPAHCYSA->text(), "60000");
            EXPECT_TRUE(ui().chkPA_HDB->isChecked());
            EXPECT_EQ(paPremium(104), premium104);
        } else {
            EXPECT_FALSE(ui().chkPAHCY->isChecked());
            EXPECT_EQ(ui().txtPAHCYSA->text(), "");
            EXPECT_EQ(ui().txtPAHCYTermPremium->text(), "0");
            EXPECT_FALSE(ui().chkPA_HDB->isChecked());
            EXPECT_EQ(paPremium(104), "0");
        }
        // Either answer leaves the totals consistent with one payment a year.
        expectTotals(ui(), 1);
        form().close();
        closeAllWindows();
    }
}

TEST_F(PAPackageTest, ClearsOfTheProgramNeverAsk)
{
    enterPlan({71, 30});
    tickPackage(0, "60000");
    tickPackageRider(104, 0, "2");
    // Changing the paying term code to 15 lets the program clear the package, and no confirmation
    // is asked even though a rider was complete.
    chooseCode(ui().cmbPayingTerm, 15);
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(ui().chkPAHCY->isChecked());
    EXPECT_FALSE(ui().chkPA_HDB->isChecked());
    EXPECT_EQ(ui().txtPAHCYSA->text(), "");
    EXPECT_EQ(ui().txtSumPATermPremium->text(), "0.00");
}

// The accident cover's amount lies between one and three times the main
// cover's: changing the main cover re-checks a ticked one and takes its amount
// back, with the limit's message, when it no longer fits.
TEST_F(PAPackageTest, ChangingTheMainCoverRechecksTheAccidentCover)
{
    struct Case {
        const char* accident;  // accepted under a main cover of 100000
        const char* cover;     // the main cover's new amount
        bool kept;
    };
    // Under a new cover of 60000 the accident amount must lie between 60000 and 180000, so 300000
    // goes and 150000 stays. Under 150000, an amount of 100000 is too low. 300000 under 100000 is
    // exactly three times and stays.
    for (const Case c : {Case{"300000", "60000", false}, Case{"150000", "60000", true},
                         Case{"100000", "150000", false}, Case{"300000", "100000", true}}) {
        SCOPED_TRACE(std::string(c.accident) + " under " + c.cover);
        enterPlan({71, 30, 0, -1, 20, 12});
        tickPackage(0, "100000");
        tickPackageRider(101, 0, QLatin1String(c.accident));
        ASSERT_NE(paPremium(101), "0");
        messages.clear();
        type(ui().txtPAHCYSA, QLatin1String(c.cover));
        EXPECT_EQ(ui().txtPAHCYSA->text(), QLatin1String(c.cover));
        // The rider stays ticked; only its amount and premium are taken back.
        EXPECT_TRUE(ui().chkPA_ADD->isChecked());
        EXPECT_EQ(messages.texts(), c.kept ? QStringList{} : QStringList{kLimitMessage});
        EXPECT_EQ(ui().txtPA_ADDSA->text().isEmpty(), !c.kept);
        EXPECT_EQ(paPremium(101) == "0", !c.kept);
        expectTotals(ui(), 12);
        form().close();
        closeAllWindows();
    }
}

// The package riders' limits read the main plan's amount too: an accepted new
// main amount re-checks them as the main cover's does, and a rider it no
// longer allows loses its units as when they are chosen afresh.
TEST_F(PAPackageTest, ANewMainAmountRechecksThePackageRiders)
{
    struct Case {
        const char* mainSA;
        bool kept;
    };
    for (const Case c : {Case{"30000", false}, Case{"200000", true}, Case{"100000", true}}) {
        SCOPED_TRACE(c.mainSA);
        // Product 41 for a 42-year-old, where six units of rider 104 price 127.84.
        enterPlan({41, 42, 1, -1, 20, 1});
        tickPackage(0, "50000");
        tickPackageRider(104, 0, "6");
        ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
        ASSERT_EQ(paPremium(104), "127.84");

        // The new amount is typed into the box and committed by tabbing out of it, as an agent
        // would do.
        QTest::mouseClick(ui().txtSA, Qt::LeftButton);
        settle();
        QTest::keyClicks(ui().txtSA, QLatin1String(c.mainSA));
        QTest::keyClick(ui().txtSA, Qt::Key_Tab);
        settle();
        ASSERT_EQ(ui().txtSA->text(), QLatin1String(c.mainSA)) << messages.texts().join(u'|').toStdString();
        ASSERT_NE(ui().txtTermPremium->text(), "0");
        // 30000 is too small a main amount for six units and brings one limit message, while
        // 200000 and 100000 keep them.
        EXPECT_EQ(messages.texts(), c.kept ? QStringList{} : QStringList{kLimitMessage});
        EXPECT_TRUE(ui().chkPA_HDB->isChecked());
        // A refused rider stays ticked, with no units and no premium.
        EXPECT_EQ(ui().cmbPA_HDBSA->currentText(), c.kept ? "6" : "");
        EXPECT_EQ(paPremium(104) == "0", !c.kept);
        expectTotals(ui(), 1);
        form().close();
        closeAllWindows();
        messages.clear();
    }
}

// The main cover's class sets its premium, and below a premium of 1200 the
// accident cover allows one unit only: a cheaper class re-checks the riders.
TEST_F(PAPackageTest, ACheaperClassOfTheMainCoverRechecksItsRiders)
{
    enterPlan({71, 30});
    tickPackage(2, "300000");
    // Class index 2 at 300000 prices 1380, above 1200, so four units of rider 102 are accepted.
    ASSERT_EQ(ui().txtPAHCYTermPremium->text(), "1380");
    tickPackageRider(102, 0, "4");
    ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    ASSERT_NE(paPremium(102), "0");

    choose(ui().cmbPAHCYOCC, 0);
    // Class index 0 halves the premium to 690, below 1200, so the four units are refused and
    // cleared while CAB stays ticked.
    EXPECT_EQ(ui().txtPAHCYTermPremium->text(), "690");
    EXPECT_EQ(messages.texts(), QStringList{kLimitMessage});
    EXPECT_TRUE(ui().chkPA_CAB->isChecked());
    EXPECT_EQ(ui().cmbPA_CABSA->currentIndex(), -1);
    EXPECT_EQ(paPremium(102), "0");
    expectTotals(ui(), 1);
}

// HMC's limit reads its own class (from the third, at most four units): a
// class the agent picks with the mouse re-checks the units as choosing them
// does, before the premium of the new class can stand beside them.
TEST_F(PAPackageTest, ANewClassOfAPackageRiderRechecksItsUnits)
{
    struct Case {
        int classIndex;  // 第一类 is 0
        bool kept;
    };
    // The third class (index 2) allows at most four units, so the five chosen earlier are refused;
    // the second class keeps them.
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.classIndex);
        enterPlan({71, 30, 0, -1, 20, 1, QStringLiteral("300000")});
        tickPackage(1, "100000");
        tickPackageRider(105, 0, "5");
        ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
        ASSERT_NE(paPremium(105), "0");

        QComboBox* occupation = ui().cmbPA_HMCOCC;
        QTest::mouseClick(occupation, Qt::LeftButton);  // drops the list down
        settle();
        QAbstractItemView* view = occupation->view();
        ASSERT_TRUE(view->isVisible());
        const QModelIndex item = view->model()->index(c.classIndex, 0);
        // The agent moves onto the item first: until the pointer has left the
        // opening click's place, the list takes a release as that click's.
        QTest::mouseMove(view->viewport(), view->visualRect(item).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        settle();
        ASSERT_EQ(occupation->currentIndex(), c.classIndex);
        QTest::keyClick(occupation, Qt::Key_Tab);
        settle();

        // Messages are checked only after tabbing out of the class box.
        EXPECT_EQ(messages.texts(), c.kept ? QStringList{} : QStringList{kLimitMessage});
        EXPECT_TRUE(ui().chkPA_HMC->isChecked());
        EXPECT_EQ(ui().cmbPA_HMCSA->currentText(), c.kept ? "5" : "");
        EXPECT_EQ(paPremium(105) == "0", !c.kept);
        expectTotals(ui(), 1);

        // Tabbing on through the units box tells nothing more.
        messages.clear();
        // Tab from the class box lands on the units box, and leaving that box too must not repeat
        // the refusal.
        ASSERT_EQ(QApplication::focusWidget(), ui().cmbPA_HMCSA);
        QTest::keyClick(ui().cmbPA_HMCSA, Qt::Key_Tab);
        settle();
        EXPECT_EQ(messages.texts(), QStringList{});
        form().close();
        closeAllWindows();
        messages.clear();
    }
}

TEST_F(PAPackageTest, PassingThroughTheMainCoverBoxKeepsItsRiders)
{
    enterPlan({71, 30});
    tickPackage(0, "60000");
    tickPackageRider(104, 0, "2");
    // The agent changes the class, then tabs through the box without changing it.
    focus(ui().cmbPAHCYOCC);
    ui().cmbPAHCYOCC->setCurrentIndex(1);
    focus(ui().chkPAHCY);
    // Setting index 1 while the box has focus reprices the cover: 288 × 0.6 = 172.8 for 60000,
    // matching 288 at class index 1 and 100000.
    ASSERT_EQ(ui().txtPAHCYTermPremium->text(), "172.8");
    leave();
    // Passing through the checkbox without toggling it is not taken as an untick, so rider 104
    // keeps its premium.
    EXPECT_TRUE(ui().chkPA_HDB->isChecked());
    EXPECT_NE(paPremium(104), "0");
}

TEST_F(PAPackageTest, AnOlderInsuredKeepsThePackageButNotSocialInsurance)
{
    // Product 61 for a 65-year-old with a main amount of 100000.
    enterPlan({61, 65, 0, 40, 10, 1, QStringLiteral("100000")});
    for (QCheckBox* box : {ui().chkPAHCY, ui().chkPA_ADD, ui().chkPA_CAB, ui().chkPA_AMR, ui().chkPA_HDB,
                           ui().chkPA_HMC}) {
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    }
    // At this age every package box stays enabled, but the social-insurance box is turned off.
    EXPECT_FALSE(ui().chkPA_HMCSocialInsurance->isEnabled());
}

}  // namespace
}  // namespace corvane::test

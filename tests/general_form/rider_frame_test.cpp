// The rider frame of frmGeneral: lists, availability, enabled state, ticking
// and clearing.
#include "rider_form_fixture.h"

namespace corvane::test {
namespace {

using RiderFrameTest = RiderFormTest;

TEST_F(RiderFrameTest, ListsAreFilledAtLoadWithNothingChosen)
{
    openForm();
    const QStringList classes{"第一类", "第二类", "第三类", "第四类"};
    for (QComboBox* list : {ui().cmbADDOCC, ui().cmbCABOCC, ui().cmbAMROCC, ui().cmbWPOCC, ui().cmbPAHCYOCC,
                            ui().cmbPA_ADDOCC, ui().cmbPA_CABOCC, ui().cmbPA_AMROCC, ui().cmbPA_HDBOCC,
                            ui().cmbPA_HMCOCC}) {
        // Each of the ten occupation lists, for the frame and for the package alike, holds the
        // same four classes and has nothing chosen.
        EXPECT_EQ(entries(list), classes) << list->objectName().toStdString();
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    }
    EXPECT_EQ(entries(ui().cmbCABSA), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(ui().cmbPA_HMCSA->count(), 0);  // filled with the package's availability
    EXPECT_EQ(entries(ui().cmbAMRPlan), QStringList({"计划一", "计划二", "计划三", "计划四"}));
    EXPECT_EQ(entries(ui().cmbCIType), QStringList({"定期", "终身"}));
    EXPECT_EQ(codes(ui().cmbDPType), QList<int>({800, 900}));
    // The check boxes carry their row IDs in the Tag property: CVD01 is rider 9, the last ID that
    // enabledRiders scans, and PA_HMC is package row 105.
    EXPECT_EQ(ui().chkCVD01->property("Tag").toString(), "9");
    EXPECT_EQ(ui().chkPA_HMC->property("Tag").toString(), "105");
    // With no product chosen yet, no rider from 1 to 9 and not even the package check box is
    // enabled.
    EXPECT_TRUE(enabledRiders().isEmpty());
    EXPECT_FALSE(ui().chkPAHCY->isEnabled());
}

// Premiums are the program's figures: typing into a premium box or into the
// FE111 amount changes nothing, whether the rider is available or not; only
// the CVD01 premium takes typing, and its amount box stays off until CVD01
// is available.
TEST_F(RiderFrameTest, PremiumBoxesTakeNoTyping)
{
    openForm();
    for (QLineEdit* box : {ui().txtADDTermPremium, ui().txtCABTermPremium, ui().txtAMRTermPremium,
                           ui().txtCITermPremium, ui().txtDPTermPremium, ui().txtWDITermPremium,
                           ui().txtWPTermPremium, ui().txtFE111TermPremium, ui().txtFE111SA}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString before = box->text();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("123"));
        EXPECT_EQ(box->text(), before);
    }
    EXPECT_FALSE(ui().txtCVD01SA->isEnabled());
    EXPECT_FALSE(ui().txtCVD01TermPremium->isReadOnly());
}

TEST_F(RiderFrameTest, AvailabilityFollowsProductAgesAndGender)
{
    struct Case {
        std::int16_t product;
        int insuredAge;
        int gender;
        int ownerAge;
        int payingTerm;
        QList<int> enabled;
    };
    // Rider IDs are 1 ADD, 2 CAB, 3 AMR, 4 CI, 5 DP, 6 WDI, 7 the waiver, 8 FE111 and 9 CVD01.
    // enabledRiders scans them in ascending order, so each expected list must be sorted too.
    const Case cases[] = {
        {71, 17, 0, 40, 20, {2, 4, 5, 7}},        // a minor: no ADD or AMR
        {71, 60, 0, 60, 5, {1, 2, 3, 4, 5, 7}},   // both bounds inclusive
        {71, 30, 0, 17, 20, {1, 2, 3, 4, 5}},     // the owner too young for the waiver
        {71, 30, 0, 61, 20, {1, 2, 3, 4, 5}},     // the owner too old
        {71, 30, 0, 18, 20, {1, 2, 3, 4, 5, 7}},
        {104, 30, 1, 30, 20, {1, 2, 3, 5, 7, 8}}, // FE111 for a woman
        {104, 30, 0, 30, 20, {1, 2, 3, 5, 7}},    // not for a man
        {104, 56, 1, 40, 10, {1, 2, 3, 5, 7}},    // nor from 56 on
        {107, 30, 0, 30, 5, {2, 9}},              // product 107 allows CAB and CVD01 only
        {24, 30, 0, 30, 0, {}},                   // the accident plan takes no general rider
        {61, 65, 0, 40, 10, {7}},                 // past 60 only the owner's waiver
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "product " << c.product << ", insured " << c.insuredAge);
        PlanArgs plan{c.product, c.insuredAge, c.gender, c.ownerAge, c.payingTerm};
        plan.sa = QString();
        openForm();
        enterParties(c.gender, dobForAge(c.insuredAge), dobForAge(c.ownerAge));
        // No sum assured is typed: riders are enabled from product, ages, gender and paying term
        // alone, before the plan is complete.
        messages.scriptAnswer(MsgResult::Yes);
        chooseProduct(c.product);
        if (c.payingTerm != 0 && ui().cmbPayingTerm->count() > 1) {
            chooseCode(ui().cmbPayingTerm, c.payingTerm);
        }
        EXPECT_EQ(enabledRiders(), c.enabled);
        // Each case closes the form and all windows so that the next one opens a fresh form with
        // no choices carried over.
        form().close();
        closeAllWindows();
    }
}

TEST_F(RiderFrameTest, CoverOptionsFollowTheProduct)
{
    openForm();
    enterParties(0, dobForAge(30), dobForAge(30));
    chooseProduct(71);
    EXPECT_EQ(entries(ui().cmbCIType), QStringList({"定期", "终身"}));
    // The CI list carries codes 800 for the term cover and 900 for the lifelong one; DP's single
    // option flips between them with the product.
    EXPECT_EQ(codes(ui().cmbCIType), QList<int>({800, 900}));
    EXPECT_EQ(entries(ui().cmbDPType), QStringList({"终身"}));
    chooseProduct(104);
    EXPECT_EQ(entries(ui().cmbDPType), QStringList({"定期"}));
    // The product change also drops the DP choice back to none.
    EXPECT_EQ(ui().cmbDPType->currentIndex(), -1);
}

TEST_F(RiderFrameTest, ShortPayingTermsDisableCIDPAndTheWaiver)
{
    struct Case {
        int payingTerm;
        bool ciDP;
        bool wp;
    };
    openForm();
    enterParties(0, dobForAge(30), dobForAge(30));
    chooseProduct(7);  // terms 3 to 30 years
    chooseCode(ui().cmbPayingTerm, 10);
    // CI and DP need at least 5 paying years, while the waiver stays available at 3 and 4.
    for (const Case c : {Case{3, false, true}, Case{4, false, true}, Case{5, true, true}, Case{10, true, true}}) {
        chooseCode(ui().cmbPayingTerm, c.payingTerm);
        EXPECT_EQ(ui().chkCI->isEnabled(), c.ciDP) << c.payingTerm;
        EXPECT_EQ(ui().chkDP->isEnabled(), c.ciDP) << c.payingTerm;
        EXPECT_EQ(ui().chkWP->isEnabled(), c.wp) << c.payingTerm;
    }
    // A term to an age changes nothing beyond the availability pass.
    chooseProduct(71);
    // -60 is a term to age 60, here 30 years for an insured of 30, so it lies beyond the
    // short-term cut.
    chooseCode(ui().cmbPayingTerm, -60);
    EXPECT_TRUE(ui().chkCI->isEnabled());
    EXPECT_TRUE(ui().chkWP->isEnabled());
}

TEST_F(RiderFrameTest, WaiverTermFollowsOwnerInsuredAndPayingTerm)
{
    struct Case {
        int owner;
        int insured;
        int paying;
        QString term;
    };
    // Same owner, insured and paying figures as the WaiverTerm unit test, now checked as the text
    // of the term box after ticking.
    for (const Case& c : {Case{40, 30, -60, "25"}, Case{35, 10, 20, "12"}, Case{60, 40, 10, "5"}}) {
        enterPlan({71, c.insured, 0, c.owner, c.paying});
        click(ui().chkWP);
        EXPECT_TRUE(ui().chkWP->isChecked());
        EXPECT_EQ(ui().txtWPTerm->text(), c.term) << c.owner << "/" << c.insured;
        form().close();
        closeAllWindows();
    }
    // Two years left before the owner's 65th birthday: no waiver term.
    enterPlan({71, 30, 0, 63, 20});
    click(ui().chkWP);
    EXPECT_EQ(ui().txtWPTerm->text(), "");
}

TEST_F(RiderFrameTest, CABAndAMRExcludeEachOther)
{
    enterPlan({71, 30});
    // Ticking either of CAB and AMR disables the other, and unticking it enables the other again.
    click(ui().chkCAB);
    EXPECT_TRUE(ui().chkCAB->isChecked());
    EXPECT_FALSE(ui().chkAMR->isEnabled());
    click(ui().chkCAB);
    EXPECT_TRUE(ui().chkAMR->isEnabled());
    click(ui().chkAMR);
    EXPECT_FALSE(ui().chkCAB->isEnabled());
    click(ui().chkAMR);
    EXPECT_TRUE(ui().chkCAB->isEnabled());
}

TEST_F(RiderFrameTest, UntickingCABReleasesAMROnlyWithinItsAges)
{
    // A minor of 16, and a newborn of 20 days: AMR starts at 18 years.
    for (const QString& dob : {dobForAge(16), kFormToday.addDays(-19).toString(Qt::ISODate)}) {
        openForm();
        enterParties(0, dob, dobForAge(35));
        // Only the product, frequency, paying term and sum assured of these PlanArgs matter here;
        // the ages were already entered by enterParties.
        choosePlan({71, 0, 0, -1, 20});
        click(ui().chkCAB);
        click(ui().chkCAB);
        // For a 16-year-old and for a newborn, AMR stays disabled after CAB is unticked, because
        // its own age rule still applies.
        EXPECT_FALSE(ui().chkAMR->isEnabled()) << dob.toStdString();
        EXPECT_TRUE(ui().chkCAB->isEnabled());
        form().close();
        closeAllWindows();
    }
}

TEST_F(RiderFrameTest, ATickWithoutACompleteMainPlanIsUndone)
{
    enterPlan({71, 30});
    // A sum assured of 0 leaves the main plan incomplete.
    type(ui().txtSA, "0");
    // The sum assured of 0 leaves the riders enabled but refuses every tick.
    for (QCheckBox* box : {ui().chkADD, ui().chkCAB, ui().chkCI}) {
        click(box);
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    }
    // The refused tick also leaves the ADD class, amount and premium at their blanks, and no
    // message is shown.
    EXPECT_EQ(ui().cmbADDOCC->currentIndex(), -1);
    EXPECT_EQ(ui().txtADDSA->text(), "");
    EXPECT_EQ(premium(1), "0");
    EXPECT_TRUE(messages.entries().empty());
}

TEST_F(RiderFrameTest, ANewbornIsAskedAboutTheMinimumDaysOfCI)
{
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        openForm();
        // The insured is 9 days old, so the single question appears on every run, and the scripted
        // answer decides whether CI stays ticked.
        enterParties(0, kFormToday.addDays(-9).toString(Qt::ISODate), dobForAge(30));
        choosePlan({71, 0, 0, -1, 20});
        messages.scriptAnswer(answer);
        click(ui().chkCI);
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].title, "年龄受限");
        EXPECT_EQ(ui().chkCI->isChecked(), answer == MsgResult::Yes);
        // ADD asks nothing: it is not even offered to a newborn.
        EXPECT_FALSE(ui().chkADD->isEnabled());
        form().close();
        closeAllWindows();
    }
}

TEST_F(RiderFrameTest, AChangedFrequencyClearsEveryRider)
{
    enterPlan({71, 30});
    tickRider(1, 0, "100000");
    // CAB is ticked without units to show that the reset covers every ticked rider, not only ones
    // that were rated.
    click(ui().chkCAB);
    ASSERT_TRUE(ui().chkADD->isChecked());
    // Frequency code 12 replaces the code 1 entered by enterPlan.
    chooseCode(ui().cmbPremFreq, 12);
    EXPECT_FALSE(ui().chkADD->isChecked());
    EXPECT_FALSE(ui().chkCAB->isChecked());
    EXPECT_EQ(ui().txtADDSA->text(), "");
    // The clearing changes no availability: the set is the one a 30-year-old gets on product 71.
    EXPECT_EQ(enabledRiders(), QList<int>({1, 2, 3, 4, 5, 7}));
}

TEST_F(RiderFrameTest, AnotherClassRatesTheRiderAgain)
{
    enterPlan({71, 30});
    tickRider(1, 0, "150000");
    const QString firstClass = premium(1);
    choose(ui().cmbADDOCC, 3);
    // Class index 3 gives another nonzero premium. Going back to index 0 restores the first figure
    // exactly, so each rating starts afresh from the current class.
    EXPECT_NE(premium(1), firstClass);
    EXPECT_NE(premium(1), "0");
    choose(ui().cmbADDOCC, 0);
    EXPECT_EQ(premium(1), firstClass);
}

TEST_F(RiderFrameTest, UntickingTheWaiverDropsItsTermAndPremium)
{
    enterPlan({71, 30, 0, 40, 20});
    click(ui().chkWP);
    choose(ui().cmbWPOCC, 0);
    ASSERT_NE(premium(7), "0");
    const double withWaiver = ui().txtSumTermPremium->text().toDouble();
    click(ui().chkWP);
    EXPECT_EQ(ui().txtWPTerm->text(), "");
    EXPECT_EQ(premium(7), "0");
    EXPECT_EQ(ui().cmbWPOCC->currentIndex(), -1);
    // With only the waiver ticked, dropping it leaves the total equal to the main plan's premium
    // alone.
    EXPECT_EQ(ui().txtSumTermPremium->text(), ui().txtTermPremium->text());
    EXPECT_LT(ui().txtSumTermPremium->text().toDouble(), withWaiver);
}

}  // namespace
}  // namespace corvane::test

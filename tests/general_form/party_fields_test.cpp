// The parties of frmGeneral: names, dates of birth and ages, genders, the
// agent number, the agent editor, the minimum age in days and the hand-over
// of a joint proposal's insured persons.
#include "general_form_fixture.h"

#include "core/agent_records.h"
#include "document/proposal_globals.h"
#include "support/case_names.h"

#include <QApplication>
#include <QDialog>

namespace corvane::test {
namespace {

const QString kFormatMessage =
    QStringLiteral("输入错误，请按照 yy/mm/dd 格式输入，如输入 66/10/12 表示 1966年10月12日");
const QString kRuleMessage = QStringLiteral("不符合规则，请重新输入");

using Parties = GeneralFormTest;

// Typing into the owner's name box trims it and copies it to the insured's name box, but only
// while that box is empty. A name the insured already has is never overwritten.
TEST_F(Parties, OwnersNameFillsAnEmptyInsuredsNameOnly)
{
    openForm();
    // Leading and trailing spaces are dropped when the box is left. The same trimmed text is what
    // gets copied to the insured.
    type(ui().txtOwner, QStringLiteral("  张三 "));
    EXPECT_EQ(ui().txtOwner->text(), "张三");
    EXPECT_EQ(ui().txtInsurant->text(), "张三");
    // Once the insured has a name of its own, a later owner's name leaves it alone.
    type(ui().txtInsurant, QStringLiteral("李四"));
    type(ui().txtOwner, QStringLiteral("王五"));
    EXPECT_EQ(ui().txtInsurant->text(), "李四");
}

// The short form yy/m/d is rewritten as a four-digit ISO date, and the age is computed from it.
// The date and age go to the insured only while the insured has no date.
TEST_F(Parties, OwnersDateIsNormalisedAndFillsAnEmptyInsuredsDate)
{
    openForm();
    // The insured's gender is chosen first, and the product list is then expected to fill once the
    // copied date arrives.
    choose(ui().cmbInsurantGender, 0);
    type(ui().txtOwnerDOB, QStringLiteral("76/1/1"));
    EXPECT_EQ(ui().txtOwnerDOB->text(), "1976-01-01");
    EXPECT_EQ(ui().txtOwnerAge->text(), "48");
    EXPECT_EQ(ui().txtInsurantDOB->text(), "1976-01-01");
    EXPECT_EQ(ui().txtInsurantAge->text(), "48");
    EXPECT_GT(ui().cmbProduct->count(), 0);

    // A filled insured's date is left alone, and so is the product list.
    const int offered = ui().cmbProduct->count();
    // The full ISO spelling is accepted too. The age follows the new date: 74 here against 48 for
    // the earlier one.
    type(ui().txtOwnerDOB, QStringLiteral("1950-03-04"));
    EXPECT_EQ(ui().txtOwnerAge->text(), "74");
    EXPECT_EQ(ui().txtInsurantDOB->text(), "1976-01-01");
    EXPECT_EQ(ui().cmbProduct->count(), offered);
    // None of the owner's dates raises a message box.
    EXPECT_TRUE(messages.entries().empty());
}

// A future, malformed or empty owner's date empties both the date box and the age box without a
// message. This differs from the insured's date, which is answered with a message.
TEST_F(Parties, OwnersInvalidOrFutureDateIsClearedSilently)
{
    openForm();
    for (const QString& text : {QStringLiteral("2030-01-01"), QStringLiteral("abc"), QString()}) {
        // A valid date is typed before each case, so the clearing shows on a box that was filled.
        type(ui().txtOwnerDOB, QStringLiteral("1970-05-05"));
        type(ui().txtOwnerDOB, text);
        EXPECT_EQ(ui().txtOwnerDOB->text(), "") << text.toStdString();
        EXPECT_EQ(ui().txtOwnerAge->text(), "") << text.toStdString();
    }
    EXPECT_TRUE(messages.entries().empty());
}

// One row per text typed into the insured's date box, with what the boxes, the message and the
// product list should show afterwards.
struct InsuredDateCase {
    // Becomes the test's name through namedBy.
    const char* name;
    const char* typed;
    const char* shown;    // date box afterwards
    const char* age;      // age box afterwards
    const char* message;  // nullptr: none
    // Title of the message box, read only when message is set.
    const char* title;
    bool listed = true;  // products are offered at that age
};

class InsuredDates : public GeneralFormTest, public ::testing::WithParamInterface<InsuredDateCase> {};

// A plan with a sum assured is prepared first, so that every case can show that a changed date
// resets the plan.
TEST_P(InsuredDates, AreCheckedWhenTheBoxIsLeft)
{
    const InsuredDateCase& c = GetParam();
    openForm();
    preparePlan(3, 30);
    type(ui().txtSA, QStringLiteral("100000"));
    // Messages from preparing the plan are dropped; only the date's own message counts.
    messages.clear();

    type(ui().txtInsurantDOB, QString::fromUtf8(c.typed));
    EXPECT_EQ(ui().txtInsurantDOB->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(ui().txtInsurantAge->text(), QString::fromUtf8(c.age));
    if (c.message) {
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.entries()[0].title, QString::fromUtf8(c.title));
        // A refused date also takes the offered products with it.
        EXPECT_EQ(ui().cmbProduct->count(), 0);  // the plan goes with the person
    } else {
        EXPECT_TRUE(messages.entries().empty());
        // Ages 99 and 100 are accepted, yet no product is offered at them.
        EXPECT_EQ(ui().cmbProduct->count() > 0, c.listed);
        // The list is refilled with nothing selected, so the plan has to be chosen again.
        EXPECT_EQ(ui().cmbProduct->currentIndex(), -1);  // refilled: nothing chosen
    }
    // Whether the date is accepted or refused, the amount becomes 0 and the frequency list is
    // emptied.
    EXPECT_EQ(ui().txtSA->text(), "0");
    EXPECT_EQ(ui().cmbPremFreq->count(), 0);
}

// The age rises on the birthday itself. A birth one day later than the hundredth birthday gives
// 99, and a year earlier gives 101, which is refused under the rule title. An empty or impossible
// date gets the format message rather than the silent clearing the owner's box does.
INSTANTIATE_TEST_SUITE_P(
    Table, InsuredDates,
    ::testing::Values(InsuredDateCase{"ShortYearWithSlashes", "66/10/12", "1966-10-12", "57", nullptr, nullptr},
                      InsuredDateCase{"OneDigitMonthAndDay", "76/1/1", "1976-01-01", "48", nullptr, nullptr},
                      InsuredDateCase{"FullDate", "1976-01-01", "1976-01-01", "48", nullptr, nullptr},
                      InsuredDateCase{"BornToday", "2024-06-01", "2024-06-01", "0", nullptr, nullptr},
                      InsuredDateCase{"AHundredYearsOld", "1924-06-01", "1924-06-01", "100", nullptr, nullptr, false},
                      InsuredDateCase{"NinetyNineYearsOld", "1924-06-02", "1924-06-02", "99", nullptr, nullptr, false},
                      InsuredDateCase{"AHundredAndOneYearsOld", "1923-06-01", "", "", "不符合规则，请重新输入", "数据错误"},
                      InsuredDateCase{"BornTomorrow", "2024-06-02", "", "", "不符合规则，请重新输入", "数据错误"},
                      InsuredDateCase{"Text", "abc", "", "",
                                      "输入错误，请按照 yy/mm/dd 格式输入，如输入 66/10/12 表示 1966年10月12日", "格式错误"},
                      InsuredDateCase{"NoSuchDay", "1976-02-30", "", "",
                                      "输入错误，请按照 yy/mm/dd 格式输入，如输入 66/10/12 表示 1966年10月12日", "格式错误"},
                      InsuredDateCase{"Empty", "", "", "",
                                      "输入错误，请按照 yy/mm/dd 格式输入，如输入 66/10/12 表示 1966年10月12日", "格式错误"}),
    test::namedBy(&InsuredDateCase::name));

// The date is compared as a date, not as text. A new spelling of the same day keeps the plan and
// is left in the box as typed.
TEST_F(Parties, TheSameDateTypedDifferentlyCountsAsUnchanged)
{
    openForm();
    preparePlan(3, 30);
    type(ui().txtSA, QStringLiteral("100000"));
    const QString dob = ui().txtInsurantDOB->text();
    QString other = dob;
    // Dropping the leading zeros of month and day changes the text only when one of them has such
    // a zero; the assertion that follows checks that it did.
    other.replace(QStringLiteral("-0"), QStringLiteral("-"));  // 1994-05-01 -> 1994-5-1
    ASSERT_NE(other, dob);
    type(ui().txtInsurantDOB, other);
    EXPECT_EQ(ui().txtInsurantDOB->text(), other);
    EXPECT_EQ(ui().txtSA->text(), "100000");
    EXPECT_GE(ui().cmbProduct->currentIndex(), 0);
}

// In joint mode the second insured always takes the gender opposite to the first, and its box is
// disabled so it cannot be changed by hand.
TEST_F(Parties, SecondInsuredTakesTheOtherGender)
{
    openForm(ProposalModes::Joint);
    choose(ui().cmbInsurantGender, 0);
    EXPECT_EQ(ui().cmbInsurant2Gender->currentText(), "女");
    choose(ui().cmbInsurantGender, 1);
    EXPECT_EQ(ui().cmbInsurant2Gender->currentText(), "男");
    EXPECT_FALSE(ui().cmbInsurant2Gender->isEnabled());
}

// Choosing the owner's gender fills the first insured's gender only while it is unset, which in
// turn sets the second insured's. A later change to the owner leaves both alone.
TEST_F(Parties, OwnersGenderIsCopiedOnlyWhileTheInsuredHasNone)
{
    openForm(ProposalModes::Joint);
    choose(ui().cmbOwnerGender, 1);
    EXPECT_EQ(ui().cmbInsurantGender->currentText(), "女");
    EXPECT_EQ(ui().cmbInsurant2Gender->currentText(), "男");
    choose(ui().cmbOwnerGender, 0);
    EXPECT_EQ(ui().cmbInsurantGender->currentText(), "女");
}

// Joint mode switches the form to the joint catalog. That catalog is empty here, so even a
// complete pair lists no product.
TEST_F(Parties, JointModeListsNothingFromTheEmptyJointCatalog)
{
    openForm(ProposalModes::Joint);
    choose(ui().cmbInsurantGender, 0);
    type(ui().txtInsurantDOB, dobForAge(40));
    type(ui().txtInsurant2DOB, dobForAge(38));
    // The second insured's age is computed from its date just as the first's is.
    EXPECT_EQ(ui().txtInsurant2Age->text(), "38");
    EXPECT_EQ(ui().cmbProduct->count(), 0);
    EXPECT_EQ(form().GetProductCollection(), &JointProducts());
}

// A number saved as a broker shows the salesman's boxes and moves the focus into the name box. An
// agent's number, an unknown number, a leading zero or a non-digit hides those boxes again and
// empties the name.
TEST_F(Parties, AgencyNumberShowsTheSalesmanBoxes)
{
    ASSERT_TRUE(SaveBroker("654321", "代理公司", "", "", "", ""));
    ASSERT_TRUE(SaveAgent("123456", "代理人", "", "", "", ""));
    openForm();
    type(ui().txtAgentNo, QStringLiteral("654321"));
    EXPECT_TRUE(ui().txtBizman->isVisible());
    EXPECT_TRUE(ui().lblBizmanMobile->isVisible());
    EXPECT_EQ(form().focusWidget(), ui().txtBizman);
    ui().txtBizman->setText(QStringLiteral("小王"));
    ui().txtBizmanMobile->setText(QStringLiteral("139"));

    for (const QString& number : {QStringLiteral("123456"), QStringLiteral("999999"), QStringLiteral("012345"),
                                  QStringLiteral("12a456")}) {
        // Each round starts from the broker's number with a name filled in, so the hiding and
        // emptying can be seen for every number.
        type(ui().txtAgentNo, QStringLiteral("654321"));
        ui().txtBizman->setText(QStringLiteral("小王"));
        type(ui().txtAgentNo, number);
        EXPECT_FALSE(ui().txtBizman->isVisible()) << number.toStdString();
        EXPECT_FALSE(ui().txtBizmanMobile->isVisible()) << number.toStdString();
        EXPECT_EQ(ui().txtBizman->text(), "") << number.toStdString();
    }
}

// Closing the agent editor without saving keeps the typed number. The dialog saw that number
// through the global CurrentAgentNo, and the focus returns to the number box.
TEST_F(Parties, AgentEditorLeftWithoutSavingKeepsTheNumber)
{
    openForm();
    type(ui().txtAgentNo, QStringLiteral("123456"));
    QString numberSeen;
    const auto answer = whenModal([&](QWidget* dialog) {
        numberSeen = CurrentAgentNo;
        static_cast<QDialog*>(dialog)->reject();
    });
    ui().cmdAgent->click();
    // Lets the events queued by the dialog run before anything is checked.
    settle();
    EXPECT_EQ(numberSeen, "123456");
    EXPECT_EQ(ui().txtAgentNo->text(), "123456");
    EXPECT_EQ(form().focusWidget(), ui().txtAgentNo);
}

// Minimum age in days: product 3 asks for 60 days, rider CAB (2) for 30.
struct MinDaysCase {
    // Used as the instantiated test's name.
    const char* name;
    int daysOld;          // days since birth (born today: 0)
    // 0 stands for the main plan; the message names it as the plan rather than as a rider.
    std::int16_t riderID;
    // Whether CheckMinDays is expected to ask its question.
    bool asked;
};

class MinDays : public GeneralFormTest, public ::testing::WithParamInterface<MinDaysCase> {};

// The day of birth counts as day one. At 58 days old the insured is on day 59, short of the
// product's 60, so the question is asked; at 59 days old it is day 60, so nothing is asked. The
// rider's limit of 30 splits 28 from 29 in the same way.
TEST_P(MinDays, CountTheDayOfBirthAsDayOne)
{
    const MinDaysCase& c = GetParam();
    openForm();
    enterInsured(0, kFormToday.addDays(-c.daysOld).toString(Qt::ISODate));
    // Choosing the product can ask its own question for a young insured; answering yes keeps the
    // choice.
    messages.scriptAnswer(MsgResult::Yes);  // the product's own question, when it asks
    chooseProduct(3);
    ASSERT_GE(ui().cmbProduct->currentIndex(), 0);
    messages.clear();
    // When the question is asked, the answer alone decides the result. When it is not asked, the
    // result is true for both answers.
    for (const MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        messages.scriptAnswer(answer);
        const bool eligible = form().CheckMinDays(c.riderID);
        if (!c.asked) {
            EXPECT_TRUE(eligible);
            EXPECT_TRUE(messages.entries().empty());
            messages.clear();
            continue;
        }
        EXPECT_EQ(eligible, answer == MsgResult::Yes);
        ASSERT_EQ(messages.entries().size(), 1u);
        const auto& box = messages.entries()[0];
        EXPECT_EQ(box.title, "年龄受限");
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.text, QStringLiteral("被保险人的当前年龄（天数）不满足该") +
                                (c.riderID == 0 ? QStringLiteral("保险计划") : QStringLiteral("附加险")) +
                                QStringLiteral("的最小投保年龄（天数）要求！\r\n您可以继续生成计划书。\r\n\r\n继续？"));
        messages.clear();
    }
}

// Rider 1 sets no minimum and rider 77 is not found, so neither asks. A year-old insured passes
// the plan's limit.
INSTANTIATE_TEST_SUITE_P(Table, MinDays,
                         ::testing::Values(MinDaysCase{"PlanAt58Days", 58, 0, true},
                                           MinDaysCase{"PlanAt59Days", 59, 0, false},
                                           MinDaysCase{"CABAt28Days", 28, 2, true},
                                           MinDaysCase{"CABAt29Days", 29, 2, false},
                                           MinDaysCase{"CABBornToday", 0, 2, true},
                                           MinDaysCase{"ADDSetsNoDays", 10, 1, false},
                                           MinDaysCase{"NoSuchRider", 10, 77, false},
                                           MinDaysCase{"PlanAYearOld", 400, 0, false}),
                         test::namedBy(&MinDaysCase::name));

TEST_F(Parties, MinDaysWithoutADateIsNotEligibleAndAsksNothing)
{
    openForm();
    // Emptied with setText, so the form's leave check and its format message are not triggered.
    ui().txtInsurantDOB->setText(QString());
    ui().txtInsurantAge->setText(QString());
    // Without a date there is nothing to count: the result is false and no question is asked.
    EXPECT_FALSE(form().CheckMinDays(2));
    EXPECT_TRUE(messages.entries().empty());
}

// At 10 days old, declining the product's question removes the selection. The list stays filled
// and the frequency list is emptied.
TEST_F(Parties, MinDaysDeclinedForTheProductRemovesTheChoice)
{
    openForm();
    enterInsured(0, kFormToday.addDays(-10).toString(Qt::ISODate));
    messages.scriptAnswer(MsgResult::No);
    chooseProduct(3);
    EXPECT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(ui().cmbProduct->currentIndex(), -1);
    EXPECT_GT(ui().cmbProduct->count(), 0);
    EXPECT_EQ(ui().cmbPremFreq->count(), 0);
}

TEST_F(Parties, JointInsuredPersonsAreHandedToTheDocument)
{
    // Filled beforehand so that any write by the store can be seen.
    Insurant1 = InsurantInfo{QStringLiteral("earlier"), QDate(2000, 1, 1), 2, 24};
    openForm(ProposalModes::General);
    enterInsured(0, QStringLiteral("1980-02-03"));
    form().StoreInsuredForReport();
    EXPECT_EQ(Insurant1.sName, "earlier");  // mode 1 writes nothing
    form().close();
    closeAllWindows();

    openForm(ProposalModes::Joint);
    // Names set by the program are held to the free-text rule as typed ones.
    type(ui().txtInsurant, QStringLiteral(" 甲\u200E "));
    type(ui().txtInsurant2, QStringLiteral("\u2028乙\u0085丙\u2029"));
    enterInsured(0, QStringLiteral("1980-02-03"));
    type(ui().txtInsurant2DOB, QStringLiteral("82/7/8"));
    form().StoreInsuredForReport();
    EXPECT_EQ(Insurant1.sName, "甲");
    EXPECT_EQ(Insurant1.dtDOB, QDate(1980, 2, 3));
    // The gender is stored as the box index plus one: index 0 gives 1, and the opposite gender of
    // the second insured gives 2.
    EXPECT_EQ(Insurant1.nGender, 1);
    // Both ages are counted to the form's fixed today, the same as for the age boxes.
    EXPECT_EQ(Insurant1.nAge, 44);
    EXPECT_EQ(Insurant2.sName, "乙丙");
    EXPECT_EQ(Insurant2.dtDOB, QDate(1982, 7, 8));
    EXPECT_EQ(Insurant2.nGender, 2);
    EXPECT_EQ(Insurant2.nAge, 41);
}

}  // namespace
}  // namespace corvane::test

// The two-product form through its widgets: rating on each input with the
// limit messages, the grid per option, the drawing editor, the checks of the
// print button, a failed save, and random typing on every box.
#include "duo_window_fixture.h"

#include "core/proposal_writer.h"
#include "core/windows/frm_main.h"
#include "platform/db/recordset.h"
#include "platform/db/writer_lock.h"
#include "special_forms/duo_benefit_grid_model.h"
#include "support/recording_event_log.h"
#include "support/typed_text.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <QSignalBlocker>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kPellawin = QStringLiteral("Pellawin");
const QString kGaldor = QStringLiteral("Galdor");
const QString kTen = QStringLiteral("10 年");

QString minimumMessage(int minimum)
{
    return QStringLiteral("保额不满足限额：年交保费低于下限(%1)\r\n\r\n请重新输入保额").arg(minimum);
}

TEST_F(DuoWindowTest, FreshWindow)
{
    openForm();
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Corvane保险计划书系统 - Pellawin、Galdor (")));
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_EQ(combo("cmbGender")->currentText(), QStringLiteral("男"));
    EXPECT_EQ(box("txtAgentNo")->text(), QStringLiteral("100005"));
    EXPECT_EQ(box("txtRate")->text(), QStringLiteral("3.6%"));
    EXPECT_FALSE(box("txtPremium")->isEnabled());
    EXPECT_TRUE(box("txtAmount")->text().isEmpty());
    EXPECT_EQ(combo("cmbProduct")->count(), 0);
    EXPECT_EQ(grid()->columnCount(), 12);
    EXPECT_EQ(grid()->rowCount(), 3);  // two caption rows over the empty placeholder
    EXPECT_EQ(grid()->cellText(0, 4), QStringLiteral("累计生存金"));
    EXPECT_EQ(grid()->columnSpan(0, 6), 3);  // the surrender caption spans its three accounts
    EXPECT_EQ(grid()->columnSpan(1, 2), 1);  // " 保费 " stays apart from "保费"
    EXPECT_TRUE(grid()->cellText(2, 0).isEmpty());
    EXPECT_TRUE(messages.entries().empty());
}

TEST_F(DuoWindowTest, BoxesKeepTheirTextUnselectedWhenTabbedInto)
{
    openForm();
    enter("txtName", QStringLiteral("张三"));
    QTest::keyClick(box("txtAge"), Qt::Key_Backtab);  // back into the name
    settleEvents();
    ASSERT_EQ(QApplication::focusWidget(), box("txtName"));
    EXPECT_TRUE(box("txtName")->selectedText().isEmpty());
    // Enter moves on like Tab from the entry boxes, but not from the agent number.
    QTest::keyClick(box("txtName"), Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(QApplication::focusWidget(), box("txtAge"));
    box("txtAgentNo")->setFocus();
    settleEvents();
    QTest::keyClick(box("txtAgentNo"), Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(QApplication::focusWidget(), box("txtAgentNo"));
}

// Tab follows the form as it reads: the first row left to right, the second
// row (the chosen option only, the premium and rate boxes are shown, not
// entered), then the grid, and round again.
TEST_F(DuoWindowTest, TabFollowsTheVisualOrder)
{
    openForm();
    QTest::mouseClick(box("txtName"), Qt::LeftButton);
    settleEvents();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settleEvents();
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"txtName", "txtAge", "cmbGender", "cmbProduct", "cmbPayingTerm", "txtAmount",
                                    "optCoupon0", "txtAgentNo", "cmdSave", "cmdExit", "grdBenTable", "txtName",
                                    "txtAge"}));
    EXPECT_TRUE(messages.entries().empty());
}

// A premium wider than its box shows its leading digits, not its last ones.
// The window's font is grown until the largest premium is wider than the
// whole box, as a screen of more dots per inch shows it: the case follows the
// box, not the faces a machine happens to have.
TEST_F(DuoWindowTest, APremiumWiderThanItsBoxShowsItsStart)
{
    addRates(84, 30, 1, 10);
    openForm();
    const QString largest = QStringLiteral("519999999480");
    QLineEdit* premium = box("txtPremium");
    QFont font = form->font();
    while (QFontMetrics(font).horizontalAdvance(largest) <= premium->width()) {
        font.setPixelSize(QFontInfo(font).pixelSize() + 1);
    }
    form->setFont(font);
    rate(QStringLiteral("30"), kGaldor, kTen, QStringLiteral("99999999.9"));  // the largest ten characters take
    ASSERT_EQ(premium->text(), largest);
    ASSERT_GT(premium->fontMetrics().horizontalAdvance(premium->text()), premium->width());
    EXPECT_EQ(premium->cursorPosition(), 0);
    keepForLooking(form, QStringLiteral("duo_wide_premium"));
}

// The amount box counts ten thousands in at most ten characters: what it
// accepts is at most the largest amount in yuan, and that is rated and built;
// beyond it (1e12 yuan is a cent more; 9.1e13 the most ten characters hold
// from 9.1), typed and left by Tab, the box refuses with its message.
TEST_F(DuoWindowTest, AmountsBeyondTheLargestAreRefusedWithTheBoxsMessage)
{
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"99999999.9", true}, {"100000000", false}, {"9100000000", false}};
    addRates(71, 30, 1, 10);
    openForm();
    rate(QStringLiteral("30"), kPellawin, kTen, QStringLiteral("10"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        QLineEdit* amount = box("txtAmount");
        amount->setFocus();
        settleEvents();
        amount->selectAll();
        QTest::keyClicks(amount, QLatin1String(c.typed));
        QTest::keyClick(amount, Qt::Key_Tab);
        settleEvents();
        if (c.accepted) {
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
            EXPECT_TRUE(form->state().bRatingValid);
            EXPECT_EQ(form->state().rating().SA, Currency::fromTicks(9'999'999'990'000'000));
            EXPECT_FALSE(form->state().BenTableRows.empty());
        } else {
            ASSERT_EQ(messages.entries().size(), 1U) << messages.texts().join(u'|').toStdString();
            EXPECT_EQ(messages.entries()[0].text, QStringLiteral("您输入的内容非法"));
            EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
            EXPECT_EQ(amount->text(), QStringLiteral("0"));
            EXPECT_FALSE(form->state().bRatingValid);
            EXPECT_TRUE(box("txtPremium")->text().isEmpty());
        }
    }
}

TEST_F(DuoWindowTest, RatesInTheOrderOfTheFormAndShowsTheYears)
{
    addRates(71, 30, 1, 10);
    openForm();
    enter("txtName", QStringLiteral("张三"));
    enter("txtAge", QStringLiteral("30"));
    ASSERT_EQ(combo("cmbProduct")->count(), 2);
    EXPECT_EQ(combo("cmbProduct")->itemText(0), kPellawin);
    EXPECT_EQ(combo("cmbProduct")->currentIndex(), -1);
    choose("cmbProduct", kPellawin);
    EXPECT_EQ(combo("cmbPayingTerm")->findText(QStringLiteral("至65周岁")), 9);

    // Leaving the term before any amount: "0" is no amount yet, nothing to tell.
    choose("cmbPayingTerm", kTen);
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(QApplication::focusWidget(), box("txtAmount"));
    EXPECT_TRUE(box("txtPremium")->text().isEmpty());

    // A typed amount below the minimum is told, titled, and the agent is sent back to it.
    enter("txtAmount", QStringLiteral("1"));
    ASSERT_EQ(messages.entries().size(), 1U);
    EXPECT_EQ(messages.entries()[0].text, minimumMessage(1200));
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("主险保额限额"));
    EXPECT_EQ(QApplication::focusWidget(), box("txtAmount"));
    EXPECT_EQ(box("txtAmount")->selectedText(), QStringLiteral("1"));

    enter("txtAmount", QStringLiteral("10"));
    EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
    EXPECT_EQ(form->state().curDuoSA, Currency(100000));
    ASSERT_EQ(grid()->rowCount(), 2 + 76);
    EXPECT_EQ(grid()->cellText(3, 0), QStringLiteral("2"));
    EXPECT_EQ(grid()->cellText(3, 3), QStringLiteral("6,000.0"));   // premiums paid
    EXPECT_EQ(grid()->cellText(3, 4), QStringLiteral("6,000.0"));   // survival benefits paid
    EXPECT_EQ(grid()->cellText(13, 2), QString());                  // year 11: no premium, empty cell
    EXPECT_EQ(grid()->item(3, 7)->background().color(), QColor(221, 238, 255));
    EXPECT_EQ(grid()->item(2, 7)->background().style(), Qt::NoBrush);
    EXPECT_TRUE(form->state().bRatingValid);
    keepForLooking(form, QStringLiteral("duo_option0"));

    // Leaving the product box unchanged keeps the plan on the screen.
    choose("cmbProduct", kPellawin);
    EXPECT_EQ(box("txtAmount")->text(), QStringLiteral("10"));
    EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
    EXPECT_EQ(grid()->yearRowCount(), 76);
    EXPECT_TRUE(form->state().bRatingValid);
    EXPECT_EQ(messages.entries().size(), 1U);

    // An amount refused by the minimum shows its premium, but not beside the last plan's years.
    enter("txtAmount", QStringLiteral("1"));
    EXPECT_EQ(messages.entries().size(), 2U);
    EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("300"));
    EXPECT_EQ(grid()->yearRowCount(), 0);
    EXPECT_FALSE(form->state().bRatingValid);
    enter("txtAmount", QStringLiteral("10"));

    // Option 1 shows the balance accumulated at 3.6 %; option 2 has 14 columns.
    clickOption(1);
    EXPECT_EQ(grid()->cellText(0, 4) + grid()->cellText(1, 4), QStringLiteral("生存金累积生息额"));
    EXPECT_EQ(grid()->cellText(4, 4), QStringLiteral("6,216.0"));
    keepForLooking(form, QStringLiteral("duo_option1"));
    clickOption(2);
    EXPECT_EQ(grid()->columnCount(), 14);
    EXPECT_EQ(grid()->columnSpan(0, 4), 3);
    EXPECT_EQ(grid()->item(3, 4)->background().color(), QColor(255, 252, 210));  // over the even-year shade
}

TEST_F(DuoWindowTest, AgeChangeResetsTheAmountAndDropsATermTheAgeNoLongerAllows)
{
    addRates(71, 30, 1, 30);
    openForm();
    rate(QStringLiteral("30"), kPellawin, QStringLiteral("30 年"), QStringLiteral("10"));
    ASSERT_TRUE(form->state().bRatingValid);
    messages.clear();

    box("txtAge")->setFocus();
    settleEvents();
    box("txtAge")->setText(QStringLiteral("40"));  // 40 + 30 is past 65
    settleEvents();
    EXPECT_EQ(box("txtAmount")->text(), QStringLiteral("0"));
    EXPECT_EQ(combo("cmbPayingTerm")->currentIndex(), -1);
    EXPECT_EQ(combo("cmbPayingTerm")->findText(QStringLiteral("30 年")), -1);
    EXPECT_FALSE(form->state().bRatingValid);

    box("txtAge")->setText(QStringLiteral("30"));  // a term still allowed stays chosen
    settleEvents();
    combo("cmbPayingTerm")->setCurrentIndex(combo("cmbPayingTerm")->findText(QStringLiteral("30 年")));
    box("txtAge")->setText(QStringLiteral("31"));
    settleEvents();
    EXPECT_EQ(combo("cmbPayingTerm")->currentText(), QStringLiteral("30 年"));
    // The amount "0" is no amount: nothing to tell, no plan shown.
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_TRUE(box("txtPremium")->text().isEmpty());
    EXPECT_EQ(grid()->yearRowCount(), 0);
}

// A keystroke in the age box of a rated plan resets the amount to "0": the
// plan leaves the screen, nothing is told, and the agent goes on where they
// like, back into the age box by mouse and out of the window.
TEST_F(DuoWindowTest, AKeystrokeInTheAgeResetsThePlanWithoutTrappingTheAgent)
{
    addRates(71, 30, 1, 10);
    openForm();
    struct Keystroke {
        const char* before;  // the age text the key is typed after
        Qt::Key key;
        const char* after;   // the age text once the box is left
    };
    const Keystroke keystrokes[] = {
        {"30", Qt::Key_Backspace, "3"},
        {"-", Qt::Key_5, "0"},      // a negative age, cleaned up to "0" when the box is left
        {"1.", Qt::Key_5, "1"},     // decimals cut off
        {"ab", Qt::Key_C, "0"},     // letters
    };
    for (const Keystroke& k : keystrokes) {
        SCOPED_TRACE(k.before);
        rate(QStringLiteral("30"), kPellawin, kTen, QStringLiteral("10"));
        ASSERT_TRUE(form->state().bRatingValid);
        messages.clear();
        QLineEdit* age = box("txtAge");
        QTest::mouseClick(age, Qt::LeftButton);
        settleEvents();
        {
            const QSignalBlocker quiet(age);  // the text before the keystroke, set without its change
            age->setText(QLatin1String(k.before));
        }
        QTest::keyClick(age, k.key);
        settleEvents();
        EXPECT_EQ(QApplication::focusWidget(), age);
        EXPECT_EQ(box("txtAmount")->text(), QStringLiteral("0"));
        EXPECT_TRUE(box("txtPremium")->text().isEmpty());
        EXPECT_EQ(grid()->yearRowCount(), 0);
        EXPECT_FALSE(form->state().bRatingValid);

        // Into the amount box and back into the age box by mouse, then leave the age.
        QTest::mouseClick(box("txtAmount"), Qt::LeftButton);
        settleEvents();
        QTest::mouseClick(age, Qt::LeftButton);
        settleEvents();
        EXPECT_EQ(QApplication::focusWidget(), age);
        QTest::keyClick(age, Qt::Key_Tab);
        settleEvents();
        EXPECT_EQ(age->text(), QLatin1String(k.after));
        EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    }
    // The window can be left from the age box.
    QTest::mouseClick(box("txtAge"), Qt::LeftButton);
    QTest::keyClick(box("txtAge"), Qt::Key_4);
    settleEvents();
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdExit")), Qt::LeftButton);
    settleEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.entries().empty());
}

// A typed amount below the minimum is told once and the agent is sent back to
// it; leaving it unchanged, by Tab, by mouse or by "退出(&X)", tells nothing
// new and is not held up. Typing it again is worth telling again.
TEST_F(DuoWindowTest, ARefusedAmountIsToldOnceAndTheAgentCanLeaveIt)
{
    addRates(71, 30, 1, 10);
    openForm();
    rate(QStringLiteral("30"), kPellawin, kTen, QStringLiteral("1"));
    ASSERT_EQ(messages.texts(), QStringList{minimumMessage(1200)});
    EXPECT_EQ(QApplication::focusWidget(), box("txtAmount"));
    EXPECT_EQ(box("txtAmount")->selectedText(), QStringLiteral("1"));
    EXPECT_FALSE(form->state().bRatingValid);

    QTest::keyClick(box("txtAmount"), Qt::Key_Tab);
    settleEvents();
    EXPECT_EQ(QApplication::focusWidget(), option(0));
    QTest::mouseClick(box("txtAmount"), Qt::LeftButton);
    settleEvents();
    QTest::mouseClick(box("txtAge"), Qt::LeftButton);
    settleEvents();
    EXPECT_EQ(QApplication::focusWidget(), box("txtAge"));
    EXPECT_EQ(messages.entries().size(), 1U);

    // Typed again: told again.
    QTest::mouseClick(box("txtAmount"), Qt::LeftButton);
    box("txtAmount")->selectAll();
    QTest::keyClicks(box("txtAmount"), QStringLiteral("1"));
    QTest::keyClick(box("txtAmount"), Qt::Key_Tab);
    settleEvents();
    EXPECT_EQ(messages.entries().size(), 2U);
    EXPECT_EQ(QApplication::focusWidget(), box("txtAmount"));

    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdExit")), Qt::LeftButton);
    settleEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(messages.entries().size(), 2U);
}

// A print while the amount stands refused by the minimum says so with the
// minimum's message and sends the agent back to the amount, by the mouse and
// by the access key alike, instead of into the filled name box; what the
// agent types then replaces the amount.
TEST_F(DuoWindowTest, APrintOverARefusedAmountSendsTheAgentBackToIt)
{
    addRates(71, 30, 1, 10);
    openForm();
    rate(QStringLiteral("30"), kPellawin, kTen, QStringLiteral("1"));
    ASSERT_EQ(messages.texts(), QStringList{minimumMessage(1200)});
    QTest::mouseClick(box("txtAge"), Qt::LeftButton);
    settleEvents();
    ASSERT_EQ(QApplication::focusWidget(), box("txtAge"));

    const std::function<void()> presses[] = {
        [this] { print(); },
        [this] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
            settleEvents();
        }};
    for (const auto& press : presses) {
        messages.clear();
        press();
        ASSERT_EQ(messages.entries().size(), 1U) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(messages.entries()[0].text, minimumMessage(1200));
        EXPECT_EQ(messages.entries()[0].title, QStringLiteral("主险保额限额"));
        EXPECT_EQ(QApplication::focusWidget(), box("txtAmount"));
        EXPECT_EQ(box("txtAmount")->selectedText(), QStringLiteral("1"));
    }
    keepForLooking(form, QStringLiteral("duo_print_over_refused_amount"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    EXPECT_EQ(box("txtAmount")->text(), QStringLiteral("2"));
    EXPECT_EQ(box("txtName")->text(), QStringLiteral("张三"));
    Recordset rs;
    rs.open(QStringLiteral("SELECT COUNT(*) FROM tbBaseInfo"), *InvestConnection);
    EXPECT_EQ(rs.field(0).toInt32(), 0);
}

TEST_F(DuoWindowTest, MinorsCapIsToldOnceAndBlocksThePrintWhateverChangesNext)
{
    addRates(71, 10, 1, 10);
    addRates(71, 10, 2, 10);
    openForm();
    rate(QStringLiteral("10"), kPellawin, kTen, QStringLiteral("10"));  // 100000: at the cap
    ASSERT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
    ASSERT_EQ(grid()->yearRowCount(), 96);
    ASSERT_TRUE(form->state().bRatingValid);
    messages.clear();

    // Over the cap: the cap is named once, the agent is sent back to the
    // amount, which is taken back, and the last plan's premium and years
    // leave the screen.
    QTest::mouseClick(box("txtAmount"), Qt::LeftButton);
    settleEvents();
    QTest::keyClick(box("txtAmount"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box("txtAmount"), QStringLiteral("20"));
    QTest::keyClick(box("txtAmount"), Qt::Key_Tab);
    settleEvents();
    ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join(u'|').toStdString();
    // The cap in the box's own unit: the agent types 10 for it.
    EXPECT_EQ(messages.entries()[0].text, QStringLiteral("保额不满足限额：未成年人保额超过限额(10万元)\r\n\r\n请重新输入保额"));
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("未成年人限额"));
    EXPECT_EQ(QApplication::focusWidget(), box("txtAmount"));
    EXPECT_EQ(box("txtAmount")->selectedText(), QStringLiteral("0"));
    EXPECT_EQ(box("txtPremium")->text(), QString());
    EXPECT_EQ(grid()->yearRowCount(), 0);
    EXPECT_FALSE(form->state().bRatingValid);
    messages.clear();

    // Leaving the box unchanged tells nothing new.
    QTest::keyClick(box("txtAmount"), Qt::Key_Tab);
    settleEvents();
    EXPECT_EQ(messages.texts(), QStringList{});

    // A later change of gender rates nothing without an amount, and tells nothing.
    choose("cmbGender", QStringLiteral("女"));
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(box("txtPremium")->text(), QString());
    EXPECT_FALSE(form->state().bRatingValid);
    // The refused plan never reached the state, and an option click builds no rows for it.
    EXPECT_EQ(form->state().curDuoSA, Currency(100000));
    EXPECT_EQ(form->state().nDuoGender, 1);
    clickOption(1);
    EXPECT_TRUE(form->state().BenTableRows.empty());
    EXPECT_EQ(grid()->yearRowCount(), 0);
    EXPECT_EQ(box("txtPremium")->text(), QString());
    EXPECT_FALSE(form->state().bRatingValid);

    print();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("资料不全，请重新输入！")});
    EXPECT_EQ(QApplication::focusWidget(), box("txtName"));

    // An amount within the cap rates and shows again.
    enter("txtAmount", QStringLiteral("10"));
    EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
    EXPECT_EQ(grid()->yearRowCount(), 96);
    EXPECT_TRUE(form->state().bRatingValid);
}

// The annuity's cap for a minor (100000 over 8 years x 1.1) is no whole
// number of 万: it is named to the yuan, still in the box's unit.
TEST_F(DuoWindowTest, GaldorsMinorsCapIsNamedInTheAmountBoxsUnit)
{
    openForm();
    rate(QStringLiteral("10"), kGaldor, kTen, QStringLiteral("1.2"));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("保额不满足限额：未成年人保额超过限额(1.136364万元)\r\n\r\n请重新输入保额")});
    EXPECT_EQ(box("txtPremium")->text(), QString());
}

TEST_F(DuoWindowTest, GaldorAllowsTakingInCashOnly)
{
    addRates(84, 30, 1, 10);
    openForm();
    enter("txtAge", QStringLiteral("30"));
    clickOption(2);
    choose("cmbProduct", kGaldor);
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_FALSE(option(1)->isEnabled());
    EXPECT_FALSE(option(2)->isEnabled());
    EXPECT_EQ(form->state().nCouponOption, 0);

    choose("cmbPayingTerm", kTen);
    enter("txtAmount", QStringLiteral("1"));
    EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("5200"));
    EXPECT_EQ(grid()->rowCount(), 2 + 45);
    EXPECT_EQ(grid()->cellText(2, 4), QStringLiteral("2,000.0"));

    choose("cmbProduct", kPellawin);
    EXPECT_TRUE(option(1)->isEnabled());
    EXPECT_TRUE(option(0)->isChecked());
}

class DuoDrawingTest : public DuoWindowTest {
protected:
    void SetUp() override
    {
        addRates(71, 30, 1, 10);
        openForm();
        rate(QStringLiteral("30"), kPellawin, kTen, QStringLiteral("10"));
        clickOption(2);
    }
    QLineEdit* editor() const { return box("txtUserCoupon"); }
    void clickDrawingCell(int gridRow)
    {
        grid()->setCurrentCell(gridRow, 4);
        const QRect cell = grid()->visualRect(grid()->model()->index(gridRow, 4));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        settleEvents();
    }
    void typeAndEnter(const QString& text)
    {
        editor()->setText(text);
        QTest::keyClick(editor(), Qt::Key_Return);
        settleEvents();
    }
};

TEST_F(DuoDrawingTest, DrawingIsStoredAndLaterYearsReaccumulate)
{
    clickDrawingCell(5);  // policy year 4: 12439.78 available
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_TRUE(editor()->text().isEmpty());
    typeAndEnter(QStringLiteral("500"));
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(grid()->cellText(5, 4), QStringLiteral("500.0"));
    EXPECT_EQ(grid()->cellText(5, 5), QStringLiteral("11,939.8"));  // 6439.776 + 6000 - 500
    EXPECT_EQ(grid()->cellText(5, 6), QStringLiteral("500.0"));
    EXPECT_EQ(grid()->cellText(6, 6), QStringLiteral("500.0"));
    EXPECT_EQ(grid()->currentRow(), 5);
    EXPECT_EQ(grid()->currentColumn(), 4);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(form->state().BenTableRows[3].userCoupon, Currency(500));

    // More than available is offered back; a second Enter takes it.
    clickDrawingCell(3);  // year 2: 6000 available
    typeAndEnter(QStringLiteral("7000"));
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->text(), QStringLiteral("6000"));
    EXPECT_EQ(editor()->selectedText(), QStringLiteral("6000"));
    keepForLooking(form, QStringLiteral("duo_option2_editor"));
    EXPECT_EQ(form->state().BenTableRows[1].userCoupon, Currency());
    QTest::keyClick(editor(), Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(form->state().BenTableRows[1].userCoupon, Currency(6000));
    // Year 4 now had 6439.776 - 6216 ... less: its drawing of 500 still fits.
    EXPECT_EQ(grid()->cellText(5, 6), QStringLiteral("6,500.0"));

    // Choosing another option and coming back drops the drawings.
    clickOption(0);
    clickOption(2);
    EXPECT_EQ(form->state().BenTableRows[3].userCoupon, Currency());
    EXPECT_EQ(grid()->cellText(5, 4), QString());
}

// Leaving the editor by Tab or by a click elsewhere takes what it shows, cut
// to what is available, with the later years re-accumulated: nothing stands
// over a cell that the rows (and so the print) do not hold.
TEST_F(DuoDrawingTest, LeavingTheEditorTakesWhatItShows)
{
    struct Case {
        const char* typed;
        bool enterFirst;  // an offer of the available amount is left by Tab
        bool byClick;
        Currency taken;
        const char* cell;
    };
    for (const Case c : {Case{"999999", true, false, Currency(6000), "6,000.0"},
                         Case{"300", false, false, Currency(300), "300.0"},
                         Case{"999999", false, true, Currency(6000), "6,000.0"}, Case{"abc", false, false, Currency(), ""},
                         Case{"1,200", false, false, Currency(1200), "1,200.0"}}) {
        SCOPED_TRACE(std::string(c.typed) + (c.enterFirst ? " Enter" : "") + (c.byClick ? " click" : " Tab"));
        clickOption(0);
        clickOption(2);
        clickDrawingCell(5);  // year 4 draws 500 first
        typeAndEnter(QStringLiteral("500"));
        clickDrawingCell(3);  // year 2: 6000 available
        editor()->setText(QLatin1String(c.typed));
        if (c.enterFirst) {
            QTest::keyClick(editor(), Qt::Key_Return);
            settleEvents();
            ASSERT_EQ(editor()->text(), QStringLiteral("6000"));
        }
        if (c.byClick) {
            QTest::mouseClick(box("txtAgentNo"), Qt::LeftButton);
        } else {
            QTest::keyClick(editor(), Qt::Key_Tab);
        }
        settleEvents();
        if (c.enterFirst) {
            keepForLooking(form, QStringLiteral("duo_option2_left_by_tab"));
        }
        EXPECT_FALSE(editor()->isVisible());
        EXPECT_EQ(form->state().BenTableRows[1].userCoupon, c.taken);
        EXPECT_EQ(grid()->cellText(3, 4), QLatin1String(c.cell));
        // The later years count the drawing: year 4 has drawn 500 more.
        EXPECT_EQ(form->state().BenTableRows[3].sumUserCoupon, c.taken + Currency(500));
    }
}

TEST_F(DuoDrawingTest, AmountTooLargeForMoneyIsOfferedTheAvailableAmount)
{
    messages.clear();
    for (const char* typed : {"1e300", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        clickDrawingCell(3);  // year 2: 6000 available
        typeAndEnter(QLatin1String(typed));
        ASSERT_TRUE(editor()->isVisible());
        EXPECT_EQ(editor()->text(), QStringLiteral("6000"));
        QTest::keyClick(editor(), Qt::Key_Return);
        settleEvents();
        EXPECT_EQ(form->state().BenTableRows[1].userCoupon, Currency(6000));
        EXPECT_EQ(grid()->cellText(3, 4), QStringLiteral("6,000.0"));
    }
    EXPECT_TRUE(messages.entries().empty());
}

// The largest amount the box takes rates, but its later years no longer fit a
// currency value: the grid shows the rows the form holds (none), never an
// earlier rating's rows that a drawing would then be written into.
TEST_F(DuoDrawingTest, RowsThatCannotBeBuiltAreShownAsNone)
{
    enter("txtAmount", QStringLiteral("9999999999"));
    EXPECT_FALSE(form->state().bRatingValid);
    EXPECT_TRUE(form->state().BenTableRows.empty());
    EXPECT_EQ(grid()->yearRowCount(), 0);
    EXPECT_EQ(grid()->rowCount(), 3);
    clickDrawingCell(2);
    EXPECT_FALSE(editor()->isVisible());

    enter("txtAmount", QStringLiteral("10"));
    EXPECT_TRUE(form->state().bRatingValid);
    EXPECT_EQ(grid()->yearRowCount(), 76);
}

TEST_F(DuoDrawingTest, UpAndDownMoveTheEditorWithinTheYears)
{
    clickDrawingCell(2);
    ASSERT_TRUE(editor()->isVisible());
    editor()->setText(QStringLiteral("123"));
    QTest::keyClick(editor(), Qt::Key_Up);  // year 1: nothing happens
    settleEvents();
    EXPECT_EQ(grid()->currentRow(), 2);
    QTest::keyClick(editor(), Qt::Key_Down);
    settleEvents();
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_TRUE(editor()->text().isEmpty());  // what was typed is dropped

    clickDrawingCell(grid()->rowCount() - 1);
    QTest::keyClick(editor(), Qt::Key_Down);
    settleEvents();
    EXPECT_EQ(grid()->currentRow(), grid()->rowCount() - 1);

    // Not outside the drawing column, and not under the other options.
    grid()->setCurrentCell(4, 7);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                      grid()->visualRect(grid()->model()->index(4, 7)).center());
    settleEvents();
    EXPECT_FALSE(editor()->isVisible());
    clickOption(1);
    clickDrawingCell(3);
    EXPECT_FALSE(editor()->isVisible());
}

TEST_F(DuoDrawingTest, RebuildingTheGridDiscardsAnOpenEditor)
{
    clickDrawingCell(5);
    editor()->setText(QStringLiteral("100"));
    enter("txtAmount", QStringLiteral("20"));
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(form->state().BenTableRows[3].userCoupon, Currency());
}

// An agent passing through 险种 without choosing another product, by Tab or
// by the mouse, keeps the amount, the premium, the years and the drawings.
TEST_F(DuoDrawingTest, PassingThroughTheProductListKeepsThePlanAndItsDrawings)
{
    enum class Pass { Tab, ClickAndPickTheSame, ClickAndEsc };
    for (const Pass pass : {Pass::Tab, Pass::ClickAndPickTheSame, Pass::ClickAndEsc}) {
        SCOPED_TRACE(static_cast<int>(pass));
        clickDrawingCell(5);  // year 4
        QTest::keyClicks(editor(), "500");
        QTest::keyClick(editor(), Qt::Key_Return);
        settleEvents();
        ASSERT_EQ(form->state().BenTableRows[3].userCoupon, Currency(500));
        messages.clear();

        QComboBox* product = combo("cmbProduct");
        if (pass == Pass::Tab) {
            QTest::mouseClick(box("txtAge"), Qt::LeftButton);
            settleEvents();
            for (int i = 0; i < 3; ++i) {  // age, gender, product, on to the term
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settleEvents();
            }
            ASSERT_EQ(QApplication::focusWidget(), combo("cmbPayingTerm"));
        } else {
            QTest::mouseClick(product, Qt::LeftButton);  // drops the list down
            settleEvents();
            ASSERT_TRUE(product->view()->isVisible());
            if (pass == Pass::ClickAndPickTheSame) {
                QTest::keyClick(product->view(), Qt::Key_Return);  // the product shown is the one highlighted
            } else {
                QTest::keyClick(product->view(), Qt::Key_Escape);
            }
            settleEvents();
            ASSERT_FALSE(product->view()->isVisible());
            ASSERT_TRUE(form->isVisible());
            QTest::mouseClick(box("txtName"), Qt::LeftButton);
            settleEvents();
        }
        EXPECT_EQ(product->currentText(), kPellawin);
        EXPECT_EQ(box("txtAmount")->text(), QStringLiteral("10"));
        EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
        EXPECT_TRUE(form->state().bRatingValid);
        EXPECT_EQ(grid()->yearRowCount(), 76);
        EXPECT_EQ(form->state().BenTableRows[3].userCoupon, Currency(500));
        EXPECT_EQ(grid()->cellText(5, 4), QStringLiteral("500.0"));
        EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    }
}

// Esc in the drawing editor cancels that edit, a fresh one or an offer of the
// available amount: the year keeps its drawing and the grid its cell. Esc on
// the grid then leaves the form as everywhere else.
TEST_F(DuoDrawingTest, EscInTheEditorCancelsOnlyThatEdit)
{
    clickDrawingCell(5);  // year 4 draws 500
    typeAndEnter(QStringLiteral("500"));
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "offer" : "typed");
        clickDrawingCell(5);
        QTest::keyClicks(editor(), offered ? "99999" : "800");
        if (offered) {
            QTest::keyClick(editor(), Qt::Key_Return);
            settleEvents();
            ASSERT_TRUE(editor()->isVisible());
        }
        QTest::keyClick(editor(), Qt::Key_Escape);
        settleEvents();
        ASSERT_TRUE(form->isVisible());
        EXPECT_FALSE(editor()->isVisible());
        EXPECT_EQ(form->state().BenTableRows[3].userCoupon, Currency(500));
        EXPECT_EQ(grid()->cellText(5, 4), QStringLiteral("500.0"));
        EXPECT_EQ(QApplication::focusWidget(), grid());
        EXPECT_EQ(grid()->currentRow(), 5);
        EXPECT_EQ(grid()->currentColumn(), 4);
        EXPECT_EQ(box("txtAmount")->text(), QStringLiteral("10"));
    }
    QTest::keyClick(grid(), Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->endsOnClose());
}

// Digits typed through a Chinese input method, or with blanks between them,
// are the numbers typed: each box rates, draws and shows them as the plain
// digits would.
TEST_F(DuoWindowTest, FullWidthDigitsAndBlanksAreTheNumbersTyped)
{
    struct Case {
        const char* age;
        const char* amount;   // in ten thousands
        const char* drawing;  // in year 4, 12439.78 available
        Currency drawn;
    };
    const Case cases[] = {
        {"３０", "１０", "５００", Currency(500)},
        {"3 0", "1 0", "1 200.5", Currency::fromTicks(12'005'000)},
        {"３　０", "１０．０", "１，２００", Currency(1200)},
    };
    addRates(71, 30, 1, 10);
    for (const TypingRoad road : {TypingRoad::Keys, TypingRoad::InputMethod}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3 by %4")
                             .arg(QString::fromUtf8(c.age), QString::fromUtf8(c.amount), QString::fromUtf8(c.drawing),
                                  QLatin1String(roadName(road)))
                             .toStdString());
            delete form;
            openForm();
            const auto typeInto = [road](QLineEdit* target, const char* text) {
                QTest::mouseClick(target, Qt::LeftButton);
                settleEvents();
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
                typeText(target, QString::fromUtf8(text), road);
                QTest::keyClick(target, Qt::Key_Tab);
                settleEvents();
            };
            enter("txtName", QStringLiteral("张三"));
            typeInto(box("txtAge"), c.age);
            EXPECT_EQ(box("txtAge")->text(), QStringLiteral("30"));
            choose("cmbProduct", kPellawin);
            choose("cmbPayingTerm", kTen);
            typeInto(box("txtAmount"), c.amount);
            EXPECT_EQ(box("txtAmount")->text(),
                      QString::fromUtf8(c.amount).contains(u'．') ? QStringLiteral("10.0") : QStringLiteral("10"));
            EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
            ASSERT_TRUE(form->state().bRatingValid);
            EXPECT_EQ(form->state().curDuoSA, Currency(100000));

            clickOption(2);
            grid()->setCurrentCell(5, 4);
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                              grid()->visualRect(grid()->model()->index(5, 4)).center());
            settleEvents();
            ASSERT_TRUE(box("txtUserCoupon")->isVisible());
            typeText(box("txtUserCoupon"), QString::fromUtf8(c.drawing), road);
            QTest::keyClick(box("txtUserCoupon"), Qt::Key_Return);
            settleEvents();
            EXPECT_EQ(form->state().BenTableRows[3].userCoupon, c.drawn);
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
            keepForLooking(form, QStringLiteral("duo_typed_by_input_method"));
        }
    }
}

TEST_F(DuoWindowTest, AgentNumberIsCheckedBeforeTheEntry)
{
    openForm();
    struct Case {
        const char* number;
        const char* message;
    };
    for (const Case c : {Case{"", "请输入代理人工号！"}, Case{" 100005", "代理人工号非法或资料不全，请重新输入或完善代理人信息！"},
                         Case{"012345", "代理人工号非法或资料不全，请重新输入或完善代理人信息！"},
                         Case{"123456", "代理人信息未登记"}, Case{"100005", "资料不全，请重新输入！"}}) {
        messages.clear();
        box("txtAgentNo")->setText(QString::fromUtf8(c.number));
        print();
        ASSERT_EQ(messages.entries().size(), 1U) << c.number;
        EXPECT_EQ(messages.entries()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.entries()[0].title, QStringLiteral("警告"));
    }
}

TEST_F(DuoWindowTest, FailedSaveIsReportedAndNothingIsPrinted)
{
    addRates(71, 30, 1, 10);
    InvestConnection->execute(QStringLiteral("INSERT INTO tbBaseInfo (sOwner) VALUES ('前一份')"));
    rates(QStringLiteral("DROP TABLE tbProductDividendAndDistribution"));
    openForm();
    rate(QStringLiteral("30"), kPellawin, kTen, QStringLiteral("10"));
    messages.clear();
    RecordingEventLog log;
    EXPECT_TRUE(printCancellingThePages());  // the pages are asked before the store
    ASSERT_EQ(messages.entries().size(), 1U);
    EXPECT_EQ(messages.entries()[0].text, QStringLiteral("保存计划失败"));
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
    // The agent sees the fixed message; support finds the cause in the log.
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_TRUE(log.entries[0].startsWith(QStringLiteral("SaveDuoProposal|"))) << log.entries[0].toStdString();
    EXPECT_TRUE(log.entries[0].contains(QStringLiteral("tbProductDividendAndDistribution")))
        << log.entries[0].toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // nothing left open
    Recordset rs;
    rs.open(QStringLiteral("SELECT sOwner FROM tbBaseInfo"), *InvestConnection);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("前一份"));
}

// Another copy printing from the same program folder holds the working
// database: this one is told the folder is busy and stores nothing.
TEST_F(DuoWindowTest, AnotherWriterOfTheFolderGivesTheBusyMessage)
{
    addRates(71, 30, 1, 10);
    InvestConnection->execute(QStringLiteral("INSERT INTO tbBaseInfo (sOwner) VALUES ('前一份')"));
    openForm();
    rate(QStringLiteral("30"), kPellawin, kTen, QStringLiteral("10"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    Connection other;
    other.open(InvestConnection->fileName(), folder.password());
    WriterLock otherWriter(other);
    messages.clear();
    EXPECT_TRUE(printCancellingThePages());  // the pages are asked before the store
    ASSERT_EQ(messages.entries().size(), 1U) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.entries()[0].text, ProposalWriter::BusyMessage);
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // nothing left open
    otherWriter.commit();
    Recordset rs;
    rs.open(QStringLiteral("SELECT sOwner FROM tbBaseInfo"), *InvestConnection);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("前一份"));
}

// An agent database that cannot be read is a database error with its reason
// (and the statement in the event log), not an unregistered agent.
TEST_F(DuoWindowTest, UnreadableAgentDatabaseIsAnErrorNotAnUnregisteredAgent)
{
    openForm();
    AgentConnection->execute(QStringLiteral("DROP TABLE tbAgent"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    messages.clear();
    RecordingEventLog log;
    print();
    ASSERT_EQ(messages.entries().size(), 1U) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.entries()[0].text, QStringLiteral("no such table: tbAgent"));
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_TRUE(log.entries[0].startsWith(QStringLiteral("CheckAgentNo|"))) << log.entries[0].toStdString();
}

TEST_F(DuoWindowTest, ExitShowsTheMenuAndTheCloseBoxEndsTheProgram)
{
    openForm();
    QTest::keyClick(box("txtName"), Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->endsOnClose());

    delete form;
    openForm();
    form->close();
    settleEvents();
    EXPECT_TRUE(form->endsOnClose());
}

TEST_F(DuoWindowTest, LeavingTheAgeCleansItUpAndFillsTheProductsForIt)
{
    openForm();
    struct Case {
        const char* typed;
        const char* cleaned;
        int products;
    };
    for (const Case c : {Case{"abc", "0", 2}, Case{"12.7", "12", 2}, Case{"-3", "0", 2}, Case{"61", "61", 0}}) {
        enter("txtAge", QString::fromLatin1(c.typed));
        EXPECT_EQ(box("txtAge")->text(), QString::fromLatin1(c.cleaned)) << c.typed;
        EXPECT_EQ(combo("cmbProduct")->count(), c.products) << c.typed;
        EXPECT_EQ(box("txtAmount")->text(), QStringLiteral("0")) << c.typed;
    }
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(combo("cmbPayingTerm")->count(), 0);
}

TEST_F(DuoWindowTest, GenderReratesOnlyWhenChanged)
{
    addRates(71, 30, 1, 10);
    addRates(71, 30, 2, 10);
    openForm();
    rate(QStringLiteral("30"), kPellawin, kTen, QStringLiteral("10"));
    ASSERT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
    {
        const QSignalBlocker quiet(box("txtAmount"));
        box("txtAmount")->setText(QStringLiteral("20"));  // shows whether the gender re-rates
    }
    // The gender is chosen and left by mouse.
    const auto chooseGender = [this](const QString& gender) {
        QTest::mouseClick(combo("cmbGender"), Qt::LeftButton);
        settleEvents();
        combo("cmbGender")->hidePopup();
        combo("cmbGender")->setCurrentIndex(combo("cmbGender")->findText(gender));
        QTest::mouseClick(box("txtName"), Qt::LeftButton);
        settleEvents();
    };
    chooseGender(QStringLiteral("男"));
    EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
    chooseGender(QStringLiteral("女"));
    EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("6000"));
    EXPECT_EQ(form->state().nDuoGender, 2);
    EXPECT_TRUE(messages.entries().empty());
}

TEST_F(DuoWindowTest, AnotherProductTakesTheTermAtTheSamePosition)
{
    addRates(71, 30, 1, 10);
    addRates(71, 30, 1, 20);
    addRates(84, 30, 1, 5);
    openForm();
    rate(QStringLiteral("30"), kPellawin, kTen, QStringLiteral("10"));  // position 1 of 5, 10, 15, ...
    choose("cmbProduct", kGaldor);
    EXPECT_EQ(combo("cmbPayingTerm")->currentText(), QStringLiteral("5 年"));
    // The amount is "0" again: no plan until an amount is typed.
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_TRUE(box("txtPremium")->text().isEmpty());
    enter("txtAmount", QStringLiteral("0.5"));
    EXPECT_EQ(messages.texts(), QStringList{minimumMessage(5000)});
    enter("txtAmount", QStringLiteral("1"));
    choose("cmbProduct", kPellawin);
    EXPECT_EQ(combo("cmbPayingTerm")->currentText(), kTen);
    enter("txtAmount", QStringLiteral("10"));
    choose("cmbPayingTerm", QStringLiteral("20 年"));  // position 3: Galdor has three terms
    ASSERT_TRUE(form->state().bRatingValid);
    messages.clear();
    choose("cmbProduct", kGaldor);
    EXPECT_EQ(combo("cmbPayingTerm")->currentIndex(), -1);
    EXPECT_TRUE(messages.entries().empty());  // nothing to rate without a term
    EXPECT_FALSE(form->state().bRatingValid);
}

TEST_F(DuoWindowTest, FromTheMenuExitReturnsToItAndTheCloseBoxEndsTheProgram)
{
    frmMain* menu = ShowMainMenu();
    for (const bool viaExit : {true, false}) {
        const auto answer = answerModalWindow<frmDuoProposal>(
            [viaExit](frmDuoProposal& duo) {
                if (viaExit) {
                    QTest::keyClick(&duo, Qt::Key_Escape);
                } else {
                    duo.close();
                }
            },
            true);
        frmDuoProposal::openFromMenu(*menu);
        settleEvents();
        EXPECT_EQ(menu->isVisible(), viaExit);
        EXPECT_EQ(endRequests, viaExit ? 0 : 1);
    }
    delete menu;
}

TEST_F(DuoWindowTest, RandomTypingOnEveryBoxNeverBreaksTheForm)
{
    addRates(71, 30, 1, 10);
    addRates(84, 30, 1, 5);
    openForm();
    QRandomGenerator random(20261214);
    const QString alphabet = QStringLiteral("0123456789012345.-+eE ,a张");
    const char* boxes[] = {"txtName", "txtAge", "txtAmount", "txtAgentNo"};
    const char* lists[] = {"cmbGender", "cmbProduct", "cmbPayingTerm"};
    for (int step = 0; step < 300; ++step) {
        const int what = random.bounded(6);
        if (what < 3) {
            QString text;
            for (int n = random.bounded(8); n > 0; --n) {
                text += alphabet.at(random.bounded(alphabet.size()));
            }
            if (random.bounded(2) == 0) {
                text = QString::number(random.bounded(70));  // often a usable age or amount
            }
            enter(boxes[random.bounded(4)], text);
        } else if (what < 5) {
            QComboBox* c = combo(lists[random.bounded(3)]);
            c->setFocus();
            settleEvents();
            c->setCurrentIndex(c->count() == 0 ? -1 : static_cast<int>(random.bounded(c->count() + 1)) - 1);
            QTest::keyClick(c, Qt::Key_Tab);
            settleEvents();
        } else if (random.bounded(2) == 0) {
            const int o = random.bounded(3);
            if (option(o)->isEnabled()) {
                clickOption(o);
            }
        }
        // The state always matches what a rating of it would give.
        const DuoFormState& s = form->state();
        if (s.bRatingValid) {
            EXPECT_GT(s.curDuoSA, Currency());
            EXPECT_FALSE(s.BenTableRows.empty());
            EXPECT_EQ(box("txtPremium")->text(), PlainAmountText(s.curDuoPremium));
            EXPECT_EQ(grid()->yearRowCount(), static_cast<int>(s.BenTableRows.size()));
        } else if (box("txtAmount")->text() == QStringLiteral("0")) {
            EXPECT_TRUE(box("txtPremium")->text().isEmpty());  // a reset amount shows no plan
        }
        ASSERT_TRUE(form->isVisible());
    }

    // Then drawings typed at random into the years of a rated proposal.
    delete form;
    openForm();
    rate(QStringLiteral("30"), kPellawin, kTen, QStringLiteral("10"));
    clickOption(2);
    ASSERT_TRUE(form->state().bRatingValid);
    QLineEdit* editor = box("txtUserCoupon");
    for (int step = 0; step < 150; ++step) {
        const int row = 2 + static_cast<int>(random.bounded(grid()->rowCount() - 2));
        grid()->setCurrentCell(row, 4);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(grid()->model()->index(row, 4)).center());
        settleEvents();
        ASSERT_TRUE(editor->isVisible());
        QString text = QString::number(random.bounded(20000));
        if (random.bounded(4) == 0) {
            text += alphabet.at(random.bounded(alphabet.size()));
        }
        editor->setText(text);
        const int key = random.bounded(6);
        QTest::keyClick(editor, key == 0   ? Qt::Key_Up
                                : key == 1 ? Qt::Key_Down
                                : key == 2 ? Qt::Key_Tab
                                           : Qt::Key_Return);
        settleEvents();
        // Drawing the balance as shown (to one decimal) may leave less than 0.05 below 0.
        for (const BenTableItem& year : form->state().BenTableRows) {
            ASSERT_GT(year.couponInterest, Currency::fromTicks(-500)) << "a drawing beyond the balance";
            ASSERT_GE(year.userCoupon, Currency());
        }
    }
    EXPECT_GT(form->state().BenTableRows.back().sumUserCoupon, Currency());
}

}  // namespace

// The two-product form's cap for an insured under 18, met the way an agent
// meets it: an amount over the cap is told and taken back, whichever way the
// agent leaves the box or presses 打印.
#include "duo_window_fixture.h"
#include "support/case_names.h"

namespace corvane::test {
namespace {

const QString kPellawin = QStringLiteral("Pellawin");
const QString kGaldor = QStringLiteral("Galdor");
const QString kFive = QStringLiteral("5 年");
const QString kCapOfPellawin = QStringLiteral("保额不满足限额：未成年人保额超过限额(10万元)\r\n\r\n请重新输入保额");

class DuoMinorsCapTest : public DuoWindowTest {
protected:
    // 李明, 10 years old, the product and term chosen; the focus in the
    // amount box with its text selected, as a click and Ctrl+A leave it.
    void enterMinor(const QString& product, const QString& term)
    {
        enter("txtName", QStringLiteral("李明"));
        enter("txtAge", QStringLiteral("10"));
        choose("cmbProduct", product);
        choose("cmbPayingTerm", term);
        QTest::mouseClick(box("txtAmount"), Qt::LeftButton);
        settleEvents();
        QTest::keyClick(box("txtAmount"), Qt::Key_A, Qt::ControlModifier);
    }
    // The refused amount is gone: "0", selected for the agent to type over.
    void expectAmountTakenBack()
    {
        EXPECT_EQ(QApplication::focusWidget(), box("txtAmount"));
        EXPECT_EQ(box("txtAmount")->text(), QStringLiteral("0"));
        EXPECT_EQ(box("txtAmount")->selectedText(), QStringLiteral("0"));
        EXPECT_EQ(box("txtPremium")->text(), QString());
        EXPECT_EQ(grid()->yearRowCount(), 0);
        EXPECT_FALSE(form->state().bRatingValid);
    }
};

TEST_F(DuoMinorsCapTest, AnAmountOverTheCapIsTakenBackAndTheNextOnePrints)
{
    addRates(71, 10, 1, 5);
    openForm();
    enterMinor(kPellawin, kFive);
    QTest::keyClicks(box("txtAmount"), QStringLiteral("20"));
    QTest::keyClick(box("txtAmount"), Qt::Key_Tab);
    settleEvents();
    EXPECT_EQ(messages.texts(), QStringList{kCapOfPellawin});
    expectAmountTakenBack();

    // Tabbing on over the "0" tells nothing more.
    messages.clear();
    QTest::keyClick(box("txtAmount"), Qt::Key_Tab);
    settleEvents();
    EXPECT_EQ(messages.texts(), QStringList{});

    // The amount the agent types next is rated, and 打印 goes on to the pages.
    QTest::mouseClick(box("txtAmount"), Qt::LeftButton);
    settleEvents();
    QTest::keyClick(box("txtAmount"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box("txtAmount"), QStringLiteral("10"));
    QTest::keyClick(box("txtAmount"), Qt::Key_Tab);
    settleEvents();
    EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
    EXPECT_GT(grid()->yearRowCount(), 0);
    EXPECT_TRUE(printCancellingThePages());
    EXPECT_EQ(messages.texts(), QStringList{});
}

// The annuity's cap falls with a longer paying term (100000 over at most
// 18 - age years x 1.1): a term chosen after the amount can refuse it too.
TEST_F(DuoMinorsCapTest, ATermThatLowersTheCapTakesTheAmountBack)
{
    addRates(84, 10, 1, 5);
    addRates(84, 10, 1, 10);
    openForm();
    enterMinor(kGaldor, kFive);  // cap 1.818182 万
    QTest::keyClicks(box("txtAmount"), QStringLiteral("1.5"));
    QTest::keyClick(box("txtAmount"), Qt::Key_Tab);
    settleEvents();
    ASSERT_EQ(messages.texts(), QStringList{});
    ASSERT_TRUE(form->state().bRatingValid);

    choose("cmbPayingTerm", QStringLiteral("10 年"));  // cap 1.136364 万
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("保额不满足限额：未成年人保额超过限额(1.136364万元)\r\n\r\n请重新输入保额")});
    expectAmountTakenBack();
}

// 打印 pressed with the over-cap amount still in the box: the box's leaving
// tells the cap and takes the amount back, and the press stops there, by
// its access key as by the mouse, or by Enter or Space on the button when
// the key comes before the box's leaving has run (Tab and the key typed at
// once).
struct PrintPress {
    const char* name;
    std::function<void(frmDuoProposal*)> press;
};

void keyOnPrint(frmDuoProposal* form, Qt::Key key)
{
    auto* print = form->findChild<QPushButton*>(QStringLiteral("cmdSave"));
    print->setFocus(Qt::TabFocusReason);
    QTest::keyClick(print, key);
}

class DuoPrintOverTheCap : public DuoMinorsCapTest, public ::testing::WithParamInterface<PrintPress> {};

TEST_P(DuoPrintOverTheCap, StopsAtTheCapAndTheNextPressPrints)
{
    addRates(71, 10, 1, 5);
    openForm();
    enterMinor(kPellawin, kFive);
    QTest::keyClicks(box("txtAmount"), QStringLiteral("20"));
    EXPECT_FALSE(printCancellingThePages([this] { GetParam().press(form); }));
    EXPECT_EQ(messages.texts(), QStringList{kCapOfPellawin});
    expectAmountTakenBack();

    messages.clear();
    QTest::keyClicks(box("txtAmount"), QStringLiteral("10"));
    EXPECT_TRUE(printCancellingThePages([this] { GetParam().press(form); }));
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DuoPrintOverTheCap,
    ::testing::Values(
        PrintPress{"AccessKey", [](frmDuoProposal* form) { QTest::keyClick(form, Qt::Key_P, Qt::AltModifier); }},
        PrintPress{"Mouse",
                   [](frmDuoProposal* form) {
                       QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
                   }},
        PrintPress{"EnterOnTheButton", [](frmDuoProposal* form) { keyOnPrint(form, Qt::Key_Return); }},
        PrintPress{"SpaceOnTheButton", [](frmDuoProposal* form) { keyOnPrint(form, Qt::Key_Space); }}),
    test::namedBy(&PrintPress::name));

}  // namespace
}  // namespace corvane::test

// The general form under the user's own input events: the mouse wheel over
// its lists, lists changed in the event that gave them the focus, the Tab
// order, characters a name box refuses, and numbers typed through a Chinese
// input method.
#include "rider_form_fixture.h"

#include "platform/ui/qt_messages.h"

#include "support/case_names.h"
#include "support/modal_window.h"
#include "support/tab_chain.h"
#include "support/typed_text.h"
#include "support/wheel_events.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QCheckBox>
#include <QClipboard>
#include <QTest>

namespace corvane::test {
namespace {

class EntryInput : public GeneralFormTest {
protected:
    // Female 42, product 41, yearly, 20 years, 100000: 2755.00 a year.
    void openPricedPlan()
    {
        openForm();
        preparePlan(41, 42, 1, 1, 20);
        type(ui().txtSA, QStringLiteral("100000"));
        ASSERT_EQ(ui().txtTermPremium->text(), "2755.00");
    }

    // What the form shows of the plan and its money.
    QStringList shownPlan()
    {
        return {ui().cmbProduct->currentText(),  ui().cmbPremFreq->currentText(), ui().cmbPayingTerm->currentText(),
                ui().txtSA->text(),              ui().txtTermPremium->text(),    ui().txtSumTermPremium->text(),
                ui().txtYearlyPremium->text()};
    }

    void clickAway()
    {
        QTest::mouseClick(ui().txtOwner, Qt::LeftButton);
        settle();
    }

    // The Tab stop before a control, so that Tab brings the focus to it.
    static QWidget* tabStopBefore(QWidget* control)
    {
        QWidget* before = control->previousInFocusChain();
        while ((before->focusPolicy() & Qt::TabFocus) == 0 || !before->isVisible() || !before->isEnabled()) {
            before = before->previousInFocusChain();
        }
        return before;
    }
};

TEST_F(EntryInput, WheelOverAListWithoutTheFocusChangesNoChoice)
{
    openPricedPlan();
    for (QCheckBox* rider : {ui().chkADD, ui().chkPAHCY}) {
        QTest::mouseClick(rider, Qt::LeftButton);
        settle();
    }
    QStringList turned;
    QStringList changed;
    for (QComboBox* list : form().findChildren<QComboBox*>()) {
        if (!list->isVisible() || !list->isEnabled()) {
            continue;
        }
        const int before = list->currentIndex();
        turnWheelDown(list);
        clickAway();
        turned << list->objectName();
        if (list->currentIndex() != before) {
            changed << list->objectName();
        }
    }
    EXPECT_TRUE(turned.contains("cmbPremFreq") && turned.contains("cmbPAHCYOCC")) << turned.join(' ').toStdString();
    EXPECT_EQ(changed, QStringList());
    EXPECT_EQ(ui().txtTermPremium->text(), "2755.00");
}

// A list reached by Tab and turned by the wheel before the program has seen
// the focus arrive is re-rated when it is left, as a list chosen by hand is.
class WheelOnAFocusedList : public EntryInput, public ::testing::WithParamInterface<const char*> {};

TEST_P(WheelOnAFocusedList, IsHandledLikeAChoiceWhenLeft)
{
    openPricedPlan();
    auto* list = form().findChild<QComboBox*>(QLatin1String(GetParam()));
    QWidget* before = tabStopBefore(list);
    before->setFocus();
    settle();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    const int from = list->currentIndex();
    turnWheelDown(list);
    const int to = list->currentIndex();
    ASSERT_NE(to, from);
    clickAway();
    const QStringList byWheel = shownPlan();

    choose(list, from);
    choose(list, to);
    EXPECT_EQ(byWheel, shownPlan());
    EXPECT_NE(byWheel.at(4), "2755.00");
}

INSTANTIATE_TEST_SUITE_P(Lists, WheelOnAFocusedList, ::testing::Values("cmbProduct", "cmbPremFreq", "cmbPayingTerm"),
                         test::namedBy([](const char* list) { return list; }));

TEST_F(EntryInput, TabFollowsTheVisualOrderAndPassesTheFigures)
{
    openPricedPlan();
    for (QCheckBox* rider : {ui().chkADD, ui().chkPAHCY}) {
        QTest::mouseClick(rider, Qt::LeftButton);
        settle();
    }
    const QStringList chain = walkTabChain(ui().txtOwner, [] { settle(); });
    EXPECT_EQ(chain, visualOrder(&form()));
    for (const char* figure : {"txtTermPremium", "txtSumTermPremium", "txtYearlyPremium", "txtADDTermPremium"}) {
        EXPECT_FALSE(chain.contains(QLatin1String(figure))) << figure;
    }
    // A figure wider than its box shows its start.
    EXPECT_EQ(ui().txtYearlyPremium->cursorPosition(), 0);
}

TEST_F(EntryInput, JointFormTabFollowsTheVisualOrder)
{
    openForm(ProposalModes::Joint);
    ASSERT_TRUE(ui().txtInsurant2->isVisible());
    EXPECT_EQ(walkTabChain(ui().txtOwner, [] { settle(); }), visualOrder(&form()));
}

TEST_F(EntryInput, PastedNameLosesDirectionOverridesAndControls)
{
    openForm();
    QTest::mouseClick(ui().txtOwner, Qt::LeftButton);
    QApplication::clipboard()->setText(QStringLiteral("\u202E李\u0007四\u2066"));
    QTest::keyClick(ui().txtOwner, Qt::Key_V, Qt::ControlModifier);
    clickAway();
    QTest::mouseClick(ui().txtOwnerDOB, Qt::LeftButton);
    settle();
    EXPECT_EQ(ui().txtOwner->text(), QStringLiteral("李四"));
    EXPECT_EQ(ui().txtInsurant->text(), QStringLiteral("李四"));
}

// A long paste into a name box keeps what the stored name holds (50
// characters), as the other forms' name boxes do.
TEST_F(EntryInput, NameBoxesKeepWhatAStoredNameHolds)
{
    openForm(ProposalModes::Joint);
    const QString paste = QString(32767, QChar(u'名'));
    for (QLineEdit* box : {ui().txtOwner, ui().txtInsurant, ui().txtInsurant2}) {
        SCOPED_TRACE(box->objectName().toStdString());
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::clipboard()->setText(paste);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), paste.left(50));
        QTest::keyClicks(box, "x");
        EXPECT_EQ(box->text(), paste.left(50));
    }
}

// A refused amount's message must leave the form as it leaves it without one:
// the next product chosen by hand lays out its own row and terms. The box is
// a real one, so that the form loses and regains its activation around it as
// on a desktop.
TEST_F(EntryInput, AProductChosenAfterARefusedAmountLaysOutItsRow)
{
    openForm();
    preparePlan(101, 30, 0, 1, 15);
    QtMessages shown;
    setMessages(&shown);
    QString boxTitle;
    auto answer = answerModalWindow<QMessageBox>(
        [&boxTitle](QMessageBox& box) {
            boxTitle = box.windowTitle();
            box.accept();
        },
        true);
    QTest::mouseClick(ui().txtSA, Qt::LeftButton);
    settle();
    QTest::keyClicks(ui().txtSA, QStringLiteral("250"));
    QTest::keyClick(ui().txtSA, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&boxTitle] { return !boxTitle.isEmpty(); }));
    answer.reset();
    settle();
    setMessages(&messages);
    ASSERT_EQ(boxTitle, "终身医疗(B)保险保额");
    // The desktop has not given the form its activation back yet.
    ASSERT_FALSE(form().isActiveWindow());

    // The agent opens the product list with the mouse, picks Cavendry and tabs on.
    QTest::mouseClick(ui().cmbProduct, Qt::LeftButton);
    settle();
    QAbstractItemView* view = ui().cmbProduct->view();
    ASSERT_TRUE(view->isVisible());
    const QModelIndex cavendry = view->model()->index(ui().cmbProduct->findData(107), 0);
    view->scrollTo(cavendry);
    // The agent moves onto the item first: until the pointer has left the
    // opening click's place, the list takes a release as that click's.
    QTest::mouseMove(view->viewport(), view->visualRect(cavendry).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cavendry).center());
    settle();
    ASSERT_EQ(ui().cmbProduct->currentData().toInt(), 107);
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    QTest::keyClick(ui().cmbProduct, Qt::Key_Tab);
    settle();

    EXPECT_EQ(ui().lblSA->text(), "保额");
    EXPECT_EQ(codes(ui().cmbPayingTerm), (QList<int>{5, 10}));
    EXPECT_EQ(ui().cmbPayingTerm->currentIndex(), -1);
    EXPECT_TRUE(ui().Cmb_SecurityPer->isVisible());
    EXPECT_EQ(ui().txtTermPremium->text(), "0");
}

// Full-width digits, point and comma (from a Chinese input method, key by key
// or committed whole), blanks between the digits, and invisible characters or
// no-break spaces pasted along with the figures are the number typed: in
// every kind of number box the form shows and rates what the plain digits
// give, and the box shows the plain number once left.
class NumbersTyped : public RiderFormTest {
protected:
    struct Box {
        const char* name;
        std::function<void()> prepare;  // the plan up to the box
        std::function<QLineEdit*()> box;
        std::function<QStringList()> shown;
        const char* plain;
        std::vector<const char*> variants;
    };

    void typeInto(QLineEdit* box, const QString& text, TypingRoad road)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        settle();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        typeText(box, text, road);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }
};

TEST_F(NumbersTyped, InEveryKindOfNumberBox)
{
    const auto figures = [this](std::initializer_list<QLineEdit*> boxes) {
        QStringList texts;
        for (QLineEdit* box : boxes) texts << box->text();
        return texts;
    };
    const Box boxes[] = {
        {"main amount", [this] { enterPlan({41, 42, 1, -1, 20, 1, QString()}); }, [this] { return ui().txtSA; },
         [&] { return figures({ui().txtSA, ui().txtTermPremium, ui().txtYearlyPremium}); }, "100000",
         {"１００，０００", "100 000", "１０００００．００", "100000\u200B", "\u00A0100000", "100000\u00A0"}},
        {"rider amount",
         [this] {
             enterPlan({});
             click(ui().chkADD);
             choose(ui().cmbADDOCC, 0);
         },
         [this] { return ui().txtADDSA; },
         [&] { return figures({ui().txtADDSA, ui().txtADDTermPremium, ui().txtSumTermPremium}); }, "100000",
         {"１００，０００", "10 0000", "\uFEFF100000\u00A0"}},
        {"package cover",
         [this] {
             enterPlan({});
             click(ui().chkPAHCY);
             choose(ui().cmbPAHCYOCC, 1);
         },
         [this] { return ui().txtPAHCYSA; },
         [&] { return figures({ui().txtPAHCYSA, ui().txtPAHCYTermPremium, ui().txtSumPATermPremium}); }, "100000",
         {"１０　００００", "100 000"}},
        {"CVD01 premium",
         [this] {
             enterPlan({107, 30, 0, -1, 5, 1, QStringLiteral("10000")});
             click(ui().chkCVD01);
         },
         [this] { return ui().txtCVD01TermPremium; },
         [&] { return figures({ui().txtCVD01TermPremium, ui().txtCVD01SA, ui().txtSumTermPremium}); }, "1200",
         {"１２００", "1 200"}},
        {"annuity age",
         [this] {
             openForm();
             enterInsured(0, dobForAge(45));
             chooseProduct(105);
         },
         [this] { return ui().CmbAnn_Age->lineEdit(); },
         [this] {
             QStringList shown{ui().CmbAnn_Age->currentText()};
             for (const int code : codes(ui().cmbPayingTerm)) shown << QString::number(code);
             return shown;
         },
         "60", {"６０", "6 0", "\u00A060\u200B"}},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        const auto prepare = [&b] {
            closeAllWindows();  // each entry on a fresh form
            b.prepare();
        };
        prepare();
        typeInto(b.box(), QLatin1String(b.plain), TypingRoad::Keys);
        const QStringList plain = b.shown();
        ASSERT_EQ(plain.first(), QLatin1String(b.plain));
        ASSERT_GT(plain.size(), 1);
        ASSERT_NE(plain.at(1), "0");  // the plain number rates
        ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
        for (const char* variant : b.variants) {
            for (const TypingRoad road : {TypingRoad::Keys, TypingRoad::InputMethod}) {
                SCOPED_TRACE(std::string(variant) + " by " + roadName(road));
                prepare();
                typeInto(b.box(), QString::fromUtf8(variant), road);
                EXPECT_EQ(b.shown(), plain);
                EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace corvane::test

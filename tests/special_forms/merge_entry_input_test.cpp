// The product-combination form under the user's own input events: a list
// dropped down straight after typing, the mouse wheel over its lists, the Tab
// order, characters a name box refuses, and numbers typed through a Chinese
// input method.
#include "merge_form_fixture.h"

#include "support/tab_chain.h"
#include "support/typed_text.h"
#include "support/wheel_events.h"

#include <QAbstractItemView>
#include <QClipboard>

using namespace corvane;
using namespace corvane::test;
using namespace corvane::test::merge_form;

namespace {

class MergeEntryInput : public MergeFormTest {
protected:
    // Union 200 yearly over 20 years with both rows rated.
    void enterRatedPlan()
    {
        enterPlan();
        enterAmount(0, QStringLiteral("100000"));
        enterAmount(1, QStringLiteral("150"));
        ASSERT_EQ(box("txtFirstTermPremium")->text(), "3425.00");
    }
    QStringList shownMoney()
    {
        return {list("cmbPremFreq")->currentText(), list("cmbPayingTerm")->currentText(), cell(0, 2), cell(1, 2),
                box("txtFirstTermPremium")->text(), box("txtYearlyPremium")->text()};
    }
    void clickAway()
    {
        QTest::mouseClick(box("txtOwner"), Qt::LeftButton);
        settle();
    }
};

TEST_F(MergeEntryInput, UnionListDroppedStraightAfterTypingTheBirthDateShowsTheNewAgesUnions)
{
    choose("cmbInsurantGender", 1);
    type("txtInsurantDOB", QStringLiteral("1963-06-01"));  // 61: no union
    ASSERT_EQ(list("cmbProductUnion")->count(), 0);

    QTest::mouseClick(box("txtInsurantDOB"), Qt::LeftButton);
    box("txtInsurantDOB")->selectAll();
    QTest::keyClicks(box("txtInsurantDOB"), "1994-01-01");
    QTest::mouseClick(list("cmbProductUnion"), Qt::LeftButton);  // drops the list down at once
    EXPECT_TRUE(list("cmbProductUnion")->view()->isVisible());
    EXPECT_EQ(box("txtInsurantAge")->text(), "30");
    EXPECT_EQ(list("cmbProductUnion")->count(), 1);
    list("cmbProductUnion")->hidePopup();
    settle();
    EXPECT_EQ(list("cmbProductUnion")->count(), 1);
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join('|').toStdString();
}

TEST_F(MergeEntryInput, WheelOverAListWithoutTheFocusChangesNoChoice)
{
    enterRatedPlan();
    const QStringList before = shownMoney();
    QStringList changed;
    for (QComboBox* each : form->findChildren<QComboBox*>()) {
        const int index = each->currentIndex();
        turnWheelDown(each);
        clickAway();
        if (each->currentIndex() != index) {
            changed << each->objectName();
        }
    }
    EXPECT_EQ(changed, QStringList());
    EXPECT_EQ(shownMoney(), before);
}

TEST_F(MergeEntryInput, PayingTermTurnedByTheWheelAsTheListTakesTheFocusReratesTheRows)
{
    UnionTestDatabase::endowmentRate(30, 2, 15, 20);
    UnionTestDatabase::medicalRate(30, 2, 15, 30);
    enterRatedPlan();
    QWidget* before = list("cmbPremFreq");
    before->setFocus();
    settle();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list("cmbPayingTerm"));
    turnWheelUp(list("cmbPayingTerm"));
    ASSERT_EQ(list("cmbPayingTerm")->currentText(), "15 年");
    clickAway();
    const QStringList byWheel = shownMoney();

    choose("cmbPayingTerm", list("cmbPayingTerm")->findText(QStringLiteral("20 年")));
    choose("cmbPayingTerm", list("cmbPayingTerm")->findText(QStringLiteral("15 年")));
    EXPECT_EQ(byWheel, shownMoney());
    EXPECT_NE(byWheel.at(4), "3425.00");
}

TEST_F(MergeEntryInput, TabFollowsTheVisualOrderAndPassesTheFigures)
{
    enterRatedPlan();
    const QStringList chain = walkTabChain(box("txtOwner"), [] { settle(); });
    EXPECT_EQ(chain, visualOrder(form));
    for (const char* figure : {"txtTermPremium", "txtFirstTermPremium", "txtYearlyPremium"}) {
        EXPECT_FALSE(chain.contains(QLatin1String(figure))) << figure;
    }
}

TEST_F(MergeEntryInput, NamesTypedOrPastedLoseDirectionOverridesAndControls)
{
    QTest::mouseClick(box("txtOwner"), Qt::LeftButton);
    QApplication::clipboard()->setText(QStringLiteral("李\u202E四\u0009"));
    QTest::keyClick(box("txtOwner"), Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(box("txtInsurant"), Qt::LeftButton);
    QTest::keyClick(box("txtInsurant"), Qt::Key_End);
    QTest::sendKeyEvent(QTest::Click, box("txtInsurant"), Qt::Key_unknown, QStringLiteral("\u2067"), Qt::NoModifier);
    QTest::keyClicks(box("txtInsurant"), "x");
    clickAway();
    EXPECT_EQ(box("txtOwner")->text(), QStringLiteral("李四"));
    EXPECT_EQ(box("txtInsurant")->text(), QStringLiteral("李四x"));
}

// Full-width digits, point and comma (key by key or committed by an input
// method) and blanks between the digits are the number typed, in the amount
// of the union row and the daily allowance of the medical row alike: the rows
// rate as the plain digits do, and the box shows the plain number once left.
TEST_F(MergeEntryInput, FullWidthDigitsAndBlanksAreTheNumbersTyped)
{
    enterRatedPlan();
    const QStringList rated = shownMoney();
    struct Case {
        int row;
        const char* before;  // another amount first, so that the typed one is a change
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {0, "200000", "１００，０００", "100000"}, {0, "200000", "100 000", "100000"},
        {0, "200000", "１０００００．００", "100000"}, {1, "100", "１５０", "150"},
        {1, "100", "1 50", "150"},
    };
    for (const TypingRoad road : {TypingRoad::Keys, TypingRoad::InputMethod}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " by " + roadName(road));
            enterAmount(c.row, QLatin1String(c.before));
            ASSERT_NE(shownMoney(), rated);
            clickRow(c.row);
            QTest::mouseClick(box("txtSA"), Qt::LeftButton);
            settle();
            QTest::keyClick(box("txtSA"), Qt::Key_A, Qt::ControlModifier);
            typeText(box("txtSA"), QString::fromUtf8(c.typed), road);
            QTest::keyClick(box("txtSA"), Qt::Key_Tab);
            settle();
            EXPECT_EQ(box("txtSA")->text(), QLatin1String(c.shown));
            EXPECT_EQ(shownMoney(), rated);
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
        }
    }
}

// A name of characters that print nothing is no name, pasted by the agent or
// set by the program: the proposal is refused as incomplete and nothing stored.
TEST_F(MergeEntryInput, ANameThatPrintsNothingIsNoName)
{
    setUnionPageDialog([](QWidget*, const QString&) { PagesConfirmed = false; });
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    enterRatedPlan();
    for (const bool pasted : {true, false}) {
        for (const QString& name : {QStringLiteral("\u200B"), QStringLiteral("\u2028\u007F"),
                                    QStringLiteral("\u202A \u2060")}) {
            SCOPED_TRACE(std::string(pasted ? "pasted " : "set ") + name.toStdString());
            type("txtOwner", QStringLiteral("李四"));
            if (pasted) {
                QTest::mouseClick(box("txtInsurant"), Qt::LeftButton);
                QTest::keyClick(box("txtInsurant"), Qt::Key_A, Qt::ControlModifier);
                QApplication::clipboard()->setText(name);
                QTest::keyClick(box("txtInsurant"), Qt::Key_V, Qt::ControlModifier);
                QTest::keyClick(box("txtInsurant"), Qt::Key_Tab);
                settle();
            } else {
                type("txtInsurant", name);
            }
            messages.clear();
            generate();
            EXPECT_EQ(messages.texts(), QStringList{"资料不全，请重新输入！"});
            EXPECT_EQ(box("txtInsurant")->text(), QString());
            EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "sOwner"), QStringList());
        }
    }
}

}  // namespace

// What the two-product form keeps of a name or a number pasted from a web
// page or a document, or committed by an input method: invisible characters
// between the letters take no room in the name box, a name of characters
// that print nothing is no name, and invisible characters or no-break spaces
// around a figure leave the figure.
#include "duo_window_fixture.h"

#include "support/typed_text.h"

using namespace corvane;
using namespace corvane::test;

namespace {

class DuoTypedText : public DuoWindowTest {
protected:
    // Clicks into the box, selects what it holds and puts the text in its place.
    void replaceText(QLineEdit* target, const QString& text, TypingRoad road)
    {
        QTest::mouseClick(target, Qt::LeftButton);
        settleEvents();
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        typeText(target, text, road);
    }
    void leaveWithTab(QLineEdit* target)
    {
        QTest::keyClick(target, Qt::Key_Tab);
        settleEvents();
    }
};

const TypingRoad kRoads[] = {TypingRoad::Clipboard, TypingRoad::InputMethod, TypingRoad::Keys};

// The name box takes six characters: a four-character name pasted with a
// zero-width space between each two is the four characters.
TEST_F(DuoTypedText, TheNameBoxCountsOnlyWhatItKeeps)
{
    addRates(71, 30, 1, 10);
    for (const TypingRoad road : kRoads) {
        SCOPED_TRACE(roadName(road));
        delete form;
        openForm();
        rate(QStringLiteral("30"), QStringLiteral("Pellawin"), QStringLiteral("10 年"), QStringLiteral("10"));
        replaceText(box("txtName"), QStringLiteral("王\u200B丽\u200B芳\u200B华"), road);
        EXPECT_EQ(box("txtName")->text(), QStringLiteral("王丽芳华"));
        // Two more fit, and no more than that.
        QTest::keyClick(box("txtName"), Qt::Key_Home);
        typeText(box("txtName"), QStringLiteral("\u2060欧阳\u200B司"), TypingRoad::InputMethod);
        EXPECT_EQ(box("txtName")->text(), QStringLiteral("欧阳王丽芳华"));
        EXPECT_EQ(box("txtName")->cursorPosition(), 2);
        leaveWithTab(box("txtName"));
        EXPECT_EQ(box("txtName")->text(), QStringLiteral("欧阳王丽芳华"));
    }
}

// Hangul fillers and the blank Braille cell are letters and symbols by
// category but print nothing: a name of them alone is asked for again, and
// nothing goes on to the pages.
TEST_F(DuoTypedText, ANameThatPrintsNothingIsAskedForAgain)
{
    addRates(71, 30, 1, 10);
    const QString names[] = {QStringLiteral("\u3164"), QStringLiteral("\u115F\u1160"), QStringLiteral("\uFFA0\uFFA0"),
                             QStringLiteral("\u2800"), QStringLiteral("\u3164\u2800 \u200B")};
    for (const TypingRoad road : {TypingRoad::Clipboard, TypingRoad::InputMethod}) {
        for (const QString& name : names) {
            SCOPED_TRACE(std::string(roadName(road)) + " " + name.toStdString());
            delete form;
            openForm();
            box("txtAgentNo")->setText(QStringLiteral("100005"));
            rate(QStringLiteral("30"), QStringLiteral("Pellawin"), QStringLiteral("10 年"), QStringLiteral("10"));
            ASSERT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
            replaceText(box("txtName"), name, road);
            leaveWithTab(box("txtName"));
            messages.clear();
            EXPECT_FALSE(printCancellingThePages());
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("资料不全，请重新输入！")});
            EXPECT_EQ(QApplication::focusWidget(), box("txtName"));
            EXPECT_EQ(box("txtName")->text(), QString());
        }
    }
}

// An age and an amount pasted with a zero-width space after them, or with a
// no-break space before or after them, rate as the plain figures do.
TEST_F(DuoTypedText, InvisibleCharactersAroundFiguresLeaveTheFigures)
{
    addRates(71, 30, 1, 10);
    const QString around[][2] = {{QString(), QStringLiteral("\u200B")},
                                 {QStringLiteral("\u00A0"), QString()},
                                 {QString(), QStringLiteral("\u00A0")},
                                 {QStringLiteral("\uFEFF"), QStringLiteral("\u202F")}};
    for (const TypingRoad road : kRoads) {
        for (const auto& [before, after] : around) {
            SCOPED_TRACE(std::string(roadName(road)) + " " + (before + u'|' + after).toStdString());
            delete form;
            openForm();
            enter("txtName", QStringLiteral("张三"));
            replaceText(box("txtAge"), before + QStringLiteral("30") + after, road);
            leaveWithTab(box("txtAge"));
            EXPECT_EQ(box("txtAge")->text(), QStringLiteral("30"));
            choose("cmbProduct", QStringLiteral("Pellawin"));
            choose("cmbPayingTerm", QStringLiteral("10 年"));
            replaceText(box("txtAmount"), before + QStringLiteral("10") + after, road);
            leaveWithTab(box("txtAmount"));
            EXPECT_EQ(box("txtAmount")->text(), QStringLiteral("10"));
            EXPECT_EQ(box("txtPremium")->text(), QStringLiteral("3000"));
            EXPECT_EQ(form->state().curDuoSA, Currency(100000));
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
        }
    }
}

}  // namespace

// The rules every entry box follows: refused characters typed or pasted,
// read-only boxes without a Tab stop, boxes without the focus showing the
// start of their text (but never under the agent's typing, active window or
// not), and lists the wheel cannot change unless they have the focus.
#include "platform/ui/window_services.h"
#include "support/case_names.h"
#include "support/typed_text.h"
#include "support/wheel_events.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;

namespace {

void activate(QWidget& window)
{
    installWindowServices();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();
}

// Types a text as the keyboard or an input method delivers it: one key event
// per character, carrying the character (both halves of a surrogate pair).
void typeCharacters(QWidget* box, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, length);
        i += length - 1;
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, c, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, c, Qt::NoModifier);
    }
}

struct RefusedCase {
    const char* name;
    QString entered;
    QString kept;
};

class RefusedCharacters : public ::testing::TestWithParam<RefusedCase> {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        box = new QLineEdit(&window);
        layout->addWidget(box);
        box->setFocus();
        activate(window);
    }
    QWidget window;
    QLineEdit* box = nullptr;
};

TEST_P(RefusedCharacters, AreDroppedWhenTyped)
{
    QTest::keyClicks(box, "ab");
    typeCharacters(box, GetParam().entered);
    QTest::keyClicks(box, "z");
    EXPECT_EQ(box->text(), "ab" + GetParam().kept + "z");
}

TEST_P(RefusedCharacters, AreDroppedWhenPastedAndTheCaretStaysAfterThePaste)
{
    QTest::keyClicks(box, "ab");
    QTest::keyClick(box, Qt::Key_Left);  // a|b
    QApplication::clipboard()->setText(GetParam().entered);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "a" + GetParam().kept + "b");
    EXPECT_EQ(box->cursorPosition(), 1 + GetParam().kept.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCharacters,
    ::testing::Values(RefusedCase{"RightToLeftOverride", QStringLiteral("李\u202E四"), QStringLiteral("李四")},
                      RefusedCase{"EveryOverrideAndIsolate",
                                  QStringLiteral("\u202A1\u202B2\u202C3\u202D4\u202E5\u20666\u20677\u20688\u2069"),
                                  QStringLiteral("12345678")},
                      RefusedCase{"C0Controls", QStringLiteral("x\u0001\u001By\u001F"), QStringLiteral("xy")},
                      RefusedCase{"DeleteAndC1Controls", QStringLiteral("x\u007Fy\u0080\u0085\u009Fz"),
                                  QStringLiteral("xyz")},
                      RefusedCase{"LineAndParagraphSeparators", QStringLiteral("张\u2028三\u2029"),
                                  QStringLiteral("张三")},
                      RefusedCase{"ZeroWidthCharactersAndDirectionMarks",
                                  QStringLiteral("\u200B李\u200C\u200D\u2060\u2064\u206A四\uFEFF\u200E\u200F"
                                                 "\u061C\u00AD\u180E"),
                                  QStringLiteral("李四")},
                      RefusedCase{"FormatCharactersBeyondTheBasicPlane",
                                  QStringLiteral("王\U000E0001\U000E0041\U000E007F\U0001BCA0五"),
                                  QStringLiteral("王五")},
                      // Letters beyond the basic plane, combining accents,
                      // the name dot, wide and narrow blanks and the number
                      // signs that print stay.
                      RefusedCase{"PrintingNeighboursAreKept",
                                  QStringLiteral("\U00020000\U0002A6D6 e\u0301é\u00B7\u3000\u00A0\u0600"),
                                  QStringLiteral("\U00020000\U0002A6D6 e\u0301é\u00B7\u3000\u00A0\u0600")}),
    test::namedBy(&RefusedCase::name));

TEST(RefusedCharactersInPasswords, AreKeptAsTyped)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setEchoMode(QLineEdit::Password);
    box->setFocus();
    activate(window);
    typeCharacters(box, QStringLiteral("p\u202Ew"));
    EXPECT_EQ(box->text(), QStringLiteral("p\u202Ew"));
}

class ReadOnlyBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        first = new QLineEdit(&window);
        figure = new QLineEdit(&window);
        last = new QLineEdit(&window);
        figure->setReadOnly(true);
        figure->setFixedWidth(40);
        for (QLineEdit* box : {first, figure, last}) {
            layout->addWidget(box);
        }
        first->setFocus();
        activate(window);
    }
    QWidget window;
    QLineEdit* first = nullptr;
    QLineEdit* figure = nullptr;
    QLineEdit* last = nullptr;
};

TEST_F(ReadOnlyBoxes, AreNoTabStopUntilTheyBecomeWritableButTakeAClick)
{
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), last);

    QTest::mouseClick(figure, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), figure);

    figure->setReadOnly(false);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), figure);
    figure->setReadOnly(true);
    QTest::keyClick(figure, Qt::Key_Tab);
    QTest::keyClick(last, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST_F(ReadOnlyBoxes, ShowTheStartOfAFigureTheProgramWrites)
{
    figure->setText(QStringLiteral("1,234,567,890.00"));
    EXPECT_EQ(figure->cursorPosition(), 0);
    figure->setText(QStringLiteral("1,234,567,890.00"));  // the same figure again
    EXPECT_EQ(figure->cursorPosition(), 0);
    first->setText(QStringLiteral("1,234,567,890.00"));
    EXPECT_EQ(first->cursorPosition(), 16);  // the box the user is in keeps its caret at the end
}

// A long figure typed into a writable box shows its leading digits once the
// box is left, by Tab or by a click elsewhere, also when the box's check
// rewrites it on the way out; while the user is in it the caret stays put.
TEST_F(ReadOnlyBoxes, AWritableBoxLeftShowsTheStartOfItsFigure)
{
    figure->setReadOnly(false);
    QObject::connect(figure, &QLineEdit::editingFinished, figure,
                     [this] { figure->setText(figure->text() + QStringLiteral(".00")); });
    const struct {
        const char* how;
        std::function<void()> leave;
    } ways[] = {
        {"Tab", [this] { QTest::keyClick(figure, Qt::Key_Tab); }},
        {"click", [this] { QTest::mouseClick(first, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        QTest::mouseClick(figure, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), figure);
        figure->clear();
        QTest::keyClicks(figure, QStringLiteral("999999999999"));
        EXPECT_EQ(figure->cursorPosition(), 12);
        way.leave();
        ASSERT_NE(QApplication::focusWidget(), figure);
        EXPECT_EQ(figure->text(), QStringLiteral("999999999999.00"));
        EXPECT_EQ(figure->cursorPosition(), 0);
    }
}

// A desktop without a window manager gives the keyboard to the window under
// the pointer and never makes it active: the box that is its window's focus
// widget gets every key without having the focus. What the agent types there
// lands in order, by whatever road it comes, and the caret stays where the
// agent's keys and clicks put it; a figure the program writes into another
// box of that window still shows its start.
class InactiveWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        box = new QLineEdit(&window);
        figure = new QLineEdit(&window);
        figure->setReadOnly(true);
        figure->setFixedWidth(40);
        layout->addWidget(box);
        layout->addWidget(figure);
        box->setFocus();
        activate(window);
        activate(other);
        ASSERT_NE(QApplication::activeWindow(), &window);
        ASSERT_EQ(window.focusWidget(), box);
        ASSERT_FALSE(box->hasFocus());
    }
    QWidget window;
    QWidget other;  // the active window, not the one the keyboard reaches
    QLineEdit* box = nullptr;
    QLineEdit* figure = nullptr;
};

class InactiveWindowTyping : public InactiveWindow, public ::testing::WithParamInterface<test::TypingRoad> {};

TEST_P(InactiveWindowTyping, LandsInOrderWhereTheCaretIs)
{
    test::typeText(box, QStringLiteral("ab"), GetParam());
    test::typeText(box, QStringLiteral("12"), GetParam());
    EXPECT_EQ(box->text().toStdString(), "ab12");
    EXPECT_EQ(box->cursorPosition(), 4);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Left);
    test::typeText(box, QStringLiteral("x"), GetParam());
    EXPECT_EQ(box->text().toStdString(), "abx12");
    EXPECT_EQ(box->cursorPosition(), 3);

    figure->setText(QStringLiteral("1,234,567,890.00"));
    EXPECT_EQ(figure->cursorPosition(), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, InactiveWindowTyping,
                         ::testing::Values(test::TypingRoad::Keys, test::TypingRoad::InputMethod,
                                           test::TypingRoad::Clipboard),
                         test::namedBy(test::roadName));

TEST_F(InactiveWindow, AClickPutsTheCaretWhereTheAgentClicked)
{
    box->setText(QStringLiteral("abcdef"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    EXPECT_EQ(box->cursorPosition(), 6);
    test::typeText(box, QStringLiteral("g"), test::TypingRoad::Keys);
    EXPECT_EQ(box->text().toStdString(), "abcdefg");
}

class WheelOverLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        box = new QLineEdit(page);
        list = new QComboBox(page);
        list->addItems({"年交", "半年交", "季交"});
        layout->addWidget(box);
        layout->addWidget(list);
        page->setMinimumHeight(2000);
        area = new QScrollArea(&window);
        area->setWidget(page);
        area->resize(200, 150);
        box->setFocus();
        activate(window);
    }
    QWidget window;
    QScrollArea* area = nullptr;
    QLineEdit* box = nullptr;
    QComboBox* list = nullptr;
};

TEST_F(WheelOverLists, AListWithoutTheFocusLeavesItsChoiceAndThePageScrolls)
{
    corvane::test::turnWheelDown(list);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
}

TEST_F(WheelOverLists, AListWithTheFocusMovesItsChoice)
{
    QTest::keyClick(box, Qt::Key_Tab);
    corvane::test::turnWheelDown(list);
    EXPECT_EQ(list->currentIndex(), 1);
}

}  // namespace

namespace {

// A box its limit fills (an agent number's six digits) refuses one more
// character as if nothing was typed, by key, input method or paste: no change
// is signalled and the typing before it can still be undone.
TEST(FullBoxes, RefuseOneMoreCharacterAsIfNothingWasTyped)
{
    const struct {
        const char* road;
        std::function<void(QLineEdit*)> add;
    } roads[] = {
        {"key", [](QLineEdit* box) { QTest::keyClicks(box, "7"); }},
        {"input method",
         [](QLineEdit* box) {
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("7"));
             QCoreApplication::sendEvent(box, &commit);
         }},
        {"paste",
         [](QLineEdit* box) {
             QApplication::clipboard()->setText(QStringLiteral("7\u200B"));
             QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        QWidget window;
        auto* box = new QLineEdit(&window);
        box->setMaxLength(6);
        box->setFocus();
        activate(window);
        QTest::keyClicks(box, "100005");
        int changes = 0;
        QObject::connect(box, &QLineEdit::textChanged, box, [&] { ++changes; });
        road.add(box);
        EXPECT_EQ(box->text(), QStringLiteral("100005"));
        EXPECT_EQ(box->cursorPosition(), 6);
        EXPECT_EQ(changes, 0);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString());
    }
}

}  // namespace

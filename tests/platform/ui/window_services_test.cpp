#include "platform/ui/window_services.h"
#include "platform/base/event_log.h"

#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/ui/drop_down_combo_box.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/qt_messages.h"
#include "support/case_names.h"
#include "support/focus_settling.h"
#include "support/modal_window.h"
#include "support/wheel_events.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

using test::activate;
using test::settle;

// A window with two fields, a combo box and two buttons; every focus event
// and click is written to the log.
class FocusWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        a = new QLineEdit(&window);
        b = new QLineEdit(&window);
        combo = new QComboBox(&window);
        combo->addItems({"x", "y"});
        go = new QPushButton(QStringLiteral("&Go"), &window);
        cancel = new QPushButton(QStringLiteral("Cancel"), &window);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(combo),
                           static_cast<QWidget*>(go), static_cast<QWidget*>(cancel)}) {
            layout->addWidget(w);
        }
        track(a, "a");
        track(b, "b");
        track(combo, "combo");
        onClick(go, [this] { log << "click go"; });
        onClick(cancel, [this] { log << "click cancel"; });
        a->setFocus();
        activate(window);
        log.clear();
    }

    void track(QWidget* w, const QString& name)
    {
        onGotFocus(w, [this, name] { log << "got " + name; });
        onLostFocus(w, [this, name] { log << "lost " + name; });
    }

    QWidget window;
    QLineEdit* a = nullptr;
    QLineEdit* b = nullptr;
    QComboBox* combo = nullptr;
    QPushButton* go = nullptr;
    QPushButton* cancel = nullptr;
    QStringList log;
};

}  // namespace

TEST_F(FocusWindow, TabFiresLostFocusBeforeGotFocus)
{
    QTest::keyClick(a, Qt::Key_Tab);
    settle();
    EXPECT_EQ(log, QStringList({"lost a", "got b"}));
}

TEST_F(FocusWindow, MessageBoxInLostFocusFiresNoFurtherEvents)
{
    QtMessages qtMessages;
    setMessages(&qtMessages);
    onLostFocus(a, [this] {
        log << "lost a";
        const auto answer = test::answerModalWindow<QMessageBox>([](QMessageBox& box) { box.accept(); }, true);
        MsgBox(QStringLiteral("warn"));
        log << "box closed";
    });
    QTest::keyClick(a, Qt::Key_Tab);
    settle();
    activate(window);  // the desktop gives the window back its activation
    setMessages(nullptr);
    EXPECT_EQ(log, QStringList({"lost a", "box closed", "got b"}));
}

// A message box leaves its window inactive until the desktop activates it
// again; a click that lands before that gives a control the focus without a
// FocusIn. Its GotFocus still runs before the click acts on it.
TEST_F(FocusWindow, AClickBeforeTheWindowIsActiveAgainRunsTheFocusEventsFirst)
{
    auto* check = new QCheckBox(QStringLiteral("check"), &window);
    window.layout()->addWidget(check);
    check->show();
    settle();
    onGotFocus(check, [this, check] { log << (check->isChecked() ? "got check ticked" : "got check unticked"); });
    QtMessages qtMessages;
    setMessages(&qtMessages);
    onLostFocus(a, [this] {
        log << "lost a";
        const auto answer = test::answerModalWindow<QMessageBox>([](QMessageBox& box) { box.accept(); }, true);
        MsgBox(QStringLiteral("warn"));
    });
    QTest::keyClick(a, Qt::Key_Tab);
    settle();
    setMessages(nullptr);
    ASSERT_FALSE(window.isActiveWindow());

    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));  // on the box
    settle();
    activate(window);
    EXPECT_EQ(log, QStringList({"lost a", "got b", "lost b", "got check unticked"}));
    EXPECT_TRUE(check->isChecked());
}

TEST_F(FocusWindow, HandlerThatTakesTheFocusBackGetsItAgain)
{
    onLostFocus(a, [this] {
        log << "lost a";
        a->setFocus();
    });
    QTest::keyClick(a, Qt::Key_Tab);
    settle();
    EXPECT_EQ(log, QStringList({"lost a", "got a"}));
    EXPECT_TRUE(a->hasFocus());
}

TEST_F(FocusWindow, SwitchingWindowsAndPopupsFireNothing)
{
    QWidget other;
    activate(other);
    activate(window);
    EXPECT_TRUE(log.isEmpty());

    combo->setFocus();
    settle();
    log.clear();
    combo->showPopup();
    settle();
    combo->hidePopup();
    settle();
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

TEST_F(FocusWindow, MouseClickRunsTheFieldsLostFocusFirst)
{
    QTest::mouseClick(go, Qt::LeftButton);
    settle();
    EXPECT_EQ(log, QStringList({"lost a", "click go"}));
}

TEST_F(FocusWindow, AccessKeyMovesTheFocusToTheButtonBeforeTheClick)
{
    QTest::keyClick(a, Qt::Key_G, Qt::AltModifier);
    settle();
    EXPECT_EQ(log, QStringList({"lost a", "click go"}));
    EXPECT_TRUE(go->hasFocus());
}

TEST_F(FocusWindow, EnterMovesOnLikeTabOnlyWhereAsked)
{
    QTest::keyClick(a, Qt::Key_Return);
    settle();
    EXPECT_TRUE(a->hasFocus());

    useEnterAsTab(&window);
    QTest::keyClick(a, Qt::Key_Return);
    settle();
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(log, QStringList({"lost a", "got b"}));
}

TEST_F(FocusWindow, EnterOnAFocusedButtonPressesItAfterTheFieldsLostFocus)
{
    // Enter moves on through the fields and presses the button it reaches.
    useEnterAsTab(&window);
    for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b)}) {
        QTest::keyClick(w, Qt::Key_Return);
        settle();
    }
    // The combo box's LostFocus is still pending when Enter reaches the button.
    QTest::keyClick(combo, Qt::Key_Return);
    ASSERT_TRUE(go->hasFocus());
    QTest::keyClick(go, Qt::Key_Return);
    settle();
    EXPECT_EQ(log, QStringList({"lost a", "got b", "lost b", "got combo", "lost combo", "click go"}));
    EXPECT_TRUE(go->hasFocus());

    // Holding the key down presses no more.
    log.clear();
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(go, &repeated);
    settle();
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

TEST_F(FocusWindow, EnterOnAFocusedButtonPressesItWithoutEnterAsTab)
{
    cancel->setFocus();
    settle();
    QTest::keyClick(cancel, Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_EQ(log, QStringList({"lost a", "click cancel"}));
}

TEST(AccessKeyInDialog, MovesTheFocusAndPressesTheButtonOnceAfterTheFieldsLostFocus)
{
    // A dialog handles its buttons' keys itself as well; the access key still
    // presses exactly the button it names, once, after the field's LostFocus.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new QLineEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), &dialog);
    layout->addWidget(field);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    QStringList log;
    onLostFocus(field, [&] { log << "lost field " + field->text(); });
    onClick(ok, [&] { log << "click ok"; });
    onClick(cancel, [&] { log << "click cancel"; });
    useEnterAsTab(&dialog);
    field->setFocus();
    activate(dialog);

    QTest::keyClicks(field, "abc");
    QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
    settle();
    EXPECT_EQ(log, QStringList({"lost field abc", "click ok"}));
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FocusWindow, EscapeClicksTheCancelButton)
{
    setCancelButton(&window, cancel);
    QTest::keyClick(a, Qt::Key_Escape);
    settle();
    EXPECT_EQ(log, QStringList({"click cancel"}));
}

TEST_F(FocusWindow, ClosingTheWindowIsNoLostFocus)
{
    window.close();
    settle();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(FocusWindow, ErrorEscapingAHandlerIsShown)
{
    ScopedRecordingMessages messages;
    onClick(go, [] { throw Error(5, "x", "boom"); });
    go->click();
    EXPECT_EQ(messages.texts(), QStringList({"boom(5)"}));
}

TEST_F(FocusWindow, AFailedStatementEscapingAHandlerShowsTheReasonAndLogsTheStatement)
{
    struct RecordingLog : EventLog {
        void write(const QString& source, const QString& text) override { lines << source + u'|' + text; }
        QStringList lines;
    } log;
    setEventLog(&log);
    ScopedRecordingMessages messages;
    onClick(go, [] { throw Error(3001, "rate", "no such column: rv", "SELECT rv FROM tbRate WHERE age = ?"); });
    go->click();
    setEventLog(nullptr);
    EXPECT_EQ(messages.texts(), QStringList({"no such column: rv(3001)"}));
    EXPECT_EQ(log.lines, QStringList({"rate|no such column: rv: SELECT rv FROM tbRate WHERE age = ?"}));
}

TEST_F(FocusWindow, LostFocusComparesWithTheValueRememberedWhenTheFieldGotTheFocus)
{
    // The entry forms' pattern: remember on GotFocus, compare on LostFocus.
    QStringList intact;
    for (QLineEdit* box : {a, b}) {
        onGotFocus(box, [box] { RememberFocusValue(box, FocusKind::Amount); });
        onLostFocus(box, [box, &intact] { intact << QString::fromLatin1(IsValueIntact() ? "same" : "changed"); });
    }
    b->setFocus();
    settle();
    a->setFocus();
    settle();
    intact.clear();

    a->setText("1000");
    QTest::keyClick(a, Qt::Key_Tab);  // a: "" -> "1000"
    settle();
    b->setText("5");
    QTest::keyClick(b, Qt::Key_Backtab);  // b: "" -> "5"
    settle();
    a->setText("1000.00");
    QTest::keyClick(a, Qt::Key_Tab);  // same amount
    settle();
    EXPECT_EQ(intact, QStringList({"changed", "changed", "same"}));
}

// A list takes the focus and changes its choice in one event (a key pressed
// straight after Tab, the wheel of a list just clicked): its GotFocus still
// remembers the choice it had, so its LostFocus sees the change.
struct SameEventChange {
    const char* name;
    std::function<void(QComboBox*)> focusAndChange;
};

class ListChangedWhileTakingTheFocus : public FocusWindow, public ::testing::WithParamInterface<SameEventChange> {};

TEST_P(ListChangedWhileTakingTheFocus, CountsAsChanged)
{
    QStringList intact;
    onGotFocus(combo, [this] { RememberFocusValue(combo, FocusKind::ListPosition); });
    onLostFocus(combo, [&intact] { intact << QString::fromLatin1(IsValueIntact() ? "same" : "changed"); });
    combo->setCurrentIndex(0);
    b->setFocus();
    settle();

    GetParam().focusAndChange(combo);
    ASSERT_EQ(combo->currentIndex(), 1);
    QTest::mouseClick(a, Qt::LeftButton);
    settle();
    EXPECT_EQ(intact, QStringList({"changed"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ListChangedWhileTakingTheFocus,
    ::testing::Values(SameEventChange{"TabThenDownKey",
                                      [](QComboBox* list) {
                                          QTest::keyClick(list->window()->focusWidget(), Qt::Key_Tab);
                                          QTest::keyClick(list, Qt::Key_Down);
                                      }},
                      SameEventChange{"MouseFocusThenWheel",
                                      [](QComboBox* list) {
                                          list->setFocus(Qt::MouseFocusReason);
                                          corvane::test::turnWheelDown(list);
                                      }}),
    test::namedBy(&SameEventChange::name));

// The click that gives a check box the focus also ticks it: its GotFocus
// still sees the box as it was.
TEST(CheckBoxFocus, BoxTickedByTheClickThatGaveItTheFocusCountsAsChanged)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* tick = new QCheckBox(QStringLiteral("tick"), &window);
    layout->addWidget(field);
    layout->addWidget(tick);
    field->setFocus();
    activate(window);
    bool tickedAtGotFocus = true;
    onGotFocus(tick, [&] { tickedAtGotFocus = tick->isChecked(); });
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
    settle();
    EXPECT_TRUE(tick->isChecked());
    EXPECT_FALSE(tickedAtGotFocus);
}

TEST(DropDownComboBox, ClickedStraightAfterTypingFillsFromWhatWasTyped)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* age = new QLineEdit(&window);
    auto* combo = new DropDownComboBox(&window);
    layout->addWidget(age);
    layout->addWidget(combo);
    QString leftAge;
    QStringList filledFrom;
    onLostFocus(age, [&] { leftAge = age->text(); });
    onDropDown(combo, [&] {
        filledFrom << leftAge;
        combo->clear();
        combo->addItem("for " + leftAge);
    });
    age->setFocus();
    activate(window);

    QTest::keyClicks(age, "42");
    QTest::mouseClick(combo, Qt::LeftButton);  // no event loop in between
    EXPECT_EQ(filledFrom, QStringList({"42"}));
    EXPECT_EQ(combo->itemText(0), "for 42");
    combo->hidePopup();
}

TEST(DropDownComboBox, TellsItsWindowBeforeTheListDrops)
{
    QWidget window;
    auto* combo = new DropDownComboBox(&window);
    activate(window);
    bool listShownBefore = true;
    onDropDown(combo, [&] {
        listShownBefore = combo->view()->isVisible();
        combo->clear();
        combo->addItems({"refreshed"});
    });
    combo->showPopup();
    EXPECT_FALSE(listShownBefore);
    EXPECT_EQ(combo->count(), 1);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
}

// A field whose LostFocus refuses what was typed, with a message box. Every
// way of pressing a button that runs that LostFocus stops after the message,
// as the mouse does (the release falls on the box): the agent sees the form
// again, and the next press goes on.
struct PressAfterRefusal {
    const char* name;
    std::function<void(QLineEdit* field, QPushButton* go)> press;
    const char* clickLine;
};

class ButtonPressedOverARefusal : public FocusWindow, public ::testing::WithParamInterface<PressAfterRefusal> {};

TEST_P(ButtonPressedOverARefusal, StopsAfterTheMessageAndTheNextPressGoesOn)
{
    ScopedRecordingMessages messages;
    setCancelButton(&window, cancel);
    useEnterAsTab(&window);
    onLostFocus(a, [this] {
        log << "lost a";
        if (!a->text().isEmpty()) {
            MsgBox(QStringLiteral("refused"));
            a->clear();
        }
    });
    QTest::keyClicks(a, "12");
    GetParam().press(a, go);
    settle();
    EXPECT_EQ(messages.texts(), QStringList{"refused"});
    EXPECT_FALSE(log.contains(GetParam().clickLine)) << log.join(", ").toStdString();
    EXPECT_FALSE(go->isDown());
    EXPECT_TRUE(window.isVisible());

    // Told once; the same press again goes on.
    log.clear();
    GetParam().press(a, go);
    settle();
    EXPECT_TRUE(log.contains(GetParam().clickLine)) << log.join(", ").toStdString();
    EXPECT_EQ(messages.texts(), QStringList{"refused"});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ButtonPressedOverARefusal,
    ::testing::Values(
        PressAfterRefusal{"Mouse", [](QLineEdit*, QPushButton* go) { QTest::mouseClick(go, Qt::LeftButton); }, "click go"},
        PressAfterRefusal{"AccessKey",
                          [](QLineEdit*, QPushButton*) {
                              QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
                          },
                          "click go"},
        // Enter reaches the button before the field's LostFocus has run.
        PressAfterRefusal{"EnterOnTheButton",
                          [](QLineEdit* field, QPushButton* go) {
                              if (field->hasFocus()) {
                                  go->setFocus(Qt::TabFocusReason);
                              }
                              QTest::keyClick(go, Qt::Key_Return);
                          },
                          "click go"},
        PressAfterRefusal{"EscapeInTheNextField",
                          [](QLineEdit* field, QPushButton*) {
                              if (field->hasFocus()) {
                                  QTest::keyClick(field, Qt::Key_Tab);
                              }
                              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                          },
                          "click cancel"}),
    test::namedBy(&PressAfterRefusal::name));

// With a real message box the mouse button comes up on the box: the button
// under the press is neither clicked nor left looking pressed.
TEST_F(FocusWindow, AMouseReleaseOnTheBoxLeavesTheButtonUnpressed)
{
    QtMessages qtMessages;
    setMessages(&qtMessages);
    onLostFocus(a, [this] {
        log << "lost a";
        const auto answer = test::answerModalWindow<QMessageBox>(
            [this](QMessageBox& box) {
                QTest::mouseRelease(go, Qt::LeftButton);  // the box is modal: the form gets no release
                box.accept();
            },
            true);
        MsgBox(QStringLiteral("refused"));
    });
    QTest::mousePress(go, Qt::LeftButton);
    settle();
    setMessages(nullptr);
    EXPECT_EQ(log, QStringList{"lost a"});
    EXPECT_FALSE(go->isDown());
}

// A refusal that puts the agent back into its field, as the forms' refusals
// do, reached by a key typed on a button before the field's LostFocus has
// run (Tab and the key typed at once): the key presses nothing and leaves
// the focus in the refused field, in a window that moves on with Enter as in
// a dialog, whose Enter presses its default button.
struct KeyAfterRefusal {
    const char* name;
    bool dialog;
    Qt::Key key;
};

class KeyOnAButtonOverARefusal : public ::testing::TestWithParam<KeyAfterRefusal> {};

TEST_P(KeyOnAButtonOverARefusal, PressesNothingAndLeavesTheFieldFocused)
{
    ScopedRecordingMessages messages;
    std::unique_ptr<QWidget> window = GetParam().dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    auto* field = new QLineEdit(window.get());
    auto* next = new QLineEdit(window.get());
    auto* go = new QPushButton(QStringLiteral("Go"), window.get());
    for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(next), static_cast<QWidget*>(go)}) {
        layout->addWidget(w);
    }
    if (!GetParam().dialog) {
        useEnterAsTab(window.get());
    }
    QStringList log;
    onClick(go, [&] { log << "click go"; });
    onLostFocus(field, [&] {
        if (!field->text().isEmpty()) {
            MsgBox(QStringLiteral("refused"));
            field->clear();
            field->setFocus();
        }
    });
    field->setFocus();
    activate(*window);
    QTest::keyClicks(field, "12");
    go->setFocus(Qt::TabFocusReason);
    QTest::keyClick(go, GetParam().key);
    settle();
    EXPECT_EQ(messages.texts(), QStringList{"refused"});
    EXPECT_EQ(log, QStringList{});
    EXPECT_EQ(QApplication::focusWidget(), field);

    // Nothing refused: the same key presses the button.
    go->setFocus(Qt::TabFocusReason);
    QTest::keyClick(go, GetParam().key);
    settle();
    EXPECT_EQ(log, QStringList{"click go"});
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyOnAButtonOverARefusal,
                         ::testing::Values(KeyAfterRefusal{"EnterInAWindow", false, Qt::Key_Return},
                                           KeyAfterRefusal{"EnterInADialog", true, Qt::Key_Return},
                                           KeyAfterRefusal{"SpaceInAWindow", false, Qt::Key_Space},
                                           KeyAfterRefusal{"SpaceInADialog", true, Qt::Key_Space}),
                         test::namedBy(&KeyAfterRefusal::name));

// A field whose LostFocus refuses what was typed sends the agent back with
// returnFocusAfterRefusal: the control they were heading for runs no GotFocus
// and does not act on the click (the list does not drop), a key typed on the
// way lands in the field, and the field's text stays selected for retyping
// even where its own GotFocus puts the caret at the end.
struct HeadingAway {
    const char* name;
    std::function<void(QLineEdit* b, QComboBox* combo)> leave;
    bool typedOnTheWay;
};

class RefusalSendsTheAgentBack : public FocusWindow, public ::testing::WithParamInterface<HeadingAway> {};

TEST_P(RefusalSendsTheAgentBack, WhereverTheyWent)
{
    ScopedRecordingMessages messages;
    onGotFocus(a, [this] {
        log << "got a";
        a->end(false);
    });
    onLostFocus(a, [this] {
        log << "lost a";
        if (a->text() == "12") {
            MsgBox(QStringLiteral("请重新输入"));
            a->setText(QStringLiteral("0"));
            returnFocusAfterRefusal(a);
        }
    });
    b->setText(QStringLiteral("kept"));
    QTest::keyClicks(a, "12");
    GetParam().leave(b, combo);
    settle();
    EXPECT_EQ(messages.texts(), QStringList{"请重新输入"});
    EXPECT_EQ(log, QStringList({"lost a", "got a"}));
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentIndex(), 0);
    if (!GetParam().typedOnTheWay) {
        EXPECT_EQ(a->selectedText(), QStringLiteral("0"));
        QTest::keyClicks(QApplication::focusWidget(), "7");
    }
    EXPECT_EQ(a->text(), QStringLiteral("7"));
    EXPECT_EQ(b->text(), QStringLiteral("kept"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RefusalSendsTheAgentBack,
    ::testing::Values(HeadingAway{"Tab", [](QLineEdit*, QComboBox*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
                                  false},
                      HeadingAway{"TabAndTypedAtOnce",
                                  [](QLineEdit*, QComboBox*) {
                                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                                      QTest::keyClicks(QApplication::focusWidget(), "7");
                                  },
                                  true},
                      HeadingAway{"ClickIntoTheNextBox",
                                  [](QLineEdit* b, QComboBox*) { QTest::mouseClick(b, Qt::LeftButton); }, false},
                      HeadingAway{"ClickOnAList",
                                  [](QLineEdit*, QComboBox* combo) { QTest::mouseClick(combo, Qt::LeftButton); },
                                  false}),
    test::namedBy(&HeadingAway::name));

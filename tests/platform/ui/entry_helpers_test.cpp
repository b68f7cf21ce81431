/*
 * Tests the entry helpers that check a value after the agent leaves a field, and that clean up,
 * range-check and report on that value. RememberFocusValue stores one control and a kind, and
 * IsValueIntact takes no argument: it compares that stored control's value now with the value
 * stored, in the way the kind sets. Out-of-range figures are reported through the message service,
 * which ScopedRecordingMessages captures so each test can count and read what was shown. The
 * remaining tests cover the number fixers, CheckNumberRange, the two date messages, the busy state
 * and two selection helpers.
 */
#include "platform/ui/entry_helpers.h"

#include "platform/base/messages.h"
#include "support/case_names.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// One row: the kind passed to RememberFocusValue, the text when the value is remembered, the text
// when the box is left, and the expected IsValueIntact result.
struct IntactCase {
    const char* name;
    int kind;
    const char* entered;
    const char* left;
    bool intact;
};

// Prints a row in failure output so the failing case is named by its kind and texts.
std::ostream& operator<<(std::ostream& os, const IntactCase& c)
{
    return os << "kind " << c.kind << " '" << c.entered << "' -> '" << c.left << "'";
}

class ValueIntact : public ::testing::TestWithParam<IntactCase> {};

}  // namespace

TEST_P(ValueIntact, ComparesAsTheKindSays)
{
    // Records every message shown during the test; an in-range comparison must show none.
    ScopedRecordingMessages messages;
    QLineEdit box;
    box.setText(QString::fromUtf8(GetParam().entered));
    // The snapshot must be taken before the second setText, or both sides would read the left
    // text.
    RememberFocusValue(&box, GetParam().kind);
    box.setText(QString::fromUtf8(GetParam().left));
    // Compares against the control last passed to RememberFocusValue, here the box above.
    EXPECT_EQ(IsValueIntact(), GetParam().intact);
    EXPECT_TRUE(messages.entries().empty());
}

// For kind 3, "12.4" rounds to 12 and "12.5" rounds half to even, to 12, so both match "12".
// "1,00,0" is not a valid grouping, so it compares the same as "0".
INSTANTIATE_TEST_SUITE_P(
    Kinds, ValueIntact,
    ::testing::Values(IntactCase{"TextIgnoresBlanksAround", 1, " abc ", "abc", true},  // trimmed text
                      IntactCase{"AnyOtherKindComparesAsText", 9, "abc", " abc", true},  // any other kind is kind 1
                      IntactCase{"TextChanged", 1, "abc", "abd", false},
                      IntactCase{"ExactTextGainedABlank", 2, "abc", "abc ", false},  // exact text
                      IntactCase{"ExactTextSame", 2, "abc", "abc", true},
                      IntactCase{"IntegerRoundsBackToTheSame", 3, "12", "12.4", true},  // 16-bit integer, half to even
                      IntactCase{"IntegerHalfToEvenIsTheSame", 3, "12", "12.5", true},
                      IntactCase{"IntegerChanged", 3, "12", "13", false},
                      IntactCase{"AmountSameValue", 4, "1000", "1000.00", true},  // amounts compare values
                      IntactCase{"AmountChangedByACent", 4, "1000", "1000.01", false},
                      IntactCase{"AmountThousandsSeparators", 4, "100,000", "100000", true},  // thousands separators
                      IntactCase{"AmountBrokenGroupingIsNoNumber", 4, "1,00,0", "0", true},  // no number
                      IntactCase{"DateNormalised", 5, "2000-1-1", "2000-01-01", true},  // dates compare normalised
                      IntactCase{"DateChanged", 5, "2000-1-1", "2000-1-2", false},
                      IntactCase{"NoDateIsNeverIntact", 5, "abc", "abc", false}),  // no date never counts as unchanged
    test::namedBy(&IntactCase::name));

// Kind 3 holds 16-bit integers, so 40000 is above 32767 and -32769 is below -32768. Each case must
// give false, one message and an emptied box.
TEST(ValueIntactFailures, OutOfRangeWhenLeavingShowsTheMessageAndEmptiesTheBox)
{
    // Whether or not the remembered value was in range.
    const IntactCase cases[] = {
        {"AmountLeftOutOfRange", 4, "100", "99999999999999999", false},
        {"AmountRememberedOutOfRange", 4, "99999999999999999", "99999999999999999", false},
        {"IntegerOutOfRange", 3, "40000", "40000", false},
        {"IntegerBelowRange", 3, "12", "-32769", false},
    };
    // A fresh recorder and box on each pass, so each case expects exactly one message.
    for (const IntactCase& c : cases) {
        ScopedRecordingMessages messages;
        QLineEdit box;
        box.setText(QString::fromUtf8(c.entered));
        RememberFocusValue(&box, c.kind);
        box.setText(QString::fromUtf8(c.left));
        EXPECT_FALSE(IsValueIntact()) << c;
        ASSERT_EQ(messages.entries().size(), 1u) << c;
        EXPECT_EQ(messages.entries()[0].text, "您输入的内容非法");
        EXPECT_EQ(messages.entries()[0].title, "错误");
        EXPECT_TRUE(box.text().isEmpty()) << c;
    }
}

// A combo box is compared by its current index, whatever kind is passed. Other controls have no
// value to compare.
TEST(ValueIntactFailures, ComboBoxesRememberTheListPositionOtherControlsNothing)
{
    QComboBox combo;
    combo.addItems({"a", "b"});
    combo.setCurrentIndex(1);
    RememberFocusValue(&combo, 4);
    EXPECT_TRUE(IsValueIntact());
    combo.setCurrentIndex(0);
    EXPECT_FALSE(IsValueIntact());

    QPushButton button;
    // A button remembers nothing, so the comparison is never intact.
    RememberFocusValue(&button, 1);
    EXPECT_FALSE(IsValueIntact());

    {
        // This box is destroyed at the end of the block, so the comparison afterwards must be
        // false rather than read a dead control.
        QLineEdit gone;
        RememberFocusValue(&gone, 2);
    }
    EXPECT_FALSE(IsValueIntact());
}

namespace {

// A row pairs one fixer with the text before and after it rewrites the box in place.
struct FixCase {
    const char* name;
    void (*fix)(QLineEdit*);
    const char* before;
    const char* after;
};

std::ostream& operator<<(std::ostream& os, const FixCase& c)
{
    return os << "'" << c.before << "' -> '" << c.after << "'";
}

class NumberCleanUp : public ::testing::TestWithParam<FixCase> {};

}  // namespace

TEST_P(NumberCleanUp, WritesTheCleanText)
{
    QLineEdit box;
    box.setText(QString::fromUtf8(GetParam().before));
    GetParam().fix(&box);
    EXPECT_EQ(box.text(), QString::fromUtf8(GetParam().after));
}

// FixTwoDecimals rounds half to even (0.125 to 0.12, 0.375 to 0.38) and drops trailing zeros and
// grouping ("1,000.50" to "1000.5"). FixNonNegativeInteger cuts toward zero (7.9 to 7) and then
// makes negatives 0.
INSTANTIATE_TEST_SUITE_P(
    Fixes, NumberCleanUp,
    ::testing::Values(FixCase{"NonNegativeNumberNegativeIsZero", FixNonNegativeNumber, "-5", "0"},
                      FixCase{"NonNegativeNumberTextIsZero", FixNonNegativeNumber, "abc", "0"},
                      FixCase{"NonNegativeNumberKeepsDecimals", FixNonNegativeNumber, "12.5", "12.5"},
                      FixCase{"NonNegativeNumberEmptyIsZero", FixNonNegativeNumber, "", "0"},
                      FixCase{"NonNegativeIntegerCutsDecimals", FixNonNegativeInteger, "7.9", "7"},
                      FixCase{"NonNegativeIntegerNegativeIsZero", FixNonNegativeInteger, "-7.9", "0"},
                      FixCase{"NonNegativeIntegerTextIsZero", FixNonNegativeInteger, "x", "0"},
                      FixCase{"NonNegativeIntegerKeepsWhole", FixNonNegativeInteger, "12", "12"},
                      FixCase{"TwoDecimalsHalfDownToEven", FixTwoDecimals, "0.125", "0.12"},
                      FixCase{"TwoDecimalsHalfUpToEven", FixTwoDecimals, "0.375", "0.38"},
                      FixCase{"TwoDecimalsTextIsZero", FixTwoDecimals, "abc", "0"},
                      FixCase{"TwoDecimalsKeepsTheSign", FixTwoDecimals, "-3.14159", "-3.14"},
                      FixCase{"TwoDecimalsWholeStaysWhole", FixTwoDecimals, "1000", "1000"},
                      // thousands separators are numbers; a broken grouping is not
                      FixCase{"NonNegativeNumberKeepsGrouping", FixNonNegativeNumber, "100,000", "100,000"},
                      FixCase{"NonNegativeNumberBrokenGroupingIsZero", FixNonNegativeNumber, "1,00,0", "0"},
                      FixCase{"NonNegativeIntegerDropsGrouping", FixNonNegativeInteger, "100,000.9", "100000"},
                      FixCase{"TwoDecimalsDropsGrouping", FixTwoDecimals, "1,000.50", "1000.5"},
                      FixCase{"TwoDecimalsDropsGroupingOfANegative", FixTwoDecimals, "-1,000.50", "-1000.5"}),
    test::namedBy(&FixCase::name));

// The first failure must show exactly one Ok-only message with no icon and empty the box.
TEST(CheckNumberRange, OutOfRangeEmptiesTheBoxWithTheMessage)
{
    ScopedRecordingMessages messages;
    QLineEdit box;
    box.setText("99999999999999999");
    EXPECT_FALSE(CheckNumberRange(&box, 4));
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{"您输入的内容非法"});
    EXPECT_EQ(messages.entries()[0].title, "错误");
    EXPECT_EQ(messages.entries()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(messages.entries()[0].icon, MsgIcon::None);

    // 32768 is one past the kind 3 maximum; 32767 is the last value allowed.
    box.setText("32768");
    EXPECT_FALSE(CheckNumberRange(&box, 3));
    box.setText("32767");
    EXPECT_TRUE(CheckNumberRange(&box, 3));
    box.setText("99999999999999999");
    // Kinds without a range leave the text as it is and add no message, so the total stays at the
    // two failures above.
    EXPECT_TRUE(CheckNumberRange(&box, 1));  // other kinds do nothing
    EXPECT_EQ(box.text(), "99999999999999999");
    EXPECT_EQ(messages.entries().size(), 2u);
}

TEST(DateMessages, ShowTheirTextAndEmptyBothBoxes)
{
    ScopedRecordingMessages messages;
    QLineEdit date;
    QLineEdit age;
    date.setText("66/13/40");
    age.setText("12");
    // A format error empties both the date box and the paired box.
    ShowDateFormatError(&date, &age);
    EXPECT_TRUE(date.text().isEmpty());
    EXPECT_TRUE(age.text().isEmpty());
    date.setText("2999-01-01");
    // The paired box may be null; only the date box is emptied then.
    ShowRuleError(&date, nullptr);
    EXPECT_TRUE(date.text().isEmpty());
    ASSERT_EQ(messages.entries().size(), 2u);
    EXPECT_EQ(messages.entries()[0].text,
              "输入错误，请按照 yy/mm/dd 格式输入，如输入 66/10/12 表示 1966年10月12日");
    EXPECT_EQ(messages.entries()[0].title, "格式错误");
    EXPECT_EQ(messages.entries()[1].text, "不符合规则，请重新输入");
    EXPECT_EQ(messages.entries()[1].title, "数据错误");
}

TEST(BusyState, DisablesTheWindowWithTheHourglassAndRestores)
{
    QWidget window;
    // Busy means disabled, with an override wait cursor; EndBusy must remove the override
    // entirely.
    BeginBusy(&window);
    EXPECT_FALSE(window.isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EndBusy(&window);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A closed window does not stop the caller; an unmatched end restores nothing.
    BeginBusy(nullptr);
    EndBusy(nullptr);
    EndBusy(&window);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(SmallHelpers, SelectAllAndClearComboSelection)
{
    QLineEdit box;
    box.setText("12345");
    box.setCursorPosition(2);
    // Selects the whole text and leaves the caret at its end, position 5, whatever the caret was
    // before.
    SelectAllText(&box);
    EXPECT_EQ(box.selectedText(), "12345");
    EXPECT_EQ(box.cursorPosition(), 5);

    QComboBox combo;
    combo.addItems({"a", "b"});
    // Leaves the list with no current item, index -1.
    ClearComboSelection(&combo);
    EXPECT_EQ(combo.currentIndex(), -1);
}

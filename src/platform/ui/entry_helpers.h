#pragma once

#include <cstdint>

class QComboBox;
class QLineEdit;
class QWidget;

namespace corvane {

// The shared handling of typed input on the entry forms: a check runs when a
// field loses the focus, and only when its value changed since it got it.

// Kinds of remembered value (RememberFocusValue).
namespace FocusKind {
inline constexpr int Other = 0;         // neither text box nor combo box: never unchanged
inline constexpr int TrimmedText = 1;   // text without surrounding blanks
inline constexpr int ExactText = 2;     // text exactly
inline constexpr int Integer16 = 3;     // leading number as a 16-bit integer
inline constexpr int Amount = 4;        // leading number as currency
inline constexpr int Date = 5;          // the date, normalised; a text that is no date never counts as unchanged
inline constexpr int ListPosition = 6;  // combo box: the list position
}  // namespace FocusKind

// Remembers the value of the control getting the focus (one memory for the
// whole program, overwritten by every call). A text box (QLineEdit) takes
// kinds 2 to 5, any other requested kind becomes 1; a combo box always
// remembers its list position (kind 6); any other control kind 0. A number
// out of the range of its kind is remembered as "no value", so any value
// left in the box counts as a change.
void RememberFocusValue(QWidget* control, int kind);
// True when the remembered control still holds the remembered value. When
// the current text cannot be converted (out of range) it shows
// "您输入的内容非法" titled "错误", empties the text and answers false.
bool IsValueIntact();

// Selects the whole text of the focused control (caret at the end).
void SelectAllText();
void SelectAllText(QWidget* control);

// Busy state while a document is built: hourglass pointer, window disabled;
// a null window is ignored.
void BeginBusy(QWidget* window);
void EndBusy(QWidget* window);

// No item selected (list position -1).
void ClearComboSelection(QComboBox* combo);

// Clean-ups of number boxes; a text that is no number becomes "0", a number
// typed in full-width digits, with blanks or with invisible characters pasted
// along is written plain, without blanks around it ("６ ０００" -> "6000").
void FixNonNegativeNumber(QLineEdit* box);   // below 0 -> "0"
void FixNonNegativeInteger(QLineEdit* box);  // then rounded down to a whole number
void FixTwoDecimals(QLineEdit* box);         // rounded to two decimals, halves to even

// Converts the text's number to a 16-bit integer (kind 3) or to an amount
// (kind 4, at most kLargestAmount either way); out of range shows "您输入的内容非法" titled "错误" and empties the
// text. Answers false only in that case; other kinds do nothing. A number in
// range typed in full-width digits, with blanks or with invisible characters
// is written plain.
bool CheckNumberRange(QWidget* control, int kind);

// The amount check of kind 4 for a box counted in units of `unit` yuan.
bool CheckAmountRange(QWidget* control, std::int32_t unit);

// The date messages; each empties both boxes afterwards (either may be null).
void ShowDateFormatError(QLineEdit* dateBox, QLineEdit* ageBox);
void ShowRuleError(QLineEdit* dateBox, QLineEdit* ageBox);

}  // namespace corvane

#pragma once

#include "platform/base/currency.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace corvane {

// How the rider frame and the accident package read their boxes and lists.
// Reading never fails: an empty text, a text that is no number and a number
// beyond the range of its kind all read as 0.

// The leading number of the box's text as currency, within the amounts a
// box takes (kLargestAmount either way): what an agent typed.
Currency amountIn(const QLineEdit* box);
// A figure the form computed and shows (a premium, a derived amount), exactly
// as shown and over the whole currency range: a plan's premium may exceed the
// largest amount anyone can type, and must reach the proposal whole.
Currency figureIn(const QLineEdit* box);
// The leading number of the box's text as a 16-bit whole number (halves to even).
std::int16_t wholeIn(const QLineEdit* box);
// The leading number of a text as a 32-bit whole number (halves to even);
// empty when the number lies beyond that range.
std::optional<std::int32_t> whole32Of(const QString& text);
// A class or plan list: the chosen position + 1, 0 when nothing is chosen.
std::int16_t chosenPosition(const QComboBox* list);
// A unit list: the number the chosen entry shows, 0 when nothing is chosen.
std::int16_t chosenUnits(const QComboBox* list);
// A list whose entries carry a code as item data: the chosen code, 0 when none.
std::int16_t chosenCode(const QComboBox* list);
// Plain number text: no grouping, no trailing zeros ("288", "28.4", "0").
QString plainNumber(Currency value);
// Days from the date in the box to today, plus 1 (born today: 1); 0 when the box holds no date.
std::int64_t daysSinceBirth(const QLineEdit* dateBox);

// Runs a check box's reaction. The toolkit's signals cannot carry an error,
// so one that the reaction raises is shown to the agent, as the focus and
// click handlers show theirs, instead of ending the program.
void runReaction(const std::function<void()>& reaction);

// Every rider check box carries its rider ID as the text of its tag; the
// reactions read the ID from there.
void setRiderTag(QCheckBox* box, std::int16_t riderID);
std::int16_t riderTag(const QCheckBox* box);

// Entries of the frame's lists: the occupation classes "第一类" to "第四类",
// the plans "计划一" to "计划四", and the units "1" to count.
QStringList occupationClassItems();
QStringList planItems();
QStringList unitItems(int count);
// Fills a list with nothing chosen: a list takes its first entry by itself,
// so the choice is dropped after the fill. Appends when emptyFirst is false.
void fillList(QComboBox* list, const QStringList& items, bool emptyFirst = true);

}  // namespace corvane

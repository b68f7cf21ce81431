#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace corvane {

// Conversions of typed text, as the entry forms read their boxes.

// Typed numbers may group their whole part by thousands ("100,000",
// "1,000.50"); a grouping that is not in threes ("1,00,0") is no number.
// A number typed through a Chinese input method is the number typed: its
// full-width digits, point and comma read as the plain ones, and blanks
// between the characters of a number ("6 0000") are no part of it. What the
// free-text rule drops from a name (a zero-width space pasted with the
// figures) is no part of a number or date either, and a blank of any kind (a
// no-break space) is a blank.

// The text as its number is read: what the free-text rule drops dropped,
// full-width forms in their plain ASCII form, every blank a plain one, blanks
// between digits, points and commas dropped; the rest as it is.
QString plainNumberText(const QString& text);

// The leading number of a text (blanks skipped, "12abc" gives 12), 0 when none.
double Val(const QString& text);
// True when the whole text (blanks around it allowed) is a number.
bool IsNumeric(const QString& text);
// The number of a plain numeric text (no grouping: stored values and rate
// texts); nullopt otherwise.
std::optional<double> parseNumber(const QString& text);
// A date typed as yyyy-M-d, yyyy/M/d, yyyy.M.d or yy/M/d (two-digit years
// 00-29 are 20xx, 30-99 are 19xx), full-width digits and marks read as the
// plain ones; nullopt when it is no valid date.
std::optional<QDate> parseDate(const QString& text);
// Dates are shown and stored as "yyyy-MM-dd".
QString formatDate(const QDate& date);

}  // namespace corvane

#pragma once

#include <QString>
#include <QVariant>

namespace corvane::report {

// The text a text box shows for its data value under its output format.
//
// Numbers (integers, doubles, Currency) take number formats of digit
// placeholders: "0" (a digit, zero-padded), "#" (a digit, dropped when not
// needed), "." (the decimal point), "," between placeholders (thousands
// grouping), "%" (per cent), literal characters around them, and up to three
// sections "positive;negative;zero". Rounding is the rounding of formatted
// text: 15 significant digits, halves away from zero; Currency values round
// exactly from their ten-thousandths. Without a format a number shows in its
// plain form ("1206.5", "100").
// Dates take date formats (yyyy, mm or MM, dd; "yyyy-MM-dd" without a format).
// Texts show unchanged; a null or empty value shows as the empty text.
QString formatValue(const QVariant& value, const QString& format);

// True when the value is a number (of any numeric type or Currency) equal to 0.
bool isNumericZero(const QVariant& value);

}  // namespace corvane::report

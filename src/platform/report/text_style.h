#pragma once

#include "platform/report/report_types.h"

#include <QString>

namespace corvane::report {

// How a label or text box draws its text. It is set as a whole through a
// style text such as "text-align: center; font-family: '新宋体'; font-size: 11pt"
// or property by property.
struct TextStyle {
    FontSpec font;
    int foreColor = Black;  // BGR
    bool opaque = false;    // background filled with backColor
    int backColor = White;  // BGR
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;

    bool operator==(const TextStyle&) const = default;
};

// Applies the properties of a style text to a style; properties the text does
// not name keep their value. Known properties: font-family, font-size (pt),
// font-weight (bold, normal or a number), font-style (italic, normal),
// text-decoration (underline, line-through, none), text-align (left, center,
// right, justify), vertical-align (top, middle, bottom), color and
// background-color (#rrggbb, rgb(r, g, b), transparent for the background).
// Other property names are ignored, as style texts of other tools carry their
// own. A malformed declaration or value of a known property throws Error 7002.
void applyStyleText(TextStyle& style, const QString& text);

// The style as a style text that applyStyleText reads back to the same style.
QString toStyleText(const TextStyle& style);

}  // namespace corvane::report

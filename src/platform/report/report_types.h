#pragma once

#include <QColor>
#include <QString>

namespace corvane::report {

// Units: every position and size of the engine is in twips (1/1440 inch).
inline constexpr int TwipsPerInch = 1440;
inline constexpr int TwipsPerPoint = 20;
// Pen widths count in units of 15 twips (one pixel of a 96-dpi screen).
inline constexpr int TwipsPerPenUnit = 15;

// A4 paper and the default margin of a layout.
inline constexpr int A4Width = 11906;
inline constexpr int A4Height = 16838;
inline constexpr int DefaultMargin = 1440;

// Colours are 24-bit BGR values, as the documents draw them: red in the low
// byte, so 0 is black and 255 is red.
inline constexpr int bgrColor(int red, int green, int blue)
{
    return (red & 0xff) | ((green & 0xff) << 8) | ((blue & 0xff) << 16);
}
inline QColor toQColor(int bgr)
{
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}
inline constexpr int Black = 0;
inline constexpr int White = 0xffffff;

// Line style codes of pens and line controls.
namespace LineStyle {
inline constexpr int Transparent = 0;
inline constexpr int Solid = 1;
inline constexpr int Dash = 2;
inline constexpr int Dot = 3;
inline constexpr int DashDot = 4;
inline constexpr int DashDotDot = 5;
}  // namespace LineStyle

enum class TextAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Middle, Bottom };

// A font by the family name the layouts use ("宋体", "楷体_GB2312", "黑体");
// the engine maps the name to an installed family when it draws or measures.
struct FontSpec {
    QString name = QStringLiteral("宋体");
    double size = 9.0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontSpec&) const = default;
};

// Pen of lines, shapes and page drawing.
struct PenSpec {
    int color = Black;             // BGR
    int style = LineStyle::Solid;  // LineStyle code
    int width = 1;                 // pen units of 15 twips

    bool operator==(const PenSpec&) const = default;
};

// Paper and margins of a report, in twips. Sections are laid out across the
// printable width, from the left margin.
struct PageSettings {
    int paperWidth = A4Width;
    int paperHeight = A4Height;
    int leftMargin = DefaultMargin;
    int rightMargin = DefaultMargin;
    int topMargin = DefaultMargin;
    int bottomMargin = DefaultMargin;

    int printWidth() const { return paperWidth - leftMargin - rightMargin; }
    bool operator==(const PageSettings&) const = default;
};

}  // namespace corvane::report

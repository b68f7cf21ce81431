#pragma once

#include <QFont>

namespace corvane {

// The face of the windows' own texts: the family pair that also serves 黑体
// (Liberation Sans for Latin letters and digits, WenQuanYi Zen Hei for
// Chinese), 9 points. Named rather than left to the desktop, whose default
// sans face differs from machine to machine and is often not installed with
// the program: a fresh machine shows the windows as a developer's does.
QFont windowFont();

// The layout family substitutions and the windows' font for every widget
// class. Call once the QApplication exists and before the first window.
void installWindowFonts();

}  // namespace corvane

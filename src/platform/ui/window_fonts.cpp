#include "platform/ui/window_fonts.h"

#include "platform/report/fonts.h"

#include <QApplication>

namespace corvane {

QFont windowFont()
{
    QFont font;
    font.setFamilies(report::fontFamilies(QStringLiteral("黑体")));
    font.setPointSize(9);
    return font;
}

void installWindowFonts()
{
    // Windows name layout families too (the sign-in title's 宋体).
    report::installFontSubstitutions();
    // Without a class name this also drops the fonts a desktop theme sets for
    // menus, labels or message boxes, which would bring its own faces back.
    QApplication::setFont(windowFont());
}

}  // namespace corvane

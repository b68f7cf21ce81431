// Shared main of every test binary: a QApplication on the offscreen platform
// with a fixed C locale and the program's window fonts, so widgets, fonts and
// number texts are repeatable: no test measures with a face the machine
// happens to have.
#include "platform/ui/window_fonts.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    corvane::installWindowFonts();
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

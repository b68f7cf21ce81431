// Shared main of every test binary: a QApplication on the offscreen platform
// with a fixed C locale and the program's window fonts, so widgets, fonts and
// number texts are repeatable: no test measures with a face the machine
// happens to have.
#include "platform/ui/window_fonts.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A session runtime folder of the run's own, shut to others as a desktop
    // makes it: what the program keeps there for this session (the copies
    // handed to a viewer) stays out of the account's.
    QTemporaryDir runtime;
    if (runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    corvane::installWindowFonts();
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

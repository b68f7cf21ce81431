// Draws the program's icon for the desktop's application menu at the sizes
// of the freedesktop icon theme:
//   make_icon <folder>   writes <folder>/<N>x<N>/corvane.png for each size N
#include "pictures.h"

#include "platform/base/error.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() != 1) {
        std::fputs("usage: make_icon <folder>\n", stderr);
        return 2;
    }
    try {
        for (const int size : {48, 128, 256}) {
            const QString folder = QDir(args[0]).filePath(QStringLiteral("%1x%1").arg(size));
            if (!QDir().mkpath(folder)) {
                std::fprintf(stderr, "make_icon: cannot make %s\n", qUtf8Printable(folder));
                return 1;
            }
            corvane::sample::drawProgramIcon(QDir(folder).filePath(QStringLiteral("corvane.png")), size);
        }
    } catch (const corvane::Error& e) {
        std::fprintf(stderr, "make_icon: %s\n", e.what());
        return 1;
    }
    return 0;
}

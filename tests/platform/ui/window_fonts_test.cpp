// The windows draw with faces that the program's packages install: the
// default face of every widget class and the families windows name, for Latin
// letters, digits and Chinese alike.
#include "platform/ui/window_fonts.h"
#include "support/font_faces.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Takes the font by value, so the caller's font is left as it was and the bold case can be built
// straight from the application font.
QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}

TEST(WindowFontsTest, EveryFaceTheWindowsUseComesFromAPackageThatIsInstalled)
{
    // The fonts are installed before any face is resolved, so each case's lookup can find them.
    installWindowFonts();
    QStringList missing;
    const QStringList packaged = test::packagedFontFamilies(&missing);
    // Stops here when a packaged family is missing, since every case below would then fail for the
    // same reason.
    ASSERT_TRUE(missing.isEmpty()) << "not installed (scripts/install_deps.sh): "
                                   << missing.join(u' ').toStdString();

    const struct {
        const char* use;
        QFont font;
    } cases[] = {
        {"default", QApplication::font()},
        {"bold (premium labels and boxes)", bold(QApplication::font())},
        {"menu", QApplication::font("QMenu")},
        {"message box", QApplication::font("QMessageBox")},
        {"line edit", QApplication::font("QLineEdit")},
        {"table header", QApplication::font("QHeaderView")},
        {"sign-in title", QFont(QStringLiteral("宋体"), 16)},
        {"document preview 宋体", QFont(QStringLiteral("新宋体"), 10)},
        {"document preview 楷体", QFont(QStringLiteral("楷体_GB2312"), 10)},
        {"document preview 黑体", QFont(QStringLiteral("黑体"), 10)},
    };
    // Latin letters, digits, punctuation and Chinese together, so a fallback face taken for any
    // one script is caught.
    const QString sample = QStringLiteral("Ag0l1.,%保险计划书（元）");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        const QStringList faces = test::facesOf(c.font, sample);
        QStringList unpackaged;
        // faces is read one entry per character of sample, so each character drawn in an
        // unpackaged face is reported with that face's name.
        for (int i = 0; i < sample.size(); ++i) {
            if (!packaged.contains(faces[i], Qt::CaseInsensitive)) {
                unpackaged << sample[i] + QStringLiteral(" in ") + faces[i];
            }
        }
        EXPECT_TRUE(unpackaged.isEmpty()) << unpackaged.join(QStringLiteral(", ")).toStdString();
    }
}

}  // namespace
}  // namespace corvane

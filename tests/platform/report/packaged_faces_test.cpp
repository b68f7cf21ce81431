// The program draws only with the faces its font packages install: a face
// the machine has besides (a fallback CJK font a printer package brings, the
// basic-plane sibling of the rare-character face) is hidden from the toolkit,
// so it neither draws a character nor makes one count as drawn.
#include "platform/report/fonts.h"
#include "platform/report/packaged_faces.h"

#include <QFontDatabase>
#include <QRawFont>

#include <gtest/gtest.h>

namespace corvane::report {
namespace {

TEST(PackagedFacesTest, TheToolkitKnowsOnlyThePackagedFaces)
{
    installFontSubstitutions();
    const QStringList packaged = packagedFaceFamilies();
    const QStringList known = QFontDatabase::families();
    for (const QString& family : packaged) {
        EXPECT_TRUE(known.contains(family)) << family.toStdString() << " is not installed";
    }
    // Each family the toolkit lists, generic names ("Serif") included, is
    // drawn by a packaged face.
    for (const QString& family : known) {
        QFont font(family);
        font.setStyleStrategy(QFont::NoFontMerging);
        const QString face = QRawFont::fromFont(font).familyName();
        EXPECT_TRUE(packaged.contains(face)) << family.toStdString() << " drawn by " << face.toStdString();
    }
}

}  // namespace
}  // namespace corvane::report

#pragma once
// The faces that really draw a text, and the faces the packages of
// scripts/packages.txt install: a face the machine merely happens to have
// (a desktop's default sans, say) is absent on a fresh machine.
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QProcess>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>

namespace corvane::test {

// The installed face that draws each character of the text, in order.
inline QList<QRawFont> rawFacesOf(const QFont& font, const QString& text)
{
    QList<QRawFont> faces;
    for (QChar c : text) {
        QTextLayout layout(QString(c), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        faces << (runs.isEmpty() ? QRawFont() : runs.front().rawFont());
    }
    return faces;
}

// The family of the installed face that draws each character of the text.
inline QStringList facesOf(const QFont& font, const QString& text)
{
    QStringList families;
    for (const QRawFont& face : rawFacesOf(font, text)) {
        families << face.familyName();
    }
    return families;
}

// The families of every face in the font files of the font packages that
// scripts/packages.txt lists; a listed package that is not installed is
// named in missing.
inline QStringList packagedFontFamilies(QStringList* missing)
{
    QFile list(QStringLiteral(CORVANE_SOURCE_DIR "/scripts/packages.txt"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QStringList families;
    for (const QString& line : QString::fromUtf8(list.readAll()).split(u'\n')) {
        const QString package = line.trimmed();
        if (!package.startsWith(QLatin1String("fonts-"))) {
            continue;
        }
        QProcess query;
        query.start(QStringLiteral("dpkg-query"), {QStringLiteral("-L"), package});
        if (!query.waitForFinished() || query.exitCode() != 0) {
            *missing << package;
            continue;
        }
        for (const QString& path : QString::fromUtf8(query.readAllStandardOutput()).split(u'\n')) {
            if (!path.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) &&
                !path.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive) &&
                !path.endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive)) {
                continue;
            }
            // Read for its face names only: removed again at once, so the
            // fonts tests resolve against stay the system's.
            const int id = QFontDatabase::addApplicationFont(path);
            families << QFontDatabase::applicationFontFamilies(id);
            QFontDatabase::removeApplicationFont(id);
        }
    }
    families.removeDuplicates();
    return families;
}

}  // namespace corvane::test

#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvane::report {

// The families of the faces the program draws with, all installed by the font
// packages of scripts/packages.txt: the Latin and Chinese faces that serve the
// layout families, a face for the rare characters of names (the CJK
// extensions beyond the basic plane) that none of those has, and the DejaVu
// faces for the scripts and signs none of them has.
QStringList packagedFaceFamilies();

// The files a font package installed, or why they are not known (the package
// is not installed, its file list cannot be read).
struct PackageFiles {
    QSet<QByteArray> files;
    QString missing;  // empty when `files` is what the package installed
};
using PackageFileList = std::function<PackageFiles(const QString& package)>;

// The files of a package as dpkg recorded them when it installed the package,
// read through the file judge.
PackageFiles dpkgPackageFiles(const QString& package);
// The same, from the file list at `listPath`.
PackageFiles packageFilesListedIn(const QString& listPath, const QString& package);

// A face among the machine's fonts: its file and its index in the file.
struct PackagedFace {
    QByteArray path;
    int index = 0;

    bool operator==(const PackagedFace&) const = default;
};

// The faces of the packaged families among the machine's fonts, each taken
// only from a file its package installed: a face of the same family name
// elsewhere (a newer release in ~/.local/share/fonts or /usr/local/share/fonts,
// another package's copy) is never one of them, whatever its version. Each
// package that leaves a family without a face is named in the event log, with
// the families and why; their text then prints in the other packaged faces.
QList<PackagedFace> packagedFaces(const PackageFileList& installed = dpkgPackageFiles);

// Hides every face on the machine but the packaged ones (packagedFaces) from
// the toolkit, before it first looks for faces: a character no packaged face
// has then prints as no other face would draw it (its compatibility form, or
// the hollow box "□") wherever the program runs, rather than from whatever a
// desktop, a user or another program happened to install. Without it a
// machine with one more CJK font printed and measured some characters
// differently (a half-width name dot kept its own narrow glyph and its name
// fitted a size larger). Returns false, and leaves the faces as they were,
// where the machine's font configuration cannot be loaded or has none of the
// packaged faces.
bool limitToPackagedFaces();

}  // namespace corvane::report

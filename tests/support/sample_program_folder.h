#pragma once

// The staged sample program folder, copied for a test and opened as the
// run's program folder. Header-only: the test target links corvane_core and
// has CORVANE_PROGRAM_DIR and CORVANE_SOURCE_DIR defined.

#include "core/catalog.h"
#include "core/connections.h"
#include "platform/base/app_paths.h"
#include "platform/base/settings.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace corvane::test {

// Fills `folder` from the staged sample program folder: a copy of its
// databases (tests write the working database, and other tests may have the
// staged files open) and the report layouts from the sources, so a test sees
// the layouts it is built with. False when nothing is staged or a file could
// not be copied.
inline bool copySampleProgramFolder(const QString& folder)
{
    const QDir target(folder);
    const QDir databases(QStringLiteral(CORVANE_PROGRAM_DIR "/Database"));
    const QStringList files = databases.entryList({QStringLiteral("*.db")}, QDir::Files);
    if (files.isEmpty() || !target.mkpath(QStringLiteral("Database")) || !target.mkpath(QStringLiteral("Report"))) {
        return false;
    }
    for (const QString& name : files) {
        if (!QFile::copy(databases.filePath(name), target.filePath(QStringLiteral("Database/") + name))) {
            return false;
        }
    }
    const QDir layouts(QStringLiteral(CORVANE_SOURCE_DIR "/resources/report"));
    for (const QString& name : layouts.entryList({QStringLiteral("*.rpx")}, QDir::Files)) {
        if (!QFile::copy(layouts.filePath(name), target.filePath(QStringLiteral("Report/") + name))) {
            return false;
        }
    }
    return true;
}

// Makes `folder` the program folder, opens its databases with the sample
// password and builds the product catalog. False when the databases do not
// open; the catalog is then not built.
inline bool openSampleProgramFolder(const QString& folder)
{
    setProgramFolder(folder);
    Settings settings;
    settings.databasePassword = QStringLiteral("corvane-sample-db");
    setCurrentSettings(settings);
    if (!OpenDatabases()) {
        return false;
    }
    InitProductCatalog();
    return true;
}

// Undoes openSampleProgramFolder (also after it failed).
inline void closeSampleProgramFolder()
{
    clearProductCatalog();
    CloseDatabases();
    setProgramFolder(QString());
}

}  // namespace corvane::test

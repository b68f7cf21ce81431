#pragma once

// The places where the program reads a file by its name, each as the program
// reads it there, for the table that puts every kind of file that is no
// readable file of its kind at every place.
#include <QString>

#include <functional>
#include <vector>

namespace corvane::test {

// What stands where the file should be.
enum class FileCondition { Pipe, Device, Folder, LinkLoop, Missing, NoAccess, Empty };

struct FileReadPlace {
    const char* name;  // the place, for the row's name: "Layout", "Settings", ...
    QString fileName;  // the file's own name there: "CoverPage.rpx", "settings.ini", ...
    // Reads the file at `path` as the program does at this place (whatever
    // else the place needs is made beside it, in the same folder) and gives
    // what the agent or the event log is told; empty when the file was read.
    std::function<QString(const QString& path)> read;
    // What the place says of the file at `path` refused for `cause` (the
    // judge's reason in Chinese) under `condition`.
    std::function<QString(FileCondition condition, const QString& path, const QString& cause)> expected;
};

// The report engine's, the databases' and the settings' places.
std::vector<FileReadPlace> platformPlaces();
// The change list's, the viewer lookup's and the desktop folders' places.
std::vector<FileReadPlace> desktopPlaces();

}  // namespace corvane::test

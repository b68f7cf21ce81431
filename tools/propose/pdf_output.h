#pragma once

#include <QString>

#include <sys/stat.h>

namespace corvane::propose {

// Which file stands under a path at one moment: a file replaced in between,
// even by one of the same size and bytes, has another identity or time.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp of(const QString& path);
    bool operator==(const FileStamp& other) const;
};

// An output may be a regular file (or a link to one), which is replaced, or a
// path where nothing is yet. False, with the reason, for anything else.
bool isAcceptableOutput(const QString& path, QString* why);

// Writes the bytes of `pdf` to `output` through a save file, so the output is
// replaced only by a complete copy. False, with the reason, on failure.
bool copyToOutput(const QString& pdf, const QString& output, QString* why);

}  // namespace corvane::propose

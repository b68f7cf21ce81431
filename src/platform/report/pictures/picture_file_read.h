#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace corvane::report {

// The bytes of a picture file, or why they were not read. The file is judged
// before a byte is read: only a regular file is read (a named pipe or a
// device never ends, and waiting for one would hang the print), and only one
// no larger than the largest picture can take; it is opened without waiting
// and read in steps up to the size it had when opened.
struct PictureFileBytes {
    enum class Verdict {
        Read,        // `bytes` holds the whole file
        Unreadable,  // `reason` says why, in Chinese
        TooLarge,    // the file has `fileSize` bytes, more than a picture may take
    };
    Verdict verdict = Verdict::Unreadable;
    QByteArray bytes;
    QString reason;
    qint64 fileSize = 0;
};

PictureFileBytes readPictureFile(const QString& path, qint64 maxBytes);

}  // namespace corvane::report

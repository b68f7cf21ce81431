#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace corvane {

// The system's own words for an error number, as the event log keeps them.
QString systemText(int error);

// The reason shown to an agent, in Chinese: its own words for each error a
// file's open, stat, read, write, rename, mkdir, lock or unlink can give,
// and a general wording with the number for any other.
QString systemReason(int error);

// Writes every byte, going on after interruptions and short writes.
// 0, or the errno of the failing write (ENOSPC for a write that takes
// nothing and says nothing).
int writeAll(int fd, const char* data, qint64 size);

// Reads to the end of the file, going on after interruptions and short
// reads, appending to bytes. 0, or the errno of the failing read (what came
// before it stays in bytes).
int readAll(int fd, QByteArray* bytes);

}  // namespace corvane

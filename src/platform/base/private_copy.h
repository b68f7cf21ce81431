#pragma once

#include <QString>

namespace corvane {

// Makes the folder and its missing parents; the folders this makes are
// readable by their owner only. False, with the reason, when it cannot.
bool makePrivateFolder(const QString& folder, QString* why);

// Copies the database file `from` to `to`, which must not exist yet,
// readable and writable by its owner only from the moment the copy is
// created. `from` is judged first as every file read (JudgedFile): a pipe, a
// device, a folder or an empty file is refused by its name and the cause. The copy is written
// beside `to` under another name and takes the name only once it is complete
// and on disk, so a full disk or a crash never leaves half a file under
// `to`; a file that appears at `to` meanwhile is never replaced (that copy
// wins, and this still answers true). False, with the reason, on failure.
bool copyFileOwnerOnly(const QString& from, const QString& to, QString* why);

}  // namespace corvane

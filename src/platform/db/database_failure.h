#pragma once

#include "platform/base/error.h"

#include <QString>

struct sqlite3;

namespace corvane {

// What SQLite said about a failed open or statement: its extended result
// code, the system's errno behind it and its own text.
struct SqliteFailure {
    int code = 0;
    int systemErrno = 0;
    QString message;
};

SqliteFailure failureOf(sqlite3* db, int code);

// The error of a failure on a database file. Where the file itself is the
// cause (damaged, not this program's key, not readable or writable by this
// account, its journal left by a write that did not finish, deleted, moved
// or replaced while the program has it open) the reason names
// the file and says what is wrong with it in words for the agent; SQLite's
// own text goes with the statement, for the event log. Other failures (a
// statement the schema does not take) keep SQLite's text as their reason.
Error databaseError(const SqliteFailure& failure, const QString& file, bool keyed, const QString& source,
                    const QString& context);

// The errno of looking `file` up (stat): 0 when something is there. EACCES
// means a folder on its path may not be entered, not that the file is gone.
int lookUpFile(const QString& file);

// Why `file` cannot be reached, from a lookUpFile() other than 0, ENOENT and
// ENOTDIR: for EACCES the folder on its path this account may not enter and
// the file's way on from it (the path said once), otherwise the system's reason.
QString unreachableFileReason(const QString& file, int error);

// The journal of `file` when one is there that this account could neither
// write nor remove, so that no write of the database could be finished:
// the reason naming it, else empty.
QString blockingJournal(const QString& file);

}  // namespace corvane

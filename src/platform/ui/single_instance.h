#pragma once

#include <QLockFile>
#include <QString>

namespace corvane {

// One running copy per user: a lock file in the account's home folder
// (~/.local/state/corvane, found from the account, not the environment). The
// lock belongs to the process that holds it; a lock left by a copy that ended
// abnormally is taken over.
//
// The lock of an account without a home lies in the shared temporary folder,
// where another account may have put something first: only a plain file of
// this account (or nothing) is used there; a symbolic link, or a file of
// someone else, is never followed, read or removed.
class SingleInstance {
public:
    enum class Outcome {
        Acquired,       // this copy runs
        HeldByAnother,  // another running copy holds the lock
        Unsafe,         // the lock's path holds a link or another account's file
    };

    explicit SingleInstance(const QString& lockFile = defaultLockFile());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // When the lock cannot be made at all (no writable folder) the program
    // runs: Acquired.
    Outcome tryAcquire();
    const QString& lockFile() const { return m_file; }

    static QString defaultLockFile();

private:
    QString m_file;
    QLockFile m_lock;
};

}  // namespace corvane

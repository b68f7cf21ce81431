#pragma once

#include <QLockFile>
#include <QString>

namespace corvane {

// One running copy per user: a lock file in the account's home folder
// (~/.local/state/corvane, found from the account, not the environment). The
// lock belongs to the process that holds it; a lock left by a copy that ended
// abnormally is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockFile = defaultLockFile());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False only when another running copy holds the lock. When the lock
    // cannot be made at all (no writable runtime folder) the program runs.
    bool tryAcquire();

    static QString defaultLockFile();

private:
    QLockFile m_lock;
};

}  // namespace corvane

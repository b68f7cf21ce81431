#include "platform/ui/single_instance.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace corvane {

namespace {

// The home folder of the account, from the user database rather than $HOME.
QString accountHome()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return QString();
    }
    return QFile::decodeName(found->pw_dir);
}

// Nothing at the path, or a plain file of this account with no other name.
// Looked at without following a link.
bool safeLockPath(const QString& file)
{
    struct stat info {};
    if (lstat(QFile::encodeName(file).constData(), &info) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_nlink == 1;
}

}  // namespace

SingleInstance::SingleInstance(const QString& lockFile) : m_file(lockFile), m_lock(lockFile)
{
    // A running copy keeps its lock however long it runs.
    m_lock.setStaleLockTime(0);
}

SingleInstance::Outcome SingleInstance::tryAcquire()
{
    // Looked at before the lock reads or replaces what is there, and again
    // when it is refused: something put there in between is not a copy of
    // this program.
    if (!safeLockPath(m_file)) {
        return Outcome::Unsafe;
    }
    if (m_lock.tryLock(0)) {
        return Outcome::Acquired;
    }
    if (!safeLockPath(m_file)) {
        return Outcome::Unsafe;
    }
    return m_lock.error() == QLockFile::LockFailedError ? Outcome::HeldByAnother : Outcome::Acquired;
}

QString SingleInstance::defaultLockFile()
{
    // The place depends on the account alone: environment variables such as
    // XDG_RUNTIME_DIR or HOME differ between the ways a program is started,
    // and two copies started differently must still meet at the same lock.
    const QString home = accountHome();
    if (!home.isEmpty() && QFileInfo(home).isDir()) {
        const QString folder = QDir(home).filePath(QStringLiteral(".local/state/corvane"));
        if (QDir().mkpath(folder)) {
            return folder + QStringLiteral("/corvane.lock");
        }
    }
    // An account without a usable home (a service account) locks in the
    // shared temporary folder, under its user number; tryAcquire refuses
    // what another account may have put there first.
    return QStringLiteral("/tmp/corvane-%1.lock").arg(getuid());
}

}  // namespace corvane

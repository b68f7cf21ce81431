#include "platform/ui/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace corvane {

SingleInstance::SingleInstance(const QString& lockFile) : m_lock(lockFile)
{
    // A running copy keeps its lock however long it runs.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::tryAcquire()
{
    if (m_lock.tryLock(0)) {
        return true;
    }
    return m_lock.error() != QLockFile::LockFailedError;
}

QString SingleInstance::defaultLockFile()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    return QDir(folder).filePath(QStringLiteral("corvane.lock"));
}

}  // namespace corvane

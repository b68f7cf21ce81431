#pragma once

// A small tmpfs on a temporary folder, mounted in a mount namespace of this
// process's own (nobody else sees it; it goes with the process), to fill up
// as a real disk does: a write takes what fits, the next one gets ENOSPC.
// Mounting needs root (CAP_SYS_ADMIN) and a process with no second thread;
// where that is not given, mounted() is false and reason() says why.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace corvane::test {

class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes)
    {
        if (!m_dir.isValid()) {
            m_reason = QStringLiteral("no temporary folder");
            return;
        }
        if (::unshare(CLONE_NEWNS) != 0) {
            m_reason = QStringLiteral("cannot have a mount namespace of its own: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        // Mounts made here must not reach the namespace the process came from.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            m_reason = QStringLiteral("cannot make the mounts private: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
            m_reason = QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    QString filePath(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    qint64 freeBytes() const
    {
        struct statvfs disk {};
        if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &disk) != 0) {
            return -1;
        }
        return qint64(disk.f_bavail) * qint64(disk.f_bsize);
    }

    // Sizes the filler file so that only about `bytes` stay free.
    bool leaveFree(qint64 bytes)
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::ReadWrite)) {
            return false;
        }
        const qint64 wanted = filler.size() + freeBytes() - bytes;
        if (wanted < 0 || !filler.resize(0)) {
            return false;
        }
        // Written, not only sized: a sparse file would take no room.
        const QByteArray block(4096, 'x');
        for (qint64 left = wanted; left > 0; left -= block.size()) {
            const qint64 piece = qMin<qint64>(left, block.size());
            if (filler.write(block.constData(), piece) != piece) {
                return false;
            }
        }
        return filler.flush();
    }

private:
    QTemporaryDir m_dir;
    QString m_reason;
    bool m_mounted = false;
};

}  // namespace corvane::test

#include "platform/base/checked_save_file.h"

#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

// Passes every write on to the new file and keeps the first that did not
// take all its bytes; from then on every write fails, so a writer that
// ignores the counts (QPdfWriter does) cannot hide a gap in the file.
class CheckedSaveFile::CheckedWriter : public QIODevice {
public:
    explicit CheckedWriter(QFile& file) : m_file(file) {}

    qint64 written() const { return m_written; }
    const QString& failure() const { return m_failure; }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override
    {
        if (!m_failure.isEmpty()) {
            return -1;
        }
        const qint64 taken = m_file.write(data, length);
        if (taken != length) {
            m_failure = m_file.error() != QFileDevice::NoError
                            ? m_file.errorString()
                            : QStringLiteral("只写入了%1字节中的%2字节，磁盘可能已满").arg(length).arg(qMax<qint64>(taken, 0));
            return -1;
        }
        m_written += taken;
        return taken;
    }

private:
    QFile& m_file;
    qint64 m_written = 0;
    QString m_failure;
};

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

mode_t modeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto& [permission, bit] : bits) {
        if (permissions.testFlag(permission)) {
            mode |= bit;
        }
    }
    return mode;
}

// Whether this account may write through a link: one it made itself or one
// root made. A link another account planted in a shared folder, even the
// folder's owner, would otherwise replace whatever file of ours it names.
bool linkTrusted(const QString& link)
{
    struct stat own {};
    return ::lstat(QFile::encodeName(link).constData(), &own) == 0 && (own.st_uid == ::geteuid() || own.st_uid == 0);
}

// The file a path names, its links followed (a dangling link names the file
// it would make); as far as they go when they loop. Empty when a link on the
// way is not one this account may write through.
QString followLinks(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) {
        if (!linkTrusted(info.absoluteFilePath())) {
            return QString();
        }
        info.setFile(info.symLinkTarget());
    }
    return info.isSymLink() ? path : info.absoluteFilePath();
}

bool refusedByFolder(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

CheckedSaveFile::CheckedSaveFile(const QString& path)
    : m_path(path), m_writer(std::make_unique<CheckedWriter>(m_file))
{
}

CheckedSaveFile::~CheckedSaveFile()
{
    dropTemporary();
}

void CheckedSaveFile::keepModeAndOwner()
{
    m_keepModeAndOwner = true;
}

bool CheckedSaveFile::open(std::optional<QFileDevice::Permissions> permissions)
{
    if (m_file.isOpen()) {
        return fail(QStringLiteral("文件已经打开"));
    }
    m_error.clear();
    m_folderRefused = false;
    m_target = followLinks(m_path);
    if (m_target.isEmpty()) {
        return failRefused(QStringLiteral("%1是另一个账户建立的符号链接，不会写入它所指的文件").arg(m_path));
    }
    const QByteArray target = QFile::encodeName(m_target);
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        return fail(QStringLiteral("%1是一个文件夹").arg(m_path));
    }
    const QFileInfo targetInfo(m_target);
    const QString folder = targetInfo.absolutePath();

    // Made owner-only whenever its mode is set below, so that it is never
    // readable by more than the finished file will be.
    std::optional<mode_t> mode;
    if (replacing && (m_keepModeAndOwner || !permissions)) {
        mode = old.st_mode & 07777;
    } else if (permissions) {
        mode = modeOf(*permissions);
    }
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        m_temporary = QStringLiteral("%1/.%2.%3")
                          .arg(folder, targetInfo.fileName())
                          .arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        fd = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    mode ? S_IRUSR | S_IWUSR : 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        const int error = errno;
        m_temporary.clear();
        if (error == EROFS) {
            return failRefused(QStringLiteral("文件夹%1在只读的磁盘上，无法替换%2").arg(folder, targetInfo.fileName()));
        }
        if (refusedByFolder(error)) {
            return failRefused(
                QStringLiteral("文件夹%1不允许本账户写入新文件，无法替换%2").arg(folder, targetInfo.fileName()));
        }
        return fail(systemReason(error));
    }
    // The owner first: changing it may clear mode bits that are set after it.
    if (replacing && m_keepModeAndOwner && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(QStringLiteral("无法保持%1原有的所有者：%2").arg(m_path, systemReason(error)));
    }
    if (mode && ::fchmod(fd, *mode) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(systemReason(error));
    }
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(m_file.errorString());
    }
    m_writer->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

QIODevice& CheckedSaveFile::device()
{
    return *m_writer;
}

bool CheckedSaveFile::write(const QByteArray& bytes)
{
    if (m_writer->write(bytes) == bytes.size()) {
        return true;
    }
    // Said here too, since callers that stop at the failed write never commit.
    return fail(m_writer->failure().isEmpty() ? m_file.errorString() : m_writer->failure());
}

bool CheckedSaveFile::commit()
{
    if (!m_file.isOpen()) {
        return fail(m_error.isEmpty() ? QStringLiteral("文件没有打开") : m_error);
    }
    if (!m_writer->failure().isEmpty()) {
        return fail(m_writer->failure());
    }
    if (!m_file.flush()) {
        return fail(m_file.errorString());
    }
    if (m_file.size() != m_writer->written()) {
        return fail(QStringLiteral("文件只有%1字节，应为%2字节").arg(m_file.size()).arg(m_writer->written()));
    }
    // A disk that accepts the writes may still fail to store them. File
    // systems that cannot sync say EINVAL, which is no failure of the data.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL) {
        return fail(systemReason(errno));
    }
    m_writer->close();
    m_file.close();
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0) {
        const int error = errno;
        const QFileInfo target(m_target);
        if (refusedByFolder(error)) {
            struct stat folder {};
            const bool sticky = ::stat(QFile::encodeName(target.absolutePath()).constData(), &folder) == 0 &&
                                (folder.st_mode & S_ISVTX) != 0;
            return failRefused(sticky ? QStringLiteral("文件夹%1只允许%2的所有者替换它")
                                            .arg(target.absolutePath(), target.fileName())
                                      : QStringLiteral("文件夹%1不允许替换%2").arg(target.absolutePath(), target.fileName()));
        }
        return fail(systemReason(error));
    }
    m_temporary.clear();
    // The rename lives in the folder: synced too, so that after a power loss
    // the folder holds the new file and not the old one.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

QString CheckedSaveFile::errorString() const
{
    return m_error;
}

bool CheckedSaveFile::folderRefused() const
{
    return m_folderRefused;
}

bool CheckedSaveFile::fail(const QString& why)
{
    m_error = why;
    dropTemporary();
    return false;
}

bool CheckedSaveFile::failRefused(const QString& why)
{
    fail(why);
    m_folderRefused = true;
    return false;
}

void CheckedSaveFile::dropTemporary()
{
    m_writer->close();
    m_file.close();
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
}

}  // namespace corvane

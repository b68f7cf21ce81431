#include "platform/base/checked_save_file.h"

#include "platform/base/system_error.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace corvane {

// Collects what the writer writes and passes it on to the new file in large
// pieces, each write checked to its last byte. The first failure is kept
// with the system's error number; from then on every write fails, so a
// writer that ignores the counts (QPdfWriter does) cannot hide a gap in the
// file.
class CheckedSaveFile::CheckedWriter : public QIODevice {
public:
    void attach(int fd)
    {
        m_fd = fd;
        m_buffer.clear();
        m_buffer.reserve(kBufferSize);
        m_written = 0;
        m_error = 0;
    }

    qint64 written() const { return m_written; }
    int error() const { return m_error; }

    // Writes out what is collected; false, with error() set, when the file
    // did not take all of it.
    bool drain()
    {
        if (m_error == 0) {
            m_error = writeAll(m_fd, m_buffer.constData(), m_buffer.size());
        }
        m_buffer.clear();
        return m_error == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override
    {
        if (m_error != 0 || m_fd < 0) {
            return -1;
        }
        m_buffer.append(data, length);
        m_written += length;
        if (m_buffer.size() >= kBufferSize && !drain()) {
            return -1;
        }
        return length;
    }

private:
    static constexpr qsizetype kBufferSize = 64 * 1024;
    int m_fd = -1;
    QByteArray m_buffer;
    qint64 m_written = 0;
    int m_error = 0;
};

namespace {

constexpr int kMostLinks = 40;  // as the system follows them
constexpr int kRandomDigits = 6;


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

// Why the file's folder cannot be opened, naming it.
QString unreachableFolder(const QString& folder, int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("文件夹%1不存在").arg(folder);
    case EACCES:
        return QStringLiteral("本账户无权进入文件夹%1").arg(folder);
    default:
        return QStringLiteral("文件夹%1：%2").arg(folder, systemReason(error));
    }
}

bool refusedByFolder(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// Whether this account may write through a link: one it made itself or one
// root made. A link another account planted in a shared folder, even the
// folder's owner, would otherwise replace whatever file of ours it names.
bool linkTrusted(const struct stat& link)
{
    return link.st_uid == ::geteuid() || link.st_uid == 0;
}

// Whether a name in the folder is one of the temporary files a save of
// `name` makes: "." + name + "." + six lower-case hex digits.
bool isTemporaryOf(const char* entry, const QByteArray& name)
{
    const size_t length = std::strlen(entry);
    const size_t prefix = size_t(name.size()) + 2;
    if (length != prefix + kRandomDigits || entry[0] != '.' ||
        std::memcmp(entry + 1, name.constData(), size_t(name.size())) != 0 || entry[prefix - 1] != '.') {
        return false;
    }
    for (size_t i = prefix; i < length; ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

CheckedSaveFile::CheckedSaveFile(const QString& path) : m_path(path), m_writer(std::make_unique<CheckedWriter>()) {}

CheckedSaveFile::~CheckedSaveFile()
{
    dropTemporary();
    closeFolder();
}

void CheckedSaveFile::keepModeAndOwner()
{
    m_keepModeAndOwner = true;
}

// Opens the folder of the file the path names, its links followed (a
// dangling link names the file it would make). Each link is opened itself
// and judged and read through that one descriptor: whoever swaps a link
// meanwhile changes nothing about the link that is followed.
bool CheckedSaveFile::resolveTarget()
{
    closeFolder();
    m_old.reset();
    const QFileInfo start(m_path);
    QString folderPath = start.absolutePath();
    QByteArray name = QFile::encodeName(start.fileName());
    int folder = ::open(QFile::encodeName(folderPath).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        const int error = errno;
        fail(unreachableFolder(folderPath, error), error);
        m_folderUnreachable = true;
        return false;
    }
    for (int hops = 0;; ++hops) {
        const int link = ::openat(folder, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (link < 0) {
            break;  // no file yet
        }
        struct stat status {};
        const bool known = ::fstat(link, &status) == 0;
        if (!known || !S_ISLNK(status.st_mode)) {
            // The file itself, judged through the same descriptor: a link
            // swapped in after it lends the new file no mode or owner.
            if (known) {
                m_old = status;
            }
            ::close(link);
            break;
        }
        if (hops == kMostLinks || !linkTrusted(status)) {
            ::close(link);
            ::close(folder);
            if (hops == kMostLinks) {
                return fail(QStringLiteral("%1：%2").arg(m_path, systemReason(ELOOP)), ELOOP);
            }
            return failRefused(QStringLiteral("%1是另一个账户建立的符号链接，不会写入它所指的文件").arg(m_path), 0);
        }
        char text[PATH_MAX];
        const ssize_t length = ::readlinkat(link, "", text, sizeof text);
        const int readError = errno;
        ::close(link);
        if (length <= 0 || size_t(length) >= sizeof text) {
            ::close(folder);
            const int error = length < 0 ? readError : ENAMETOOLONG;
            return fail(QStringLiteral("%1：%2").arg(m_path, systemReason(error)), error);
        }
        const QByteArray target(text, length);
        const qsizetype slash = target.lastIndexOf('/');
        const QByteArray nextFolder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
        name = target.mid(slash + 1);
        if (name.isEmpty() || name == "." || name == "..") {
            ::close(folder);
            return fail(QStringLiteral("%1是一个文件夹").arg(m_path), EISDIR);
        }
        const int next = ::openat(folder, nextFolder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int openError = errno;
        ::close(folder);
        if (next < 0) {
            return fail(QStringLiteral("%1：%2").arg(QFile::decodeName(target), systemReason(openError)), openError);
        }
        folder = next;
        const QString shown = QFile::decodeName(nextFolder);
        folderPath = QDir::cleanPath(QDir::isAbsolutePath(shown) ? shown : folderPath + u'/' + shown);
    }
    m_folder = folder;
    m_name = name;
    m_target = QDir(folderPath).filePath(QFile::decodeName(name));
    return true;
}

// Removes the temporary files of this file that earlier saves of this
// account left behind (killed half way). A live writer holds a lock on its
// own, so only orphans are taken; a file that cannot be judged is left.
void CheckedSaveFile::removeLeftovers()
{
    const int listing = ::openat(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return;
    }
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        struct stat named {};
        // Looked at before it is opened: only a regular file of this account.
        if (!isTemporaryOf(entry->d_name, m_name) ||
            ::fstatat(m_folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != ::geteuid()) {
            continue;
        }
        const int fd = ::openat(m_folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat held {};
        // Still the file under that name once it is locked: its writer is gone.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(m_folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino) {
            ::unlinkat(m_folder, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(entries);
}

// Creates the new file under a fresh hidden name and locks it for as long
// as this writer lives. One that a cleaner took between its creation and
// the lock is given up for another name.
bool CheckedSaveFile::createTemporary(mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temporary = '.' + m_name + '.' +
                      QByteArray::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 16)
                          .rightJustified(kRandomDigits, '0');
        // Readable too: once renamed, the file as written is read through
        // this descriptor (takeWrittenFile()).
        const int fd = ::openat(m_folder, m_temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                mode);
        if (fd < 0) {
            const int error = errno;
            m_temporary.clear();
            if (error == EEXIST) {
                continue;
            }
            errno = error;
            return false;
        }
        // A file system without locks takes the file unlocked: a cleaner
        // there cannot lock a leftover either, so it removes none.
        const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        struct stat status {};
        if (!taken && ::fstat(fd, &status) == 0 && status.st_nlink > 0) {
            m_fd = fd;
            return true;
        }
        ::close(fd);
        m_temporary.clear();
    }
    errno = EEXIST;
    return false;
}

bool CheckedSaveFile::open(std::optional<QFileDevice::Permissions> permissions)
{
    if (m_fd >= 0) {
        return fail(QStringLiteral("文件已经打开"));
    }
    m_error.clear();
    m_systemError = 0;
    m_folderRefused = false;
    m_folderUnreachable = false;
    m_written = WrittenFile();
    if (!resolveTarget()) {
        return false;
    }
    const bool replacing = m_old.has_value();
    struct stat old {};
    if (replacing) {
        old = *m_old;
    }
    if (replacing && S_ISDIR(old.st_mode)) {
        return fail(QStringLiteral("%1是一个文件夹").arg(m_path), EISDIR);
    }
    const QFileInfo targetInfo(m_target);
    const QString folder = targetInfo.absolutePath();
    removeLeftovers();

    // Made owner-only whenever its mode is set below, so that it is never
    // readable by more than the finished file will be. Only permission
    // bits are kept: a set-user-id bit must never pass to new contents.
    std::optional<mode_t> mode;
    if (replacing && (m_keepModeAndOwner || !permissions)) {
        mode = old.st_mode & 0777;
    } else if (permissions) {
        mode = modeOf(*permissions);
    }
    if (!createTemporary(mode ? S_IRUSR | S_IWUSR : 0666)) {
        const int error = errno;
        if (error == EROFS) {
            return failRefused(QStringLiteral("文件夹%1在只读的磁盘上，无法替换%2").arg(folder, targetInfo.fileName()),
                               error);
        }
        if (refusedByFolder(error)) {
            return failRefused(
                QStringLiteral("文件夹%1不允许本账户写入新文件，无法替换%2").arg(folder, targetInfo.fileName()), error);
        }
        return fail(systemReason(error), error);
    }
    // The owner first: changing it may clear mode bits that are set after it.
    if (replacing && m_keepModeAndOwner && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
        const int error = errno;
        return fail(QStringLiteral("无法保持%1原有的所有者：%2").arg(m_path, systemReason(error)), error);
    }
    if (mode && ::fchmod(m_fd, *mode) != 0) {
        const int error = errno;
        return fail(systemReason(error), error);
    }
    m_writer->attach(m_fd);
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
    const int error = m_writer->error();
    return fail(error != 0 ? systemReason(error) : QStringLiteral("文件没有打开"), error);
}

bool CheckedSaveFile::commit()
{
    if (m_fd < 0) {
        return fail(m_error.isEmpty() ? QStringLiteral("文件没有打开") : m_error, m_systemError);
    }
    if (!m_writer->drain()) {
        const int error = m_writer->error();
        return fail(systemReason(error), error);
    }
    struct stat written {};
    if (::fstat(m_fd, &written) != 0 || written.st_size != m_writer->written()) {
        return fail(QStringLiteral("文件只有%1字节，应为%2字节").arg(qint64(written.st_size)).arg(m_writer->written()));
    }
    // A disk that accepts the writes may still fail to store them. File
    // systems that cannot sync say EINVAL, which is no failure of the data.
    if (::fsync(m_fd) != 0 && errno != EINVAL) {
        const int error = errno;
        return fail(systemReason(error), error);
    }
    m_writer->close();
    // A second descriptor is closed for the errors some file systems report
    // only at a close. The first stays open: its lock holds through the
    // rename (until the file has its real name, another save would take it
    // for a killed writer's leftover), and the file as written is read
    // through it afterwards.
    const int check = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (check < 0 || (::close(check) != 0 && errno != EINTR)) {
        const int error = errno;
        return fail(systemReason(error), error);
    }
    if (::renameat(m_folder, m_temporary.constData(), m_folder, m_name.constData()) != 0) {
        const int error = errno;
        const QFileInfo target(m_target);
        if (error == EISDIR) {
            return fail(QStringLiteral("%1是一个文件夹").arg(m_path), error);
        }
        if (refusedByFolder(error)) {
            struct stat folder {};
            const bool sticky = ::fstat(m_folder, &folder) == 0 && (folder.st_mode & S_ISVTX) != 0;
            return failRefused(sticky ? QStringLiteral("文件夹%1只允许%2的所有者替换它")
                                            .arg(target.absolutePath(), target.fileName())
                                      : QStringLiteral("文件夹%1不允许替换%2").arg(target.absolutePath(), target.fileName()),
                               error);
        }
        return fail(systemReason(error), error);
    }
    m_temporary.clear();
    ::flock(m_fd, LOCK_UN);
    m_written = WrittenFile(m_path, std::exchange(m_fd, -1));
    // The rename lives in the folder: synced too, so that after a power loss
    // the folder holds the new file and not the old one.
    const int folder = ::openat(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    closeFolder();
    return true;
}

WrittenFile CheckedSaveFile::takeWrittenFile()
{
    return std::exchange(m_written, WrittenFile());
}

QString CheckedSaveFile::errorString() const
{
    if (m_error.isEmpty() && m_writer->error() != 0) {
        return systemReason(m_writer->error());
    }
    return m_error;
}

int CheckedSaveFile::systemError() const
{
    return m_systemError != 0 || !m_error.isEmpty() ? m_systemError : m_writer->error();
}

bool CheckedSaveFile::folderRefused() const
{
    return m_folderRefused;
}

bool CheckedSaveFile::folderUnreachable() const
{
    return m_folderUnreachable;
}

bool CheckedSaveFile::fail(const QString& why, int error)
{
    m_error = why;
    m_systemError = error;
    dropTemporary();
    return false;
}

bool CheckedSaveFile::failRefused(const QString& why, int error)
{
    fail(why, error);
    m_folderRefused = true;
    return false;
}

void CheckedSaveFile::dropTemporary()
{
    m_writer->close();
    // Removed while still locked, so that no other save takes the name for a
    // leftover meanwhile.
    if (!m_temporary.isEmpty() && m_folder >= 0) {
        ::unlinkat(m_folder, m_temporary.constData(), 0);
    }
    m_temporary.clear();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void CheckedSaveFile::closeFolder()
{
    if (m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
}

}  // namespace corvane

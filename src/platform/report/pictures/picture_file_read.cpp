#include "platform/report/pictures/picture_file_read.h"

#include "platform/base/system_error.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::report {

namespace {

// The most bytes one read asks for: the file's size bounds the whole, the
// step only how much one call of the system takes.
constexpr qint64 readStep = qint64(4) << 20;

QString notARegularFile(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return systemReason(EISDIR);
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("不是普通文件，而是一个管道");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("不是普通文件，而是一个套接字");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("不是普通文件，而是一个设备");
    }
    return QStringLiteral("不是普通文件");
}

class OpenFile {
public:
    explicit OpenFile(int fd) : m_fd(fd) {}
    ~OpenFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// A read going on after interruptions: the bytes read, or -1 with errno set.
ssize_t readSome(int fd, char* into, qint64 count)
{
    ssize_t got = 0;
    do {
        got = ::read(fd, into, std::size_t(count));
    } while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace

PictureFileBytes readPictureFile(const QString& path, qint64 maxBytes)
{
    PictureFileBytes result;
    const auto refused = [&result](QString reason) {
        result.verdict = PictureFileBytes::Verdict::Unreadable;
        result.reason = std::move(reason);
        return result;
    };
    const QByteArray name = QFile::encodeName(path);
    // Judged by its name first, so that a device is never opened (opening one
    // may have effects of its own), and again once open, as the name may have
    // been given to another file in between. Opened without waiting: opening
    // a named pipe waits for a writer that may never come.
    struct stat facts {};
    if (::stat(name.constData(), &facts) == 0 && !S_ISREG(facts.st_mode)) {
        return refused(notARegularFile(facts.st_mode));
    }
    const OpenFile file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0) {
        return refused(systemReason(errno));
    }
    if (::fstat(file.fd(), &facts) != 0) {
        return refused(systemReason(errno));
    }
    if (!S_ISREG(facts.st_mode)) {
        return refused(notARegularFile(facts.st_mode));
    }
    if (facts.st_size > maxBytes) {
        result.verdict = PictureFileBytes::Verdict::TooLarge;
        result.fileSize = facts.st_size;
        return result;
    }
    // A regular file on a local disk never makes a read wait, but a network
    // file system may honour the flag and answer "try again": reads wait.
    const int flags = ::fcntl(file.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return refused(systemReason(errno));
    }
    // Exactly the size the file had when opened: one that ends sooner or
    // goes on (still being copied in, or written while the print reads it)
    // does not hold the picture it had.
    const QString changed = QStringLiteral("文件在读取过程中被改动了");
    const qint64 size = facts.st_size;
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        const ssize_t got = readSome(file.fd(), bytes.data() + at, std::min(readStep, size - at));
        if (got < 0) {
            return refused(systemReason(errno));
        }
        if (got == 0) {
            return refused(changed);
        }
        at += got;
    }
    char more = 0;
    const ssize_t beyond = readSome(file.fd(), &more, 1);
    if (beyond < 0) {
        return refused(systemReason(errno));
    }
    if (beyond > 0) {
        return refused(changed);
    }
    result.verdict = PictureFileBytes::Verdict::Read;
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace corvane::report

#include "platform/base/judged_file.h"

#include "platform/base/system_error.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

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

QString emptyFile()
{
    return QStringLiteral("文件是空的");
}

// The most bytes one system read asks for.
constexpr qint64 readStep = qint64(64) << 10;

constexpr qint64 kKB = 1024;
constexpr qint64 kMB = kKB * 1024;

// The unit a size of this many bytes is said in.
qint64 unitOf(qint64 bytes)
{
    return bytes >= kMB ? kMB : bytes >= kKB ? kKB : 1;
}

// The number and its unit joined by a no-break space: a text that wraps (a
// message box) keeps the two on one line, where "1.1" at a line's end and
// "MB" at the next's start read as two things.
QString withUnit(const QString& number, qint64 unit)
{
    const QChar noBreakSpace(0x00A0);
    return number + noBreakSpace +
           (unit == kMB ? QStringLiteral("MB") : unit == kKB ? QStringLiteral("KB") : QStringLiteral("字节"));
}

// `tenths` tenths of a unit, without a ".0".
QString tenthsOfUnit(qint64 tenths, qint64 unit)
{
    const QString whole = QString::number(tenths / 10);
    return withUnit(tenths % 10 == 0 ? whole : whole + QLatin1Char('.') + QString::number(tenths % 10), unit);
}

}  // namespace

QString shownFileSize(qint64 bytes, SizeRounding rounding)
{
    const qint64 unit = unitOf(bytes);
    if (unit == 1) {
        return withUnit(QString::number(bytes), unit);
    }
    const qint64 rest = bytes % unit;
    const qint64 partTenths = rounding == SizeRounding::Up ? (rest * 10 + unit - 1) / unit : rest * 10 / unit;
    return tenthsOfUnit(bytes / unit * 10 + partTenths, unit);
}

QString shownFileSizeLimit(qint64 bytes)
{
    // In the largest unit that says it exactly in at most three decimals
    // ("1.5 MB"), else in bytes: a limit of 4097 bytes is no "4 KB".
    for (const qint64 unit : {kMB, kKB}) {
        if (bytes >= unit && (bytes % unit) * 1000 % unit == 0) {
            QString number = QString::number(bytes / unit);
            if (const qint64 thousandths = (bytes % unit) * 1000 / unit; thousandths != 0) {
                QString decimals = QStringLiteral("%1").arg(thousandths, 3, 10, QLatin1Char('0'));
                while (decimals.endsWith(QLatin1Char('0'))) {
                    decimals.chop(1);
                }
                number += QLatin1Char('.') + decimals;
            }
            return withUnit(number, unit);
        }
    }
    return withUnit(QString::number(bytes), 1);
}

JudgedFile::JudgedFile(const QString& path, FileSizes sizes) : m_sizes(sizes)
{
    const QByteArray name = QFile::encodeName(path);
    // Judged by its name first, so that a device is never opened, and again
    // once open, as the name may have been given to another file in between.
    // Opened without waiting: opening a named pipe waits for a writer.
    struct stat facts {};
    if (::stat(name.constData(), &facts) != 0) {
        const int error = errno;
        refuse(error == ENOENT ? Verdict::Missing : Verdict::Refused, systemReason(error), error);
        return;
    }
    if (!S_ISREG(facts.st_mode)) {
        refuse(Verdict::Refused, notARegularFile(facts.st_mode));
        return;
    }
    m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        refuse(error == ENOENT ? Verdict::Missing : Verdict::Refused, systemReason(error), error);
        return;
    }
    if (::fstat(m_fd, &facts) != 0) {
        const int error = errno;
        refuse(Verdict::Refused, systemReason(error), error);
        return;
    }
    if (!S_ISREG(facts.st_mode)) {
        refuse(Verdict::Refused, notARegularFile(facts.st_mode));
        return;
    }
    m_size = facts.st_size;
    if (m_size > m_sizes.most) {
        refuse(Verdict::TooLarge, QStringLiteral("文件过大（有%1，这种文件最多%2）")
                                      .arg(shownFileSize(m_size, SizeRounding::Up), shownFileSizeLimit(m_sizes.most)));
        return;
    }
    // A size of nothing is judged by what a read finds: the system's own
    // files say nothing of their size.
    if (m_size > 0 && m_size < m_sizes.least) {
        refuse(Verdict::TooSmall,
               QStringLiteral("文件只有%1，不完整").arg(shownFileSize(m_size, SizeRounding::Down)));
        return;
    }
    // A regular file on a local disk never makes a read wait, but a network
    // file system may honour the flag and answer "try again": reads wait.
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags < 0 || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        refuse(Verdict::Refused, systemReason(error), error);
        return;
    }
    m_verdict = Verdict::Open;
}

JudgedFile::~JudgedFile()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

JudgedFile::JudgedFile(JudgedFile&& other) noexcept
    : m_sizes(other.m_sizes),
      m_verdict(other.m_verdict),
      m_reason(std::move(other.m_reason)),
      m_error(other.m_error),
      m_fd(std::exchange(other.m_fd, -1)),
      m_size(other.m_size)
{
    other.m_verdict = Verdict::Refused;
}

JudgedFile& JudgedFile::operator=(JudgedFile&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_sizes = other.m_sizes;
        m_verdict = std::exchange(other.m_verdict, Verdict::Refused);
        m_reason = std::move(other.m_reason);
        m_error = other.m_error;
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
    }
    return *this;
}

void JudgedFile::refuse(Verdict verdict, QString reason, int error)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_verdict = verdict;
    m_reason = std::move(reason);
    m_error = error;
}

std::optional<QByteArray> JudgedFile::readAll()
{
    if (!isOpen()) {
        return std::nullopt;
    }
    QByteArray bytes;
    qint64 at = 0;
    for (;;) {
        // One byte beyond the most, to know a file that has more.
        const qint64 want = std::min(readStep, m_sizes.most + 1 - at);
        bytes.resize(at + want);
        const ssize_t got = ::pread(m_fd, bytes.data() + at, std::size_t(want), off_t(at));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            refuse(Verdict::Refused, systemReason(error), error);
            return std::nullopt;
        }
        at += got;
        if (got == 0 || at > m_sizes.most) {
            break;
        }
    }
    bytes.truncate(at);
    if (at > m_sizes.most) {
        refuse(Verdict::TooLarge,
               QStringLiteral("文件过大（超过了这种文件最多能有的%1）").arg(shownFileSizeLimit(m_sizes.most)));
        return std::nullopt;
    }
    if (at < m_sizes.least) {
        refuse(Verdict::TooSmall, at == 0 ? emptyFile()
                                          : QStringLiteral("文件只有%1，不完整").arg(shownFileSize(at, SizeRounding::Down)));
        return std::nullopt;
    }
    return bytes;
}

bool JudgedFile::refuseIfEmpty()
{
    if (!isOpen() || m_size > 0 || m_sizes.least == 0) {
        return isOpen();
    }
    char first = 0;
    ssize_t got = 0;
    do {
        got = ::pread(m_fd, &first, 1, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        const int error = errno;
        refuse(Verdict::Refused, systemReason(error), error);
    } else if (got == 0) {
        refuse(Verdict::TooSmall, emptyFile());
    }
    return isOpen();
}

std::optional<QByteArray> readJudgedFile(const QString& path, FileSizes sizes, QString* why,
                                         JudgedFile::Verdict* verdict)
{
    JudgedFile file(path, sizes);
    std::optional<QByteArray> bytes = file.readAll();
    if (why != nullptr) {
        *why = file.reason();
    }
    if (verdict != nullptr) {
        *verdict = file.verdict();
    }
    return bytes;
}

}  // namespace corvane

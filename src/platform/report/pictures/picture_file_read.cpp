#include "platform/report/pictures/picture_file_read.h"

#include "platform/base/system_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane::report {

namespace {

// The most bytes one system read asks for, and so what the buffer holds: a
// read costs this, whatever the file's size.
constexpr qint64 readStep = qint64(256) << 10;

const QString changed = QStringLiteral("文件在读取过程中被改动了");

// A read at `at` going on after interruptions: the bytes read, or -1 with errno set.
ssize_t readAt(int fd, char* into, qint64 count, qint64 at)
{
    ssize_t got = 0;
    do {
        got = ::pread(fd, into, std::size_t(count), off_t(at));
    } while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace

PictureFile::PictureFile(const QString& path, qint64 maxBytes) : m_file(path, FileSizes{0, maxBytes})
{
    // An empty file is left to its decoder, which says what it lacks.
    switch (m_file.verdict()) {
    case JudgedFile::Verdict::Open:
        break;
    case JudgedFile::Verdict::TooLarge:
        m_size = m_file.size();
        m_state = State::TooLarge;
        return;
    case JudgedFile::Verdict::Missing:
    case JudgedFile::Verdict::Refused:
    case JudgedFile::Verdict::TooSmall:
        m_reason = m_file.reason();
        return;
    }
    m_size = m_file.size();
    m_buffer = QByteArray(readStep, Qt::Uninitialized);
    m_state = State::Open;
}

bool PictureFile::failed(QString reason)
{
    m_state = State::Unreadable;
    m_reason = std::move(reason);
    return false;
}

// The buffer filled with the bytes from the position on; false at the
// file's size (nothing beyond it) or once the file cannot be read.
bool PictureFile::fill()
{
    const qint64 at = position();
    m_bufferStart = at;
    m_bufferFilled = 0;
    m_bufferRead = 0;
    if (at >= m_size) {
        // A file that goes on past its size (written while it is read, or
        // one of the system's that holds more than its size says) fails here.
        char more = 0;
        const ssize_t beyond = readAt(m_file.descriptor(), &more, 1, m_size);
        if (beyond != 0) {
            return failed(beyond < 0 ? systemReason(errno) : changed);
        }
        return false;
    }
    const ssize_t got = readAt(m_file.descriptor(), m_buffer.data(), std::min(readStep, m_size - at), at);
    if (got <= 0) {  // none before its size: the file ended sooner
        return failed(got < 0 ? systemReason(errno) : changed);
    }
    m_bufferFilled = got;
    return true;
}

qint64 PictureFile::read(char* into, qint64 count)
{
    if (m_state != State::Open) {
        return -1;
    }
    qint64 done = 0;
    while (done < count) {
        if (m_bufferRead == m_bufferFilled && !fill()) {
            return m_state == State::Open ? done : -1;
        }
        const qint64 step = std::min(count - done, m_bufferFilled - m_bufferRead);
        std::memcpy(into + done, m_buffer.constData() + m_bufferRead, std::size_t(step));
        m_bufferRead += step;
        done += step;
    }
    return done;
}

bool PictureFile::seek(qint64 at)
{
    if (m_state != State::Open || at < 0 || at > m_size) {
        return false;
    }
    if (at >= m_bufferStart && at <= m_bufferStart + m_bufferFilled) {
        m_bufferRead = at - m_bufferStart;
    } else {
        m_bufferStart = at;
        m_bufferFilled = 0;
        m_bufferRead = 0;
    }
    return true;
}

bool PictureFile::endsAsOpened()
{
    if (m_state != State::Open) {
        return false;
    }
    struct stat facts {};
    if (::fstat(m_file.descriptor(), &facts) != 0) {
        return failed(systemReason(errno));
    }
    char more = 0;
    const ssize_t beyond = facts.st_size == m_size ? readAt(m_file.descriptor(), &more, 1, m_size) : 1;
    if (beyond != 0) {
        return failed(beyond < 0 ? systemReason(errno) : changed);
    }
    return true;
}

}  // namespace corvane::report

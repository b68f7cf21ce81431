#include "platform/db/writer_lock.h"

#include "platform/base/error.h"
#include "platform/db/database_errors.h"
#include "platform/db/database_failure.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr int kPollMs = 20;

// The database's folder, locked for this writer: its descriptor, or -1 when
// the folder cannot be opened or locked at all (then the transaction is the
// only hold, as it is until the commit anyway). The folder, not the file, is
// locked: a descriptor of the database file itself, closed again, would drop
// the library's own locks on it.
int holdFolder(const QString& file, QDeadlineTimer deadline)
{
    // The folder the file really is in, as the library writes its journal
    // there: a writer that reaches the file through a link from another
    // folder must wait for the same lock.
    const QFileInfo info(file);
    const QString real = info.canonicalFilePath();
    const QByteArray folder = QFile::encodeName(QFileInfo(real.isEmpty() ? info.absoluteFilePath() : real).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return fd;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            ::close(fd);
            return -1;
        }
        if (deadline.hasExpired()) {
            ::close(fd);
            return -2;
        }
        const qint64 left = deadline.remainingTime();  // -1: no end
        ::usleep(static_cast<useconds_t>(left < 0 ? kPollMs : std::min<qint64>(kPollMs, left)) * 1000);
    }
}

}  // namespace

WriterLock::WriterLock(Connection& connection, int waitMs) : m_connection(connection)
{
    const QString source = QStringLiteral("WriterLock");
    if (!m_connection.isOpen()) {
        throw Error(ErrorNumber::DatabaseOpen, source, QStringLiteral("数据库连接未打开"));
    }
    if (m_connection.inTransaction()) {
        // A writer is one whole transaction; a lock taken inside another
        // transaction could not tell whether it holds the write lock.
        throw Error(ErrorNumber::InvalidArgument, source, QStringLiteral("数据库已在事务中"));
    }
    const auto busy = [&] {
        return Error(ErrorNumber::DatabaseLocked, source,
                     QStringLiteral("数据库正被另一程序写入: %1").arg(m_connection.fileName()));
    };
    const QDeadlineTimer deadline(waitMs);
    m_folder = holdFolder(m_connection.fileName(), deadline);
    if (m_folder == -2) {
        m_folder = -1;
        throw busy();
    }
    sqlite3* db = m_connection.handle();
    sqlite3_busy_timeout(db, static_cast<int>(deadline.remainingTime()));
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, Connection::kBusyTimeoutMs);
    if (rc != SQLITE_OK) {
        releaseFolder();
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            throw busy();
        }
        m_connection.raise(source, QStringLiteral("BEGIN IMMEDIATE"));
    }
    // With the write lock held, no writer is half way: a journal still beside
    // the file is a leftover of one that was killed, which the library would
    // have to reuse and remove at the commit.
    const QString journal = blockingJournal(m_connection.fileName());
    if (!journal.isEmpty()) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        releaseFolder();
        throw Error(ErrorNumber::DatabaseNoAccess, source, journal);
    }
}

WriterLock::~WriterLock()
{
    if (!m_done && m_connection.inTransaction()) {
        try {
            m_connection.rollbackTrans();
        } catch (const Error&) {
            // The connection is already in trouble; the error on its way says why.
        }
    }
    releaseFolder();
}

void WriterLock::commit()
{
    // A refused commit (a reader kept the file the whole wait, a journal that
    // cannot be removed) leaves the transaction open: the destructor rolls it back.
    m_connection.commitTrans();
    m_done = true;
}

void WriterLock::releaseFolder()
{
    if (m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
}

}  // namespace corvane

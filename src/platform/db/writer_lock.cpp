#include "platform/db/writer_lock.h"

#include "platform/base/error.h"

#include <sqlite3.h>

namespace corvane {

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
    sqlite3* db = m_connection.handle();
    sqlite3_busy_timeout(db, waitMs);
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, Connection::kBusyTimeoutMs);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        throw Error(ErrorNumber::DatabaseLocked, source,
                    QStringLiteral("数据库正被另一程序写入: %1").arg(m_connection.fileName()));
    }
    if (rc != SQLITE_OK) {
        m_connection.raise(source, QStringLiteral("BEGIN IMMEDIATE"));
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
}

void WriterLock::commit()
{
    // A refused commit (a reader kept the file the whole wait) leaves the
    // transaction open: the destructor rolls it back.
    m_connection.commitTrans();
    m_done = true;
}

}  // namespace corvane

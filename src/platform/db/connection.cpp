#include "platform/db/connection.h"

#include "platform/base/database_file_size.h"
#include "platform/base/error.h"
#include "platform/base/judged_file.h"
#include "platform/db/database_errors.h"
#include "platform/db/database_failure.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <optional>

#include <sqlite3.h>

namespace corvane {

namespace {
constexpr int kCacheLimit = 256;

// A schema script declares the tables of one database: a few dozen KB at
// most; an empty one declares nothing.
constexpr FileSizes kSchemaFileSizes{1, qint64(4) << 20};

enum class OpenKind { ReadWrite, ReadOnly, Immutable };

// Opens, keys and reads the file once: the library opens lazily, and only the
// first read tells a wrong key, a damaged file or a journal it cannot roll
// back. Answers the handle, or nullptr with what SQLite said.
sqlite3* openAndKey(const QString& file, const QString& password, OpenKind kind, SqliteFailure& why)
{
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    if (kind == OpenKind::ReadWrite) {
        rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    } else {
        QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded() + "?mode=ro";
        if (kind == OpenKind::Immutable) {
            uri += "&immutable=1";
        }
        rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    if (rc == SQLITE_OK) {
        // Before the first read: a file that another process is writing at
        // this moment is waited for, not reported as missing or damaged.
        rc = sqlite3_busy_timeout(db, Connection::kBusyTimeoutMs);
    }
    if (rc == SQLITE_OK && !password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        rc = sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        why = failureOf(db, rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

// A database file is judged before SQLite opens it, as every file the program
// reads: SQLite would open whatever the name leads to, and read a pipe or a
// device for good. An empty file is a new database to SQLite (the schema is
// written into one), so any size up to SQLite's largest is opened.
void judgeDatabaseFile(const QString& file, const QString& source)
{
    const JudgedFile judged(file, FileSizes{0, kMostDatabaseFileBytes});
    if (judged.isOpen()) {
        return;
    }
    const int error = judged.systemError();
    if (judged.verdict() == JudgedFile::Verdict::Missing || error == ENOTDIR) {
        throw Error(ErrorNumber::DatabaseOpen, source, QStringLiteral("找不到数据库文件: %1").arg(file));
    }
    if (error == EACCES && lookUpFile(file) == 0) {
        // Every folder on the way may be entered: the file itself is closed.
        throw Error(ErrorNumber::DatabaseNoAccess, source, QStringLiteral("本账户无权读取数据库文件%1。").arg(file));
    }
    if (error != 0) {
        throw Error(ErrorNumber::DatabaseNoAccess, source, unreachableFileReason(file, error));
    }
    if (QFileInfo(file).isDir()) {
        throw Error(ErrorNumber::DatabaseOpen, source, QStringLiteral("%1是一个文件夹，不是数据库文件。").arg(file));
    }
    // A pipe, a device or a socket, or a file larger than any database.
    throw Error(ErrorNumber::DatabaseOpen, source,
                QStringLiteral("%1%2，不能作为数据库文件打开。").arg(file, judged.reason()));
}

bool inWriteAheadMode(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        wal = mode != nullptr && sqlite3_stricmp(mode, "wal") == 0;
    }
    sqlite3_finalize(stmt);
    return wal;
}

}  // namespace

Connection::~Connection()
{
    close();
}

void Connection::open(const QString& file, const QString& password, Mode mode)
{
    close();
    const QString source = QStringLiteral("Connection");
    judgeDatabaseFile(file, source);
    SqliteFailure why;
    // Index and log files of write-ahead mode that were there before: a
    // reader that finds them uses them; any others it makes are its own.
    const QString walFile = file + QStringLiteral("-wal");
    const QString indexFile = file + QStringLiteral("-shm");
    const bool hadWalFiles = QFileInfo::exists(walFile) || QFileInfo::exists(indexFile);
    sqlite3* db = openAndKey(file, password, mode == Mode::ReadOnly ? OpenKind::ReadOnly : OpenKind::ReadWrite, why);
    if (db == nullptr && mode == Mode::ReadOnly) {
        // A file in write-ahead mode cannot be read from a folder the user
        // cannot write to (its index file would have to be made there); read
        // it as an immutable file instead. Our own files never come here: they
        // are in rollback-journal mode, which a reader never writes beside.
        SqliteFailure ignored;
        db = openAndKey(file, password, OpenKind::Immutable, ignored);
    } else if (db != nullptr && mode == Mode::ReadOnly && !hadWalFiles && inWriteAheadMode(db)) {
        // In a folder the user can write to, the reader of a file in
        // write-ahead mode has made its index and log files, and a reader
        // never removes them: remove them and read the file as immutable.
        sqlite3_close_v2(db);
        QFile::remove(walFile);
        QFile::remove(indexFile);
        db = openAndKey(file, password, OpenKind::Immutable, why);
    }
    if (db == nullptr) {
        throw databaseError(why, file, !password.isEmpty(), source, QString());
    }
    if (mode == Mode::ReadWrite) {
        // Each database stays one self-contained file (users copy and back
        // them up as single files, and a read-only folder can still read
        // them): a rollback journal that exists only during a write. A file
        // left in write-ahead mode by an earlier version is turned back; a
        // file the user cannot write keeps its mode and is only read.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    m_db = db;
    m_file = file;
    m_keyed = !password.isEmpty();
}

void Connection::close()
{
    finalizeCache();
    if (m_db != nullptr) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_file.clear();
}

void Connection::finalizeCache()
{
    for (sqlite3_stmt* stmt : std::as_const(m_cache)) {
        sqlite3_finalize(stmt);
    }
    m_cache.clear();
}

void Connection::requireOpen(const char* source) const
{
    if (m_db == nullptr) {
        throw Error(ErrorNumber::DatabaseOpen, QLatin1String(source), QStringLiteral("数据库连接未打开"));
    }
}

void Connection::raise(const QString& source, const QString& context) const
{
    // A failure whose cause is the file (damaged, full disk, not writable,
    // a journal left beside it) names the file; others keep SQLite's text.
    throw databaseError(failureOf(m_db, sqlite3_errcode(m_db)), m_file, m_keyed, source, context);
}

sqlite3_stmt* Connection::prepare(const QString& sql)
{
    requireOpen("Connection");
    if (sqlite3_stmt* cached = m_cache.value(sql, nullptr)) {
        sqlite3_reset(cached);
        sqlite3_clear_bindings(cached);
        return cached;
    }
    if (m_cache.size() >= kCacheLimit) {
        finalizeCache();
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK) {
        raise(QStringLiteral("Connection"), sql);
    }
    if (stmt == nullptr) {
        throw Error(ErrorNumber::DatabaseSql, QStringLiteral("Connection"), QStringLiteral("空语句: %1").arg(sql));
    }
    m_cache.insert(sql, stmt);
    return stmt;
}

void Connection::bind(sqlite3_stmt* stmt, const std::vector<Value>& params)
{
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt)) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("Connection"),
                    QStringLiteral("参数个数不符: %1").arg(QString::fromUtf8(sqlite3_sql(stmt))));
    }
    for (int i = 0; i < static_cast<int>(params.size()); ++i) {
        const Value& v = params[static_cast<std::size_t>(i)];
        const int pos = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, pos);
        } else {
            switch (v.type()) {
            case FieldType::Int16:
            case FieldType::Int32:
            case FieldType::Int64:
                rc = sqlite3_bind_int64(stmt, pos, v.toInt64());
                break;
            case FieldType::Bool:
                rc = sqlite3_bind_int64(stmt, pos, v.toBool() ? 1 : 0);
                break;
            case FieldType::Currency: {
                const Currency c = v.toCurrency();
                if (c.ticks() % Currency::Scale == 0) {
                    rc = sqlite3_bind_int64(stmt, pos, c.ticks() / Currency::Scale);
                } else {
                    rc = sqlite3_bind_double(stmt, pos, c.toDouble());
                }
                break;
            }
            case FieldType::Double:
            case FieldType::Single:
                rc = sqlite3_bind_double(stmt, pos, v.toDouble());
                break;
            case FieldType::Text:
            case FieldType::Date:
            case FieldType::Unknown: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, pos, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            raise(QStringLiteral("Connection"), QString::fromUtf8(sqlite3_sql(stmt)));
        }
    }
}

int Connection::execute(const QString& sql, const std::vector<Value>& params)
{
    sqlite3_stmt* stmt = prepare(sql);
    bind(stmt, params);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        raise(QStringLiteral("Connection"), sql);
    }
    return sqlite3_changes(m_db);
}

void Connection::executeScript(const QString& sql)
{
    requireOpen("Connection");
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        raise(QStringLiteral("Connection"), QString());
    }
}

void Connection::beginTrans()
{
    execute(QStringLiteral("BEGIN"));
}

void Connection::commitTrans()
{
    execute(QStringLiteral("COMMIT"));
}

void Connection::rollbackTrans()
{
    execute(QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    return m_db != nullptr && sqlite3_get_autocommit(m_db) == 0;
}

namespace {
// Scopes nest strictly, so one name serves every level: SQLite acts on the
// innermost savepoint of that name.
const QString kSavepoint = QStringLiteral("nested_step");
}  // namespace

Transaction::Transaction(Connection& connection)
    : m_connection(connection), m_nested(connection.inTransaction())
{
    if (m_nested) {
        m_connection.execute(QStringLiteral("SAVEPOINT ") + kSavepoint);
    } else {
        m_connection.beginTrans();
    }
}

Transaction::~Transaction()
{
    if (!m_done && m_connection.inTransaction()) {
        try {
            if (m_nested) {
                m_connection.execute(QStringLiteral("ROLLBACK TO ") + kSavepoint);
                m_connection.execute(QStringLiteral("RELEASE ") + kSavepoint);
            } else {
                m_connection.rollbackTrans();
            }
        } catch (const Error&) {
            // The connection is already in trouble; the original error is what matters.
        }
    }
}

void Transaction::commit()
{
    if (m_nested) {
        m_connection.execute(QStringLiteral("RELEASE ") + kSavepoint);
    } else {
        m_connection.commitTrans();
    }
    m_done = true;
}

void createDatabaseFromSchema(const QString& dbFile, const QString& schemaFile, const QString& password)
{
    QString why;
    JudgedFile::Verdict verdict = JudgedFile::Verdict::Open;
    const std::optional<QByteArray> schema = readJudgedFile(schemaFile, kSchemaFileSizes, &why, &verdict);
    if (!schema) {
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("createDatabaseFromSchema"),
                    verdict == JudgedFile::Verdict::Missing
                        ? QStringLiteral("找不到数据库结构文件: %1").arg(schemaFile)
                        : QStringLiteral("无法读取数据库结构文件 %1：%2").arg(schemaFile, why));
    }
    const QString script = QString::fromUtf8(*schema);
    QFile::remove(dbFile);
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(dbFile);
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw Error(ErrorNumber::DatabaseOpen, QStringLiteral("createDatabaseFromSchema"),
                    QStringLiteral("无法创建数据库: %1").arg(dbFile));
    }
    if (!password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        sqlite3_key(db, key.constData(), key.size());
    }
    sqlite3_close_v2(db);
    Connection c;
    c.open(dbFile, password);
    // One transaction: a schema of many tables is one sync, not one per statement.
    c.executeScript(QStringLiteral("BEGIN;\n") + script + QStringLiteral("\n;COMMIT;"));
}

}  // namespace corvane

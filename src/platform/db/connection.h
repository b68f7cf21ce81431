#pragma once

#include "platform/db/value.h"

#include <QHash>
#include <QString>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace corvane {

// One open database file. A non-empty password keys the file (SQLCipher);
// an empty password opens a plain SQLite file. A missing, damaged or wrongly
// keyed file is an open failure (Error), never a crash; the open reads the
// file's schema, so that such a file is told at the open, not at a later
// statement. Files opened for
// writing are kept in rollback-journal mode (one self-contained file); a file
// opened read-only never gets anything written beside it, so it can be read
// from a folder the user cannot write to.
class Connection {
public:
    enum class Mode { ReadWrite, ReadOnly };
    // How long a statement waits for a lock another process holds.
    static constexpr int kBusyTimeoutMs = 2000;

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const QString& file, const QString& password, Mode mode = Mode::ReadWrite);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString& fileName() const { return m_file; }

    // Runs one statement; every value typed by a user goes in as a parameter.
    // Answers the number of rows changed.
    int execute(const QString& sql, const std::vector<Value>& params = {});
    // Runs a script of several statements (schema files).
    void executeScript(const QString& sql);

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

    // A prepared statement from a small cache, reset and with its bindings cleared.
    sqlite3_stmt* prepare(const QString& sql);
    void bind(sqlite3_stmt* stmt, const std::vector<Value>& params);
    [[noreturn]] void raise(const QString& source, const QString& context) const;
    sqlite3* handle() const { return m_db; }

private:
    void requireOpen(const char* source) const;
    void finalizeCache();

    sqlite3* m_db = nullptr;
    QString m_file;
    bool m_keyed = false;
    QHash<QString, sqlite3_stmt*> m_cache;
};

// Rolls back unless committed: one proposal step writes all or nothing.
// Begun while the connection already runs a transaction (a writer holding
// the database for a whole proposal), it is a savepoint of that one: its
// rollback undoes only its own writes, its commit leaves them to the outer
// transaction.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_connection;
    bool m_nested = false;
    bool m_done = false;
};

// Creates a new database file from a schema script (replacing an old file), keyed with the password.
void createDatabaseFromSchema(const QString& dbFile, const QString& schemaFile, const QString& password);

}  // namespace corvane

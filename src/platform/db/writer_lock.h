#pragma once

#include "platform/db/connection.h"
#include "platform/db/database_errors.h"

namespace corvane {

// Holds a database for one writer from its first write until it lets go,
// across several steps (store a proposal, commit it, read it back to print
// it). Two holds serialise the writers:
// - the database folder, locked (flock) for the writer's whole time, so that
//   a second writer waits for the first to let go, also after its commit;
// - BEGIN IMMEDIATE, the write lock of the store's transaction: readers keep
//   reading the last committed state meanwhile.
// Transactions begun inside are savepoints of this one.
//
// When another writer keeps the database for the whole wait, the constructor
// raises ErrorNumber::DatabaseLocked and nothing is held. A journal left
// beside the file by a writer that did not finish, which this account could
// neither write nor remove, would make the commit fail after the store: the
// constructor refuses it at once, naming it. Destroyed without commit(), it
// rolls back.
class WriterLock {
public:
    static constexpr int kDefaultWaitMs = 5000;

    explicit WriterLock(Connection& connection, int waitMs = kDefaultWaitMs);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // Makes every write since the constructor permanent. The folder stays
    // held until the lock is destroyed: no other writer changes what was
    // committed while this one still reads it.
    void commit();
    bool committed() const { return m_done; }
    // Whether the transaction is still open (the library rolls it back on
    // its own after a full disk or an I/O error).
    bool inTransaction() const { return m_connection.inTransaction(); }

private:
    void releaseFolder();

    Connection& m_connection;
    int m_folder = -1;
    bool m_done = false;
};

}  // namespace corvane

#pragma once

#include "platform/db/connection.h"

namespace corvane {

namespace ErrorNumber {
// Another writer holds the database (the number of "currently locked").
inline constexpr int DatabaseLocked = 3218;
}  // namespace ErrorNumber

// Holds a database for one writer from its first write to its commit, across
// several steps (store a proposal, then read it back to print it). BEGIN
// IMMEDIATE takes the write lock at once: a second process that wants to
// write waits for it instead of interleaving its own statements, while
// readers keep reading the last committed state. Transactions begun inside
// are savepoints of this one.
//
// When another writer keeps the database for the whole wait, the constructor
// raises ErrorNumber::DatabaseLocked and nothing is held. Destroyed without
// commit(), it rolls back.
class WriterLock {
public:
    static constexpr int kDefaultWaitMs = 5000;

    explicit WriterLock(Connection& connection, int waitMs = kDefaultWaitMs);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // Makes every write since the constructor permanent and lets the next writer in.
    void commit();

private:
    Connection& m_connection;
    bool m_done = false;
};

}  // namespace corvane

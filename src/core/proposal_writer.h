#pragma once

#include "platform/db/writer_lock.h"

#include <QString>

#include <exception>
#include <optional>

namespace corvane {

// The message of a store or commit that failed: "保存计划失败", followed by the
// cause where it lies in the database file (a full disk, a damaged or
// unwritable file, a journal left by another account). Other causes are for
// the event log, not for the agent.
QString saveFailedText(const std::exception& failure);

// One proposal's store and print hold the working database as its only
// writer, from before the working tables are emptied until the finished
// document has been copied for the viewer and the viewer started on the copy. Another copy of the program on the
// same program folder (a second account, a developer tool) that prints at
// the same moment waits a few seconds and is then told to try again; it
// never prints from, or overwrites, a proposal half way.
//
// The hold serialises writers; it adds no rollback of its own: the store is
// all or nothing by itself, and a stored proposal stays stored whatever
// happens to its print. A road commits its store before it prints (commit()),
// so that a refused commit ends the road with no document; the hold stays
// until finish(). Destroyed without a commit (an error left the store, and
// the road has reported it), the writer rolls back what is left of the store.
class ProposalWriter {
public:
    // The message shown when another writer kept the database all the wait.
    static const QString BusyMessage;

    ProposalWriter() = default;
    ~ProposalWriter();
    ProposalWriter(const ProposalWriter&) = delete;
    ProposalWriter& operator=(const ProposalWriter&) = delete;

    // Takes the working database. False, after the busy message, when another
    // writer holds it; any other failure is raised.
    bool take();
    // Commits what the road stored, keeping the hold; a refusal is raised.
    void commit();
    // Commits what is not committed yet and lets the next writer in. A
    // refused commit is logged and shown as a failed save; answers whether
    // it held.
    bool finish();

private:
    std::optional<WriterLock> m_lock;
};

}  // namespace corvane

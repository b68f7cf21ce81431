#pragma once

#include "platform/db/connection.h"

#include <memory>

namespace corvane {

// The three connections of the run, opened at sign-in and kept until the end.
extern std::unique_ptr<Connection> BulkLoadConnection;  // rates, product switch, product texts (read only)
extern std::unique_ptr<Connection> AgentConnection;     // agents and agencies
extern std::unique_ptr<Connection> InvestConnection;    // the working tables of the last proposal

// Opens the three databases in order with the database password of the
// settings: the rate database from the program folder, the agents and the
// working database from this user's working folder (userDataPath), copied
// there from the program folder on first use. On the first failure shows that
// database's message (or that its copy could not be made), closes what it
// opened and answers false.
bool OpenDatabases();
// Closes and releases whatever is open; never fails.
void CloseDatabases();

// The connection objects, failing with a clear error when sign-in has not opened them.
Connection& bulkLoad();
Connection& agentDb();
Connection& investDb();

}  // namespace corvane

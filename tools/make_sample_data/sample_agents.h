#pragma once

namespace corvane {
class Connection;
}

namespace corvane::sample {

// A few sample agents and one agency for the agent database.
void writeSampleAgents(Connection& db);

}  // namespace corvane::sample

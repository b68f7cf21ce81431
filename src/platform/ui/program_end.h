#pragma once

#include <functional>

namespace corvane {

// Ends the program: every event loop returns and main() finishes. Tests
// replace the ending with their own handler, since a real end would stop
// the test's own dialogs.
void EndProgram();

// Installs the handler EndProgram calls (an empty one restores the real
// ending) and answers the previous one.
std::function<void()> setEndProgramHandler(std::function<void()> handler);

}  // namespace corvane

#pragma once

namespace corvane {

// The start-up procedure. When another copy of the program is running it
// answers false at once (no window, no message) and the caller ends.
// Otherwise it sets the run's globals (InitBizGlobals, InitPageChoices),
// shows the sign-in window and answers true; from then on the program lives
// on window events. Errors of its own steps are ignored.
bool Main();

// The every-other-year flag of the first chart series := true.
void InitBizGlobals();

}  // namespace corvane

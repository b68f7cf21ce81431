#pragma once

class QString;

namespace corvane {

// The start-up procedure. When another copy of the program is running it
// answers false at once (no window, no message) and the caller ends; when
// the lock's path holds a link or another account's file it says so, titled
// "错误", and answers false.
// Otherwise it sets the run's globals (InitBizGlobals, InitPageChoices),
// shows the sign-in window and answers true; from then on the program lives
// on window events. Errors of its own steps are ignored.
bool Main();

// The every-other-year flag of the first chart series := true.
void InitBizGlobals();

// When the settings the program read at start could not be read (settings.ini
// missing or unreadable), tries once more; when that fails too, says so,
// naming the file, titled "错误", writes the reason to the event log and
// answers false.
bool EnsureSettingsRead();

// The lock that keeps a second copy out (tests use a lock of their own; empty
// restores the user's lock).
void setSingleInstanceLockFile(const QString& lockFile);

}  // namespace corvane

#pragma once

#include <QString>

namespace corvane {

// Folders under the program folder; each ends with a separator.
QString GetAppPath();
QString GetDatabasePath();
QString GetReportPath();
QString GetPicsPath();

// The program folder is the executable's folder; tests and tools point it
// elsewhere (an empty text restores the default).
void setProgramFolder(const QString& folder);

// The file the install writes into the program folder: the installed
// folder's absolute path.
inline constexpr const char* kInstalledMark = ".corvane-installed";

// Where this user's working files live (the agents, the working database and
// the proposal PDF); ends with a separator. A program folder the user can
// write to (a staged folder, a copy on a desktop) is its own working folder;
// an installed one (it holds the mark the install writes, naming it), or one
// whose mode does not let the user write, keeps them in
// $XDG_DATA_HOME/corvane/ (~/.local/share/corvane/ by default), for root too.
// Everything else is always read from the program folder.
QString userDataPath();
// This account's own folder of the program, $XDG_DATA_HOME/corvane/
// (~/.local/share/corvane/ by default), whatever the program folder; ends
// with a separator. It is userDataPath() when that is not the program folder.
QString accountDataPath();
// The Database folder of userDataPath().
QString userDatabasePath();
// True when userDataPath() is not the program folder, so that the working
// databases are copied there from the program folder on first use.
bool userDataIsSeparate();

}  // namespace corvane

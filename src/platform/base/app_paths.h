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

}  // namespace corvane

#pragma once

#include "platform/base/written_file.h"

#include <QString>

namespace corvane {

// The desktop's viewer reads its file a second or two after it was started.
// By then another print on the same folder (a colleague on a shared program
// folder, a developer tool) may have replaced the proposal, and the viewer
// would show that print's client, or nothing when the new file is not
// readable for this account. So the viewer is handed a copy of its own, made
// while the print still holds the folder: <folder>/print-XXXXXX/<file name>,
// in a folder only this account may enter, read-only, and never replaced.
// It is read from the descriptor the print wrote through, not by the name:
// a colleague on a shared folder may have put his own file there, or a link
// to a private file of this account, the moment after the print.
struct ViewingCopy {
    QString file;        // the copy; empty when none could be made
    QString failedPath;  // else the file or folder that failed,
    QString reason;      // and the reason, for the agent
};

// Copies the document as written, under its file name. The copies of earlier prints go first: those of more
// than a day ago, and all but the newest few unless made within the last
// minute, so that a viewer still starting finds its file while the folder
// never grows beyond a handful of files. Copies that are left are emptied at
// log-out with the runtime folder, or at a later print.
ViewingCopy makeViewingCopy(const WrittenFile& document);

// Removes a copy that no viewer was started on.
void dropViewingCopy(const QString& file);

// Where the copies live, ending with a separator: $XDG_RUNTIME_DIR/corvane/
// viewing/ when the runtime folder is this account's own (its owner, no
// access for others, as the session makes it), else accountDataPath() +
// "viewing/" (a shell of another account or none, root by sudo).
QString viewingCopiesFolder();

// The newest copies kept whatever their age (the one being made included),
// the age in seconds below which no copy goes however many follow (a viewer
// may still be starting on it), and the age past which any copy goes.
inline constexpr int kKeptViewingCopies = 16;
inline constexpr long long kViewingCopyGrace = 60;
inline constexpr long long kViewingCopyLifetime = 24 * 60 * 60;

}  // namespace corvane

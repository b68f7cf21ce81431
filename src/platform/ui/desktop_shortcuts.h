#pragma once

#include <QString>

namespace corvane {

// Shortcuts to the program are freedesktop launchers (".desktop" files).
// The three places a user can ask for, and the folders that play them:
//   Desktop     - the XDG desktop folder: XDG_DESKTOP_DIR of
//                 $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default),
//                 else ~/Desktop (also when that file is there but cannot
//                 be read: it is never waited for, its cause is logged).
//                 File managers and desktops show it.
//   QuickLaunch - $XDG_DATA_HOME/applications (~/.local/share/applications by
//                 default): the launchers of the desktop's application menu
//                 and search, from which docks and panels start and pin programs.
//   Favorites   - ~/Favorites: no freedesktop folder collects favourite
//                 launchers, so the user's own folder of that name holds them,
//                 where the file manager shows and can bookmark it.
// Each is found from the environment at the moment of the call.
enum class ShortcutPlace { Desktop, QuickLaunch, Favorites };

// The folder of a place; empty when HOME is not set.
QString shortcutFolder(ShortcutPlace place);

// Writes folder/name.desktop: an application launcher named `name` with the
// description as its comment, starting `target` in the target's folder and
// shown with the picture file `icon` (an absolute path; none when empty). The
// folder is created when missing; the file is marked executable, as desktops
// ask of launchers they trust. Answers the file written; throws Error
// (number 75, path/file access error) when the file cannot be written.
QString writeDesktopShortcut(const QString& folder, const QString& name, const QString& description,
                             const QString& target, const QString& icon = QString());

}  // namespace corvane

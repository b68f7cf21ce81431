#pragma once

#include <QString>

namespace corvane {

// Shortcuts to the program: freedesktop launchers written as
// <folder>/<name>.desktop (see platform/ui/desktop_shortcuts.h for the
// folders that play the desktop, quick-launch and favourites).

// Writes the shortcut into the folder, shown with the program's icon
// (corvane.png in the program folder); a failure raises Error to the caller.
void CreateShellLink(const QString& target, const QString& folder, const QString& name, const QString& description);

// CreateShellLink in the place's folder. With HOME not set there is no such
// folder to find: that raises Error (number 75) saying so.
void CreateDesktopLink(const QString& target, const QString& name, const QString& description);
void CreateQuickLaunchLink(const QString& target, const QString& name, const QString& description);
void CreateFavoritesLink(const QString& target, const QString& name, const QString& description);

}  // namespace corvane

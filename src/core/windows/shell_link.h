#pragma once

#include <QString>

namespace corvane {

// Shortcuts to the program: freedesktop launchers written as
// <folder>/<name>.desktop (see platform/ui/desktop_shortcuts.h for the
// folders that play the desktop, quick-launch and favourites).

// Writes the shortcut into the folder; a failure raises Error to the caller.
void CreateShellLink(const QString& target, const QString& folder, const QString& name, const QString& description);

// CreateShellLink in the place's folder; nothing when HOME is not set.
void CreateDesktopLink(const QString& target, const QString& name, const QString& description);
void CreateQuickLaunchLink(const QString& target, const QString& name, const QString& description);
void CreateFavoritesLink(const QString& target, const QString& name, const QString& description);

}  // namespace corvane

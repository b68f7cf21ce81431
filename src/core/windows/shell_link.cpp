#include "core/windows/shell_link.h"

#include "platform/ui/desktop_shortcuts.h"

namespace corvane {

namespace {

void createIn(ShortcutPlace place, const QString& target, const QString& name, const QString& description)
{
    const QString folder = shortcutFolder(place);
    if (folder.isEmpty()) {
        return;
    }
    CreateShellLink(target, folder, name, description);
}

}  // namespace

void CreateShellLink(const QString& target, const QString& folder, const QString& name, const QString& description)
{
    writeDesktopShortcut(folder, name, description, target);
}

void CreateDesktopLink(const QString& target, const QString& name, const QString& description)
{
    createIn(ShortcutPlace::Desktop, target, name, description);
}

void CreateQuickLaunchLink(const QString& target, const QString& name, const QString& description)
{
    createIn(ShortcutPlace::QuickLaunch, target, name, description);
}

void CreateFavoritesLink(const QString& target, const QString& name, const QString& description)
{
    createIn(ShortcutPlace::Favorites, target, name, description);
}

}  // namespace corvane

/*
 * Resolves each shortcut place to its folder and writes the program's launcher there. All three
 * place functions go through createIn, which turns a folder that cannot be found into an Error
 * before anything is written.
 */
#include "core/windows/shell_link.h"

#include "platform/base/app_paths.h"
#include "platform/base/error.h"
#include "platform/ui/desktop_shortcuts.h"

namespace corvane {

namespace {

QString placeName(ShortcutPlace place)
{
    switch (place) {
    case ShortcutPlace::Desktop:
        return QStringLiteral("桌面文件夹");
    case ShortcutPlace::QuickLaunch:
        return QStringLiteral("应用程序菜单的文件夹");
    case ShortcutPlace::Favorites:
        return QStringLiteral("收藏夹文件夹");
    }
    // Only for a value outside the enum; the message then names no folder.
    return QString();
}

void createIn(ShortcutPlace place, const QString& target, const QString& name, const QString& description)
{
    const QString folder = shortcutFolder(place);
    // An empty folder is the only failure checked here; a failure writing the file goes on to the
    // caller through CreateShellLink.
    if (folder.isEmpty()) {
        // Every place lies in the account's home folder, which only HOME names.
        throw Error(ErrorNumber::FileAccess, QStringLiteral("CreateShellLink"),
                    QStringLiteral("无法创建快捷方式：找不到%1，因为环境变量HOME没有设置。").arg(placeName(place)));
    }
    CreateShellLink(target, folder, name, description);
}

}  // namespace

void CreateShellLink(const QString& target, const QString& folder, const QString& name, const QString& description)
{
    // The icon path is the program folder joined with corvane.png; whether that file exists is not
    // checked here.
    writeDesktopShortcut(folder, name, description, target, GetAppPath() + QStringLiteral("corvane.png"));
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

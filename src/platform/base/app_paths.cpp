#include "platform/base/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace corvane {

namespace {
QString g_programFolder;

QString programFolder()
{
    QString folder = g_programFolder;
    if (folder.isEmpty()) {
        folder = QCoreApplication::applicationDirPath();
    }
    while (folder.size() > 1 && folder.endsWith(u'/')) {
        folder.chop(1);
    }
    return folder;
}

bool writable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// $XDG_DATA_HOME when it is an absolute path (a relative one is ignored, as
// the freedesktop rules say), else ~/.local/share of the account.
QString dataHome()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(xdg)) {
        return QDir::cleanPath(xdg);
    }
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) {
        if (const passwd* account = ::getpwuid(::getuid())) {
            home = QFile::decodeName(account->pw_dir);
        }
    }
    return QDir::cleanPath(home + QStringLiteral("/.local/share"));
}
}  // namespace

void setProgramFolder(const QString& folder)
{
    g_programFolder = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString GetAppPath()
{
    return programFolder() + u'/';
}

QString GetDatabasePath()
{
    return GetAppPath() + QStringLiteral("Database/");
}

QString GetReportPath()
{
    return GetAppPath() + QStringLiteral("Report/");
}

QString GetPicsPath()
{
    return GetAppPath() + QStringLiteral("Pics/");
}

bool userDataIsSeparate()
{
    // The proposal is written into the folder and the databases' journals
    // beside them, so both folders must take new files.
    const bool databaseFolderWritable = !QFile::exists(GetDatabasePath()) || writable(GetDatabasePath());
    return !(writable(GetAppPath()) && databaseFolderWritable);
}

QString userDataPath()
{
    return userDataIsSeparate() ? dataHome() + QStringLiteral("/corvane/") : GetAppPath();
}

QString userDatabasePath()
{
    return userDataPath() + QStringLiteral("Database/");
}

}  // namespace corvane

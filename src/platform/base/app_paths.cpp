#include "platform/base/app_paths.h"

#include "platform/base/event_log.h"
#include "platform/base/judged_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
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

// Whether this account can write to the folder and its mode lets it, judged
// by its owner, group and other bits alone: root's power to write anywhere
// must not turn a read-only program folder into a working folder, and a
// folder on a read-only disk is no working folder whatever its mode says.
bool modeLetsWrite(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::access(name.constData(), W_OK) != 0 || ::stat(name.constData(), &status) != 0) {
        return false;
    }
    if (status.st_uid == ::geteuid()) {
        return (status.st_mode & S_IWUSR) != 0;
    }
    bool inGroup = status.st_gid == ::getegid();
    if (!inGroup) {
        const int count = ::getgroups(0, nullptr);
        std::vector<gid_t> groups(count > 0 ? std::size_t(count) : 0);
        const int got = ::getgroups(count, groups.data());
        inGroup = got > 0 && std::find(groups.begin(), groups.begin() + got, status.st_gid) != groups.begin() + got;
    }
    return (status.st_mode & (inGroup ? S_IWGRP : S_IWOTH)) != 0;
}

// The mark holds one absolute path and a line end: at most the longest path
// the system takes.
constexpr FileSizes kMarkFileSizes{1, PATH_MAX + 1};

// The folder's mode is asked again and again (every path of the user's
// files): a mark that cannot be read is told once, not at every ask.
void logUnreadableMark(const QString& markFile, const QString& why)
{
    static QMutex guard;
    static QSet<QString> told;
    const QString entry = QStringLiteral("安装标记文件 %1 无法读取（%2），程序文件夹按未安装处理。").arg(markFile, why);
    {
        const QMutexLocker lock(&guard);
        if (told.contains(entry)) {
            return;
        }
        told.insert(entry);
    }
    eventLog().write(QStringLiteral("AppPaths"), entry);
}

// The install leaves a mark naming the folder it installed, so that an
// installation is one whoever runs it and whatever its mode; a copy made
// elsewhere carries the mark but does not match it. A mark that is there but
// cannot be read (a pipe, a folder, no access, an empty file) is no mark:
// the folder is judged by its mode alone, and the event log says why.
bool isInstalledFolder(const QString& folder)
{
    const QString markFile = folder + QLatin1String(kInstalledMark);
    QString why;
    JudgedFile::Verdict verdict = JudgedFile::Verdict::Open;
    const std::optional<QByteArray> mark = readJudgedFile(markFile, kMarkFileSizes, &why, &verdict);
    if (!mark) {
        if (verdict != JudgedFile::Verdict::Missing) {
            logUnreadableMark(markFile, why);
        }
        return false;
    }
    const QString installedAt = QFileInfo(QString::fromUtf8(*mark).trimmed()).canonicalFilePath();
    return !installedAt.isEmpty() && installedAt == QFileInfo(folder).canonicalFilePath();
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
    const QString database = GetDatabasePath();
    const bool databaseFolderWritable = !QFileInfo::exists(database) || modeLetsWrite(database);
    return isInstalledFolder(GetAppPath()) || !modeLetsWrite(GetAppPath()) || !databaseFolderWritable;
}

QString accountDataPath()
{
    return dataHome() + QStringLiteral("/corvane/");
}

QString userDataPath()
{
    return userDataIsSeparate() ? accountDataPath() : GetAppPath();
}

QString userDatabasePath()
{
    return userDataPath() + QStringLiteral("Database/");
}

}  // namespace corvane

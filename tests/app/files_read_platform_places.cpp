#include "app/files_read_places.h"

#include "core/connections.h"
#include "core/windows/startup.h"
#include "platform/base/app_paths.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/base/private_copy.h"
#include "platform/base/settings.h"
#include "platform/report/packaged_faces.h"
#include "platform/report/pictures/picture_file.h"
#include "platform/report/report.h"
#include "support/recording_event_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace corvane::test {
namespace {

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// The program folder points at the test's folder while a place reads.
class ProgramFolderAt {
public:
    explicit ProgramFolderAt(const QString& folder) { setProgramFolder(folder); }
    ~ProgramFolderAt() { setProgramFolder(QString()); }
    ProgramFolderAt(const ProgramFolderAt&) = delete;
    ProgramFolderAt& operator=(const ProgramFolderAt&) = delete;
};

// The rate database is found in the program folder's Database/: a program
// folder beside the file whose Database/ is the file's own folder.
QString programFolderBeside(const QString& path)
{
    return folderOf(path) + QStringLiteral("/program");
}

QString databaseAsNamed(const QString& path)
{
    return programFolderBeside(path) + QStringLiteral("/Database/") + QFileInfo(path).fileName();
}

QString picture(const QString& path)
{
    try {
        report::loadPictureFile(path);
        return {};
    } catch (const Error& error) {
        return error.description();
    }
}

// As at sign-in: the rate database is the first the program opens, and the
// agent reads its message.
QString rateDatabase(const QString& path)
{
    const QString program = programFolderBeside(path);
    if (!QDir().mkpath(program) || !QFile::link(folderOf(path), program + QStringLiteral("/Database"))) {
        return QStringLiteral("<no program folder>");
    }
    const ProgramFolderAt at(program);
    setCurrentSettings(Settings{});
    ScopedRecordingMessages messages;
    const RecordingEventLog log;
    const bool opened = OpenDatabases();
    CloseDatabases();
    return opened ? QString() : messages.texts().join(u'\n');
}

QString layout(const QString& path)
{
    try {
        report::Report report;
        report.loadLayout(path);
        return {};
    } catch (const Error& error) {
        return error.description();
    }
}

// As at start, then at sign-in: what the agent is told, then what the event
// log keeps.
QString settings(const QString& path)
{
    const ProgramFolderAt at(folderOf(path));
    ScopedRecordingMessages messages;
    const RecordingEventLog log;
    setCurrentSettings(Settings::load(settingsFile()));
    const bool read = EnsureSettingsRead();
    setCurrentSettings(Settings{});
    return read ? QString() : (messages.texts() + log.entries).join(u'\n');
}

// The working database seeded from the installed one: the event log keeps why not.
QString privateCopySource(const QString& path)
{
    const QString user = folderOf(path) + QStringLiteral("/user");
    QString why;
    if (!QDir().mkpath(user) || copyFileOwnerOnly(path, user + QStringLiteral("/Agent.db"), &why)) {
        return {};
    }
    return why;
}

// Asked whenever a user's file is placed: the event log says why a mark is no mark.
QString installedMark(const QString& path)
{
    const ProgramFolderAt at(folderOf(path));
    const RecordingEventLog log;
    userDataIsSeparate();
    return log.entries.join(u'\n');
}

// At start, the font package's file list that says which faces the program takes.
QString fontPackageList(const QString& path)
{
    return report::packageFilesListedIn(path, QStringLiteral("fonts-wqy-zenhei")).missing;
}

}  // namespace

std::vector<FileReadPlace> platformPlaces()
{
    return {
        {"Picture", QStringLiteral("NORDALogo.jpg"), picture,
         [](FileCondition condition, const QString& path, const QString& cause) {
             // An empty file is judged by its decoder, as a picture of no kind.
             return QStringLiteral("无法读取图片文件：%1（%2）")
                 .arg(path, condition == FileCondition::Empty ? QStringLiteral("不是程序能读取的图片格式") : cause);
         }},
        {"RateDatabase", QStringLiteral("BulkLoad.db"), rateDatabase,
         [](FileCondition condition, const QString& path, const QString& cause) {
             const QString file = databaseAsNamed(path);
             switch (condition) {
             case FileCondition::Missing:
                 return QStringLiteral("Access数据库缺少BulkLoad文件 ");
             case FileCondition::Empty:
                 return QStringLiteral("数据库文件%1是空文件，其中没有数据库。").arg(file);
             case FileCondition::Folder:
                 return QStringLiteral("%1是一个文件夹，不是数据库文件。").arg(file);
             case FileCondition::NoAccess:
                 return QStringLiteral("本账户无权读取数据库文件%1。").arg(file);
             case FileCondition::LinkLoop:
                 return QStringLiteral("无法访问数据库文件%1：%2").arg(file, cause);
             case FileCondition::Pipe:
             case FileCondition::Device:
                 break;
             }
             return QStringLiteral("%1%2，不能作为数据库文件打开。").arg(file, cause);
         }},
        {"Layout", QStringLiteral("CoverPage.rpx"), layout,
         [](FileCondition condition, const QString& path, const QString& cause) {
             return condition == FileCondition::Missing ? QStringLiteral("找不到报表布局文件：%1").arg(path)
                                                        : QStringLiteral("无法读取报表布局文件 %1：%2").arg(path, cause);
         }},
        {"FontPackageList", QStringLiteral("fonts-wqy-zenhei.list"), fontPackageList,
         [](FileCondition condition, const QString& path, const QString& cause) {
             return condition == FileCondition::Missing
                        ? QStringLiteral("字体包 fonts-wqy-zenhei 未安装")
                        : QStringLiteral("字体包 fonts-wqy-zenhei 的文件清单 %1 无法读取：%2").arg(path, cause);
         }},
        {"Settings", QStringLiteral("settings.ini"), settings,
         [](FileCondition condition, const QString& path, const QString& cause) {
             const QString told = condition == FileCondition::Missing
                                      ? QStringLiteral("设置文件 %1 不存在，无法登录。").arg(path)
                                      : QStringLiteral("设置文件 %1 无法读取：%2，无法登录。").arg(path, cause);
             return told + QStringLiteral("\nSettings|") + told;
         }},
        {"PrivateCopySource", QStringLiteral("Agent.db"), privateCopySource,
         [](FileCondition, const QString& path, const QString& cause) {
             return QStringLiteral("%1: %2").arg(path, cause);
         }},
        {"InstalledMark", QStringLiteral(".corvane-installed"), installedMark,
         [](FileCondition condition, const QString& path, const QString& cause) {
             // No mark is the folder of a staged program: nothing to tell.
             return condition == FileCondition::Missing
                        ? QString()
                        : QStringLiteral("AppPaths|安装标记文件 %1 无法读取（%2），程序文件夹按未安装处理。").arg(path, cause);
         }},
    };
}

}  // namespace corvane::test

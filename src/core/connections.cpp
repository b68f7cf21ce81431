#include "core/connections.h"

#include "platform/base/app_paths.h"
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/messages.h"
#include "platform/base/private_copy.h"
#include "platform/base/settings.h"
#include "platform/base/system_error.h"
#include "platform/db/database_failure.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace corvane {

std::unique_ptr<Connection> BulkLoadConnection;
std::unique_ptr<Connection> AgentConnection;
std::unique_ptr<Connection> InvestConnection;

namespace {

struct DatabaseFile {
    std::unique_ptr<Connection>* global;
    const char* fileName;
    const char* missingMessage;
    Connection::Mode mode;
};

// The rate database is only read.
const DatabaseFile kDatabases[] = {
    {&BulkLoadConnection, "BulkLoad.db", "Access数据库缺少BulkLoad文件 ", Connection::Mode::ReadOnly},
    {&AgentConnection, "Agent.db", "Access数据库缺少 Agent  文件 ", Connection::Mode::ReadWrite},
    {&InvestConnection, "Invest.db", "Access数据库缺少 Invest 文件 ", Connection::Mode::ReadWrite},
};

Connection& require(const std::unique_ptr<Connection>& c, const char* name)
{
    if (!c || !c->isOpen()) {
        throw Error(ErrorNumber::DatabaseOpen, QLatin1String(name), QStringLiteral("数据库未打开"));
    }
    return *c;
}

// The file a database is opened from: the rate database always in the
// program folder, the others in this user's working folder.
QString databaseFile(const DatabaseFile& db)
{
    const QString folder = db.mode == Connection::Mode::ReadOnly ? GetDatabasePath() : userDatabasePath();
    return folder + QLatin1String(db.fileName);
}

// Whether nothing at all stands by that name: a link that leads nowhere
// (or round in a loop) is there, and the copy that judges it says why.
bool nothingNamed(const QString& file)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(file).constData(), &status) != 0 && errno == ENOENT;
}

// A user who cannot write to the program folder gets owner-only copies of
// its pristine working databases on first use; a copy the user already has
// is theirs and is kept. False, with the message shown, when the copy cannot
// be made; a missing pristine file is left to the open that follows.
bool seedWorkingDatabase(const DatabaseFile& db)
{
    const QString target = databaseFile(db);
    const QString pristine = GetDatabasePath() + QLatin1String(db.fileName);
    if (db.mode == Connection::Mode::ReadOnly || !userDataIsSeparate() || QFileInfo::exists(target) ||
        nothingNamed(pristine)) {
        return true;
    }
    QString why;
    if (makePrivateFolder(userDatabasePath(), &why) && copyFileOwnerOnly(pristine, target, &why)) {
        return true;
    }
    eventLog().write(QStringLiteral("OpenDatabases"), why);
    MsgBox(QStringLiteral("无法建立数据库文件 %1").arg(target), QStringLiteral("错误"));
    return false;
}

}  // namespace

bool OpenDatabases()
{
    const QString password = currentSettings().databasePassword;
    for (const DatabaseFile& db : kDatabases) {
        if (!seedWorkingDatabase(db)) {
            CloseDatabases();
            return false;
        }
        *db.global = std::make_unique<Connection>();
        const QString file = databaseFile(db);
        QString shown;  // empty while the file is simply not there
        QString logged = QStringLiteral("找不到数据库文件: %1").arg(file);
        struct stat status {};
        const int lookedUp = ::stat(QFile::encodeName(file).constData(), &status) == 0 ? 0 : errno;
        if (lookedUp != 0 && lookedUp != ENOENT && lookedUp != ENOTDIR) {
            // A folder on the way that this account may not enter hides a
            // file that may well be there: not a missing file.
            shown = unreachableFileReason(file, lookedUp);
            logged = QStringLiteral("%1: %2").arg(file, systemText(lookedUp));
        } else if (lookedUp == 0 && S_ISREG(status.st_mode) && status.st_size == 0) {
            // An empty file (an interrupted copy) holds no database: opening
            // it would quietly start a new, empty one in its place.
            shown = logged = QStringLiteral("数据库文件%1是空文件，其中没有数据库。").arg(file);
        } else if (lookedUp == 0) {
            // Anything else there, a folder included, is for the open to name.
            try {
                (*db.global)->open(file, password, db.mode);
                continue;
            } catch (const Error& e) {
                shown = e.reason();
                logged = e.description();
            }
        }
        // Only a file that is not there gets the database's own message; any
        // other failure names the file and what is wrong with it.
        eventLog().write(QStringLiteral("OpenDatabases"), logged);
        MsgBox(shown.isEmpty() ? QString::fromUtf8(db.missingMessage) : shown, QStringLiteral("错误"));
        CloseDatabases();
        return false;
    }
    return true;
}

void CloseDatabases()
{
    for (const DatabaseFile& db : kDatabases) {
        if (*db.global) {
            try {
                (*db.global)->close();
            } catch (...) {
                // Closing is best effort on the way out of a failed sign-in.
            }
            db.global->reset();
        }
    }
}

Connection& bulkLoad()
{
    return require(BulkLoadConnection, "BulkLoadConnection");
}

Connection& agentDb()
{
    return require(AgentConnection, "AgentConnection");
}

Connection& investDb()
{
    return require(InvestConnection, "InvestConnection");
}

}  // namespace corvane

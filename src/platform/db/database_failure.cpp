#include "platform/db/database_failure.h"

#include "platform/base/database_file_size.h"
#include "platform/base/judged_file.h"
#include "platform/base/system_error.h"
#include "platform/db/database_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

QString journalOf(const QString& file)
{
    return file + QStringLiteral("-journal");
}

QString folderOf(const QString& file)
{
    return QFileInfo(file).absolutePath();
}

// Judged with this process's own (effective) ids, as the kernel judges its opens.
bool mayAccess(const QString& path, int how)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), how, AT_EACCESS) == 0;
}


QString accountName(uid_t uid)
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return QString::number(uid);
}

// Why this account may not remove `file` from its folder; empty when it may.
// A sticky folder lets only a file's owner, the folder's owner or root remove it.
QString removalRefusal(const QString& file, uid_t owner)
{
    const QString folder = folderOf(file);
    if (!mayAccess(folder, W_OK | X_OK)) {
        return QStringLiteral("文件夹%1不允许本账户删除其中的文件").arg(folder);
    }
    struct stat folderStatus {};
    const uid_t self = ::geteuid();
    if (::stat(QFile::encodeName(folder).constData(), &folderStatus) == 0 && (folderStatus.st_mode & S_ISVTX) != 0 &&
        self != 0 && owner != self && folderStatus.st_uid != self) {
        return QStringLiteral("它属于账户%1，文件夹%2只允许文件的所有者删除它").arg(accountName(owner), folder);
    }
    return {};
}

// A file that starts as an unencrypted database does. Judged as any file
// read: by now its name may lead to a pipe or a device.
bool hasPlainHeader(const QString& file)
{
    const QByteArray plain("SQLite format 3\0", 16);
    const JudgedFile judged(file, FileSizes{plain.size(), kMostDatabaseFileBytes});
    QByteArray header(plain.size(), '\0');
    ssize_t got = -1;
    if (judged.isOpen()) {
        do {
            got = ::pread(judged.descriptor(), header.data(), std::size_t(header.size()), 0);
        } while (got < 0 && errno == EINTR);
    }
    return got == header.size() && header == plain;
}

QString folderRefusesJournal(const QString& file)
{
    return QStringLiteral("文件夹%1不允许本账户写入，无法在其中建立数据库文件%2的日志文件，不能写入该数据库。")
        .arg(folderOf(file), file);
}

QString ownerAdvice(uid_t owner)
{
    return owner == ::geteuid() ? QString()
                                : QStringLiteral("请由账户%1登录本程序一次，以恢复数据库。").arg(accountName(owner));
}

QString undeletableJournal(const QString& file, int error)
{
    const QString journal = journalOf(file);
    struct stat status {};
    const bool exists = ::stat(QFile::encodeName(journal).constData(), &status) == 0;
    const uid_t owner = exists ? status.st_uid : ::geteuid();
    QString why = exists ? removalRefusal(journal, owner) : QString();
    if (why.isEmpty()) {
        why = systemReason(error);
    }
    return QStringLiteral("数据库文件%1有一次未完成的写入，本账户不能删除它的日志文件%2（%3），无法把数据库恢复原状。%4")
        .arg(file, journal, why, ownerAdvice(owner));
}

// The first folder on the path to `file`, from the top, that this account
// may not enter; the file's own folder when each of them may be entered.
QString firstClosedFolder(const QString& file)
{
    const QString folder = folderOf(file);
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += u'/' + part;
        if (!mayAccess(path, X_OK)) {
            return path;
        }
    }
    return folder;
}

}  // namespace

int lookUpFile(const QString& file)
{
    struct stat status {};
    return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? 0 : errno;
}

QString unreachableFileReason(const QString& file, int error)
{
    if (error == EACCES) {
        // The folder, then the file's way on from it: the path is named once.
        const QString closed = firstClosedFolder(file);
        return QStringLiteral("本账户无权进入文件夹%1，无法打开其中的数据库文件%2。")
            .arg(closed, QDir(closed).relativeFilePath(QFileInfo(file).absoluteFilePath()));
    }
    return QStringLiteral("无法访问数据库文件%1：%2").arg(file, systemReason(error));
}

SqliteFailure failureOf(sqlite3* db, int code)
{
    SqliteFailure failure;
    failure.code = db != nullptr ? sqlite3_extended_errcode(db) : code;
    if ((failure.code & 0xff) == SQLITE_OK) {
        failure.code = code;
    }
    failure.systemErrno = db != nullptr ? sqlite3_system_errno(db) : 0;
    failure.message = QString::fromUtf8(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    return failure;
}

Error databaseError(const SqliteFailure& failure, const QString& file, bool keyed, const QString& source,
                    const QString& context)
{
    int number = ErrorNumber::DatabaseNoAccess;
    QString reason;
    switch (failure.code & 0xff) {
    case SQLITE_CORRUPT:
        number = ErrorNumber::DatabaseDamaged;
        reason = QStringLiteral("数据库文件%1已损坏。").arg(file);
        break;
    case SQLITE_NOTADB:
        number = ErrorNumber::DatabaseDamaged;
        // A wrong key and damage look alike to the library; an unencrypted
        // database where a keyed one is expected shows in its first bytes.
        reason = keyed && hasPlainHeader(file)
                     ? QStringLiteral("数据库文件%1没有加密，不是用本程序的密钥加密的数据库。").arg(file)
                     : QStringLiteral("数据库文件%1已损坏，或不是用本程序的密钥加密的。").arg(file);
        break;
    case SQLITE_CANTOPEN:
        if (const int lookedUp = lookUpFile(file); lookedUp == ENOENT || lookedUp == ENOTDIR) {
            reason = QStringLiteral("找不到数据库文件%1。").arg(file);
        } else if (lookedUp != 0) {
            reason = unreachableFileReason(file, lookedUp);
        } else if (!mayAccess(file, R_OK)) {
            reason = QStringLiteral("本账户无权读取数据库文件%1。").arg(file);
        } else if (!mayAccess(folderOf(file), W_OK | X_OK)) {
            reason = folderRefusesJournal(file);
        } else if (const QString journal = blockingJournal(file); !journal.isEmpty()) {
            reason = journal;
        } else {
            reason = QStringLiteral("无法打开数据库文件%1：%2")
                         .arg(file, failure.systemErrno != 0 ? systemReason(failure.systemErrno) : failure.message);
        }
        break;
    case SQLITE_READONLY:
        if (failure.code == SQLITE_READONLY_ROLLBACK) {
            reason = QStringLiteral("数据库文件%1旁有一次未完成的写入留下的日志文件%2，要用它把数据库恢复原状，"
                                    "但本账户不能写入该数据库文件。")
                         .arg(file, journalOf(file));
        } else if (failure.code == SQLITE_READONLY_DBMOVED) {
            // The library writes no more into a file that is no longer the
            // one at its path (its folder deleted, the file moved away, a
            // backup put in its place): only a new start opens what is there.
            // A folder on the way that may no longer be entered hides the
            // file from the library as well: the file may still be there.
            const int lookedUp = lookUpFile(file);
            if (lookedUp == 0) {
                reason = QStringLiteral("数据库文件%1在本程序运行期间被另一个文件替换，请重新启动本程序。").arg(file);
            } else if (lookedUp == ENOENT || lookedUp == ENOTDIR) {
                reason = QStringLiteral("数据库文件%1在本程序运行期间被删除或移走，请重新启动本程序。").arg(file);
            } else {
                reason = unreachableFileReason(file, lookedUp);
            }
        } else if (!mayAccess(file, W_OK)) {
            reason = QStringLiteral("数据库文件%1是只读的，本账户不能写入。").arg(file);
        } else if (!mayAccess(folderOf(file), W_OK | X_OK)) {
            reason = folderRefusesJournal(file);
        } else {
            reason = QStringLiteral("数据库文件%1以只读方式打开，不能写入。").arg(file);
        }
        break;
    case SQLITE_IOERR:
        reason = failure.code == SQLITE_IOERR_DELETE
                     ? undeletableJournal(file, failure.systemErrno)
                     : QStringLiteral("读写数据库文件%1时出错：%2")
                           .arg(file, failure.systemErrno != 0 ? systemReason(failure.systemErrno) : failure.message);
        break;
    case SQLITE_FULL:
        number = ErrorNumber::DiskFull;
        reason = QStringLiteral("磁盘已满，无法写入数据库文件%1。").arg(file);
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        number = ErrorNumber::DatabaseLocked;
        reason = QStringLiteral("数据库文件%1正被另一程序使用，等待后仍未能访问。").arg(file);
        break;
    default:
        return Error(ErrorNumber::DatabaseSql, source, failure.message, context);
    }
    const QString said = QStringLiteral("SQLite %1: %2").arg(failure.code).arg(failure.message);
    return Error(number, source, reason, context.isEmpty() ? said : context + QStringLiteral(" (") + said + u')');
}

QString blockingJournal(const QString& file)
{
    const QString journal = journalOf(file);
    struct stat status {};
    if (::lstat(QFile::encodeName(journal).constData(), &status) != 0) {
        return {};
    }
    QString why = removalRefusal(journal, status.st_uid);
    if (why.isEmpty() && !mayAccess(journal, W_OK)) {
        why = QStringLiteral("它属于账户%1，本账户不能改写它").arg(accountName(status.st_uid));
    }
    if (why.isEmpty()) {
        return {};
    }
    const QString advice = status.st_uid == ::geteuid()
                               ? QString()
                               : QStringLiteral("请由账户%1生成一次计划书后再试。").arg(accountName(status.st_uid));
    return QStringLiteral("数据库文件%1旁有一次未完成的写入留下的日志文件%2（%3），本账户不能写入该数据库。%4")
        .arg(file, journal, why, advice);
}

}  // namespace corvane

#include "platform/base/private_copy.h"

#include "platform/base/database_file_size.h"
#include "platform/base/judged_file.h"
#include "platform/base/system_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// What is copied is a database: no empty file (an interrupted copy, which
// would become a working copy never replaced), none larger than SQLite makes.
constexpr FileSizes kSourceSizes{1, kMostDatabaseFileBytes};

// The most bytes one read and write of the copy move.
constexpr qsizetype copyStep = qsizetype(1) << 20;

// Gives the complete temporary file its final name unless that name is
// taken. A rename that refuses to replace is atomic; file systems without it
// get a hard link, which cannot replace either.
bool placeWithoutReplacing(const QByteArray& temporary, const QByteArray& target, int* error)
{
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        *error = errno;
        return false;
    }
    if (::link(temporary.constData(), target.constData()) == 0) {
        ::unlink(temporary.constData());
        return true;
    }
    *error = errno;
    return false;
}

}  // namespace

bool makePrivateFolder(const QString& folder, QString* why)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(clean).isDir()) {
        return true;
    }
    const QString parent = QFileInfo(clean).path();
    if (parent != clean && !makePrivateFolder(parent, why)) {
        return false;
    }
    if (::mkdir(QFile::encodeName(clean).constData(), S_IRWXU) != 0) {
        // Another process may have made it meanwhile.
        const int error = errno;
        if (error != EEXIST || !QFileInfo(clean).isDir()) {
            *why = QStringLiteral("%1: %2").arg(clean, systemText(error == EEXIST ? ENOTDIR : error));
            return false;
        }
    }
    return true;
}

bool copyFileOwnerOnly(const QString& from, const QString& to, QString* why)
{
    // The source is judged as every file the program reads: an installed
    // file that is a pipe or a device would hold the sign-in for good.
    JudgedFile source(from, kSourceSizes);
    if (!source.refuseIfEmpty()) {
        *why = QStringLiteral("%1: %2").arg(from, source.reason());
        return false;
    }
    // A temporary file is created readable by its owner only.
    QTemporaryFile copy(to + QStringLiteral(".XXXXXX"));
    if (!copy.open()) {
        *why = QStringLiteral("%1: %2").arg(to, copy.errorString());
        return false;
    }
    // Written straight to the descriptor: a write the disk cuts short is
    // followed by one that fails, and the system's reason for it is kept
    // before anything else can overwrite errno.
    QByteArray chunk(copyStep, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(source.descriptor(), chunk.data(), std::size_t(chunk.size()));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            *why = QStringLiteral("%1: %2").arg(from, systemReason(errno));
            return false;
        }
        if (got == 0) {
            break;
        }
        const int error = writeAll(copy.handle(), chunk.constData(), got);
        if (error != 0) {
            *why = QStringLiteral("%1: %2").arg(to, systemText(error));
            return false;
        }
    }
    if (::fsync(copy.handle()) != 0 && errno != EINVAL) {
        *why = QStringLiteral("%1: %2").arg(to, systemText(errno));
        return false;
    }
    int error = 0;
    if (!placeWithoutReplacing(QFile::encodeName(copy.fileName()), QFile::encodeName(to), &error)) {
        if (error == EEXIST) {
            return true;
        }
        *why = QStringLiteral("%1: %2").arg(to, systemText(error));
        return false;
    }
    // The file now has its final name; the temporary object must not remove it.
    copy.setAutoRemove(false);
    return true;
}

}  // namespace corvane

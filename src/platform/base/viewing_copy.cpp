#include "platform/base/viewing_copy.h"

#include "platform/base/app_paths.h"
#include "platform/base/system_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

const QString kCopyPrefix = QStringLiteral("print-");


ViewingCopy failed(const QString& path, const QString& reason)
{
    return ViewingCopy{QString(), path, reason};
}

ViewingCopy failed(const QString& path, int error)
{
    return failed(path, systemReason(error));
}

// The folder of the session the desktop made for this account alone.
bool isOwnRuntimeFolder(const QString& folder)
{
    struct stat status {};
    return QDir::isAbsolutePath(folder) && ::stat(QFile::encodeName(folder).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Makes the folder and its missing parents, each for its owner only (a
// folder that is there, or a link to one, is taken as it is). No failed
// path when the folder is there.
ViewingCopy makeFolders(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0) {
        return S_ISDIR(status.st_mode) ? ViewingCopy{} : failed(folder, ENOTDIR);
    }
    if (errno != ENOENT) {
        return failed(folder, errno);
    }
    const QString parent = QFileInfo(folder).path();
    if (parent != folder) {
        const ViewingCopy made = makeFolders(parent);
        if (!made.failedPath.isEmpty()) {
            return made;
        }
    }
    // Another copy of the program may make it at the same moment.
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        return failed(folder, errno);
    }
    return ViewingCopy{};
}

// The copies' folder, made when missing; it must be a folder of this
// account's own (not a link), and is shut to others.
ViewingCopy prepareCopiesFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    const ViewingCopy prepared = makeFolders(clean);
    if (!prepared.failedPath.isEmpty()) {
        return prepared;
    }
    const QByteArray name = QFile::encodeName(clean);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        return failed(clean, errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        return failed(clean, ENOTDIR);
    }
    if (status.st_uid != ::geteuid()) {
        return failed(clean, QStringLiteral("该文件夹属于其他账户"));
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(name.constData(), S_IRWXU) != 0) {
        return failed(clean, errno);
    }
    return ViewingCopy{};
}

// Removes one copy's folder: the files in it, then the folder. Nothing is
// followed: a link in it goes as a link.
void removeCopyFolder(int parent, const char* name)
{
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    if (DIR* entries = ::fdopendir(folder)) {
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(entries)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                names.emplace_back(entry->d_name);
            }
        }
        for (const std::string& file : names) {
            ::unlinkat(::dirfd(entries), file.c_str(), 0);
        }
        ::closedir(entries);  // closes the folder's descriptor too
    } else {
        ::close(folder);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// Removes the copies of earlier prints that no viewer can still be waiting
// for: older than the lifetime, or beyond the newest ones and older than a
// minute. Only the folders this program makes, and only this account's.
void removeOldCopies(const QString& folder)
{
    const int parent = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (parent < 0) {
        return;
    }
    struct Copy {
        timespec changed;
        std::string name;
    };
    std::vector<Copy> copies;
    if (DIR* entries = ::fdopendir(::dup(parent))) {
        const QByteArray prefix = QFile::encodeName(kCopyPrefix);
        while (const dirent* entry = ::readdir(entries)) {
            struct stat status {};
            if (std::strncmp(entry->d_name, prefix.constData(), std::size_t(prefix.size())) == 0 &&
                ::fstatat(parent, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode) &&
                status.st_uid == ::geteuid()) {
                copies.push_back(Copy{status.st_mtim, entry->d_name});
            }
        }
        ::closedir(entries);
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.changed.tv_sec != b.changed.tv_sec ? a.changed.tv_sec > b.changed.tv_sec
                                                    : a.changed.tv_nsec > b.changed.tv_nsec;
    });
    const std::time_t now = std::time(nullptr);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const long long age = now - copies[i].changed.tv_sec;
        // Many prints in a moment (a script, a tool beside the program) must
        // not take a copy whose viewer is still starting.
        const bool beyondTheNewest = i + 1 >= std::size_t(kKeptViewingCopies) && age > kViewingCopyGrace;
        if (beyondTheNewest || age > kViewingCopyLifetime) {
            removeCopyFolder(parent, copies[i].name.c_str());
        }
    }
    ::close(parent);
}

// Copies the bytes of one open file, from its start, to another; 0, or the
// failing side's errno (negative for the source).
int copyBytes(int from, int to)
{
    std::vector<char> buffer(std::size_t(1) << 18);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), at);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -errno;
        }
        if (got == 0) {
            return 0;
        }
        if (const int error = writeAll(to, buffer.data(), got); error != 0) {
            return error;
        }
        at += got;
    }
}

}  // namespace

QString viewingCopiesFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isOwnRuntimeFolder(runtime)) {
        return QDir::cleanPath(runtime) + QStringLiteral("/corvane/viewing/");
    }
    return accountDataPath() + QStringLiteral("viewing/");
}

ViewingCopy makeViewingCopy(const WrittenFile& document)
{
    const QString folder = viewingCopiesFolder();
    const ViewingCopy prepared = prepareCopiesFolder(folder);
    if (!prepared.failedPath.isEmpty()) {
        return prepared;
    }
    removeOldCopies(folder);

    const int source = document.descriptor();
    if (source < 0) {
        return failed(document.path(), EBADF);
    }
    QByteArray made = QFile::encodeName(folder + kCopyPrefix + QStringLiteral("XXXXXX"));
    if (::mkdtemp(made.data()) == nullptr) {
        return failed(folder, errno);
    }
    const QString copyFolder = QFile::decodeName(made);
    const QString copy = copyFolder + u'/' + QFileInfo(document.path()).fileName();
    const QByteArray copyName = QFile::encodeName(copy);
    // Read-only from the start: the descriptor alone may write it.
    const int target = ::open(copyName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR);
    int error = target < 0 ? errno : copyBytes(source, target);
    if (target >= 0 && ::close(target) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0) {
        return ViewingCopy{copy, QString(), QString()};
    }
    ::unlink(copyName.constData());
    ::rmdir(made.constData());
    return error < 0 ? failed(document.path(), -error) : failed(copy, error);
}

void dropViewingCopy(const QString& file)
{
    const QFileInfo copy(file);
    const QString copyFolder = copy.path();
    if (!copyFolder.startsWith(viewingCopiesFolder() + kCopyPrefix)) {
        return;
    }
    ::unlink(QFile::encodeName(file).constData());
    ::rmdir(QFile::encodeName(copyFolder).constData());
}

}  // namespace corvane

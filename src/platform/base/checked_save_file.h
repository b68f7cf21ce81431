#pragma once

#include "platform/base/written_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

class QIODevice;

namespace corvane {

// A file that is replaced whole or not at all, every write checked.
// QSaveFile alone lets a nearly full disk through: a write that comes up
// short (the bytes that fit, then ENOSPC) counts as done, the next write
// clears the device's error, and the commit replaces the old file with a
// truncated one. Here a write must take all its bytes, the buffered rest
// must reach the disk and the file must hold exactly the bytes written
// before it replaces the old file; on any failure the old file stays as it
// was and errorString() says why. Destroyed uncommitted, it is dropped.
//
// The new file is written beside the old one and renamed over it, so a file
// its writer may not write itself (another account's owner-only file in a
// shared folder) is still replaced wherever the folder allows new files and
// renames. Links are followed to the file they name, which is replaced,
// unless another account planted one of them (see folderRefused()); each
// link is judged and read through one descriptor, so it cannot be swapped
// between the two. The new file keeps only permission bits: never the
// set-user-id, set-group-id or sticky bits of the old one.
//
// A writer killed half way leaves its hidden temporary file beside the
// file (".<name>.<six hex digits>"). It holds a lock on it while it lives;
// the next save of the same file by the same account removes such files
// of its own that no live writer holds.
class CheckedSaveFile {
public:
    explicit CheckedSaveFile(const QString& path);
    ~CheckedSaveFile();
    CheckedSaveFile(const CheckedSaveFile&) = delete;
    CheckedSaveFile& operator=(const CheckedSaveFile&) = delete;

    // Creates the temporary file. Permissions given apply before the first
    // byte is written (a private file is never readable by others, not even
    // for a moment); without them the new file keeps the old file's
    // permission bits, or gets the umask's default when there is none.
    bool open(std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    // The new file keeps the old file's permission bits and owner (a file
    // shared by an administrator stays readable for its users); open() fails
    // when the owner cannot be kept. A new file still gets the permissions of open().
    // Called before open().
    void keepModeAndOwner();
    // The device for writers that write in pieces (QPdfWriter, streams).
    QIODevice& device();
    bool write(const QByteArray& bytes);
    // Checks every write, flushes and syncs, then replaces the file.
    bool commit();
    // After a commit, the file as it was written, open for reading through
    // the descriptor that wrote it (the name may meanwhile name another
    // file); an empty one before a commit and once taken.
    WrittenFile takeWrittenFile();
    QString errorString() const;
    // The system's error number of the failure (ENOSPC for a full disk,
    // EISDIR for a folder in the file's place, EACCES or EROFS for a folder
    // that refuses, ...); 0 when the failure is none of the system's.
    int systemError() const;
    // True when the failure was the folder's refusal: it takes no new file
    // (read-only, or not this account's to write) or lets only the owner of
    // the old file replace it (sticky), or the path is a link another account
    // made. Closing or freeing nothing helps then.
    bool folderRefused() const;
    // True when the file's folder could not be opened (missing, or a folder
    // on the way this account may not enter): errorString() names the folder
    // and the cause, a whole reason that needs no path added.
    bool folderUnreachable() const;

private:
    class CheckedWriter;
    bool resolveTarget();
    bool createTemporary(mode_t mode);
    void removeLeftovers();
    bool fail(const QString& why, int error = 0);
    bool failRefused(const QString& why, int error);
    void dropTemporary();
    void closeFolder();

    QString m_path;
    QString m_target;     // m_path with its links followed, for messages
    int m_folder = -1;    // the folder of m_target, held while saving
    QByteArray m_name;    // the name of m_target in m_folder
    std::optional<struct stat> m_old;  // the file replaced, as the resolution found it
    QByteArray m_temporary;  // the new file's name in m_folder until it is renamed
    int m_fd = -1;        // the new file
    bool m_keepModeAndOwner = false;
    std::unique_ptr<CheckedWriter> m_writer;
    QString m_error;
    int m_systemError = 0;
    bool m_folderRefused = false;
    bool m_folderUnreachable = false;
    WrittenFile m_written;
};

}  // namespace corvane

#pragma once

#include <QFile>
#include <QString>

#include <memory>
#include <optional>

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
// unless another account planted one of them (see folderRefused()).
class CheckedSaveFile {
public:
    explicit CheckedSaveFile(const QString& path);
    ~CheckedSaveFile();
    CheckedSaveFile(const CheckedSaveFile&) = delete;
    CheckedSaveFile& operator=(const CheckedSaveFile&) = delete;

    // Creates the temporary file. Permissions given apply before the first
    // byte is written (a private file is never readable by others, not even
    // for a moment); without them the new file keeps the old file's mode, or
    // gets the umask's default when there is none.
    bool open(std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    // The new file keeps the old file's mode and owner (a file shared by an
    // administrator stays readable for its users); open() fails when the
    // owner cannot be kept. A new file still gets the permissions of open().
    // Called before open().
    void keepModeAndOwner();
    // The device for writers that write in pieces (QPdfWriter, streams).
    QIODevice& device();
    bool write(const QByteArray& bytes);
    // Checks every write, flushes and syncs, then replaces the file.
    bool commit();
    QString errorString() const;
    // True when the failure was the folder's refusal: it takes no new file
    // (read-only, or not this account's to write) or lets only the owner of
    // the old file replace it (sticky), or the path is a link another account
    // made. Closing or freeing nothing helps then.
    bool folderRefused() const;

private:
    class CheckedWriter;
    bool fail(const QString& why);
    bool failRefused(const QString& why);
    void dropTemporary();

    QString m_path;
    QString m_target;     // m_path with its links followed
    QString m_temporary;  // the new file until it is renamed over m_target
    bool m_keepModeAndOwner = false;
    QFile m_file;
    std::unique_ptr<CheckedWriter> m_writer;
    QString m_error;
    bool m_folderRefused = false;
};

}  // namespace corvane

#pragma once

#include <QFileDevice>
#include <QSaveFile>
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
class CheckedSaveFile {
public:
    explicit CheckedSaveFile(const QString& path);
    ~CheckedSaveFile();
    CheckedSaveFile(const CheckedSaveFile&) = delete;
    CheckedSaveFile& operator=(const CheckedSaveFile&) = delete;

    // Creates the temporary file. Permissions given apply before the first
    // byte is written (a private file is never readable by others, not even
    // for a moment); without them the file gets QSaveFile's default.
    bool open(std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    // The device for writers that write in pieces (QPdfWriter, streams).
    QIODevice& device();
    bool write(const QByteArray& bytes);
    // Checks every write, flushes and syncs, then replaces the file.
    bool commit();
    QString errorString() const;

private:
    class CheckedWriter;
    bool fail(const QString& why);

    QSaveFile m_file;
    std::unique_ptr<CheckedWriter> m_writer;
    QString m_error;
};

}  // namespace corvane

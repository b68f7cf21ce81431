#pragma once

#include "platform/base/judged_file.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace corvane::report {

// A picture file open for its decoder, or why it is not. The file is judged
// before a byte is read, as every file the program reads (JudgedFile): only a
// regular file is opened (a named pipe or a device never ends, and waiting
// for one would hang the print), without waiting, and only one no larger
// than the largest picture can take. Its
// decoder then reads it in steps, through a buffer of a fixed size, so that a
// read holds what its decoding needs and never the file's bytes; and the
// file must hold exactly the size it had when opened: one that ends sooner or
// goes on (still being copied in, or written while the print reads it) does
// not hold the picture it had, and fails the read that finds it.
class PictureFile {
public:
    enum class State {
        Open,        // readable: `read` hands out its bytes
        Unreadable,  // `reason` says why, in Chinese
        TooLarge,    // the file has `size` bytes, more than a picture may take
    };

    PictureFile(const QString& path, qint64 maxBytes);
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    State state() const { return m_state; }
    // Why the file cannot be read (opened, or read on), in Chinese; empty
    // while it can.
    const QString& reason() const { return m_reason; }
    // The bytes the file had when it was opened.
    qint64 size() const { return m_size; }
    qint64 position() const { return m_bufferStart + m_bufferRead; }

    // Up to `count` bytes from the position on: fewer only where the file
    // ends at its size, -1 once it cannot be read any more (`reason` says
    // why: the system's reason, or that the file changed).
    qint64 read(char* into, qint64 count);
    // The position moved to `at` (0 to the size); false once the file cannot
    // be read.
    bool seek(qint64 at);
    // Whether the file still has exactly its size, nothing beyond it: asked
    // once its decoder has what it needs, which may stop short of the end
    // (data after a JPEG's end is not read). False sets `reason`.
    bool endsAsOpened();

private:
    bool failed(QString reason);
    bool fill();

    State m_state = State::Unreadable;
    QString m_reason;
    JudgedFile m_file;
    qint64 m_size = 0;
    QByteArray m_buffer;     // the bytes from m_bufferStart on
    qint64 m_bufferStart = 0;
    qint64 m_bufferFilled = 0;
    qint64 m_bufferRead = 0;  // of them, handed out
};

}  // namespace corvane::report

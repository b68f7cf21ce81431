#pragma once

#include "platform/report/pictures/picture_file_read.h"

#include <QByteArray>

namespace corvane::report {

// A picture file's bytes where a judging of its headers and codes needs
// them, read in steps through the file's own buffer: a judging costs what its
// headers and codes take, never the file's size in memory.
class FileBytes {
public:
    explicit FileBytes(PictureFile& file) : m_file(file) {}
    qint64 size() const { return m_file.size(); }

    // `count` bytes from `at` on, fewer where the file ends.
    QByteArray from(qint64 at, qint64 count);

    // The codes one after another from `at` on: `next` is the next byte, or
    // -1 where the file ends (or cannot be read on: the file says why).
    void moveTo(qint64 at);
    int next()
    {
        if (m_read == m_filled && !fill()) {
            return -1;
        }
        return quint8(m_chunk[m_read++]);
    }

private:
    bool fill();

    PictureFile& m_file;
    QByteArray m_chunk;
    qint64 m_chunkEnd = 0;  // the file position after the chunk
    qsizetype m_filled = 0;
    qsizetype m_read = 0;
};

}  // namespace corvane::report

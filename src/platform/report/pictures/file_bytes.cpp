/*
 * Serves a picture file's bytes: `from` reads a span at once; `moveTo` resets the chunk so `next`
 * refills from there, 64 KB at a time.
 */
#include "platform/report/pictures/file_bytes.h"

#include <algorithm>

namespace corvane::report {

namespace {

constexpr qsizetype chunkBytes = 64 * 1024;

}  // namespace

QByteArray FileBytes::from(qint64 at, qint64 count)
{
    // Clamped to what lies past `at`: at or beyond the file's end, the span is empty.
    QByteArray bytes(qsizetype(std::clamp<qint64>(m_file.size() - at, 0, count)), '\0');
    if (!m_file.seek(at) || m_file.read(bytes.data(), bytes.size()) != bytes.size()) {
        return {};
    }
    return bytes;
}

void FileBytes::moveTo(qint64 at)
{
    m_chunkEnd = at;
    m_filled = 0;
    m_read = 0;
}

bool FileBytes::fill()
{
    if (m_chunk.isEmpty()) {
        m_chunk = QByteArray(chunkBytes, Qt::Uninitialized);
    }
    const qint64 got = m_file.seek(m_chunkEnd) ? m_file.read(m_chunk.data(), chunkBytes) : -1;
    // A failed seek or read counts as nothing filled, so `next` returns -1.
    m_filled = qsizetype(std::max<qint64>(got, 0));
    m_read = 0;
    m_chunkEnd += m_filled;
    return m_filled > 0;
}

}  // namespace corvane::report

#include "platform/report/pictures/jpeg_file_source.h"

#include <algorithm>
#include <cstring>

#include <jerror.h>

namespace corvane::report {

namespace {

// What one step reads, and what the buffer keeps of the bytes before it (the
// marker the library stopped at and what it skipped before, mostly).
constexpr std::size_t stepBytes = std::size_t(512) << 10;
constexpr std::size_t keptBytes = std::size_t(128) << 10;

JpegFileSource& sourceOf(j_decompress_ptr info)
{
    return *reinterpret_cast<JpegFileSource*>(info->src);
}

void noAction(j_decompress_ptr) {}

boolean fillBuffer(j_decompress_ptr info)
{
    JpegFileSource& source = sourceOf(info);
    auto* bytes = reinterpret_cast<JOCTET*>(source.buffer.data());
    const std::size_t keep = source.ended ? 0 : std::min(source.filled, keptBytes);
    std::memmove(bytes, bytes + source.filled - keep, keep);
    source.bufferStart += qint64(source.filled - keep);
    const qint64 got = source.ended ? 0 : source.file->read(reinterpret_cast<char*>(bytes + keep), qint64(stepBytes));
    if (got <= 0) {
        // Warned once, then an end-of-image marker of its own, as often as
        // the library asks.
        if (!source.ended) {
            source.ended = true;
            WARNMS(info, JWRN_JPEG_EOF);
        }
        bytes[keep] = 0xFF;
        bytes[keep + 1] = JPEG_EOI;
        source.filled = keep + 2;
    } else {
        source.filled = keep + std::size_t(got);
    }
    source.manager.next_input_byte = bytes + keep;
    source.manager.bytes_in_buffer = source.filled - keep;
    return TRUE;
}

void skipBytes(j_decompress_ptr info, long count)
{
    jpeg_source_mgr& manager = sourceOf(info).manager;
    while (count > long(manager.bytes_in_buffer)) {
        count -= long(manager.bytes_in_buffer);
        fillBuffer(info);
    }
    if (count > 0) {
        manager.next_input_byte += count;
        manager.bytes_in_buffer -= std::size_t(count);
    }
}

}  // namespace

JpegFileSource::JpegFileSource(PictureFile& file)
    : manager{}, file(&file), buffer(qsizetype(keptBytes + stepBytes), Qt::Uninitialized)
{
    manager.init_source = noAction;
    manager.fill_input_buffer = fillBuffer;
    manager.skip_input_data = skipBytes;
    manager.resync_to_restart = jpeg_resync_to_restart;
    manager.term_source = noAction;
}

void JpegFileSource::install(j_decompress_ptr info)
{
    info->src = &manager;
    bufferStart = file->position();
    filled = 0;
    ended = false;
    manager.next_input_byte = reinterpret_cast<const JOCTET*>(buffer.constData());
    manager.bytes_in_buffer = 0;
}

qint64 JpegFileSource::readingAt() const
{
    return bufferStart + (manager.next_input_byte - reinterpret_cast<const JOCTET*>(buffer.constData()));
}

int JpegFileSource::byteAt(qint64 at) const
{
    if (ended || at < bufferStart || at >= bufferStart + qint64(filled)) {
        return -1;
    }
    return quint8(buffer[qsizetype(at - bufferStart)]);
}

QByteArray JpegFileSource::bytesBefore(qint64 at, qint64 count) const
{
    const qint64 from = std::max<qint64>(0, at - count);
    if (from > at) {
        return {};
    }
    if (!ended && from >= bufferStart && at <= bufferStart + qint64(filled)) {
        return buffer.mid(qsizetype(from - bufferStart), qsizetype(at - from));
    }
    // Stray bytes of any length may stand between the segment and the marker
    // the library stopped at: what the buffer no longer keeps is read again.
    QByteArray bytes(qsizetype(at - from), Qt::Uninitialized);
    const qint64 resumeAt = file->position();
    const bool read = file->seek(from) && file->read(bytes.data(), at - from) == at - from;
    if (!file->seek(resumeAt) || !read) {
        return {};
    }
    return bytes;
}

}  // namespace corvane::report

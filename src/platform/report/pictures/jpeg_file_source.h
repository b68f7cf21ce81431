#pragma once

#include "platform/report/pictures/picture_file_read.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdio>

// After <cstdio> and <cstddef>: jpeglib.h uses FILE and size_t without
// including their headers.
#include <jpeglib.h>

namespace corvane::report {

// The picture file as the JPEG library reads it: in steps of a fixed size
// into a buffer, never the whole file. The buffer keeps some bytes before the
// step the library reads, so that the decoder can look back at the marker the
// library stopped at; what lies further back is read again from the file
// when asked for (bytesBefore). Where the file ends (or
// can no longer be read: the file says why), the library is told that it
// ends early and handed an end-of-image marker, as its own sources do.
struct JpegFileSource {
    jpeg_source_mgr manager;  // first member: the library is handed its address
    PictureFile* file = nullptr;
    QByteArray buffer;
    qint64 bufferStart = 0;  // the file offset of the buffer's first byte
    std::size_t filled = 0;  // bytes of the buffer from the file (or the marker put in at its end)
    bool ended = false;      // the file ended, or failed, before the library was done

    explicit JpegFileSource(PictureFile& file);
    JpegFileSource(const JpegFileSource&) = delete;
    JpegFileSource& operator=(const JpegFileSource&) = delete;

    // The library reads from this source from now on.
    void install(j_decompress_ptr info);
    // The file offset of the library's reading position.
    qint64 readingAt() const;
    // The byte at file offset `at`, or -1 when it is not kept in the buffer.
    int byteAt(qint64 at) const;
    // The `count` bytes of the file before offset `at` (fewer at its start),
    // from the buffer or read again from the file, whose reading position the
    // library goes on from is left as it was; empty when they cannot be read.
    QByteArray bytesBefore(qint64 at, qint64 count) const;
};

}  // namespace corvane::report

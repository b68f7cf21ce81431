#include "platform/report/picture_completeness.h"

#include <algorithm>
#include <iterator>

#include <QtEndian>

namespace corvane::report {

namespace {

quint8 byteAt(const QByteArray& bytes, qsizetype at)
{
    return static_cast<quint8>(bytes[at]);
}

// A JPEG is whole when its marker structure reaches the end-of-image marker:
// segments are skipped by their lengths, the entropy-coded data after each
// start of scan up to the next marker (0xFF followed by anything but a
// stuffed zero or a restart marker). Bytes after the end of image (some
// cameras pad the file) do not matter.
bool jpegIsWhole(const QByteArray& bytes)
{
    constexpr quint8 startOfScan = 0xDA;
    constexpr quint8 endOfImage = 0xD9;
    const qsizetype size = bytes.size();
    if (size < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) {
        return false;
    }
    qsizetype at = 2;
    while (at < size) {
        if (byteAt(bytes, at) != 0xFF) {
            return false;
        }
        while (at < size && byteAt(bytes, at) == 0xFF) {  // fill bytes before a marker
            ++at;
        }
        if (at >= size) {
            return false;
        }
        const quint8 marker = byteAt(bytes, at);
        ++at;
        if (marker == endOfImage) {
            return true;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a segment
            continue;
        }
        if (at + 2 > size) {
            return false;
        }
        const qsizetype length = (qsizetype(byteAt(bytes, at)) << 8) | byteAt(bytes, at + 1);
        if (length < 2 || at + length > size) {
            return false;
        }
        at += length;
        if (marker != startOfScan) {
            continue;
        }
        for (;; ++at) {
            if (at + 1 >= size) {
                return false;
            }
            if (byteAt(bytes, at) != 0xFF) {
                continue;
            }
            const quint8 next = byteAt(bytes, at + 1);
            if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) {
                break;
            }
        }
    }
    return false;
}

// A BMP is whole when the file reaches to the end of its pixel rows: the
// offset of the pixels plus the rows' size (each row padded to four bytes),
// or, for compressed pixels, the size the header gives for them.
bool bmpIsWhole(const QByteArray& bytes)
{
    const auto le16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto le32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 26 || !bytes.startsWith("BM")) {
        return false;
    }
    const qint64 pixelsAt = le32(10);
    const quint32 headerSize = le32(14);
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    quint32 compression = 0;
    qint64 compressedSize = 0;
    if (headerSize == 12) {  // the old core header: 16-bit sizes, never compressed
        width = le16(18);
        height = le16(20);
        bitsPerPixel = le16(24);
    } else if (headerSize >= 40 && bytes.size() >= 14 + 40) {
        width = qint32(le32(18));
        height = qint32(le32(22));
        bitsPerPixel = le16(28);
        compression = le32(30);
        compressedSize = le32(34);
    } else {
        return false;
    }
    constexpr quint32 rgb = 0;
    constexpr quint32 bitFields = 3;
    constexpr quint32 alphaBitFields = 6;
    const bool plainRows = compression == rgb || compression == bitFields || compression == alphaBitFields;
    const qint64 available = bytes.size() - pixelsAt;
    if (available < 0) {
        return false;
    }
    if (!plainRows) {
        return available >= compressedSize;
    }
    // Sizes come from the file: a nonsense size is damage, and the rows are
    // counted by division so that no size the header can hold overflows.
    constexpr int depths[] = {1, 4, 8, 16, 24, 32};
    if (width <= 0 || std::find(std::begin(depths), std::end(depths), bitsPerPixel) == std::end(depths)) {
        return false;
    }
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return available / rowBytes >= qAbs(height);
}

}  // namespace

bool pictureDataIsWhole(const QByteArray& bytes, const QByteArray& format)
{
    if (format == "jpeg" || format == "jpg") {
        return jpegIsWhole(bytes);
    }
    if (format == "bmp") {
        return bmpIsWhole(bytes);
    }
    return true;
}

}  // namespace corvane::report

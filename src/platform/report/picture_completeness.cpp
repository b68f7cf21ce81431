#include "platform/report/picture_completeness.h"

#include <algorithm>
#include <iterator>

#include <QtEndian>

namespace corvane::report {

namespace {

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

// A GIF is whole when its first picture's data is: the chain of data blocks
// after its descriptor reaches the empty block that ends it. The reader
// hands back what it decoded of a file broken off inside that data, the rest
// of the picture black. The blocks before it (the colour tables, extensions)
// are walked by their lengths; later pictures of an animation never print.
bool gifIsWhole(const QByteArray& bytes)
{
    const auto byteAt = [&](qsizetype at) { return quint8(bytes[at]); };
    constexpr qsizetype screenEnd = 13;  // signature and screen descriptor
    if (bytes.size() < screenEnd || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))) {
        return false;
    }
    const auto colourTable = [&](quint8 flags) { return (flags & 0x80) != 0 ? 3 * (qsizetype(2) << (flags & 7)) : 0; };
    // The position after a chain of data blocks starting at `at`, or -1
    // when the file ends inside it.
    const auto afterBlocks = [&](qsizetype at) -> qsizetype {
        while (at < bytes.size()) {
            const int length = byteAt(at);
            ++at;
            if (length == 0) {
                return at;
            }
            at += length;
        }
        return -1;
    };
    qsizetype at = screenEnd + colourTable(byteAt(10));
    while (at >= 0 && at < bytes.size()) {
        switch (byteAt(at)) {
        case 0x21:  // an extension: its label, then its blocks
            at = afterBlocks(at + 2);
            break;
        case 0x2C: {  // a picture: its descriptor, colour table, code size and data
            constexpr qsizetype descriptor = 10;
            if (at + descriptor > bytes.size()) {
                return false;
            }
            return afterBlocks(at + descriptor + colourTable(byteAt(at + 9)) + 1) >= 0;
        }
        default:  // the trailer, or anything else, before any picture
            return false;
        }
    }
    return false;
}

}  // namespace

bool pictureDataIsWhole(const QByteArray& bytes, const QByteArray& format)
{
    if (format == "bmp") {
        return bmpIsWhole(bytes);
    }
    if (format == "gif") {
        return gifIsWhole(bytes);
    }
    return true;
}

}  // namespace corvane::report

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

}  // namespace

bool pictureDataIsWhole(const QByteArray& bytes, const QByteArray& format)
{
    if (format == "bmp") {
        return bmpIsWhole(bytes);
    }
    return true;
}

}  // namespace corvane::report

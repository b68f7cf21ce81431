#include "platform/report/pictures/picture_completeness.h"

#include <algorithm>
#include <iterator>

#include <QtEndian>

namespace corvane::report {

namespace {

// The compressions a BMP states (its header's compression field) that the
// toolkit's reader decodes, each for the depths it holds: plain rows, runs of
// 8-bit and of 4-bit colour indexes, and 16- or 32-bit pixels with masks.
// The format knows others (a JPEG or PNG inside, masks with alpha, CMYK),
// which the reader cannot decode.
struct BmpCompression {
    quint32 value;
    int bitsPerPixel;
};
constexpr quint32 bmpRgb = 0;
constexpr quint32 bmpRle8 = 1;
constexpr quint32 bmpRle4 = 2;
constexpr quint32 bmpBitFields = 3;
constexpr BmpCompression decodedBmpCompressions[] = {
    {bmpRgb, 1},  {bmpRgb, 4},        {bmpRgb, 8},        {bmpRgb, 16}, {bmpRgb, 24}, {bmpRgb, 32},
    {bmpRle8, 8}, {bmpRle4, 4}, {bmpBitFields, 16}, {bmpBitFields, 32},
};

// The file's bytes where the judging needs them, read in steps through the
// file's buffer: a judging costs what its headers and codes take.
class FileBytes {
public:
    explicit FileBytes(PictureFile& file) : m_file(file) {}
    qint64 size() const { return m_file.size(); }
    // The byte at `at`, or -1 where the file does not hold it.
    int at(qint64 at)
    {
        char byte = 0;
        return m_file.seek(at) && m_file.read(&byte, 1) == 1 ? quint8(byte) : -1;
    }
    // `count` bytes from `at` on, fewer where the file ends.
    QByteArray from(qint64 at, qint64 count)
    {
        QByteArray bytes(qsizetype(std::clamp<qint64>(m_file.size() - at, 0, count)), '\0');
        if (!m_file.seek(at) || m_file.read(bytes.data(), bytes.size()) != bytes.size()) {
            return {};
        }
        return bytes;
    }

private:
    PictureFile& m_file;
};

// Run-length coded rows are whole when their codes reach the end of the
// picture inside the file: the code that ends it (0 1), or the end of its
// last row, by the code that ends a row or by runs that fill it. A reader
// stops where the codes stop and leaves the rest of the picture blank. Codes
// come in pairs: a count and a colour (a run of that many pixels), or 0 and
// what follows: 0 the end of a row, 1 the end of the picture, 2 a move (two
// bytes more: across, then up), n > 2 that many pixels as they are, padded
// to two bytes. A run goes on in its row only, as the reader paints it.
PictureData rleRowsAreWhole(FileBytes& bytes, qint64 at, qint64 width, qint64 rows, int bitsPerPixel)
{
    qint64 x = 0;
    qint64 y = 0;
    while (y < rows && !(y == rows - 1 && x >= width)) {
        const int count = bytes.at(at);
        const int code = bytes.at(at + 1);
        if (count < 0 || code < 0) {
            return PictureData::CutShort;
        }
        at += 2;
        if (count > 0) {
            x += count;
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            return PictureData::Whole;
        } else if (code == 2) {
            const int across = bytes.at(at);
            const int up = bytes.at(at + 1);
            if (across < 0 || up < 0) {
                return PictureData::CutShort;
            }
            x += across;
            y += up;
            at += 2;
        } else {
            const qint64 literal = bitsPerPixel == 8 ? code : (code + 1) / 2;
            at += (literal + 1) / 2 * 2;
            if (at > bytes.size()) {
                return PictureData::CutShort;
            }
            x += code;
        }
    }
    return PictureData::Whole;
}

// A BMP is whole when the file reaches to the end of its pixel rows: the
// offset of the pixels plus the rows' size (each row padded to four bytes),
// or, for run-length coded rows, the end of their codes.
PictureData judgeBmp(FileBytes& file)
{
    const QByteArray bytes = file.from(0, 14 + 40);  // the file header and the longest header read here
    const auto le16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto le32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 26 || !bytes.startsWith("BM")) {
        return PictureData::CutShort;
    }
    const qint64 pixelsAt = le32(10);
    const quint32 headerSize = le32(14);
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    quint32 compression = bmpRgb;
    if (headerSize == 12) {  // the old core header: 16-bit sizes, never compressed
        width = le16(18);
        height = le16(20);
        bitsPerPixel = le16(24);
    } else if (headerSize >= 40 && bytes.size() >= 14 + 40) {
        width = qint32(le32(18));
        height = qint32(le32(22));
        bitsPerPixel = le16(28);
        compression = le32(30);
    } else {
        return PictureData::CutShort;
    }
    // Sizes come from the file: a nonsense size is damage, and the rows are
    // counted by division so that no size the header can hold overflows.
    if (width <= 0 || height == 0) {
        return PictureData::CutShort;
    }
    const bool decoded = std::any_of(std::begin(decodedBmpCompressions), std::end(decodedBmpCompressions),
                                     [&](const BmpCompression& known) {
                                         return known.value == compression && known.bitsPerPixel == bitsPerPixel;
                                     });
    if (!decoded) {
        // A depth no compression has is damage; a compression the reader
        // does not decode, or one stated for a depth it does not fit, is a
        // BMP of a kind the program cannot read.
        constexpr int depths[] = {1, 4, 8, 16, 24, 32};
        const bool knownDepth = std::find(std::begin(depths), std::end(depths), bitsPerPixel) != std::end(depths);
        return knownDepth ? PictureData::Undecodable : PictureData::CutShort;
    }
    const qint64 available = file.size() - pixelsAt;
    if (available < 0) {
        return PictureData::CutShort;
    }
    if (compression == bmpRle8 || compression == bmpRle4) {
        return rleRowsAreWhole(file, pixelsAt, width, qAbs(height), bitsPerPixel);
    }
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return available / rowBytes >= qAbs(height) ? PictureData::Whole : PictureData::CutShort;
}

// A GIF is whole when its first picture's data is: the chain of data blocks
// after its descriptor reaches the empty block that ends it. The reader
// hands back what it decoded of a file broken off inside that data, the rest
// of the picture black. The blocks before it (the colour tables, extensions)
// are walked by their lengths; later pictures of an animation never print.
bool gifIsWhole(FileBytes& bytes)
{
    constexpr qsizetype screenEnd = 13;  // signature and screen descriptor
    const QByteArray screen = bytes.from(0, screenEnd);
    if (screen.size() < screenEnd || !(screen.startsWith("GIF87a") || screen.startsWith("GIF89a"))) {
        return false;
    }
    const auto colourTable = [&](int flags) { return (flags & 0x80) != 0 ? 3 * (qint64(2) << (flags & 7)) : 0; };
    // The position after a chain of data blocks starting at `at`, or -1
    // when the file ends inside it.
    const auto afterBlocks = [&](qint64 at) -> qint64 {
        while (at < bytes.size()) {
            const int length = bytes.at(at);
            if (length < 0) {
                return -1;
            }
            ++at;
            if (length == 0) {
                return at;
            }
            at += length;
        }
        return -1;
    };
    qint64 at = screenEnd + colourTable(quint8(screen[10]));
    while (at >= 0 && at < bytes.size()) {
        switch (bytes.at(at)) {
        case 0x21:  // an extension: its label, then its blocks
            at = afterBlocks(at + 2);
            break;
        case 0x2C: {  // a picture: its descriptor, colour table, code size and data
            constexpr qint64 descriptor = 10;
            if (at + descriptor > bytes.size()) {
                return false;
            }
            return afterBlocks(at + descriptor + colourTable(bytes.at(at + 9)) + 1) >= 0;
        }
        default:  // the trailer, or anything else, before any picture
            return false;
        }
    }
    return false;
}

}  // namespace

PictureData judgePictureData(PictureFile& file, const QByteArray& format)
{
    FileBytes bytes(file);
    if (format == "bmp") {
        return judgeBmp(bytes);
    }
    if (format == "gif") {
        return gifIsWhole(bytes) ? PictureData::Whole : PictureData::CutShort;
    }
    return PictureData::Whole;
}

}  // namespace corvane::report

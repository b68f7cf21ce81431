#include "platform/report/pictures/bmp_judging.h"

#include <QtEndian>

#include <algorithm>
#include <iterator>
#include <optional>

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

constexpr qint64 fileHeaderBytes = 14;

// The headers as the reader reads them: an info header of 40, 64, 108 or 124
// bytes in its full form, one of any other size as the old core header
// (16-bit signed sizes, never compressed), whatever its size says. The rows
// start where the file header says, or, where that points into the headers
// or the colours, right after the colours: the reader reads on from there.
struct BmpHeader {
    qint64 width = 0;
    qint64 height = 0;  // negative: rows from the top
    int bitsPerPixel = 0;
    quint32 compression = bmpRgb;
    qint64 rowsAt = 0;
};

std::optional<BmpHeader> bmpHeader(FileBytes& file)
{
    const QByteArray bytes = file.from(0, fileHeaderBytes + 40);
    const auto le16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto le32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 26 || !bytes.startsWith("BM")) {
        return std::nullopt;
    }
    BmpHeader header;
    const quint32 infoBytes = le32(14);
    quint32 coloursStated = 0;
    if (infoBytes == 40 || infoBytes == 64 || infoBytes == 108 || infoBytes == 124) {
        if (bytes.size() < fileHeaderBytes + 40) {
            return std::nullopt;
        }
        header.width = qint32(le32(18));
        header.height = qint32(le32(22));
        header.bitsPerPixel = le16(28);
        header.compression = le32(30);
        coloursStated = le32(46);
    } else {
        header.width = qint16(le16(18));
        header.height = qint16(le16(20));
        header.bitsPerPixel = le16(24);
    }
    // Masks follow a header too short to hold them; colours come with up to 8 bits a pixel.
    qint64 coloursAt = fileHeaderBytes + infoBytes;
    if (infoBytes < 108 && header.compression == bmpBitFields) {
        coloursAt += 12;
    }
    const qint64 colours = header.bitsPerPixel <= 8 ? (coloursStated != 0 ? coloursStated : 1 << header.bitsPerPixel) : 0;
    const qint64 coloursEnd = coloursAt + colours * (infoBytes == 12 ? 3 : 4);
    header.rowsAt = std::max<qint64>(le32(10), coloursEnd);
    return header;
}

// Run-length coded rows, followed as the reader paints them into its new
// 8-bit picture (each row padded to four bytes): whole when the codes reach
// the end of the picture inside the file, by the code that ends it (0 1), by
// the end of its last row, whether a code ends that row or runs fill it; and
// painted where the codes paint. Codes come in pairs: a count and a colour (a
// run of that many pixels), or 0 and what follows: 0 the end of a row, 1 the
// end of the picture, 2 a move (two bytes more: across, then up), n > 2 that
// many pixels as they are, padded to two bytes. The reader clips a run only
// at the end of the first row it paints (the bottom one): a run longer than
// its row goes on into the row painted before it, and a move beyond the
// picture stops at its last column or row. Every pixel no code reaches is
// left as the reader's new buffer held it.
PictureJudgement rleRows(FileBytes& file, const BmpHeader& header)
{
    const qint64 width = header.width;
    const qint64 height = qAbs(header.height);
    const qint64 stride = (width + 3) / 4 * 4;
    const qint64 clipAt = (height - 1) * stride + width;
    PaintedPixels painted{QSize(int(width), int(height))};
    // `count` pixels from `offset` in the reader's buffer, rows from the
    // top; rows stored from the top are turned once decoded.
    const auto paint = [&](qint64 offset, qint64 count) {
        while (count > 0) {
            const qint64 column = offset % stride;
            const qint64 span = std::min(count, stride - column);
            const qint64 row = offset / stride;
            painted.paint(header.height < 0 ? height - 1 - row : row, column, span);
            offset += span;
            count -= span;
        }
    };
    const PictureJudgement cutShort{PictureData::CutShort, {}, {}};
    qint64 x = 0;
    qint64 y = 0;  // rows from the bottom, as the codes count them
    qint64 offset = (height - 1) * stride;
    file.moveTo(header.rowsAt);
    while (y < height) {
        const int count = file.next();
        if (count < 0) {
            if (y == height - 1 && x >= width) {
                break;
            }
            return cutShort;
        }
        if (count > 0) {
            const qint64 run = std::min<qint64>(count, clipAt - offset);
            if (file.next() < 0) {
                return cutShort;
            }
            paint(offset, run);
            x += run;
            offset += run;
            continue;
        }
        const int code = file.next();
        if (code < 0) {
            return cutShort;
        }
        if (code == 1) {
            break;
        }
        if (code == 0) {
            x = 0;
            ++y;
            offset = (height - y - 1) * stride;
            continue;
        }
        if (code == 2) {
            const int across = file.next();
            const int up = file.next();
            if (across < 0 || up < 0) {
                return cutShort;
            }
            x = std::min(x + across, width - 1);
            y = std::min(y + up, height - 1);
            offset = (height - y - 1) * stride + x;
            continue;
        }
        // Pixels as they are, clipped as a run is, and padded to two bytes
        // by the count of those the reader read; it reads what the clip
        // left over as codes.
        const qint64 literal = std::min<qint64>(code, clipAt - offset);
        const bool padded = header.bitsPerPixel == 8 ? (literal & 1) != 0 : (((literal & 3) + 1) & 2) == 2;
        for (qint64 byte = header.bitsPerPixel == 8 ? literal : (literal + 1) / 2; byte > 0; --byte) {
            if (file.next() < 0) {
                return cutShort;
            }
        }
        if (padded) {
            file.next();  // the reader reads on whether or not the file holds it
        }
        paint(offset, literal);
        x += literal;
        offset += literal;
    }
    return {PictureData::Whole, std::move(painted), {}};
}

}  // namespace

PictureJudgement judgeBmp(FileBytes& file, qint64 maxPixels)
{
    const std::optional<BmpHeader> header = bmpHeader(file);
    if (!header) {
        return {PictureData::CutShort, {}, {}};
    }
    // Sizes come from the file: a nonsense size is damage, and the rows are
    // counted by division so that no size the header can hold overflows.
    if (header->width <= 0 || header->height == 0) {
        return {PictureData::CutShort, {}, {}};
    }
    const bool decoded = std::any_of(std::begin(decodedBmpCompressions), std::end(decodedBmpCompressions),
                                     [&](const BmpCompression& known) {
                                         return known.value == header->compression &&
                                                known.bitsPerPixel == header->bitsPerPixel;
                                     });
    if (!decoded) {
        // A depth no compression has is damage; a compression the reader
        // does not decode, or one stated for a depth it does not fit, is a
        // BMP of a kind the program cannot read.
        constexpr int depths[] = {1, 4, 8, 16, 24, 32};
        const bool knownDepth =
            std::find(std::begin(depths), std::end(depths), header->bitsPerPixel) != std::end(depths);
        return {knownDepth ? PictureData::Undecodable : PictureData::CutShort, {}, {}};
    }
    const qint64 height = qAbs(header->height);
    if (header->width * height > maxPixels) {
        return {PictureData::TooLarge, {}, QSize(int(std::min<qint64>(header->width, INT_MAX)), int(std::min<qint64>(height, INT_MAX)))};
    }
    if (header->compression == bmpRle8 || header->compression == bmpRle4) {
        return rleRows(file, *header);
    }
    const qint64 available = file.size() - header->rowsAt;
    const qint64 rowBytes = (header->width * header->bitsPerPixel + 31) / 32 * 4;
    return {available >= 0 && available / rowBytes >= height ? PictureData::Whole : PictureData::CutShort, {}, {}};
}

}  // namespace corvane::report

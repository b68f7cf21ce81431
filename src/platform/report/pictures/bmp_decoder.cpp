#include "platform/report/pictures/bmp_decoder.h"

#include "platform/report/pictures/bmp_header.h"
#include "platform/report/pictures/bmp_row_sink.h"
#include "platform/report/pictures/bmp_run_length.h"
#include "platform/report/pictures/file_bytes.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace corvane::report {

namespace {

const QString unsupportedCompression = QStringLiteral("文件的压缩方式不受支持");

// Plain rows, each padded to four bytes, from the bottom up or the top down,
// read in parts.
Ending plainRows(PictureFile& file, const BmpHeader& header, const PixelColours& colours, RowSink& sink)
{
    const int width = int(header.width);
    const qint64 height = qAbs(header.height);
    const qint64 rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
    const qint64 pixelBytes = (header.width * header.bitsPerPixel + 7) / 8;
    std::vector<uchar> stored;
    try {
        stored.resize(size_t(std::min(rowBytes, qint64(RowSink::partColumns) * header.bitsPerPixel / 8)));
    } catch (const std::bad_alloc&) {
        return Ending::Damaged;
    }
    if (!file.seek(header.rowsAt)) {
        return Ending::CutShort;
    }
    char padding[4];
    for (qint64 i = 0; i < height; ++i) {
        const int y = int(header.height < 0 ? i : height - 1 - i);
        for (int from = 0; from < width; from += RowSink::partColumns) {
            const int count = std::min(RowSink::partColumns, width - from);
            const qint64 bytes = std::min<qint64>((qint64(count) * header.bitsPerPixel + 7) / 8,
                                                  pixelBytes - qint64(from) * header.bitsPerPixel / 8);
            if (file.read(reinterpret_cast<char*>(stored.data()), bytes) != bytes) {
                return Ending::CutShort;
            }
            colours.convert(stored.data(), sink.part(y, from), count);
            sink.addPart(y, from, count);
        }
        if (file.read(padding, rowBytes - pixelBytes) != rowBytes - pixelBytes) {
            return Ending::CutShort;
        }
        sink.endRow(y);
    }
    return Ending::Whole;
}

DecodedPicture refused(DecodedPicture::Verdict verdict, QSize size = {})
{
    DecodedPicture out;
    out.verdict = verdict;
    out.size = size;
    return out;
}

DecodedPicture damaged(const QString& why, QSize size = {})
{
    DecodedPicture out = refused(DecodedPicture::Verdict::Damaged, size);
    out.decoderMessage = why;
    return out;
}

// Kinds of BMP the format has and the program does not decode, each in the
// words that tell the agent which kind the file is: a whole file of them is
// no damaged one.
QString undecodedKind(const BmpHeader& header)
{
    if (header.infoBytes == 52 || header.infoBytes == 56) {
        return QStringLiteral("信息头为%1字节的BMP").arg(header.infoBytes);
    }
    // After an OS/2 2.x header, 4 means 24-bit runs, not a JPEG.
    const bool os2Header = os2InfoHeader(header.infoBytes);
    if (header.compression == bmpJpeg && !os2Header) {
        return QStringLiteral("内含JPEG图片的BMP");
    }
    if (header.compression == bmpPng && !os2Header) {
        return QStringLiteral("内含PNG图片的BMP");
    }
    if (header.bitsPerPixel == 2 || header.bitsPerPixel == 64) {
        return QStringLiteral("每像素%1位的BMP").arg(header.bitsPerPixel);
    }
    return {};
}

}  // namespace

DecodedPicture decodeBmp(PictureFile& file, qint64 maxPixels, const PictureBox& box)
{
    FileBytes bytes(file);
    const std::optional<BmpHeader> header = bmpHeader(bytes);
    if (!header) {
        return refused(DecodedPicture::Verdict::CutShort);
    }
    // A header of a size no BMP has is read no further; the kinds the format
    // has and the program does not read are named as such, whatever else
    // their headers say; then the sizes, planes, depth and colours no BMP has
    // are damage, said as such, before anything is decoded.
    if (!header->knownInfoSize) {
        return damaged(bmpHeaderDamage(*header, file.size()));
    }
    if (const QString kind = undecodedKind(*header); !kind.isEmpty()) {
        DecodedPicture out = refused(DecodedPicture::Verdict::Undecodable);
        out.decoderMessage = kind;
        return out;
    }
    if (const QString damage = bmpHeaderDamage(*header, file.size()); !damage.isEmpty()) {
        return damaged(damage);
    }
    const bool decoded = std::any_of(std::begin(decodedBmpCompressions), std::end(decodedBmpCompressions),
                                     [&](const BmpCompression& known) {
                                         return known.value == header->compression &&
                                                known.bitsPerPixel == header->bitsPerPixel;
                                     });
    if (!decoded) {
        // A compression the program does not decode, or one stated for a
        // depth it does not fit, is a BMP of a kind the program cannot read.
        DecodedPicture out = refused(DecodedPicture::Verdict::Undecodable);
        out.decoderMessage = unsupportedCompression;
        return out;
    }
    const qint64 height = qAbs(header->height);
    if (header->width * height > maxPixels) {
        return refused(DecodedPicture::Verdict::TooLarge,
                       QSize(int(std::min<qint64>(header->width, INT_MAX)), int(std::min<qint64>(height, INT_MAX))));
    }
    const QSize size(int(header->width), int(height));
    const bool runLength = header->compression == bmpRle8 || header->compression == bmpRle4;
    // The file holds the picture's rows (their codes reach its end) before a
    // pixel is decoded.
    RleWalk walk(bytes, *header);
    std::vector<qint32> lowestFrom;
    qint64 rowsHeld = 1;
    if (runLength) {
        try {
            RowReach reachRows(walk, height);
            if (walk.run(reachRows) != Ending::Whole) {
                return refused(DecodedPicture::Verdict::CutShort, size);
            }
            lowestFrom = std::move(reachRows).lowestFrom(rowsHeld);
        } catch (const std::bad_alloc&) {
            return refused(DecodedPicture::Verdict::TooLarge, size);
        }
        // No encoder runs a row on into the rows below it; codes that do so
        // across many rows would hold them all, beyond the block of rows any
        // file's codes hold.
        if ((rowsHeld - rowsABlock(walk.stride())) * walk.stride() > maxRunLengthHeldBytes) {
            return damaged(QStringLiteral("行程编码的像素连续越过了%1行").arg(rowsHeld), size);
        }
    } else {
        const qint64 available = file.size() - header->rowsAt;
        const qint64 rowBytes = (header->width * header->bitsPerPixel + 31) / 32 * 4;
        if (available < 0 || available / rowBytes < height) {
            return refused(DecodedPicture::Verdict::CutShort, size);
        }
    }
    const PixelColours colours(*header, bytes);

    RowSink sink;
    if (!sink.start(size, box.withResolution(header->dotsPerMetreX, header->dotsPerMetreY), runLength || colours.alpha(),
                    header->height < 0)) {
        return refused(DecodedPicture::Verdict::TooLarge, size);
    }
    Ending ending = Ending::Whole;
    if (runLength) {
        RlePixels pixels(walk, *header, std::move(lowestFrom), rowsHeld, colours, sink);
        if (!pixels.start()) {
            return refused(DecodedPicture::Verdict::TooLarge, size);
        }
        ending = walk.run(pixels);
        if (ending == Ending::Whole) {
            pixels.finish();
        }
    } else {
        ending = plainRows(file, *header, colours, sink);
    }
    if (ending != Ending::Whole) {
        // Only a file changed since its first walk ends otherwise.
        return refused(ending == Ending::CutShort ? DecodedPicture::Verdict::CutShort : DecodedPicture::Verdict::Damaged,
                       size);
    }
    DecodedPicture out;
    out.verdict = DecodedPicture::Verdict::Whole;
    out.size = size;
    out.dotsPerMetreX = std::max(header->dotsPerMetreX, 0);
    out.dotsPerMetreY = std::max(header->dotsPerMetreY, 0);
    out.picture = sink.finish();
    if (header->dotsPerMetreX > 0) {
        out.picture.setDotsPerMeterX(header->dotsPerMetreX);
    }
    if (header->dotsPerMetreY > 0) {
        out.picture.setDotsPerMeterY(header->dotsPerMetreY);
    }
    return out;
}

}  // namespace corvane::report

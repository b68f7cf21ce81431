#pragma once

// Pictures made in a test in kinds the toolkit does not write: a BMP of any
// compression, a GIF laid out on its screen, a JPEG or a PNG stating how the
// camera was held, an interlaced PNG, and a PNG
// whose compressed image data is changed with its chunk checksum made right
// again (damage a reader may not notice); and what reading them needs.

#include "platform/base/error.h"
#include "platform/report/pictures/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <png.h>

namespace corvane::test {

// The picture in `format` as the toolkit writes it.
inline QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, format).write(picture)) << format;
    return bytes;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

// The reason in the message, or an empty text when the picture was read.
inline QString refusal(const QString& path)
{
    try {
        report::loadPictureFile(path);
        return {};
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
        return error.description();
    }
}

// Colours within a little of each other (scaling and JPEG blur them).
inline bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) +
               qAbs(a.alpha() - b.alpha()) <=
           48;
}

// The CRC of a PNG chunk (over its type and data).
inline quint32 pngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The picture as a PNG whose image data is stored uncompressed (each byte of
// the stream is a byte of the rows).
inline QByteArray storedPng(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(100);  // compression level 0
    writer.write(picture);
    return bytes;
}

// The PNG with the byte at `at` (from the end when negative) of its first
// image data chunk inverted and the chunk's CRC made to match again: only the
// checksum of the compressed stream tells.
inline QByteArray pngWithChangedData(QByteArray png, qsizetype at)
{
    const qsizetype chunk = png.indexOf("IDAT") - 4;
    const qsizetype length = qFromBigEndian<quint32>(png.constData() + chunk);
    const qsizetype data = chunk + 8;
    const qsizetype byte = data + (at >= 0 ? at : length + at);
    png[byte] = char(~png[byte]);
    qToBigEndian(pngCrc(png.mid(chunk + 4, length + 4)), png.data() + data + length);
    return png;
}

// A BMP of `width` x `height` pixels (a negative height: rows from the top)
// of `bitsPerPixel`, its header stating `compression`, with a palette of
// `colours` (none above 8 bits) or the colour masks `masks`, then `pixels`
// as given.
inline QByteArray bmpOf(int width, int height, int bitsPerPixel, quint32 compression, const QList<QRgb>& colours,
                        const QByteArray& pixels, const QByteArray& masks = {})
{
    QByteArray header(54, '\0');
    char* at = header.data();
    at[0] = 'B';
    at[1] = 'M';
    const qsizetype pixelsAt = 54 + masks.size() + 4 * colours.size();
    qToLittleEndian<quint32>(quint32(pixelsAt + pixels.size()), at + 2);
    qToLittleEndian<quint32>(quint32(pixelsAt), at + 10);
    qToLittleEndian<quint32>(40, at + 14);
    qToLittleEndian<qint32>(width, at + 18);
    qToLittleEndian<qint32>(height, at + 22);
    qToLittleEndian<quint16>(1, at + 26);
    qToLittleEndian<quint16>(quint16(bitsPerPixel), at + 28);
    qToLittleEndian<quint32>(compression, at + 30);
    qToLittleEndian<quint32>(quint32(pixels.size()), at + 34);
    qToLittleEndian<quint32>(quint32(colours.size()), at + 46);
    QByteArray palette;
    for (const QRgb colour : colours) {
        palette.append(char(qBlue(colour)));
        palette.append(char(qGreen(colour)));
        palette.append(char(qRed(colour)));
        palette.append('\0');
    }
    return header + masks + palette + pixels;
}

// Where a GIF's one picture lies on its screen, and how it is coded.
struct GifLayout {
    QSize screen;
    QRect picture;          // on the screen
    bool interlaced = false;
    int transparent = -1;   // the colour index a control extension makes transparent
    int background = 0;     // the screen's background colour index
    bool localColours = false;  // the colours in a table of the picture's own, none for the screen
};

// `gif` up to its picture's code size, then `codes` in blocks of at most 255
// bytes, the end of the data and of the file.
inline QByteArray withGifData(QByteArray gif, const QByteArray& codes)
{
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append(';');
    return gif;
}

// A GIF laid out as `layout` says: a table of 256 colours (`colours`, then
// black), codes of 8-bit colours, and `codes` as the decoder reads
// them, in blocks of at most 255 bytes.
inline QByteArray gifFile(const GifLayout& layout, const QList<QRgb>& colours, const QByteArray& codes)
{
    QByteArray gif("GIF89a");
    const auto u16 = [&gif](int value) {
        gif.append(char(value & 0xFF));
        gif.append(char(value >> 8));
    };
    u16(layout.screen.width());
    u16(layout.screen.height());
    const auto colourTable = [&] {
        for (int i = 0; i < 256; ++i) {
            const QRgb colour = i < colours.size() ? colours[i] : 0;
            gif.append(char(qRed(colour)));
            gif.append(char(qGreen(colour)));
            gif.append(char(qBlue(colour)));
        }
    };
    gif.append(layout.localColours ? '\0' : char(0xF7));  // a table of 256 colours
    gif.append(char(layout.background));
    gif.append('\0');
    if (!layout.localColours) {
        colourTable();
    }
    if (layout.transparent >= 0) {
        gif.append(QByteArray("\x21\xF9\x04\x01\0\0", 6));
        gif.append(char(layout.transparent));
        gif.append('\0');
    }
    gif.append(',');
    u16(layout.picture.x());
    u16(layout.picture.y());
    u16(layout.picture.width());
    u16(layout.picture.height());
    gif.append(char((layout.interlaced ? 0x40 : 0) | (layout.localColours ? 0x87 : 0)));
    if (layout.localColours) {
        colourTable();
    }
    gif.append(char(8));  // code size
    return withGifData(gif, codes);
}

// A GIF of one `width` x `height` picture covering its screen.
inline QByteArray gifFile(int width, int height, const QList<QRgb>& colours, const QByteArray& codes)
{
    return gifFile(GifLayout{QSize(width, height), QRect(0, 0, width, height)}, colours, codes);
}

// Colour indexes as a GIF's codes of 8-bit colours, written as they come,
// nine bits each, with a clear code often enough that the decoder's code
// width never grows; and the end code.
inline QByteArray gifCodes(const QList<int>& indexes)
{
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 9;
        while (count >= 8) {
            codes.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    constexpr int clear = 256;
    constexpr int end = 257;
    int sinceClear = 0;
    put(clear);
    for (const int index : indexes) {
        if (++sinceClear == 250) {
            put(clear);
            sinceClear = 1;
        }
        put(index);
    }
    put(end);
    if (count > 0) {
        codes.append(char(bits & 0xFF));
    }
    return codes;
}

// The picture (at most 256 colours) as a GIF.
inline QByteArray gifOf(const QImage& picture)
{
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QList<int> indexes;
    for (int y = 0; y < indexed.height(); ++y) {
        for (int x = 0; x < indexed.width(); ++x) {
            indexes.append(indexed.pixelIndex(x, y));
        }
    }
    return gifFile(indexed.width(), indexed.height(), indexed.colorTable(), gifCodes(indexes));
}

// EXIF data stating `orientation`, in either byte order, from its byte order
// mark on (as a PNG's eXIf chunk holds it).
inline QByteArray exifData(int orientation, bool littleEndian)
{
    QByteArray tiff = littleEndian ? QByteArray("II\x2A\0\x08\0\0\0", 8) : QByteArray("MM\0\x2A\0\0\0\x08", 8);
    const auto u16 = [&](quint16 value) {
        char out[2];
        littleEndian ? qToLittleEndian(value, out) : qToBigEndian(value, out);
        tiff.append(out, 2);
    };
    const auto u32 = [&](quint32 value) {
        char out[4];
        littleEndian ? qToLittleEndian(value, out) : qToBigEndian(value, out);
        tiff.append(out, 4);
    };
    u16(2);                       // entries
    u16(0x010F);                  // the maker's name, an offset past the block
    u16(2);
    u32(40);
    u32(4000);
    u16(0x0112);                  // the orientation: one short
    u16(3);
    u32(1);
    u16(quint16(orientation));
    u16(0);
    u32(0);                       // no further directory
    return tiff;
}

// The bytes of an EXIF APP1 segment stating `orientation`, in either byte order.
inline QByteArray exifSegment(int orientation, bool littleEndian)
{
    const QByteArray data = QByteArray("Exif\0\0", 6) + exifData(orientation, littleEndian);
    QByteArray segment("\xFF\xE1");
    char length[2];
    qToBigEndian(quint16(data.size() + 2), length);
    return segment + QByteArray(length, 2) + data;
}

// The JPEG with an EXIF segment stating `orientation` right after its
// start-of-image marker, where cameras write it.
inline QByteArray withOrientation(const QByteArray& jpeg, int orientation, bool littleEndian = false)
{
    return jpeg.left(2) + exifSegment(orientation, littleEndian) + jpeg.mid(2);
}

// Where a PNG written by `pngOf` holds its EXIF data.
enum class ExifAt { None, BeforeImageData, AfterImageData };

// The picture as a PNG written by the PNG library, eight bits a channel, RGBA
// or RGB as the picture has alpha or not; interlaced (the toolkit writes no
// such PNG) or not, with `exif` in an eXIf chunk, at the resolution of the
// picture.
inline QByteArray pngOf(const QImage& picture, bool interlaced, const QByteArray& exif = {},
                        ExifAt exifAt = ExifAt::BeforeImageData)
{
    const bool alpha = picture.hasAlphaChannel();
    const QImage rgba = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<QByteArray*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), qsizetype(length));
        },
        nullptr);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(rgba.width()), png_uint_32(rgba.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, png_uint_32(rgba.dotsPerMeterX()), png_uint_32(rgba.dotsPerMeterY()), PNG_RESOLUTION_METER);
    QByteArray exifBytes = exif;  // the library takes it as writable
    const auto setExif = [&] {
        png_set_eXIf_1(png, info, png_uint_32(exifBytes.size()), reinterpret_cast<png_bytep>(exifBytes.data()));
    };
    if (!exif.isEmpty() && exifAt == ExifAt::BeforeImageData) {
        setExif();
    }
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < rgba.height(); ++y) {
        rows.push_back(const_cast<png_bytep>(rgba.constScanLine(y)));
    }
    png_write_image(png, rows.data());
    if (!exif.isEmpty() && exifAt == ExifAt::AfterImageData) {
        setExif();
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// A GIF of `width` x `height` pixels in horizontal bands of equal height, one
// for each of `colours` (at most 256), written small however large it is:
// each band's codes stand for ever longer runs of its colour (1, 2, 3, ...
// pixels, each code the string the one before it added), so a band of n
// pixels takes about the square root of 2n codes. A clear code starts each
// band, and another before the code table fills.
inline QByteArray gifOfBands(int width, int height, const QList<QRgb>& colours)
{
    constexpr int clear = 256;
    constexpr int end = 257;
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    // The decoder's state: its next code, and the width it reads codes in,
    // which grows once its next code needs another bit.
    int next = 258;
    int codeWidth = 9;
    bool afterClear = true;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += codeWidth;
        while (count >= 8) {
            codes.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
        if (code == clear) {
            next = 258;
            codeWidth = 9;
            afterClear = true;
            return;
        }
        if (!afterClear && next < 4096) {
            ++next;
            if (next == (1 << codeWidth) && codeWidth < 12) {
                ++codeWidth;
            }
        }
        afterClear = false;
    };
    const qint64 pixels = qint64(width) * height;
    const int bands = int(colours.size());
    for (int band = 0; band < bands; ++band) {
        const qint64 from = pixels * band / bands / width * width;
        const qint64 to = band + 1 == bands ? pixels : pixels * (band + 1) / bands / width * width;
        qint64 left = to - from;
        put(clear);
        int run = 1;  // the length the next code stands for: code 256 + run (the colour itself for 1)
        while (left > 0) {
            if (next >= 4000) {
                put(clear);
                run = 1;
            }
            const int length = int(std::min<qint64>(run, left));
            put(length == 1 ? band : 256 + length);
            left -= length;
            ++run;
        }
    }
    put(end);
    if (count > 0) {
        codes.append(char(bits & 0xFF));
    }
    return gifFile(width, height, colours, codes);
}

// The colour indexes of an 8-bit picture, row after row.
inline QList<int> gifIndexesOf(const QImage& indexed)
{
    QList<int> indexes;
    for (int y = 0; y < indexed.height(); ++y) {
        for (int x = 0; x < indexed.width(); ++x) {
            indexes.append(indexed.pixelIndex(x, y));
        }
    }
    return indexes;
}

// The picture (at most 256 colours) as a GIF whose colours are its picture's
// own table, none for the screen.
inline QByteArray gifWithLocalColoursOf(const QImage& picture)
{
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const GifLayout layout{indexed.size(), QRect(QPoint(), indexed.size()), false, -1, 0, true};
    return gifFile(layout, indexed.colorTable(), gifCodes(gifIndexesOf(indexed)));
}

// The GIF (made by `gifFile`) with `next` (at most 256 colours, of its
// screen's size) after its picture, as an animation's next frame: a graphic
// control block of a delay, then the picture in colours of its own.
inline QByteArray withNextFrame(QByteArray gif, const QImage& next)
{
    const QImage indexed = next.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    gif.chop(1);  // the trailer
    gif.append(QByteArray("\x21\xF9\x04\x04\x0A\0\0\0", 8));
    gif.append(',');
    for (const int value : {0, 0, int(indexed.width()), int(indexed.height())}) {
        gif.append(char(value & 0xFF));
        gif.append(char(value >> 8));
    }
    gif.append(char(0x87));  // a table of 256 colours of its own
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < indexed.colorCount() ? indexed.color(i) : 0;
        gif.append(char(qRed(colour)));
        gif.append(char(qGreen(colour)));
        gif.append(char(qBlue(colour)));
    }
    gif.append(char(8));
    const QByteArray codes = gifCodes(gifIndexesOf(indexed));
    return withGifData(gif, codes);
}

// 35 bytes: a GIF whose screen claims 8000 x 8000 pixels, with a table of two
// colours (red, black) and one picture: a red pixel in its top left corner,
// its codes of three bits (clear, colour 0, end).
inline QByteArray gifClaimingAScreenOf8000()
{
    return QByteArray("GIF89a\x40\x1F\x40\x1F\x80\0\0", 13) + QByteArray("\xC8\x1E\x1E\0\0\0", 6) +
           QByteArray(",\0\0\0\0\x01\0\x01\0\0", 10) + QByteArray("\x02\x02\x44\x01\0;", 6);
}

}  // namespace corvane::test

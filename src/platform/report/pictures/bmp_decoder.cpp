#include "platform/report/pictures/bmp_decoder.h"

#include "platform/report/pictures/box_averager.h"
#include "platform/report/pictures/file_bytes.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <new>
#include <optional>
#include <vector>

namespace corvane::report {

namespace {

// The compressions a BMP states (its header's compression field) that the
// program decodes, each for the depths it holds: plain rows, runs of 8-bit and
// of 4-bit colour indexes, and 16- or 32-bit pixels with masks. The format
// knows others (a JPEG or PNG inside, masks with alpha, CMYK), which the
// program never read.
struct BmpCompression {
    quint32 value;
    int bitsPerPixel;
};
constexpr quint32 bmpRgb = 0;
constexpr quint32 bmpRle8 = 1;
constexpr quint32 bmpRle4 = 2;
constexpr quint32 bmpBitFields = 3;
constexpr BmpCompression decodedBmpCompressions[] = {
    {bmpRgb, 1},  {bmpRgb, 4},  {bmpRgb, 8},        {bmpRgb, 16},       {bmpRgb, 24},
    {bmpRgb, 32}, {bmpRle8, 8}, {bmpRle4, 4}, {bmpBitFields, 16}, {bmpBitFields, 32},
};

const QString unsupportedCompression = QStringLiteral("文件的压缩方式不受支持");

constexpr qint64 fileHeaderBytes = 14;
constexpr qint64 v4HeaderBytes = 108;
constexpr qint64 largestHeaderBytes = 124;

// Opaque black, for an index past the colours the file gives.
constexpr QRgb black = 0xFF000000;
// Transparent, and white where its colour shows through, as every pixel the
// program makes transparent is.
constexpr QRgb clear = 0x00FFFFFF;

// A colour channel as masks give it: the bits of `mask`, moved down by
// `shift`, and spread over 0 to 255 as the toolkit's reader spread them
// (times 256 over the values the bits can hold: five bits step by 8, and a
// channel of more than eight bits is nought).
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint32 scale = 0;

    // Nothing for a mask of every bit, whose values cannot be counted in 32 bits.
    static std::optional<Channel> ofMask(quint32 mask)
    {
        Channel channel{mask, 0, 0};
        for (quint32 low = mask; low != 0 && (low & 1u) == 0; low >>= 1) {
            ++channel.shift;
        }
        const quint32 values = (mask >> channel.shift) + 1;
        if (values == 0) {
            return std::nullopt;
        }
        channel.scale = 256 / values;
        return channel;
    }

    int valueIn(quint32 pixel) const { return int(((pixel & mask) >> shift) * scale); }
};

// The headers as the toolkit's reader read them: an info header of 40, 64,
// 108 or 124 bytes in its full form, one of any other size as the old core
// header (16-bit signed sizes, never compressed), whatever its size says;
// the colours take three bytes each after a header of 12 bytes, four after
// any other. The colours (or the masks of a header too short to
// hold them) follow the info header; the rows start where the file header
// says, or, where that points into the headers or the colours, right after
// the colours.
struct BmpHeader {
    qint64 width = 0;
    qint64 height = 0;  // negative: rows from the top
    int planes = 1;
    int bitsPerPixel = 0;
    quint32 compression = bmpRgb;
    qint64 colours = 0;  // in the colour table
    int colourBytes = 4;
    qint64 coloursAt = 0;
    qint64 rowsAt = 0;
    std::array<quint32, 4> masks{};  // red, green, blue, alpha: of bit fields, or a header that holds them
    int dotsPerMetreX = 0;
    int dotsPerMetreY = 0;
};

std::optional<BmpHeader> bmpHeader(FileBytes& file)
{
    const QByteArray bytes = file.from(0, fileHeaderBytes + largestHeaderBytes);
    // Bytes past the file read as nought: a header that needs them has rows
    // past them too, which the file then does not hold.
    const auto le16 = [&](qsizetype at) {
        return at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.constData() + at) : quint16(0);
    };
    const auto le32 = [&](qsizetype at) {
        return at + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.constData() + at) : quint32(0);
    };
    if (bytes.size() < 26 || !bytes.startsWith("BM")) {
        return std::nullopt;
    }
    BmpHeader header;
    const quint32 infoBytes = le32(14);
    quint32 coloursStated = 0;
    if (infoBytes == 40 || infoBytes == 64 || infoBytes == v4HeaderBytes || infoBytes == largestHeaderBytes) {
        if (bytes.size() < fileHeaderBytes + 40) {
            return std::nullopt;
        }
        header.width = qint32(le32(18));
        header.height = qint32(le32(22));
        header.planes = le16(26);
        header.bitsPerPixel = le16(28);
        header.compression = le32(30);
        header.dotsPerMetreX = qint32(le32(38));
        header.dotsPerMetreY = qint32(le32(42));
        coloursStated = le32(46);
    } else {
        header.width = qint16(le16(18));
        header.height = qint16(le16(20));
        header.planes = le16(22);
        header.bitsPerPixel = le16(24);
    }
    header.coloursAt = fileHeaderBytes + infoBytes;
    if (infoBytes >= v4HeaderBytes) {
        for (int i = 0; i < 4; ++i) {
            header.masks[size_t(i)] = le32(fileHeaderBytes + 40 + 4 * i);
        }
    } else if (header.compression == bmpBitFields) {
        // Three masks after a header too short to hold them.
        const QByteArray masks = file.from(header.coloursAt, 12);
        for (int i = 0; i < 3 && masks.size() == 12; ++i) {
            header.masks[size_t(i)] = qFromLittleEndian<quint32>(masks.constData() + 4 * i);
        }
        header.coloursAt += 12;
    }
    if (header.bitsPerPixel <= 8) {
        header.colours = coloursStated != 0 ? coloursStated : qint64(1) << header.bitsPerPixel;
    }
    header.colourBytes = infoBytes == 12 ? 3 : 4;
    header.rowsAt = std::max<qint64>(le32(10), header.coloursAt + header.colours * header.colourBytes);
    return header;
}

// What a BMP's decoding ends in, besides its picture.
enum class Ending { Whole, CutShort, Damaged };

// The colours of the pixels as the file stores them, a row at a time.
class PixelColours {
public:
    PixelColours(const BmpHeader& header, FileBytes& file) : m_bits(header.bitsPerPixel)
    {
        if (header.bitsPerPixel <= 8) {
            m_table.fill(black);
            // (More than 256 colours are refused.)
            const qint64 colours = std::min<qint64>(header.colours, qint64(m_table.size()));
            const QByteArray table = file.from(header.coloursAt, colours * header.colourBytes);
            for (qint64 i = 0; i < colours && (i + 1) * header.colourBytes <= table.size(); ++i) {
                const auto* colour = reinterpret_cast<const uchar*>(table.constData() + i * header.colourBytes);
                m_table[size_t(i)] = qRgb(colour[2], colour[1], colour[0]);
            }
            return;
        }
        std::array<quint32, 4> masks{};
        if (header.compression == bmpBitFields) {
            masks = header.masks;
        } else if (header.bitsPerPixel == 16) {  // five bits a colour
            masks = {0x7C00, 0x03E0, 0x001F, 0};
        } else {
            // Blue, green, red bytes; of 32 bits, the fourth is alpha only
            // where a header with masks says so in these words.
            m_alphaByte = header.bitsPerPixel == 32 && header.masks[3] == 0xFF000000u;
            return;
        }
        m_masked = true;
        m_alpha = masks[3] != 0;
        for (size_t i = 0; i < masks.size(); ++i) {
            const std::optional<Channel> channel = Channel::ofMask(masks[i]);
            m_usable = m_usable && channel.has_value();
            m_channels[i] = channel.value_or(Channel{});
        }
    }

    // Whether the masks give each channel a value (the reader refused a
    // mask of every bit).
    bool masksUsable() const { return m_usable; }
    bool alpha() const { return m_alpha || m_alphaByte; }
    const std::array<QRgb, 256>& table() const { return m_table; }

    // `width` pixels of a stored row into 32-bit pixels.
    void convert(const uchar* stored, QRgb* into, int width) const
    {
        switch (m_bits) {
        case 1:
            for (int x = 0; x < width; ++x) {
                into[x] = m_table[(stored[x >> 3] >> (7 - (x & 7))) & 1];
            }
            return;
        case 4:
            for (int x = 0; x < width; ++x) {
                into[x] = m_table[(stored[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 0xF];
            }
            return;
        case 8:
            for (int x = 0; x < width; ++x) {
                into[x] = m_table[stored[x]];
            }
            return;
        default:
            break;
        }
        const int bytes = m_bits / 8;
        if (!m_masked) {
            for (int x = 0; x < width; ++x, stored += bytes) {
                const quint32 alpha = m_alphaByte ? quint32(stored[3]) << 24 : black;
                into[x] = alpha | quint32(stored[2]) << 16 | quint32(stored[1]) << 8 | stored[0];
            }
            return;
        }
        for (int x = 0; x < width; ++x, stored += bytes) {
            quint32 pixel = quint32(stored[0]) | quint32(stored[1]) << 8;
            if (bytes == 4) {
                pixel |= quint32(stored[2]) << 16 | quint32(stored[3]) << 24;
            }
            into[x] = qRgba(m_channels[0].valueIn(pixel), m_channels[1].valueIn(pixel), m_channels[2].valueIn(pixel),
                            m_alpha ? m_channels[3].valueIn(pixel) : 0xFF);
        }
    }

private:
    int m_bits;
    bool m_masked = false;
    bool m_usable = true;
    bool m_alpha = false;      // masks give alpha
    bool m_alphaByte = false;  // the fourth byte of 32 is alpha
    std::array<Channel, 4> m_channels{};
    std::array<QRgb, 256> m_table{};
};

// Where the decoded rows go: straight into the picture at the file's size,
// or averaged into a smaller one. Rows are handed over as the file stores
// them, each in parts of at most `partColumns` pixels (a row of a picture
// of any shape costs no more); which picture row each is, `y` says.
class RowSink {
public:
    // A whole number of bytes of any depth.
    static constexpr int partColumns = 1 << 16;

    // False when there is no memory for the picture.
    bool start(QSize size, const PictureBox& box, bool alpha, bool fromTheTop)
    {
        const QSize decoded = decodedSize(size, box);
        m_natural = decoded == size;
        m_picture = QImage(decoded, !alpha           ? QImage::Format_RGB32
                                    : m_natural      ? QImage::Format_ARGB32
                                                     : QImage::Format_ARGB32_Premultiplied);
        if (m_picture.isNull()) {
            return false;
        }
        m_mayBeClear = alpha;
        if (m_natural) {
            return true;
        }
        try {
            m_part.resize(size_t(std::min(size.width(), partColumns)));
        } catch (const std::bad_alloc&) {
            return false;
        }
        // The shares of a row's columns kept (a few bytes a column) while a
        // row is no more than a part; a longer one's worked out as they come.
        return m_averager.start(size, m_picture, alpha,
                                fromTheTop ? BoxAverager::RowOrder::TopDown : BoxAverager::RowOrder::BottomUp,
                                size.width() <= partColumns ? BoxAverager::Columns::Kept
                                                            : BoxAverager::Columns::AsTheyCome);
    }

    // Where the pixels of picture row `y` from `fromColumn` on go, before
    // `addPart`.
    QRgb* part(int y, int fromColumn)
    {
        return m_natural ? reinterpret_cast<QRgb*>(m_picture.scanLine(y)) + fromColumn : m_part.data();
    }

    void addPart(int y, int fromColumn, int count)
    {
        const QRgb* pixels = m_natural ? reinterpret_cast<const QRgb*>(m_picture.constScanLine(y)) + fromColumn
                                       : m_part.data();
        if (m_mayBeClear && m_opaque) {
            m_opaque = std::all_of(pixels, pixels + count, [](QRgb pixel) { return qAlpha(pixel) == 0xFF; });
        }
        if (!m_natural) {
            m_averager.addRowPart(reinterpret_cast<const uchar*>(pixels), fromColumn, count);
        }
    }

    void endRow(int y)
    {
        if (!m_natural) {
            m_averager.endRow(y);
        }
    }

    // The picture once every row is in: without alpha where every pixel is
    // opaque (an opaque pixel's bytes are the same in either format).
    QImage finish()
    {
        if (!m_natural) {
            m_averager.finish();
        }
        if (m_mayBeClear && m_opaque) {
            m_picture.reinterpretAsFormat(QImage::Format_RGB32);
        }
        return std::move(m_picture);
    }

private:
    bool m_natural = true;
    bool m_mayBeClear = false;
    bool m_opaque = true;
    QImage m_picture;
    std::vector<QRgb> m_part;
    BoxAverager m_averager;
};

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

// Run-length codes, walked as the toolkit's reader walked them into its
// 8-bit picture (each row padded to four bytes, the first row painted at the
// end of its memory): `paint` gets each run (of one colour, or of two that
// alternate) or stretch of pixels at the offset where it lands in that memory, and each row further up the codes
// move on to (rows counted as the codes count them, from the first painted).
// Codes come in pairs: a count and a colour (a run of that many pixels; 4-bit
// colours: two that alternate), or 0 and what follows: 0 the end of a row, 1
// the end of the picture, 2 a move (two bytes more: across, then up), n > 2
// that many pixels as they are, padded to two bytes. The reader clipped a run
// only at the end of the first row painted: a run longer than its row went
// on into the row painted before it, and a move beyond the picture stopped at
// its last column or row. The picture is whole when its codes reach its end
// inside the file: by the code that ends it, by the end of its last row,
// whether a code ends that row or runs fill it.
class RleWalk {
public:
    RleWalk(FileBytes& file, const BmpHeader& header)
        : m_file(file),
          m_header(header),
          m_width(header.width),
          m_height(qAbs(header.height)),
          m_stride((header.width + 3) / 4 * 4)
    {
    }

    qint64 stride() const { return m_stride; }

    template <typename Paint>
    Ending run(Paint& paint)
    {
        const bool fourBit = m_header.bitsPerPixel == 4;
        const qint64 clipAt = (m_height - 1) * m_stride + m_width;
        std::array<quint8, 256> pixels{};
        qint64 x = 0;
        qint64 y = 0;
        qint64 offset = (m_height - 1) * m_stride;
        m_file.moveTo(m_header.rowsAt);
        while (y < m_height) {
            const int count = m_file.next();
            if (count < 0) {
                if (y == m_height - 1 && x >= m_width) {
                    break;
                }
                return Ending::CutShort;
            }
            if (count > 0) {
                const qint64 run = std::min<qint64>(count, clipAt - offset);
                const int colour = m_file.next();
                if (colour < 0) {
                    return Ending::CutShort;
                }
                const quint8 first = quint8(fourBit ? colour >> 4 : colour);
                const quint8 second = quint8(fourBit ? colour & 0xF : colour);
                if (run > 0 && !paint.run(offset, run, first, second)) {
                    return Ending::Damaged;
                }
                x += run;
                offset += run;
                continue;
            }
            const int code = m_file.next();
            if (code < 0) {
                return Ending::CutShort;
            }
            if (code == 1) {
                break;
            }
            if (code == 0 || code == 2) {
                qint64 up = 1;
                if (code == 0) {
                    x = 0;
                } else {
                    const int across = m_file.next();
                    const int rows = m_file.next();
                    if (across < 0 || rows < 0) {
                        return Ending::CutShort;
                    }
                    x = std::min(x + across, m_width - 1);
                    up = std::min<qint64>(rows, m_height - 1 - y);
                }
                y += up;
                offset = (m_height - y - 1) * m_stride + x;
                if (up > 0 && y < m_height && !paint.moveUp(y)) {
                    return Ending::Damaged;
                }
                continue;
            }
            // Pixels as they are, clipped as a run is, and padded to two
            // bytes by the count of those the reader read; it read what the
            // clip left over as codes.
            const qint64 literal = std::min<qint64>(code, clipAt - offset);
            const bool padded = fourBit ? (((literal & 3) + 1) & 2) == 2 : (literal & 1) != 0;
            for (qint64 i = 0; i < literal;) {
                const int byte = m_file.next();
                if (byte < 0) {
                    return Ending::CutShort;
                }
                if (fourBit) {
                    pixels[size_t(i++)] = quint8(byte >> 4);
                    if (i < literal) {
                        pixels[size_t(i++)] = quint8(byte & 0xF);
                    }
                } else {
                    pixels[size_t(i++)] = quint8(byte);
                }
            }
            if (padded) {
                m_file.next();  // the reader read on whether or not the file held it
            }
            if (literal > 0 && !paint.paint(offset, pixels.data(), literal)) {
                return Ending::Damaged;
            }
            x += literal;
            offset += literal;
        }
        return Ending::Whole;
    }

    // The row (as the codes count them) of an offset in the reader's memory.
    qint64 rowAt(qint64 offset) const { return m_height - 1 - offset / m_stride; }

private:
    FileBytes& m_file;
    const BmpHeader& m_header;
    qint64 m_width;
    qint64 m_height;
    qint64 m_stride;
};

// Rows are judged final in blocks of this many, so that a picture of any
// height costs a few bytes a block: a row may be held this many rows longer
// than it need be.
constexpr qint64 rowsABlock = 64;

// The most bytes of rows run-length codes may keep open beyond such a block,
// each row held until no later code can reach it: an ordinary file's codes
// reach one row below their own at most; those whose runs run on across
// thousands of rows are refused rather than held.
constexpr qint64 maxRunLengthHeldBytes = qint64(16) << 20;

// The first walk: for each block of rows the codes move on to, the lowest
// row their pixels reach (a run past its row's end goes on into the rows
// below it). From it, once the codes are at row y, every row below y and
// below the lowest row reached from y's block on holds its last pixels.
class RowReach {
public:
    RowReach(const RleWalk& walk, qint64 height)
        : m_walk(walk), m_height(height), m_lowest(size_t((height + rowsABlock - 1) / rowsABlock), INT_MAX)
    {
    }

    bool paint(qint64 offset, const quint8*, qint64 count)
    {
        qint32& lowest = m_lowest[size_t(m_y / rowsABlock)];
        lowest = std::min(lowest, qint32(m_walk.rowAt(offset + count - 1)));
        return true;
    }
    bool run(qint64 offset, qint64 count, quint8, quint8) { return paint(offset, nullptr, count); }
    bool moveUp(qint64 y)
    {
        m_y = y;
        return true;
    }

    // The lowest row reached from each block on, and the most rows that are
    // not yet final at any one time.
    std::vector<qint32> lowestFrom(qint64& mostHeld) &&
    {
        mostHeld = 1;
        qint32 lowest = INT_MAX;
        for (qint64 block = qint64(m_lowest.size()) - 1; block >= 0; --block) {
            lowest = std::min(lowest, m_lowest[size_t(block)]);
            m_lowest[size_t(block)] = lowest;
            const qint64 top = std::min(m_height - 1, block * rowsABlock + rowsABlock - 1);
            mostHeld = std::max(mostHeld, top - std::min<qint64>(top, lowest) + 1);
        }
        return std::move(m_lowest);
    }

private:
    const RleWalk& m_walk;
    qint64 m_height;
    std::vector<qint32> m_lowest;
    qint64 m_y = 0;
};

// The second walk: the pixels, held in the reader's memory layout for the
// rows not yet final (a colour index and a bit a pixel for whether a code
// painted it), each row handed on once no later code can reach it.
class RlePixels {
public:
    RlePixels(const RleWalk& walk, const BmpHeader& header, std::vector<qint32> lowestFrom, qint64 rowsHeld,
              const PixelColours& colours, RowSink& sink)
        : m_walk(walk),
          m_header(header),
          m_height(qAbs(header.height)),
          m_stride(walk.stride()),
          m_lowestFrom(std::move(lowestFrom)),
          m_rowsHeld(rowsHeld),
          m_colours(colours),
          m_sink(sink)
    {
    }

    // False when there is no memory for the rows held.
    bool start()
    {
        try {
            m_indexes.resize(size_t(m_rowsHeld * m_stride));
            m_painted.assign(size_t((m_rowsHeld * m_stride + 63) / 64), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    bool paint(qint64 offset, const quint8* pixels, qint64 count)
    {
        return paintSpans(offset, count, [&](quint8* into, qint64 done, qint64 span) {
            std::copy(pixels + done, pixels + done + span, into);
        });
    }
    bool run(qint64 offset, qint64 count, quint8 first, quint8 second)
    {
        return paintSpans(offset, count, [&](quint8* into, qint64 done, qint64 span) {
            if (first == second) {
                std::fill(into, into + span, first);
                return;
            }
            for (qint64 i = 0; i < span; ++i) {
                into[i] = ((done + i) & 1) == 0 ? first : second;
            }
        });
    }

    bool moveUp(qint64 y)
    {
        const qint64 final = std::min<qint64>(y, m_lowestFrom[size_t(y / rowsABlock)]);
        if (y - final + 1 > m_rowsHeld) {
            return false;
        }
        m_y = y;
        handOnBelow(final);
        return true;
    }

    // Every row not yet handed on, once the codes end.
    void finish() { handOnBelow(m_height); }

private:
    // `count` pixels from `offset` on, row by row where they go on into the
    // rows below: `write(into, done, span)` writes the `span` indexes after
    // the first `done` of them.
    template <typename Write>
    bool paintSpans(qint64 offset, qint64 count, Write write)
    {
        for (qint64 done = 0; done < count;) {
            const qint64 row = m_walk.rowAt(offset + done);
            const qint64 column = (offset + done) % m_stride;
            const qint64 span = std::min(count - done, m_stride - column);
            // Only a file changed between the walks paints outside the rows held.
            if (row < m_nextOut || row > m_y) {
                return false;
            }
            const qint64 at = row % m_rowsHeld * m_stride + column;
            write(m_indexes.data() + at, done, span);
            setBits(at, span, true);
            done += span;
        }
        return true;
    }

    // The painted bits from `at` on, `count` of them, set or cleared.
    void setBits(qint64 at, qint64 count, bool painted)
    {
        for (const qint64 end = at + count; at < end;) {
            const qint64 bit = at % 64;
            const qint64 bits = std::min<qint64>(64 - bit, end - at);
            const quint64 mask = (bits == 64 ? ~quint64(0) : (quint64(1) << bits) - 1) << bit;
            quint64& word = m_painted[size_t(at / 64)];
            word = painted ? word | mask : word & ~mask;
            at += bits;
        }
    }

    void handOnBelow(qint64 row)
    {
        const int width = int(m_header.width);
        const std::array<QRgb, 256>& table = m_colours.table();
        for (; m_nextOut < row; ++m_nextOut) {
            const qint64 rowAt = m_nextOut % m_rowsHeld * m_stride;
            const int y = int(m_header.height < 0 ? m_nextOut : m_height - 1 - m_nextOut);
            for (int from = 0; from < width; from += RowSink::partColumns) {
                const int count = std::min(RowSink::partColumns, width - from);
                QRgb* into = m_sink.part(y, from);
                const auto first = quint64(rowAt + from);
                for (int x = 0; x < count; ++x) {
                    const quint64 at = first + quint64(x);
                    into[x] = (m_painted[at >> 6] >> (at & 63) & 1u) != 0 ? table[m_indexes[at]] : clear;
                }
                m_sink.addPart(y, from, count);
            }
            m_sink.endRow(y);
            setBits(rowAt, m_stride, false);
        }
    }

    const RleWalk& m_walk;
    const BmpHeader& m_header;
    qint64 m_height;
    qint64 m_stride;
    std::vector<qint32> m_lowestFrom;
    qint64 m_rowsHeld;
    const PixelColours& m_colours;
    RowSink& m_sink;
    std::vector<quint8> m_indexes;   // the rows held, `m_stride` a row, row r at r % m_rowsHeld
    std::vector<quint64> m_painted;  // a bit for each of them
    qint64 m_y = 0;        // the row the codes are at
    qint64 m_nextOut = 0;  // the lowest row not yet handed on
};

DecodedPicture refused(DecodedPicture::Verdict verdict, QSize size = {})
{
    DecodedPicture out;
    out.verdict = verdict;
    out.size = size;
    return out;
}

}  // namespace

DecodedPicture decodeBmp(PictureFile& file, qint64 maxPixels, const PictureBox& box)
{
    FileBytes bytes(file);
    const std::optional<BmpHeader> header = bmpHeader(bytes);
    if (!header) {
        return refused(DecodedPicture::Verdict::CutShort);
    }
    // Sizes come from the file: a picture of no size holds no picture (cut
    // short, as it always read), and the rows are counted by division so
    // that no size the header can hold overflows.
    if (header->width <= 0 || header->height == 0) {
        return refused(DecodedPicture::Verdict::CutShort);
    }
    const bool decoded = std::any_of(std::begin(decodedBmpCompressions), std::end(decodedBmpCompressions),
                                     [&](const BmpCompression& known) {
                                         return known.value == header->compression &&
                                                known.bitsPerPixel == header->bitsPerPixel;
                                     });
    if (!decoded) {
        // A depth no compression has holds no picture (cut short, as it
        // always read); a compression the program does not decode, or one
        // stated for a depth it does not fit, is a BMP of a kind the program
        // cannot read.
        constexpr int depths[] = {1, 4, 8, 16, 24, 32};
        const bool knownDepth =
            std::find(std::begin(depths), std::end(depths), header->bitsPerPixel) != std::end(depths);
        if (!knownDepth) {
            return refused(DecodedPicture::Verdict::CutShort);
        }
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
        if ((rowsHeld - rowsABlock) * walk.stride() > maxRunLengthHeldBytes) {
            DecodedPicture out = refused(DecodedPicture::Verdict::Damaged, size);
            out.decoderMessage = QStringLiteral("行程编码的像素连续越过了%1行").arg(rowsHeld);
            return out;
        }
    } else {
        const qint64 available = file.size() - header->rowsAt;
        const qint64 rowBytes = (header->width * header->bitsPerPixel + 31) / 32 * 4;
        if (available < 0 || available / rowBytes < height) {
            return refused(DecodedPicture::Verdict::CutShort, size);
        }
    }
    // What the toolkit's reader refused as damaged once it read them: another
    // number of planes than one, more colours than 256, a mask of every bit.
    const PixelColours colours(*header, bytes);
    if (header->planes != 1 || header->colours > 256 || !colours.masksUsable()) {
        return refused(DecodedPicture::Verdict::Damaged, size);
    }

    RowSink sink;
    if (!sink.start(size, box, runLength || colours.alpha(), header->height < 0)) {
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

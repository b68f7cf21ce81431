#pragma once

#include "platform/report/pictures/file_bytes.h"

#include <QRgb>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace corvane::report {

// The compressions a BMP states (its header's compression field) that the
// program decodes, each for the depths it holds: plain rows, runs of 8-bit and
// of 4-bit colour indexes, and 16- or 32-bit pixels with masks. The format
// knows others (a JPEG or PNG inside, masks with alpha, CMYK), which the
// program never read.
struct BmpCompression {
    quint32 value;
    int bitsPerPixel;
};
inline constexpr quint32 bmpRgb = 0;
inline constexpr quint32 bmpRle8 = 1;
inline constexpr quint32 bmpRle4 = 2;
inline constexpr quint32 bmpBitFields = 3;
inline constexpr quint32 bmpJpeg = 4;
inline constexpr quint32 bmpPng = 5;
inline constexpr BmpCompression decodedBmpCompressions[] = {
    {bmpRgb, 1},  {bmpRgb, 4},  {bmpRgb, 8},        {bmpRgb, 16},       {bmpRgb, 24},
    {bmpRgb, 32}, {bmpRle8, 8}, {bmpRle4, 4}, {bmpBitFields, 16}, {bmpBitFields, 32},
};

// A colour channel as masks give it: the bits of `mask`, moved down by
// `shift`, and spread over 0 to 255 as the file means them: the largest value
// the bits hold is 255 (v × 255 / (2^n − 1), rounded), so that a white of
// five bits is white, a one-bit alpha is clear or opaque, and a channel of
// more than eight bits, up to all 32, is narrowed to eight, not lost.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint32 largest = 0;          // the largest value the bits hold
    std::vector<quint8> widened;  // each value's 0 to 255, for channels of up to 16 bits

    static Channel ofMask(quint32 mask);

    int valueIn(quint32 pixel) const
    {
        const quint32 value = (pixel & mask) >> shift;
        return widened.empty() ? int(spread(value, largest)) : widened[value];
    }

    static quint32 spread(quint32 value, quint32 largest)
    {
        return largest == 0 ? 0 : quint32((quint64(value) * 510 + largest) / (quint64(largest) * 2));
    }
};

// The headers: the old core header of 12 bytes (16-bit signed sizes, never
// compressed), or an info header of the later kinds, whose fields come in one
// order and stop where its size says: 16 to 64 bytes (OS/2 2.x, which may
// leave out every field after the bit count, and Windows' 40, 52 and 56),
// 108 or 124. A field the header leaves out is nought. The colours take three
// bytes each after a header of 12 bytes (as many as lie between it and the
// rows, which that header does not count), four after any other. The colours
// (or the masks of a header too short to hold them) follow the info header;
// the rows start where the file header says, or, where that points into the
// headers or the colours, right after the colours. An info header of any
// other size is read no further (`knownInfoSize`).
struct BmpHeader {
    qint64 width = 0;
    qint64 height = 0;  // negative: rows from the top
    int planes = 1;
    int bitsPerPixel = 0;
    quint32 compression = bmpRgb;
    quint32 infoBytes = 0;  // the info header's size as the file states it
    bool knownInfoSize = false;
    qint64 colours = 0;  // in the colour table
    int colourBytes = 4;
    qint64 coloursAt = 0;
    qint64 rowsStated = 0;  // where the file header says the rows start
    qint64 rowsAt = 0;
    std::array<quint32, 4> masks{};  // red, green, blue, alpha: of bit fields, or a header that holds them
    int dotsPerMetreX = 0;
    int dotsPerMetreY = 0;
};

// Nothing where the file ends before its headers do.
std::optional<BmpHeader> bmpHeader(FileBytes& file);

// Whether the OS/2 2.x header gives the fields after its size (a compression
// value of 3 or 4 means Huffman codes or 24-bit runs after it).
bool os2InfoHeader(quint32 infoBytes);

// What is wrong with headers no BMP has, in the words the agent reads (empty
// where nothing is): an info header of a size none has, no width or height,
// other than one plane, a bit count none has, more colours than 256, or
// colours that run on past the start of the rows and the end of the file
// (`fileBytes` long). Asked once the kinds the program does not read are set
// aside (a JPEG or PNG inside states no bit count).
QString bmpHeaderDamage(const BmpHeader& header, qint64 fileBytes);

// What a BMP's decoding ends in, besides its picture.
enum class Ending { Whole, CutShort, Damaged };

// The colours of the pixels as the file stores them, a row at a time.
class PixelColours {
public:
    PixelColours(const BmpHeader& header, FileBytes& file);

    bool alpha() const { return m_alpha || m_alphaByte; }
    const std::array<QRgb, 256>& table() const { return m_table; }

    // `width` pixels of a stored row into 32-bit pixels.
    void convert(const uchar* stored, QRgb* into, int width) const;

private:
    int m_bits;
    bool m_masked = false;
    bool m_alpha = false;      // masks give alpha
    bool m_alphaByte = false;  // the fourth byte of 32 is alpha
    std::array<Channel, 4> m_channels{};
    std::array<QRgb, 256> m_table{};
};

}  // namespace corvane::report

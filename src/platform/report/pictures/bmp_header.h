#pragma once

#include "platform/report/pictures/file_bytes.h"

#include <QRgb>
#include <QtGlobal>

#include <array>
#include <optional>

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
inline constexpr BmpCompression decodedBmpCompressions[] = {
    {bmpRgb, 1},  {bmpRgb, 4},  {bmpRgb, 8},        {bmpRgb, 16},       {bmpRgb, 24},
    {bmpRgb, 32}, {bmpRle8, 8}, {bmpRle4, 4}, {bmpBitFields, 16}, {bmpBitFields, 32},
};

// A colour channel as masks give it: the bits of `mask`, moved down by
// `shift`, and spread over 0 to 255 as the toolkit's reader spread them
// (times 256 over the values the bits can hold: five bits step by 8, and a
// channel of more than eight bits is nought).
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint32 scale = 0;

    // Nothing for a mask of every bit, whose values cannot be counted in 32 bits.
    static std::optional<Channel> ofMask(quint32 mask);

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

std::optional<BmpHeader> bmpHeader(FileBytes& file);

// What a BMP's decoding ends in, besides its picture.
enum class Ending { Whole, CutShort, Damaged };

// The colours of the pixels as the file stores them, a row at a time.
class PixelColours {
public:
    PixelColours(const BmpHeader& header, FileBytes& file);

    // Whether the masks give each channel a value (the reader refused a
    // mask of every bit).
    bool masksUsable() const { return m_usable; }
    bool alpha() const { return m_alpha || m_alphaByte; }
    const std::array<QRgb, 256>& table() const { return m_table; }

    // `width` pixels of a stored row into 32-bit pixels.
    void convert(const uchar* stored, QRgb* into, int width) const;

private:
    int m_bits;
    bool m_masked = false;
    bool m_usable = true;
    bool m_alpha = false;      // masks give alpha
    bool m_alphaByte = false;  // the fourth byte of 32 is alpha
    std::array<Channel, 4> m_channels{};
    std::array<QRgb, 256> m_table{};
};

}  // namespace corvane::report

#pragma once

#include "platform/report/pictures/file_bytes.h"

#include <QRgb>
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
// more than eight bits is narrowed to eight, not lost.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint32 largest = 0;          // the largest value the bits hold
    std::vector<quint8> widened;  // each value's 0 to 255, for channels of up to 16 bits

    // Nothing for a mask of every bit, whose values cannot be counted in 32 bits.
    static std::optional<Channel> ofMask(quint32 mask);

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

// The headers as the toolkit's reader read them: an info header of 40, 64,
// 108 or 124 bytes in its full form, one of any other size as the old core
// header (16-bit signed sizes, never compressed), whatever its size says;
// the colours take three bytes each after a header of 12 bytes (as many as
// lie between it and the rows, which that header does not count), four after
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
    quint32 infoBytes = 0;  // the info header's size as the file states it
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

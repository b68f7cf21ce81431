#include "platform/report/pictures/bmp_header.h"

#include <QtEndian>

#include <algorithm>
#include <iterator>

namespace corvane::report {

namespace {

constexpr qint64 fileHeaderBytes = 14;
constexpr quint32 coreHeaderBytes = 12;
constexpr qint64 v4HeaderBytes = 108;
constexpr qint64 largestHeaderBytes = 124;
constexpr quint32 os2ShortestHeaderBytes = 16;
constexpr quint32 os2LongestHeaderBytes = 64;

// Opaque black, for an index past the colours the file gives.
constexpr QRgb black = 0xFF000000;

}  // namespace

Channel Channel::ofMask(quint32 mask)
{
    Channel channel;
    channel.mask = mask;
    for (quint32 low = mask; low != 0 && (low & 1u) == 0; low >>= 1) {
        ++channel.shift;
    }
    channel.largest = mask >> channel.shift;
    // A table for the channels of every ordinary depth, a division a pixel
    // for the rare wider ones.
    if (channel.largest <= 0xFFFF) {
        channel.widened.resize(size_t(channel.largest) + 1);
        for (quint32 v = 0; v <= channel.largest; ++v) {
            channel.widened[v] = quint8(spread(v, channel.largest));
        }
    }
    return channel;
}

bool os2InfoHeader(quint32 infoBytes)
{
    return infoBytes >= os2ShortestHeaderBytes && infoBytes <= os2LongestHeaderBytes && infoBytes != 40 &&
           infoBytes != 52 && infoBytes != 56;
}

std::optional<BmpHeader> bmpHeader(FileBytes& file)
{
    const QByteArray bytes = file.from(0, fileHeaderBytes + largestHeaderBytes);
    if (bytes.size() < fileHeaderBytes + 4 || !bytes.startsWith("BM")) {
        return std::nullopt;
    }
    BmpHeader header;
    const quint32 infoBytes = qFromLittleEndian<quint32>(bytes.constData() + fileHeaderBytes);
    header.infoBytes = infoBytes;
    header.knownInfoSize = infoBytes == coreHeaderBytes ||
                           (infoBytes >= os2ShortestHeaderBytes && infoBytes <= os2LongestHeaderBytes) ||
                           infoBytes == v4HeaderBytes || infoBytes == largestHeaderBytes;
    if (!header.knownInfoSize) {
        return header;
    }
    const qint64 headerEnd = fileHeaderBytes + qint64(infoBytes);
    if (bytes.size() < std::min<qint64>(headerEnd, fileHeaderBytes + 40)) {
        return std::nullopt;
    }
    // The fields a header holds are those wholly inside its size; the rest
    // are nought. Bytes past the file read as nought too: a header that needs
    // them has rows past them, which the file then does not hold.
    const qint64 fieldsEnd = std::min<qint64>(headerEnd, bytes.size());
    const auto le16 = [&](qsizetype at) {
        return at + 2 <= fieldsEnd ? qFromLittleEndian<quint16>(bytes.constData() + at) : quint16(0);
    };
    const auto le32 = [&](qsizetype at) {
        return at + 4 <= fieldsEnd ? qFromLittleEndian<quint32>(bytes.constData() + at) : quint32(0);
    };
    quint32 coloursStated = 0;
    if (infoBytes == coreHeaderBytes) {
        header.width = qint16(le16(18));
        header.height = qint16(le16(20));
        header.planes = le16(22);
        header.bitsPerPixel = le16(24);
    } else {
        header.width = qint32(le32(18));
        header.height = qint32(le32(22));
        header.planes = le16(26);
        header.bitsPerPixel = le16(28);
        header.compression = le32(30);
        header.dotsPerMetreX = qint32(le32(38));
        header.dotsPerMetreY = qint32(le32(42));
        coloursStated = le32(46);
    }
    header.coloursAt = headerEnd;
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
    header.colourBytes = infoBytes == coreHeaderBytes ? 3 : 4;
    header.rowsStated = qFromLittleEndian<quint32>(bytes.constData() + 10);
    // The old core header states no number of colours: its colours are what
    // lies between it and the rows, as many as the depth has at most.
    if (infoBytes == coreHeaderBytes && header.bitsPerPixel <= 8 && header.rowsStated >= header.coloursAt + 3) {
        header.colours = std::min(header.colours, (header.rowsStated - header.coloursAt) / 3);
    }
    header.rowsAt = std::max<qint64>(header.rowsStated, header.coloursAt + header.colours * header.colourBytes);
    return header;
}

QString bmpHeaderDamage(const BmpHeader& header, qint64 fileBytes)
{
    if (!header.knownInfoSize) {
        return QStringLiteral("信息头的大小为%1字节，BMP没有这种信息头").arg(header.infoBytes);
    }
    if (header.width <= 0) {
        return QStringLiteral("图片的宽度为%1像素").arg(header.width);
    }
    if (header.height == 0) {
        return QStringLiteral("图片的高度为0像素");
    }
    if (header.planes != 1) {
        return QStringLiteral("位面数为%1，BMP只有1个位面").arg(header.planes);
    }
    constexpr int depths[] = {1, 2, 4, 8, 16, 24, 32, 64};
    if (std::find(std::begin(depths), std::end(depths), header.bitsPerPixel) == std::end(depths)) {
        return QStringLiteral("每像素%1位，BMP没有这种位数").arg(header.bitsPerPixel);
    }
    if (header.colours > 256) {
        return QStringLiteral("颜色表有%1种颜色，BMP最多256种").arg(header.colours);
    }
    // Colours past the end of a file whose rows, as its file header says,
    // start inside it: the count is wrong, not the file cut short.
    const qint64 coloursEnd = header.coloursAt + header.colours * header.colourBytes;
    if (coloursEnd > fileBytes && header.rowsStated >= header.coloursAt && header.rowsStated < fileBytes) {
        return QStringLiteral("颜色表有%1种颜色，越过了文件的结尾").arg(header.colours);
    }
    return {};
}

PixelColours::PixelColours(const BmpHeader& header, FileBytes& file) : m_bits(header.bitsPerPixel)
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
        m_channels[i] = Channel::ofMask(masks[i]);
    }
}

void PixelColours::convert(const uchar* stored, QRgb* into, int width) const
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

}  // namespace corvane::report

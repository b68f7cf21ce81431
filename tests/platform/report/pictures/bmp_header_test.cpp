// What a BMP's headers say its pixels are: channels given by masks print as
// the file states them, widened to the full range (a five-bit white is white,
// a one-bit alpha clear or opaque, a ten-bit channel narrowed, not lost), and
// the old core header's colours are those that lie between it and the rows.
#include "platform/report/pictures/picture_file.h"
#include "support/case_names.h"
#include "support/made_pictures.h"

#include <QImage>
#include <QList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace corvane::report {
namespace {

// A BMP of one row of `pixels`, each of `bitsPerPixel` (16 or 32) as its
// masks (red, green, blue, alpha) give its channels, after the header of 124
// bytes that holds all four, as drawing programs write it.
QByteArray maskedRow(int bitsPerPixel, const std::array<quint32, 4>& masks, const QList<quint32>& pixels)
{
    QByteArray bytes(14 + 124, '\0');
    char* at = bytes.data();
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size()), at + 10);
    qToLittleEndian<quint32>(124, at + 14);
    qToLittleEndian<qint32>(qint32(pixels.size()), at + 18);
    qToLittleEndian<qint32>(1, at + 22);
    qToLittleEndian<quint16>(1, at + 26);
    qToLittleEndian<quint16>(quint16(bitsPerPixel), at + 28);
    qToLittleEndian<quint32>(3, at + 30);  // bit fields
    for (int i = 0; i < 4; ++i) {
        qToLittleEndian<quint32>(masks[size_t(i)], at + 54 + 4 * i);
    }
    QByteArray row((pixels.size() * bitsPerPixel + 31) / 32 * 4, '\0');
    for (qsizetype x = 0; x < pixels.size(); ++x) {
        for (int b = 0; b < bitsPerPixel / 8; ++b) {
            row[x * bitsPerPixel / 8 + b] = char(pixels[x] >> (8 * b));
        }
    }
    return bytes + row;
}

struct ChannelCase {
    std::string name;
    QByteArray bytes;
    QList<QRgb> printed;  // the row's pixels, alpha not premultiplied
};

void PrintTo(const ChannelCase& c, std::ostream* out)
{
    *out << c.name;
}

const ChannelCase channelCases[] = {
    // White, black, and the middle of each channel: 16/31 and 32/63 of 255.
    {"FiveSixFive",
     maskedRow(16, {0xF800, 0x07E0, 0x001F, 0}, {0xFFFF, 0x0000, 16u << 11 | 32u << 5 | 16u}),
     {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(132, 130, 132)}},
    // An opaque colour keeps its whole alpha; a clear pixel is clear.
    {"OneBitAlpha",
     maskedRow(16, {0x7C00, 0x03E0, 0x001F, 0x8000}, {0x8000 | 17u << 10 | 15u << 5 | 13u, 0x7FFF}),
     {qRgba(140, 123, 107, 255), qRgba(255, 255, 255, 0)}},
    // Ten bits a channel, narrowed to eight by the same rounding.
    {"TenTenTen",
     maskedRow(32, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}, {1023u << 20 | 512u << 10, 1u << 10 | 1022u}),
     {qRgb(255, 128, 0), qRgb(0, 0, 255)}},
};

class BmpChannelTest : public testing::TestWithParam<ChannelCase> {};

TEST_P(BmpChannelTest, PrintsTheValuesTheFileStates)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("masked.bmp"));
    test::writeFile(path, GetParam().bytes);
    const QImage read = loadPictureFile(path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(read.size(), QSize(int(GetParam().printed.size()), 1));
    for (int x = 0; x < read.width(); ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(read.pixel(x, 0), GetParam().printed[x]);
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, BmpChannelTest, testing::ValuesIn(channelCases), test::namedBy(&ChannelCase::name));

// A BMP after the old core header of 12 bytes (sizes of 16 bits, three bytes
// a colour), with `colours` and the rows right after them, where the file
// header says: 2 x 2 pixels of `bitsPerPixel`, indexes 0 1 / 2 0 from the top.
QByteArray coreHeaderOf(int bitsPerPixel, const QList<QRgb>& colours)
{
    QByteArray bytes(14 + 12, '\0');
    char* at = bytes.data();
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size() + 3 * colours.size()), at + 10);
    qToLittleEndian<quint32>(12, at + 14);
    qToLittleEndian<qint16>(2, at + 18);
    qToLittleEndian<qint16>(2, at + 20);
    qToLittleEndian<quint16>(1, at + 22);
    qToLittleEndian<quint16>(quint16(bitsPerPixel), at + 24);
    for (const QRgb colour : colours) {
        bytes += char(qBlue(colour));
        bytes += char(qGreen(colour));
        bytes += char(qRed(colour));
    }
    // From the bottom up, each row padded to four bytes.
    const auto row = [bitsPerPixel](int left, int right) {
        QByteArray bytes(4, '\0');
        if (bitsPerPixel == 8) {
            bytes[0] = char(left);
            bytes[1] = char(right);
        } else {
            bytes[0] = char(left << 4 | right);
        }
        return bytes;
    };
    return bytes + row(2, 0) + row(0, 1);
}

// As a browser shows it: the palette holds fewer colours than the depth can
// index, and the rows start right after it.
TEST(BmpHeaderTest, TheCoreHeadersColoursAreThoseBeforeTheRows)
{
    const QList<QRgb> colours{qRgb(200, 30, 30), qRgb(30, 160, 60), qRgb(20, 60, 200)};
    QTemporaryDir dir;
    for (const int bits : {8, 4}) {
        SCOPED_TRACE(bits);
        const QString path = dir.filePath(QStringLiteral("core%1.bmp").arg(bits));
        test::writeFile(path, coreHeaderOf(bits, colours));
        const QImage read = loadPictureFile(path);
        ASSERT_EQ(read.size(), QSize(2, 2)) << test::refusal(path).toStdString();
        EXPECT_EQ(read.pixel(0, 0), colours[0]);
        EXPECT_EQ(read.pixel(1, 0), colours[1]);
        EXPECT_EQ(read.pixel(0, 1), colours[2]);
        EXPECT_EQ(read.pixel(1, 1), colours[0]);
    }
}

}  // namespace
}  // namespace corvane::report

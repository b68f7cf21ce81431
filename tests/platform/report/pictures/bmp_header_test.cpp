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
    // All 32 bits a channel (here each of the three), narrowed alike: the
    // middle value is 128, the least above nought 1.
    {"EveryBitInEachChannel",
     maskedRow(32, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0}, {0xFFFFFFFF, 0x80000000, 0x00FFFFFF, 0x00800000}),
     {qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(1, 1, 1), qRgb(0, 0, 0)}},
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

// A BMP after an OS/2 2.x info header of `infoBytes` (16 to 64), whose
// fields after the bit count are nought where the header holds them: 3 x 2
// pixels, `top` and `bottom` as the rows' bytes (padded to four), with
// `colours` after the header. `colourCount` is stated where the header is
// long enough to hold it.
QByteArray os2Of(quint32 infoBytes, int bitsPerPixel, const QList<QRgb>& colours, const QByteArray& top,
                 const QByteArray& bottom, quint32 colourCount = 0)
{
    QByteArray bytes(qsizetype(14 + infoBytes), '\0');
    char* at = bytes.data();
    at[0] = 'B';
    at[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size() + 4 * colours.size()), at + 10);
    qToLittleEndian<quint32>(infoBytes, at + 14);
    qToLittleEndian<qint32>(3, at + 18);
    qToLittleEndian<qint32>(2, at + 22);
    qToLittleEndian<quint16>(1, at + 26);
    qToLittleEndian<quint16>(quint16(bitsPerPixel), at + 28);
    if (infoBytes >= 36) {
        qToLittleEndian<quint32>(colourCount, at + 46);
    }
    for (const QRgb colour : colours) {
        bytes += char(qBlue(colour));
        bytes += char(qGreen(colour));
        bytes += char(qRed(colour));
        bytes += '\0';
    }
    const auto padded = [](QByteArray row) { return row.leftJustified((row.size() + 3) / 4 * 4, '\0'); };
    return bytes + padded(bottom) + padded(top);
}

struct Os2Case {
    std::string name;
    QByteArray bytes;
    QList<QRgb> printed;  // 3 x 2, from the top
};

void PrintTo(const Os2Case& c, std::ostream* out)
{
    *out << c.name;
}

const QRgb red = qRgb(200, 30, 30);
const QRgb green = qRgb(30, 160, 60);
const QRgb blue = qRgb(20, 60, 200);

// Sixteen colours, the three of the pictures first.
QList<QRgb> sixteenColours()
{
    QList<QRgb> colours{red, green, blue};
    while (colours.size() < 16) {
        colours.append(qRgb(int(colours.size()) * 10, 0, 0));
    }
    return colours;
}

const Os2Case os2Cases[] = {
    {"SixteenBytesOneBit", os2Of(16, 1, {red, green}, QByteArray("\xA0", 1), QByteArray("\x40", 1)),
     {green, red, green, red, green, red}},
    {"SixteenBytesFourBit", os2Of(16, 4, sixteenColours(), QByteArray("\x01\x20", 2), QByteArray("\x22\x10", 2)),
     {red, green, blue, blue, blue, green}},
    {"SixteenBytesTwentyFourBit",
     os2Of(16, 24, {}, QByteArray("\x1E\x1E\xC8\x3C\xA0\x1E\xC8\x3C\x14", 9),
           QByteArray("\xC8\x3C\x14\xC8\x3C\x14\x3C\xA0\x1E", 9)),
     {red, green, blue, blue, blue, green}},
    // Long enough for the compression (nought), not for the colour count.
    {"TwentyBytesFourBit", os2Of(20, 4, sixteenColours(), QByteArray("\x01\x20", 2), QByteArray("\x22\x10", 2)),
     {red, green, blue, blue, blue, green}},
    // Long enough for the colour count: three colours, the rows right after.
    {"ThirtySixBytesWithThreeColours",
     os2Of(36, 8, {red, green, blue}, QByteArray("\0\1\2", 3), QByteArray("\2\2\1", 3), 3),
     {red, green, blue, blue, blue, green}},
};

class BmpOs2HeaderTest : public testing::TestWithParam<Os2Case> {};

// As a browser shows it: the header ends where its size says, and the
// fields it leaves out are nought (no compression, every colour of the depth).
TEST_P(BmpOs2HeaderTest, PrintsItsPixels)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("os2.bmp"));
    test::writeFile(path, GetParam().bytes);
    ASSERT_EQ(test::refusal(path).toStdString(), "");
    const QImage read = loadPictureFile(path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(read.size(), QSize(3, 2));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.pixel(i % 3, i / 3), GetParam().printed[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BmpOs2HeaderTest, testing::ValuesIn(os2Cases), test::namedBy(&Os2Case::name));

// `bmp` with the value at `at` made `value`.
template <typename T>
QByteArray with(QByteArray bmp, qsizetype at, T value)
{
    qToLittleEndian<T>(value, bmp.data() + at);
    return bmp;
}

// `bmp` (of a 40-byte info header) with its info header grown to `bytes`,
// its rows moved on after it.
QByteArray withInfoHeaderOf(quint32 bytes, QByteArray bmp)
{
    const quint32 more = bytes - 40;
    bmp = with<quint32>(bmp, 14, bytes);
    bmp = with<quint32>(bmp, 10, qFromLittleEndian<quint32>(bmp.constData() + 10) + more);
    bmp.insert(54, QByteArray(qsizetype(more), '\0'));
    return bmp;
}

struct DamageCase {
    std::string name;
    QByteArray bytes;
    QString reason;  // after the file's name
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

const QString damaged = QStringLiteral("图片数据已损坏：");
const QString cutShort = QStringLiteral("图片数据不完整，文件已损坏");

// 4 x 2 pixels of 24 bits, and of 8 bits with two colours (the rows right
// after them), whole.
const QByteArray twentyFour = test::bmpOf(4, 2, 24, 0, {}, QByteArray(24, '\x40'));
const QByteArray eightBit = test::bmpOf(4, 2, 8, 0, {red, green}, QByteArray(8, '\1'));
// Of 8 bits with every colour of the depth (none stated), whole.
QByteArray eightBitOfAllColours()
{
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i) {
        colours.append(qRgb(i, i, i));
    }
    return with<quint32>(test::bmpOf(4, 2, 8, 0, colours, QByteArray(8, '\1')), 46, 0);
}

const DamageCase damageCases[] = {
    {"BitCountOf30000", with<quint16>(twentyFour, 28, 30000), damaged + QStringLiteral("每像素30000位，BMP没有这种位数")},
    {"NegativeWidth", with<qint32>(twentyFour, 18, -64), damaged + QStringLiteral("图片的宽度为-64像素")},
    {"NoWidth", with<qint32>(twentyFour, 18, 0), damaged + QStringLiteral("图片的宽度为0像素")},
    {"NoHeight", with<qint32>(twentyFour, 22, 0), damaged + QStringLiteral("图片的高度为0像素")},
    {"NegativeWidthInTheCoreHeader", with<qint16>(coreHeaderOf(8, {red, green, blue}), 18, -2),
     damaged + QStringLiteral("图片的宽度为-2像素")},
    {"InfoHeaderOf66Bytes", withInfoHeaderOf(66, twentyFour),
     damaged + QStringLiteral("信息头的大小为66字节，BMP没有这种信息头")},
    {"InfoHeaderOf200Bytes", withInfoHeaderOf(200, twentyFour),
     damaged + QStringLiteral("信息头的大小为200字节，BMP没有这种信息头")},
    {"ThreePlanes", with<quint16>(twentyFour, 26, 3), damaged + QStringLiteral("位面数为3，BMP只有1个位面")},
    {"MoreColoursThan256", with<quint32>(eightBit, 46, 1000), damaged + QStringLiteral("颜色表有1000种颜色，BMP最多256种")},
    // Rows where the file header says, inside the file; the colours stated
    // run on past them and past the file's end.
    {"ColoursPastTheFile", with<quint32>(eightBit, 46, 200),
     damaged + QStringLiteral("颜色表有200种颜色，越过了文件的结尾")},
    // Files that end before their picture does are cut short, as they are.
    {"CutInItsRows", twentyFour.chopped(1), cutShort},
    {"CutInItsColours", eightBitOfAllColours().left(54 + 600), cutShort},
    {"CutInItsInfoHeader", twentyFour.left(40), cutShort},
};

class BmpHeaderDamageTest : public testing::TestWithParam<DamageCase> {};

// A whole file whose header no BMP has is damaged, and the refusal says
// what is wrong; a file that ends too soon is cut short.
TEST_P(BmpHeaderDamageTest, SaysWhatIsWrong)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.bmp"));
    test::writeFile(path, GetParam().bytes);
    EXPECT_EQ(test::refusal(path).toStdString(),
              QStringLiteral("无法读取图片文件：%1（%2）").arg(path, GetParam().reason).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Headers, BmpHeaderDamageTest, testing::ValuesIn(damageCases),
                         test::namedBy(&DamageCase::name));

}  // namespace
}  // namespace corvane::report

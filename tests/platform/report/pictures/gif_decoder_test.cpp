// A GIF is decoded a row at a time into its box: a read holds the box's
// pixels and a row, whatever screen the file claims; a code size no GIF has,
// or a picture larger than the program reads, is refused by name before a
// pixel is decoded, and every other cause the GIF library stops for is said
// in Chinese; a GIF made smaller for its box is averaged in full colour.
#include "platform/base/error.h"
#include "platform/report/pictures/picture_file.h"
#include "support/case_names.h"
#include "support/made_pictures.h"
#include "support/peak_memory.h"

#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <ostream>
#include <string>

namespace corvane::report {
namespace {

const QRgb red = qRgb(200, 30, 30);
const QRgb blue = qRgb(20, 60, 200);

// An interlaced picture's rows come pass by pass, so the printed rows are all
// summed until its last pass. Kept without a box (no place of a page reads one so), an
// interlaced 8192 x 8192 picture is averaged into at most 2048 x 2048 pixels
// (64 MB of sums), not into the 4096 a side a picture is otherwise kept at
// (268 MB of sums), and keeps the size it prints at.
TEST(GifDecoderTest, AnInterlacedPictureKeptWithoutABoxHoldsBoundedSums)
{
    // A screen and a picture of 8192 x 8192, interlaced, whose codes end at once.
    const QByteArray gif = QByteArray("GIF89a\0\x20\0\x20\x80\0\0", 13) + QByteArray("\xC8\x1E\x1E\0\0\0", 6) +
                           QByteArray(",\0\0\0\0\0\x20\0\x20\x40", 10) + QByteArray("\x02\x01\x2C\0;", 5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("interlaced.gif"));
    test::writeFile(path, gif);
    QImage read;
    const std::optional<double> growth = test::peakMemoryGrowthMb([&] {
        try {
            read = loadPictureFile(path);
        } catch (const Error& error) {
            ADD_FAILURE() << error.description().toStdString();
        }
    });
    ASSERT_TRUE(growth.has_value()) << "the system does not tell the memory a process held";
    EXPECT_LT(*growth, 100);
    ASSERT_EQ(read.size(), QSize(2048, 2048));
    EXPECT_EQ(qAlpha(read.pixel(1000, 1000)), 0);
    // 8192 pixels at 96 dpi, in hundredths of a millimetre, as the picture
    // kept at 4096 a side printed (its resolution in whole dots per metre).
    EXPECT_EQ(himetricSize(read), QSize(216720, 216720));
}

// The toolkit's reader made the whole screen, four bytes a pixel (244 MB),
// and scaled it (more again): the read took 543 MB. Read into a box of 1000 x
// 1000 pixels, it holds the box's 4 MB and a row of the screen.
TEST(GifDecoderTest, AReadHoldsItsBoxWhateverScreenTheFileClaims)
{
    const QByteArray gif = test::gifClaimingAScreenOf8000();
    ASSERT_EQ(gif.size(), 35);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("claim.gif"));
    test::writeFile(path, gif);
    QImage read;
    const std::optional<double> growth = test::peakMemoryGrowthMb([&] {
        try {
            read = loadPictureFile(path, {QSize(1000, 1000), Qt::KeepAspectRatio});
        } catch (const Error& error) {
            ADD_FAILURE() << error.description().toStdString();
        }
    });
    ASSERT_TRUE(growth.has_value()) << "the system does not tell the memory a process held";
    EXPECT_LT(*growth, 16);
    // The screen is the picture: its red pixel is a 64th of the printed pixel
    // in the corner, every other printed pixel is the page.
    ASSERT_EQ(read.size(), QSize(1000, 1000));
    const QImage printed = read.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(printed.pixel(0, 0)), 4);
    EXPECT_GT(qRed(printed.pixel(0, 0)), 4 * qBlue(printed.pixel(0, 0)));
    int painted = 0;
    for (int y = 0; y < printed.height(); ++y) {
        for (int x = 0; x < printed.width(); ++x) {
            painted += qAlpha(printed.pixel(x, y)) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(painted, 1);
}

// A GIF of 4 x 4 pixels, the file's code size byte set to `codeSize`.
QByteArray gifWithCodeSize(int codeSize)
{
    QByteArray gif = test::gifFile(4, 4, {red, blue}, test::gifCodes(QList<int>(16, 1)));
    constexpr qsizetype codeSizeAt = 6 + 7 + 3 * 256 + 10;  // after the screen, its colours and the picture's header
    gif[codeSizeAt] = char(codeSize);
    return gif;
}

// A GIF whose screen of 4 x 4 pixels has two colours, then `records`.
QByteArray gifOnASmallScreen(const QByteArray& records)
{
    return QByteArray("GIF89a\x04\0\x04\0\x80\0\0", 13) + QByteArray("\xC8\x1E\x1E\0\0\xFF", 6) + records;
}

// A picture of 4 x 4 pixels, its header's flags `flags` (no colour table of
// its own, or a claim of one), then its codes in 8 bits a colour.
QByteArray pictureRecord(char flags)
{
    return test::withGifData(QByteArray(",\0\0\0\0\x04\0\x04\0", 9) + flags + char(8),
                             test::gifCodes(QList<int>(16, 1)));
}

struct Refused {
    std::string name;
    QByteArray file;
    QString message;  // %1 the file's name
};

// Named in a failure's message by its name alone.
void PrintTo(const Refused& c, std::ostream* out)
{
    *out << c.name;
}

// Code sizes of more than 8 bits, the most a GIF's colours have: the library
// refuses them (the toolkit's reader decoded 9 to 12 into a picture of
// nothing, and a judging of the codes shifted a bit by 136, undefined). A
// picture larger than the program reads, on a screen of 16 x 16 pixels: the
// library would decode every pixel of it, on the screen or not.
const Refused refusedCases[] = {
    {"CodeSizeOf9", gifWithCodeSize(9),
     QStringLiteral("无法读取图片文件：%1（图片数据已损坏：编码的初始位数为9，GIF最多为8）")},
    {"CodeSizeOf12", gifWithCodeSize(12),
     QStringLiteral("无法读取图片文件：%1（图片数据已损坏：编码的初始位数为12，GIF最多为8）")},
    {"CodeSizeOf136", gifWithCodeSize(136),
     QStringLiteral("无法读取图片文件：%1（图片数据已损坏：编码的初始位数为136，GIF最多为8）")},
    {"CodeSizeOf9AfterTheColoursItHolds",
     [] {
         QByteArray gif = test::gifFile(test::GifLayout{QSize(4, 4), QRect(0, 0, 4, 4), false, -1, 0, true}, {red},
                                        test::gifCodes(QList<int>(16, 0)));
         gif[6 + 7 + 10 + 3 * 256] = char(9);
         return gif;
     }(),
     QStringLiteral("无法读取图片文件：%1（图片数据已损坏：编码的初始位数为9，GIF最多为8）")},
    // The byte where the header places the code size is no code size: the
    // colour table the header claims is not there (the table's read takes
    // the code size and the codes, and the byte after them is a code or the
    // end marker), or the picture has no data.
    {"ColourTableOf2ClaimedNotHeld", gifOnASmallScreen(pictureRecord(char(0x80))),
     QStringLiteral("无法读取图片文件：%1（图片数据已损坏：图像声明了2种颜色的颜色表，文件中却没有）")},
    {"ColourTableOf8ClaimedNotHeld", gifOnASmallScreen(pictureRecord(char(0x82))),
     QStringLiteral("无法读取图片文件：%1（图片数据已损坏：图像声明了8种颜色的颜色表，文件中却没有）")},
    {"PictureOfWidth0WithoutData", gifOnASmallScreen(QByteArray(",\0\0\0\0\0\0\x04\0\0;", 11)),
     QStringLiteral("无法读取图片文件：%1（图片数据已损坏：图像没有编码数据，其后即是文件结尾）")},
    // The library's other causes, in Chinese.
    {"RecordOfNoKnownType", gifOnASmallScreen("X"),
     QStringLiteral("无法读取图片文件：%1（图片数据已损坏：遇到不认识的记录类型）")},
    {"NoPicture", gifOnASmallScreen(";"), QStringLiteral("无法读取图片文件：%1（图片数据已损坏：文件中没有图像）")},
    // Codes of 3 bits: the first, 7, names a string no code has made yet.
    {"CodeNotYetMade", gifOnASmallScreen(QByteArray(",\0\0\0\0\x04\0\x04\0\0\x02\x01\x07\0;", 16)),
     QStringLiteral("无法读取图片文件：%1（图片数据已损坏：图像的压缩编码有误，无法解码）")},
    {"PictureOf65535x65535OnASmallScreen",
     test::gifFile(test::GifLayout{QSize(16, 16), QRect(0, 0, 65535, 65535)}, {red}, test::gifCodes({0, 0})),
     QStringLiteral("图片过大：%1（65535×65535像素，超出了程序能处理的大小）")},
};

class GifRefusalTest : public testing::TestWithParam<Refused> {};

TEST_P(GifRefusalTest, IsRefusedByName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.gif"));
    test::writeFile(path, GetParam().file);
    EXPECT_EQ(test::refusal(path).toStdString(), GetParam().message.arg(path).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, GifRefusalTest, testing::ValuesIn(refusedCases), test::namedBy(&Refused::name));

// A picture of 5 x 3 pixels in three colours, its 15 codes of 9 bits after
// a clear code, then the end code: 20 bytes in one block, the pixels' codes
// in the first 18.
const QRgb green = qRgb(40, 160, 60);
const QList<int> fiveByThreeIndexes = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
const QByteArray wholeGif = test::gifFile(5, 3, {red, blue, green}, test::gifCodes(fiveByThreeIndexes));
constexpr qsizetype lastBlockAt = 6 + 7 + 3 * 256 + 10 + 1;  // after the picture's header and code size

struct Tail {
    std::string name;
    QByteArray file;
};

void PrintTo(const Tail& c, std::ostream* out)
{
    *out << c.name;
}

// Files whose every pixel's code is there, but not what should follow it:
// browsers draw them whole.
const Tail wholePictureCases[] = {
    {"WithoutItsLastTwoBytes", wholeGif.chopped(2)},  // the empty block ending the data, and the trailer
    {"TrailerWhereTheEmptyBlockStands", wholeGif.chopped(2) + ';'},  // a block length claiming 59 bytes
    {"DataEndingRightAfterTheLastPixelsCode", wholeGif.chopped(4)},  // the end code's two bytes cut
    {"LastBlockClaimingMoreBytesThanTheFileHolds",
     [] {
         QByteArray gif = wholeGif;
         gif[lastBlockAt] = char(200);
         return gif;
     }()},
};

class GifTailTest : public testing::TestWithParam<Tail> {};

TEST_P(GifTailTest, PrintsWhole)
{
    ASSERT_EQ(quint8(wholeGif[lastBlockAt]), 20);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.gif"));
    test::writeFile(path, GetParam().file);
    ASSERT_EQ(test::refusal(path).toStdString(), "");
    const QImage read = loadPictureFile(path);
    ASSERT_EQ(read.size(), QSize(5, 3));
    const QRgb colours[] = {red, blue, green};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(read.pixel(x, y), colours[fiveByThreeIndexes[y * 5 + x]]) << std::hex << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, GifTailTest, testing::ValuesIn(wholePictureCases), test::namedBy(&Tail::name));

// A file that ends inside the last pixel's code, or before the last row's
// codes, lacks pixels: it stays cut short, however its last block is cut.
TEST(GifDecoderTest, AFileEndingBeforeItsLastPixelIsCutShort)
{
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"cut inside the last pixel's code", wholeGif.chopped(5)},
        {"cut before the last row", wholeGif.left(lastBlockAt + 1 + 12)},
        {"cut before the last row, its block claiming what it holds",
         [] {
             QByteArray gif = wholeGif.left(lastBlockAt + 1 + 12);
             gif[lastBlockAt] = char(12);
             return gif;
         }()},
    };
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("cut%1.gif").arg(++written));
        test::writeFile(path, c.file);
        EXPECT_EQ(test::refusal(path).toStdString(),
                  QStringLiteral("无法读取图片文件：%1（图片数据不完整，文件已损坏）").arg(path).toStdString());
    }
}

// Columns of red, blue, blue, ... made a third as wide and high: each printed
// pixel covers one red and two blue columns of three rows, and prints their
// mean, the same everywhere; never a pattern of the two colours, nor a
// palette's nearest colour.
TEST(GifDecoderTest, AGifMadeSmallerForItsBoxIsAveragedInFullColour)
{
    QImage stripes(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y) {
        for (int x = 0; x < stripes.width(); ++x) {
            stripes.setPixel(x, y, x % 3 == 0 ? red : blue);
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stripes.gif"));
    test::writeFile(path, test::gifOf(stripes));
    const QImage read = loadPictureFile(path, {QSize(100, 100), Qt::KeepAspectRatio});
    ASSERT_EQ(read.size(), QSize(100, 100));
    EXPECT_EQ(read.format(), QImage::Format_RGB32);
    const QRgb mean = qRgb((200 + 2 * 20) / 3, (30 + 2 * 60) / 3, (30 + 2 * 200) / 3);
    int others = 0;
    for (int y = 0; y < read.height(); ++y) {
        for (int x = 0; x < read.width(); ++x) {
            others += read.pixel(x, y) == mean ? 0 : 1;
        }
    }
    EXPECT_EQ(others, 0) << "first: " << std::hex << read.pixel(0, 0);
}

}  // namespace
}  // namespace corvane::report

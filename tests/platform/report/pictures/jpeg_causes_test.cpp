// A JPEG the JPEG library refuses, or warns of damage in, is refused naming
// the file and the library's cause in Chinese, with what its message tells (a
// marker, a count, a table); a code the program has no cause for keeps the
// library's own words.
#include "platform/report/pictures/jpeg_causes.h"
#include "platform/report/pictures/picture_file.h"
#include "support/case_names.h"
#include "support/made_pictures.h"

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <functional>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

namespace corvane::report {
namespace {

// A picture with detail everywhere, as the toolkit writes it.
QByteArray made()
{
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
        }
    }
    return test::encoded(picture, "jpg");
}

// Where the file's first segment of `marker` starts (its 0xFF).
qsizetype segment(const QByteArray& jpeg, char marker)
{
    const qsizetype at = jpeg.indexOf(QByteArray("\xFF", 1) + marker);
    EXPECT_GT(at, 0) << int(quint8(marker));
    return at;
}

// The file with the byte `offset` bytes into its first segment of `marker` set to `value`.
QByteArray withByte(QByteArray jpeg, char marker, int offset, char value)
{
    jpeg[segment(jpeg, marker) + offset] = value;
    return jpeg;
}

// The file whose frame header (baseline) claims `components` colour
// components of its own, each with tables that exist.
QByteArray withComponents(const QByteArray& jpeg, int components)
{
    const qsizetype at = segment(jpeg, '\xC0');
    const qsizetype length = qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    QByteArray frame = jpeg.mid(at, 9);  // marker, length, precision, height, width
    qToBigEndian(quint16(8 + 3 * components), frame.data() + 2);
    frame.append(char(components));
    for (int c = 0; c < components; ++c) {
        frame.append(char(c + 1)).append('\x11').append('\0');
    }
    return jpeg.left(at) + frame + jpeg.mid(at + 2 + length);
}

// The file with every Huffman code count of its first table at 255: far
// more codes than a table has.
QByteArray withHuffmanCountsOverflowing(QByteArray jpeg)
{
    const qsizetype at = segment(jpeg, '\xC4');
    for (int count = 0; count < 16; ++count) {
        jpeg[at + 5 + count] = '\xFF';
    }
    return jpeg;
}

// Made when a test first asks for it, inside the test program's run (the
// toolkit's JPEG writer is a plugin, loaded once the application exists).
const QByteArray& jpegFile()
{
    static const QByteArray file = made();
    return file;
}

struct Refused {
    std::string name;
    std::function<QByteArray(const QByteArray& jpeg)> file;  // the damage done to the good file
    const char* reason;  // in the message, after the file's name
};

void PrintTo(const Refused& c, std::ostream* out)
{
    *out << c.name;
}

const Refused refusedCases[] = {
    {"FrameOfNoComponents", [](const QByteArray& jpeg) { return withByte(jpeg, '\xC0', 9, '\0'); },
     "无法解码：帧头（SOF）中图像的宽度、高度或颜色分量数为0"},
    {"FrameOfElevenComponents", [](const QByteArray& jpeg) { return withComponents(jpeg, 11); },
     "无法解码：颜色分量过多：11个，最多10个"},
    {"FrameOfTwelveBitSamples", [](const QByteArray& jpeg) { return withByte(jpeg, '\xC0', 4, '\x0C'); },
     "无法解码：不支持12位的采样精度"},
    {"SamplingOfNoWholeRatio",
     [](const QByteArray& jpeg) {
         return withByte(withByte(jpeg, '\xC0', 11, '\x31'), '\xC0', 14, '\x21');
     },
     "无法解码：颜色分量的采样因子之比不是整数倍"},
    {"LosslessFrame", [](const QByteArray& jpeg) { return withByte(jpeg, '\xC0', 1, '\xC3'); },
     "无法解码：不支持这种JPEG编码方式（帧头标记0xC3）"},
    {"MarkerOfNoKind", [](const QByteArray& jpeg) { return withByte(jpeg, '\xC4', 1, '\x4A'); },
     "无法解码：遇到不认识的标记0x4A"},
    {"HuffmanTableOfTooManyCodes", [](const QByteArray& jpeg) { return withHuffmanCountsOverflowing(jpeg); },
     "无法解码：哈夫曼表的定义无效"},
    {"HuffmanTableNumberedSeven", [](const QByteArray& jpeg) { return withByte(jpeg, '\xC4', 4, '\x07'); },
     "无法解码：哈夫曼表的编号7无效"},
    {"QuantizationTableNumberedFive", [](const QByteArray& jpeg) { return withByte(jpeg, '\xDB', 4, '\x05'); },
     "无法解码：量化表的编号5无效"},
    {"TwoStartsOfImage", [](const QByteArray& jpeg) { return QByteArray("\xFF\xD8", 2) + jpeg; },
     "无法解码：图像开始标记（SOI）出现了两次"},
    {"EndOfImageBeforeTheScan",
     [](const QByteArray& jpeg) {
         return jpeg.left(segment(jpeg, '\xDA')) + QByteArray("\xFF\xD9", 2);
     },
     "无法解码：帧头（SOF）之后没有扫描头（SOS），文件中没有图像数据"},
};

class JpegCausesTest : public testing::TestWithParam<Refused> {};

TEST_P(JpegCausesTest, AreSaidInChinese)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    test::writeFile(path, GetParam().file(jpegFile()));
    EXPECT_EQ(test::refusal(path).toStdString(),
              QStringLiteral("无法读取图片文件：%1（%2）").arg(path, QString::fromUtf8(GetParam().reason)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, JpegCausesTest, testing::ValuesIn(refusedCases), test::namedBy(&Refused::name));

// A code the program has no cause for keeps the library's words; the
// parameters a message carries are said as the library means them.
TEST(JpegCausesTest, TellWhatTheLibraryTold)
{
    const std::array<int, 8> none{};
    EXPECT_EQ(jpegCause(JERR_BAD_STATE, none, QStringLiteral("Improper call to JPEG library in state 7")).toStdString(),
              "JPEG解码出错（Improper call to JPEG library in state 7）");
    EXPECT_EQ(jpegCause(JERR_NO_SOI, std::array<int, 8>{0x89, 0x50}, {}).toStdString(),
              "不是JPEG文件（开头两个字节为0x89 0x50）");
    EXPECT_EQ(jpegCause(JWRN_MUST_RESYNC, std::array<int, 8>{0xD9, 3}, {}).toStdString(),
              "应为复位标记RST3处却是标记0xD9");
}

}  // namespace
}  // namespace corvane::report

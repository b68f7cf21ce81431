// A PNG the PNG library refuses, or warns of damage in, is refused naming the
// file and the library's cause in Chinese, the chunk it is about kept by its
// name; words the program has no cause for are kept in the library's own.
#include "platform/report/pictures/picture_file.h"
#include "platform/report/pictures/png_causes.h"
#include "support/case_names.h"
#include "support/made_pictures.h"

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace corvane::report {
namespace {

// A chunk: its length, type, data and checksum.
QByteArray chunk(const QByteArray& type, const QByteArray& data)
{
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    char crc[4];
    qToBigEndian(test::pngCrc(type + data), crc);
    return QByteArray(length, 4) + type + data + QByteArray(crc, 4);
}

const QByteArray signature("\x89PNG\r\n\x1A\n", 8);

// The header of an 8-bit picture of `width` x 2 pixels, grey (colour type
// 0) or of a palette (3).
QByteArray header(quint32 width, char colourType = 0)
{
    char data[13] = {0, 0, 0, 0, 0, 0, 0, 2, 8, colourType, 0, 0, 0};
    qToBigEndian(width, data);
    return chunk("IHDR", QByteArray(data, 13));
}

// Two rows of four grey pixels, each row after its filter byte.
QByteArray rows(char filter)
{
    return QByteArray(1, filter) + QByteArray("\x10\x20\x30\x40", 4) + QByteArray(1, '\0') +
           QByteArray("\x50\x60\x70\x80", 4);
}

QByteArray zlibOf(const QByteArray& bytes)
{
    return qCompress(bytes).mid(4);  // without the toolkit's length before the stream
}

QByteArray pngOf(const QByteArray& chunks)
{
    return signature + chunks + chunk("IEND", {});
}

// The chunk of `type` (its first) with its checksum wrong.
QByteArray withChecksumBroken(QByteArray png, const char* type)
{
    const qsizetype at = png.indexOf(type) - 4;
    const qsizetype end = at + 8 + qFromBigEndian<quint32>(png.constData() + at) + 3;
    png[end] = char(~png[end]);
    return png;
}

// A picture made by the PNG library, for damage in its own image data.
QByteArray made()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 0xFF));
        }
    }
    return test::pngOf(picture, false);
}

// A deflate stream whose first code copies from one byte back, before any.
const QByteArray tooFarBack("\x78\x01\x03\x02\x00\x00", 6);

struct Refused {
    std::string name;
    QByteArray file;
    const char* reason;  // in the message, after the file's name
};

void PrintTo(const Refused& c, std::ostream* out)
{
    *out << c.name;
}

const Refused refusedCases[] = {
    {"ImageDataFailingItsZlibCheck", test::pngWithChangedData(made(), -2),
     "图片数据已损坏：图像数据（IDAT）的压缩数据校验不符"},
    {"ImageDataChunkFailingItsChecksum", withChecksumBroken(made(), "IDAT"),
     "图片数据已损坏：图像数据（IDAT）的校验和不符"},
    {"HeaderFailingItsChecksum", withChecksumBroken(made(), "IHDR"), "无法解码：文件头（IHDR）的校验和不符"},
    {"ImageDataCopyingFromBeforeItsStart", pngOf(header(4) + chunk("IDAT", tooFarBack)),
     "图片数据已损坏：图像数据（IDAT）的压缩数据引用了数据开头之前的内容"},
    {"RowOfAFilterNoPngHas", pngOf(header(4) + chunk("IDAT", zlibOf(rows('\x07')))),
     "图片数据已损坏：图像数据（IDAT）中有一行的过滤类型无效"},
    {"ImageDataShorterThanThePicture", pngOf(header(4) + chunk("IDAT", zlibOf(rows('\0').left(5)))),
     "图片数据已损坏：图像数据（IDAT）解压出的数据少于图像的大小"},
    {"ImageDataLongerThanThePicture", pngOf(header(4) + chunk("IDAT", zlibOf(rows('\0') + rows('\0')))),
     "图片数据已损坏：图像数据（IDAT）解压出的数据多于图像的大小"},
    {"WidthOfNought", pngOf(header(0) + chunk("IDAT", zlibOf(rows('\0')))),
     "无法解码：文件头（IHDR）中图片的宽度为0"},
    {"WidthBeyondTheLibrarysLimit", pngOf(header(1000001) + chunk("IDAT", zlibOf(rows('\0')))),
     "无法解码：文件头（IHDR）中图片的宽度超出了程序能处理的大小"},
    {"PaletteBeforeTheHeader", pngOf(chunk("PLTE", QByteArray(3, '\0')) + header(4)),
     "无法解码：调色板（PLTE）出现在文件头（IHDR）之前"},
    {"CriticalChunkOfNoKnownKind", pngOf(header(4) + chunk("QXYZ", {}) + chunk("IDAT", zlibOf(rows('\0')))),
     "无法解码：数据块QXYZ是不认识的关键数据块"},
    {"ChunkNamedWithADigit", pngOf(header(4) + chunk("I1AT", {}) + chunk("IDAT", zlibOf(rows('\0')))),
     "无法解码：数据块I[31]AT的名称无效"},
    {"ChunkClaimingMoreThanAPngHolds", pngOf(header(4) + QByteArray("\x90\0\0\0IDAT", 8)),
     "无法解码：文件中的数值超出了PNG所能有的范围"},
    {"PalettePictureWithoutItsPalette", pngOf(header(4, 3) + chunk("IDAT", zlibOf(rows('\0')))),
     "无法解码：图像数据（IDAT）之前没有调色板（PLTE）"},
    {"ImageDataOfAWrongZlibHeader",
     pngOf(header(4) + chunk("IDAT", QByteArray("\x79\x01", 2) + zlibOf(rows('\0')).mid(2))),
     "图片数据已损坏：图像数据（IDAT）的压缩数据开头有误"},
};

class PngCausesTest : public testing::TestWithParam<Refused> {};

TEST_P(PngCausesTest, AreSaidInChinese)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    test::writeFile(path, GetParam().file);
    EXPECT_EQ(test::refusal(path).toStdString(),
              QStringLiteral("无法读取图片文件：%1（%2）").arg(path, QString::fromUtf8(GetParam().reason)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, PngCausesTest, testing::ValuesIn(refusedCases), test::namedBy(&Refused::name));

// Words the program has no cause for keep the library's own, after a cause
// in Chinese; words before a colon that are no chunk's name are no chunk.
TEST(PngCausesTest, UnknownWordsAreKept)
{
    EXPECT_EQ(pngCause("IDAT: some new complaint").toStdString(), "PNG解码出错（IDAT: some new complaint）");
    EXPECT_EQ(pngCause("IDA: CRC error").toStdString(), "PNG解码出错（IDA: CRC error）");
    EXPECT_EQ(pngCause("some new complaint").toStdString(), "PNG解码出错（some new complaint）");
}

}  // namespace
}  // namespace corvane::report

// A PNG's transparency (tRNS) chunk that the PNG library warns of but reads
// on past (repeated, out of place, too long, a value its depth never has)
// leaves the picture as the library reads it, and it prints; one that fails
// its checksum is damaged, and the picture is refused, its cause in Chinese.
// Of its eXIf chunks, the first the library would keep turns the picture;
// one that claims more than the file holds costs no memory.
#include "platform/report/pictures/picture_file.h"
#include "support/case_names.h"
#include "support/made_pictures.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace corvane::report {
namespace {

const QRgb red = qRgb(200, 30, 30);
const QRgb blue = qRgb(20, 60, 200);
const QRgb green = qRgb(40, 160, 60);
constexpr QRgb clear = 0;  // premultiplied, a clear pixel is all zero

// A chunk: its length, type, data and checksum.
QByteArray chunk(const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    const QByteArray typed = QByteArray(type, 4) + data;
    char crc[4];
    qToBigEndian(test::pngCrc(typed), crc);
    return QByteArray(length, 4) + typed + QByteArray(crc, 4);
}

// The chunk with its checksum wrong.
QByteArray withChecksumBroken(QByteArray chunk)
{
    chunk[chunk.size() - 1] = char(~chunk[chunk.size() - 1]);
    return chunk;
}

// A picture of 4 x 2 pixels of eight bits each, `colourType` 3 (palette) or
// 0 (grey): its header, its rows' values as the image data, and the end.
constexpr int width = 4;
constexpr int height = 2;
const QList<int> values = {0, 1, 2, 0, 2, 1, 0, 1};

QByteArray header(char colourType)
{
    return chunk("IHDR", QByteArray("\0\0\0\x04\0\0\0\x02\x08", 9) + colourType + QByteArray(3, '\0'));
}

QByteArray imageData(const QList<int>& pixels)
{
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        rows.append('\0');  // no filter
        for (int x = 0; x < width; ++x) {
            rows.append(char(pixels[y * width + x]));
        }
    }
    return chunk("IDAT", qCompress(rows).mid(4));  // the zlib stream, without the toolkit's length before it
}

QByteArray pngOf(const QList<QByteArray>& chunks)
{
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    for (const QByteArray& c : chunks) {
        png += c;
    }
    return png + chunk("IEND", {});
}

// The palette: red, blue, green.
const QByteArray palette = chunk("PLTE", QByteArray("\xC8\x1E\x1E\x14\x3C\xC8\x28\xA0\x3C", 9));
const QByteArray paletteHeader = header('\x03');
// Grey levels of the pixels, 44 among them.
const QList<int> greys = {0, 44, 200, 255, 44, 255, 0, 200};
const QByteArray greyHeader = header('\0');

// The picture's pixels where each palette index is `colours[index]`.
QList<QRgb> paletted(const QList<QRgb>& colours)
{
    QList<QRgb> pixels;
    for (const int index : values) {
        pixels.append(colours[index]);
    }
    return pixels;
}

struct Printed {
    std::string name;
    QByteArray file;
    QList<QRgb> pixels;  // premultiplied, row by row
};

void PrintTo(const Printed& c, std::ostream* out)
{
    *out << c.name;
}

// Each as the library reads it: the first of two chunks; none after the
// image data (the rows are read by then); none longer than the palette;
// a grey level of 300 in an 8-bit picture, which the library takes in its
// low eight bits (44).
const Printed printedCases[] = {
    {"TwoTransparencyChunks",
     pngOf({paletteHeader, palette, chunk("tRNS", QByteArray(1, '\0')), chunk("tRNS", QByteArray("\xFF\0", 2)),
            imageData(values)}),
     paletted({clear, blue, green})},
    {"TransparencyAfterTheImageData",
     pngOf({paletteHeader, palette, imageData(values), chunk("tRNS", QByteArray(1, '\0'))}),
     paletted({red, blue, green})},
    {"TransparencyLongerThanThePalette",
     pngOf({paletteHeader, palette, chunk("tRNS", QByteArray(4, '\0')), imageData(values)}),
     paletted({red, blue, green})},
    {"GreyTransparencyOutOfRange",
     pngOf({greyHeader, chunk("tRNS", QByteArray("\x01\x2C", 2)), imageData(greys)}),
     {qRgb(0, 0, 0), clear, qRgb(200, 200, 200), qRgb(255, 255, 255), clear, qRgb(255, 255, 255), qRgb(0, 0, 0),
      qRgb(200, 200, 200)}},
};

class PngTransparencyPrintsTest : public testing::TestWithParam<Printed> {};

TEST_P(PngTransparencyPrintsTest, AsTheLibraryReadsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    test::writeFile(path, GetParam().file);
    ASSERT_EQ(test::refusal(path).toStdString(), "");
    const QImage read = loadPictureFile(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(read.size(), QSize(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(read.pixel(x, y), GetParam().pixels[y * width + x]) << std::hex << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PngTransparencyPrintsTest, testing::ValuesIn(printedCases),
                         test::namedBy(&Printed::name));

struct Refused {
    std::string name;
    QByteArray file;
};

void PrintTo(const Refused& c, std::ostream* out)
{
    *out << c.name;
}

// A transparency chunk that fails its checksum, which the library leaves
// out: the clear pixels would print in the colours under them.
const Refused refusedCases[] = {
    {"PaletteTransparencyFailingItsChecksum",
     pngOf({paletteHeader, palette, withChecksumBroken(chunk("tRNS", QByteArray(1, '\0'))), imageData(values)})},
    {"GreyTransparencyFailingItsChecksum",
     pngOf({greyHeader, withChecksumBroken(chunk("tRNS", QByteArray("\0\x2C", 2))), imageData(greys)})},
};

class PngTransparencyRefusedTest : public testing::TestWithParam<Refused> {};

TEST_P(PngTransparencyRefusedTest, AsDamagedInChinese)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    test::writeFile(path, GetParam().file);
    EXPECT_EQ(test::refusal(path).toStdString(),
              QStringLiteral("无法读取图片文件：%1（图片数据已损坏：透明度数据（tRNS）的校验和不符）").arg(path).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, PngTransparencyRefusedTest, testing::ValuesIn(refusedCases),
                         test::namedBy(&Refused::name));

struct Turned {
    std::string name;
    QList<QByteArray> exifChunks;
    QSize size;  // of the 4 x 2 picture as it stands
};

void PrintTo(const Turned& c, std::ostream* out)
{
    *out << c.name;
}

// Orientation 6 turns the picture a quarter, 3 a half.
const QByteArray turnedQuarter = chunk("eXIf", test::exifData(6, false));
const QByteArray turnedHalf = chunk("eXIf", test::exifData(3, true));
const Turned turnedCases[] = {
    {"One", {turnedQuarter}, QSize(height, width)},
    {"FailingItsChecksum", {withChecksumBroken(turnedQuarter)}, QSize(width, height)},
    {"AfterOneFailingItsChecksum", {withChecksumBroken(turnedHalf), turnedQuarter}, QSize(height, width)},
    {"AfterOneThatStands", {turnedHalf, turnedQuarter}, QSize(width, height)},
    {"AfterOneTooShort", {chunk("eXIf", "M"), turnedQuarter}, QSize(height, width)},
    {"StartingWithTheExifSignature", {chunk("eXIf", QByteArray("Exif\0\0", 6) + test::exifData(6, false))},
     QSize(width, height)},
};

class PngExifTurnsTest : public testing::TestWithParam<Turned> {};

TEST_P(PngExifTurnsTest, AsTheFirstTheLibraryKeeps)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    test::writeFile(path, pngOf(QList<QByteArray>{greyHeader} + GetParam().exifChunks + QList{imageData(greys)}));
    EXPECT_EQ(loadPictureFile(path).size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Files, PngExifTurnsTest, testing::ValuesIn(turnedCases), test::namedBy(&Turned::name));

// The most address space this process has held (VmPeak), in kilobytes.
long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    long kilobytes = 0;
    while (status >> field) {
        if (field == "VmPeak:" && status >> kilobytes) {
            return kilobytes;
        }
    }
    return -1;
}

// A picture whose eXIf chunk claims 1,665,745,985 bytes and holds a few: it
// is cut short, and reading it reserves no more than any picture's reading
// does. The reading runs in a child process, whose peak starts at what it
// holds when forked.
TEST(PngExifTest, AClaimedLengthCostsNoMemory)
{
    QByteArray file = pngOf({greyHeader, chunk("eXIf", QByteArray("MM\0\x2A\0\0\0\x08", 8)), imageData(greys)});
    const qsizetype exif = file.indexOf("eXIf");
    qToBigEndian(quint32(1665745985), file.data() + exif - 4);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    test::writeFile(path, file);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const long before = peakKilobytes();
        const bool refused = !test::refusal(path).isEmpty();
        const long grown = (peakKilobytes() - before) / 1024;
        // The megabytes it grew by, as the exit status (a refusal's is below 200).
        _exit(!refused || before < 0 ? 255 : int(qBound(0L, grown, 200L)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 255) << "not refused";
    EXPECT_LT(WEXITSTATUS(status), 64) << "megabytes reserved";

    EXPECT_EQ(test::refusal(path).toStdString(),
              QStringLiteral("无法读取图片文件：%1（图片数据不完整，文件已损坏）").arg(path).toStdString());
}

}  // namespace
}  // namespace corvane::report

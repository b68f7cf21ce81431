// The judging of a BMP's or GIF's codes finds exactly the pixels the
// toolkit's reader paints from them, for codes of every sort in any order
// (runs past their row, moves past the picture, pixels as they are clipped
// at the end, codes that make no sense): what it takes for unpainted it makes
// transparent, so a pixel it misjudged would print memory, or lose one the
// file holds. Each file is made at random from a fixed seed; the reader
// decodes a BMP into a picture filled beforehand with an index no code
// writes, and a GIF into its own picture cleared to nothing, of colours that
// are never nothing.
#include "platform/report/pictures/picture_completeness.h"
#include "platform/report/pictures/picture_file_read.h"
#include "support/made_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>

namespace corvane::report {
namespace {

constexpr qint64 maxPixels = qint64(1) << 26;
constexpr int filesPerKind = 400;

struct Made {
    QByteArray file;
    QSize size;  // of the picture the reader makes
};

struct RandomKind {
    std::string name;
    QByteArray format;
    std::function<Made(std::mt19937&)> make;
};

int among(std::mt19937& random, int from, int to)
{
    return std::uniform_int_distribution<int>(from, to)(random);
}

// Run-length codes of every sort, `bitsPerPixel` 8 or 4, rows from the top
// where `fromTheTop`; no byte a colour could be read from is 255 (the fill).
Made randomRle(std::mt19937& random, int bitsPerPixel, bool fromTheTop)
{
    const int width = among(random, 1, 20);
    const int height = among(random, 1, 8);
    const auto byte = [&](int most) { return char(among(random, 0, most)); };
    QByteArray codes;
    const int count = among(random, 1, 40);
    for (int i = 0; i < count; ++i) {
        switch (among(random, 0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3:  // a run, often past its row
            codes += char(among(random, 1, 2 * width + 5));
            codes += byte(254);
            break;
        case 4:
        case 5:
            codes += QByteArray("\0\0", 2);
            break;
        case 6:
            if (among(random, 0, 3) == 0) {
                codes += QByteArray("\0\1", 2);
            }
            break;
        case 7:  // a move, sometimes past the picture
            codes += QByteArray("\0\2", 2);
            codes += char(among(random, 0, width + 2));
            codes += char(among(random, 0, 2));
            break;
        default: {  // pixels as they are, padded as a writer pads them
            const int pixels = among(random, 3, width + 5);
            const int bytes = bitsPerPixel == 8 ? pixels : (pixels + 1) / 2;
            codes += '\0';
            codes += char(pixels);
            for (int b = 0; b < bytes + bytes % 2; ++b) {
                codes += byte(254);
            }
            break;
        }
        }
    }
    return {test::bmpOf(width, fromTheTop ? -height : height, bitsPerPixel, bitsPerPixel == 8 ? 1 : 2,
                        {qRgb(200, 30, 30), qRgb(30, 160, 60)}, codes),
            QSize(width, height)};
}

// A GIF whose one picture lies anywhere on its screen (all of it where a
// colour is transparent, as the reader fills the rest with that colour),
// interlaced or not, in codes that are whole, or bytes at random.
Made randomGif(std::mt19937& random, bool interlaced, bool transparent)
{
    const QSize screen(among(random, 1, 20), among(random, 1, 12));
    QRect picture(QPoint(), screen);
    if (!transparent) {
        picture = QRect(among(random, 0, screen.width()), among(random, 0, screen.height()),
                        among(random, 1, screen.width() + 3), among(random, 1, screen.height() + 3));
    }
    // Colours never black, so that no painted pixel is nothing.
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i) {
        colours.append(qRgb(i, 255 - i, 77));
    }
    QByteArray codes;
    if (among(random, 0, 1) == 0) {
        QList<int> indexes;
        const int count = among(random, 0, int(picture.width() * picture.height()) + 10);
        for (int i = 0; i < count; ++i) {
            indexes.append(among(random, 0, 255));
        }
        codes = test::gifCodes(indexes);
    } else {
        const int count = among(random, 1, 300);
        for (int i = 0; i < count; ++i) {
            codes += char(among(random, 0, 255));
        }
    }
    const test::GifLayout layout{screen, picture, interlaced, transparent ? among(random, 0, 255) : -1, 0, true};
    return {test::gifFile(layout, colours, codes), screen};
}

// Named in a failure's message by its name alone.
void PrintTo(const RandomKind& kind, std::ostream* out)
{
    *out << kind.name;
}

const RandomKind kinds[] = {
    {"Rle8", "bmp", [](std::mt19937& r) { return randomRle(r, 8, false); }},
    {"Rle4", "bmp", [](std::mt19937& r) { return randomRle(r, 4, false); }},
    {"Rle8FromTheTop", "bmp", [](std::mt19937& r) { return randomRle(r, 8, true); }},
    {"Gif", "gif", [](std::mt19937& r) { return randomGif(r, false, false); }},
    {"InterlacedGif", "gif", [](std::mt19937& r) { return randomGif(r, true, false); }},
    {"InterlacedGifWithATransparentColour", "gif", [](std::mt19937& r) { return randomGif(r, true, true); }},
};

// The pixels the reader painted, or a null picture where it read none.
QImage readerPainted(const QByteArray& file, const QByteArray& format, QSize size)
{
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, format);
    QImage picture;
    if (format == "bmp") {
        picture = QImage(size, QImage::Format_Indexed8);
        picture.fill(255);
    }
    if (!reader.read(&picture)) {
        return {};
    }
    QImage painted(picture.size(), QImage::Format_Mono);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool byCodes = format == "bmp" ? picture.pixelIndex(x, y) != 255
                                                 : reinterpret_cast<const QRgb*>(picture.constScanLine(y))[x] != 0;
            painted.setPixel(x, y, byCodes ? 1 : 0);
        }
    }
    return painted;
}

class PaintedPixelsTest : public testing::TestWithParam<RandomKind> {};

TEST_P(PaintedPixelsTest, TheJudgingPaintsWhatTheReaderPaints)
{
    const RandomKind& kind = GetParam();
    std::mt19937 random(20261216);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture"));
    int compared = 0;
    for (int file = 0; file < filesPerKind; ++file) {
        const Made made = kind.make(random);
        test::writeFile(path, made.file);
        PictureFile opened(path, made.file.size());
        const PictureJudgement judged = judgePictureData(opened, kind.format, maxPixels);
        const QImage painted = readerPainted(made.file, kind.format, made.size);
        if (judged.data != PictureData::Whole || painted.isNull()) {
            continue;  // refused, whatever the reader made of it
        }
        ++compared;
        std::string judgedRows;
        std::string readerRows;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                judgedRows += judged.painted.everyPixel() || judged.painted.painted(x, y) ? '#' : '.';
                readerRows += painted.pixelIndex(x, y) != 0 ? '#' : '.';
            }
            judgedRows += '/';
            readerRows += '/';
        }
        ASSERT_EQ(judgedRows, readerRows) << "file " << file << ": " << made.file.toHex().toStdString();
    }
    EXPECT_GT(compared, filesPerKind / 4) << "too few files the reader reads";
}

INSTANTIATE_TEST_SUITE_P(RandomFiles, PaintedPixelsTest, testing::ValuesIn(kinds),
                         [](const testing::TestParamInfo<RandomKind>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::report

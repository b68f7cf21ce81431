// The largest pictures a file can claim, each read into the box of the
// building picture on the head title page (zoomed into 5800 x 7733 twips), as
// a print reads it, and the largest PNGs also with no box (kept at 4096
// pixels a side: the most an interlaced file's sums take): the time and the
// peak memory of each read, measured in a process of its own (its
// ru_maxrss), so that no case carries another's pages.
// Besides the pictures, files that hold none and must be refused before they
// are read: a sparse file larger than any picture, a named pipe, a link to a
// device; and files that must cost no more than their decoding needs: a PNG
// of a few bytes whose text chunk claims 2 GB, a GIF of 35 bytes whose screen
// claims 8000 x 8000 pixels, a PNG of a gigabyte of noise
// (its rows stored as they are: the largest PNG file within the limits), and
// files of 1,100 MB that start as a JPEG and go on with zeros. The largest
// run-length BMP, whole, and with the right half of each row unpainted (its
// painted pixels of 16 colours, or of all 256), and one of 64 bytes that
// paints nothing; wide run-length BMPs of a few rows (8,388,608 x 8 painting
// one pixel, 6,881,280 x 9 in 4-bit runs); a BMP of 24-bit pixels of
// 8000 x 8000, and ordinary photo-sized ones of 256 colours and of 16-bit
// pixels by masks (1200 x 1600). Ordinary GIFs of 1200 x 1600,
// plain and interlaced, whose time no change may make longer.
//
//   bench_picture_reading [--reader R] [--own] [NAME...]
//                                          makes the pictures (those whose
//                                          names hold one of NAME, or all) in
//                                          a temporary folder and reads each
//                                          one in a child process: this
//                                          program, or the program R (another
//                                          build's bench_picture_reading, to
//                                          compare); with --own, each into a
//                                          box of its own size, as the logo
//                                          is read (its size from its file)
//   bench_picture_reading --read F [--kept|--own]
//                                          reads F once (the child's part),
//                                          into the building's box, kept, or
//                                          into a box of its own size
//   bench_picture_reading --make NAME F    writes the picture NAME as F, to
//                                          measure it elsewhere (as a whole
//                                          print's picture)
#include "platform/base/error.h"
#include "platform/report/pictures/picture_file.h"
#include "support/made_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QRect>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

using corvane::report::PictureBox;

// A pattern with detail everywhere, so that the files do not compress to
// nothing: squares of 64 pixels, and a gradient across them.
unsigned char sample(int x, int y, int channel)
{
    return static_cast<unsigned char>((((x >> 6) + (y >> 6)) & 1) != 0 ? 200 - channel * 20 + (x & 31) : 30 + (y & 31));
}

// An RGBA PNG of `depth` bits a channel, written row by row; with
// `clearSquares`, every other square of the pattern is transparent.
void writePng(const char* path, int size, int depth, bool interlaced, bool clearSquares = false)
{
    FILE* file = std::fopen(path, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(size), png_uint_32(size), depth, PNG_COLOR_TYPE_RGBA,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    const int bytes = depth / 8;
    std::vector<unsigned char> row(size_t(size) * 4 * size_t(bytes));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const bool clear = clearSquares && (((x >> 6) + (y >> 6)) & 1) == 0;
                    const unsigned char value = c == 3 ? (clear ? 0 : 255) : sample(x, y, c);
                    for (int b = 0; b < bytes; ++b) {
                        row[(size_t(x) * 4 + size_t(c)) * size_t(bytes) + size_t(b)] = value;
                    }
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// A baseline colour JPEG, written row by row.
void writeJpeg(const char* path, int size)
{
    FILE* file = std::fopen(path, "wb");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(size);
    info.image_height = JDIMENSION(size);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(size) * 3);
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < size; ++x) {
            for (int c = 0; c < 3; ++c) {
                row[size_t(x) * 3 + size_t(c)] = sample(x, y, c);
            }
        }
        JSAMPROW samples = row.data();
        jpeg_write_scanlines(&info, &samples, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// A BMP of plain rows of 24- or 32-bit pixels, written row by row.
void writeBmp(const char* path, int size, int bitsPerPixel = 24)
{
    FILE* file = std::fopen(path, "wb");
    const int bytesPerPixel = bitsPerPixel / 8;
    const quint32 rowBytes = quint32(size * bytesPerPixel + 3) / 4 * 4;
    const quint32 pixels = rowBytes * quint32(size);
    unsigned char header[54] = {'B', 'M'};
    qToLittleEndian<quint32>(54 + pixels, header + 2);
    qToLittleEndian<quint32>(54, header + 10);
    qToLittleEndian<quint32>(40, header + 14);
    qToLittleEndian<qint32>(size, header + 18);
    qToLittleEndian<qint32>(size, header + 22);
    qToLittleEndian<quint16>(1, header + 26);
    qToLittleEndian<quint16>(quint16(bitsPerPixel), header + 28);
    qToLittleEndian<quint32>(pixels, header + 34);
    std::fwrite(header, 1, sizeof(header), file);
    std::vector<unsigned char> row(rowBytes);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            for (int c = 0; c < bytesPerPixel; ++c) {
                row[size_t(x) * size_t(bytesPerPixel) + size_t(c)] = c == 3 ? 255 : sample(x, y, c);
            }
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    std::fclose(file);
}

void writeBytes(const char* path, const QByteArray& bytes);

// A BMP of `width` x `height` pixels of 256 colours, plain rows.
void writeIndexedBmp(const char* path, int width, int height)
{
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i) {
        palette.append(qRgb(i, 255 - i, (i * 7) & 0xFF));
    }
    const int rowBytes = (width + 3) / 4 * 4;
    QByteArray rows(qsizetype(rowBytes) * height, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rows[qsizetype(y) * rowBytes + x] = char(sample(x, y, 0));
        }
    }
    writeBytes(path, corvane::test::bmpOf(width, height, 8, 0, palette, rows));
}

// A BMP of `size` x `size` pixels in run-length codes of 8-bit colours, each
// row in runs of 32 pixels of `colours` colours (every one in every row);
// with `halfRows`, each row ends after its left half, the right half left
// unpainted.
void writeRle8Bmp(const char* path, int size, int colours, bool halfRows)
{
    QByteArray codes;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < (halfRows ? size / 2 : size); x += 32) {
            codes += char(32);
            codes += char((x / 32 + y) % colours);
        }
        codes += QByteArray("\0\0", 2);
    }
    QList<QRgb> palette;
    for (int i = 0; i < colours; ++i) {
        palette.append(qRgb(i, 255 - i, (i * 7) & 0xFF));
    }
    writeBytes(path, corvane::test::bmpOf(size, size, 8, 1, palette, codes));
}

// A wide run-length BMP of a few rows: 8,388,608 x 8 pixels whose codes
// paint one, or 6,881,280 x 9 in 4-bit runs down each row's first pixels.
QByteArray wideRunLengthBmp(bool fourBit)
{
    QList<QRgb> palette;
    for (int i = 0; i < 16; ++i) {
        palette.append(qRgb(i * 16, 255 - i * 16, 90));
    }
    if (!fourBit) {
        return corvane::test::bmpOf(1 << 23, 8, 8, 1, palette, QByteArray("\1\1\0\1", 4));
    }
    QByteArray codes;
    for (int y = 0; y < 9; ++y) {
        for (int run = 0; run < 13; ++run) {
            codes += char(255);
            codes += char(0x12 + y);
        }
        codes += QByteArray("\0\0", 2);
    }
    codes += QByteArray("\0\1", 2);
    return corvane::test::bmpOf(6881280, 9, 4, 2, palette, codes);
}

// An ordinary photo-sized BMP of 16-bit pixels, five bits of red and blue and
// six of green, stated by masks.
void writeBitFieldsBmp(const char* path, int width, int height)
{
    const int rowBytes = (width * 2 + 3) / 4 * 4;
    QByteArray rows(qsizetype(rowBytes) * height, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const quint16 pixel = quint16((sample(x, y, 2) >> 3) << 11 | (sample(x, y, 1) >> 2) << 5 | sample(x, y, 0) >> 3);
            qToLittleEndian(pixel, rows.data() + qsizetype(y) * rowBytes + 2 * x);
        }
    }
    QByteArray masks(12, '\0');
    qToLittleEndian<quint32>(0xF800, masks.data());
    qToLittleEndian<quint32>(0x07E0, masks.data() + 4);
    qToLittleEndian<quint32>(0x001F, masks.data() + 8);
    writeBytes(path, corvane::test::bmpOf(width, height, 16, 3, {}, rows, masks));
}

// An ordinary GIF of `width` x `height` pixels in 256 colours, of the
// pattern's detail, its rows in order or interlaced (in the order of the
// four passes).
void writeGif(const char* path, int width, int height, bool interlaced)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, qRgb(sample(x, y, 0), sample(x, y, 1), sample(x, y, 2)));
        }
    }
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QList<int> indexes;
    for (const auto& [first, step] : interlaced ? std::vector<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}}
                                               : std::vector<std::pair<int, int>>{{0, 1}}) {
        for (int y = first; y < height; y += step) {
            for (int x = 0; x < width; ++x) {
                indexes.append(indexed.pixelIndex(x, y));
            }
        }
    }
    const corvane::test::GifLayout layout{indexed.size(), QRect(QPoint(), indexed.size()), interlaced};
    writeBytes(path, corvane::test::gifFile(layout, indexed.colorTable(), corvane::test::gifCodes(indexes)));
}

// An RGBA PNG of `size` x `size` pixels of noise, stored without compression
// (noise does not compress), unfiltered, written row by row.
void writeNoisePng(const char* path, int size)
{
    FILE* file = std::fopen(path, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_compression_level(png, 0);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(size), png_uint_32(size), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<quint64> row(size_t(size) / 2);
    quint64 state = 0x9E3779B97F4A7C15ull;
    for (int y = 0; y < size; ++y) {
        for (quint64& pixels : row) {  // xorshift: two pixels at a time
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            pixels = state;
        }
        png_write_row(png, reinterpret_cast<png_bytep>(row.data()));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// A file of `megabytes` that starts with `start`, the rest zeros (sparse:
// none of its blocks written).
void writeStartThenZeros(const char* path, const QByteArray& start, qint64 megabytes)
{
    QFile file(QString::fromLocal8Bit(path));
    if (file.open(QIODevice::WriteOnly) && file.write(start) == start.size()) {
        file.resize(megabytes << 20);
    }
}

// A small grey picture in `format`.
QByteArray smallPicture(const char* format)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, format);
    return bytes;
}

// A baseline JPEG's headers up to its scan, its frame stating 16384 x 16384
// pixels: what a decoder reads before the picture's data.
QByteArray jpegHeadersOfTheLargest()
{
    QByteArray jpeg = smallPicture("jpg");
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    qToBigEndian<quint16>(16384, jpeg.data() + frame + 5);
    qToBigEndian<quint16>(16384, jpeg.data() + frame + 7);
    return jpeg.left(scan + 2 + qFromBigEndian<quint16>(jpeg.constData() + scan + 2));
}

// A PNG's signature and header, then a text chunk claiming 2 GB, of which
// the file holds 100 bytes: 149 bytes.
QByteArray pngClaimingATextOf2Gb()
{
    return smallPicture("png").left(8 + 25) + QByteArray("\x7F\xFF\xFF\xF0tEXtComment\0", 16) +
           QByteArray(100, 'x');
}

void writeBytes(const char* path, const QByteArray& bytes)
{
    QFile file(QString::fromLocal8Bit(path));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

enum class ReadInto { BuildingsBox, NoBox, OwnSize };

int readOnce(const QString& path, ReadInto into)
{
    // A read that waited for good (for a pipe nobody writes to) would end
    // here, reported as a failed reading process.
    alarm(120);
    const PictureBox box = into == ReadInto::NoBox
                               ? PictureBox{}
                               : PictureBox{corvane::report::printPixels(QSizeF(5800, 7733)), Qt::KeepAspectRatio};
    QElapsedTimer timer;
    timer.start();
    try {
        const QImage picture = into == ReadInto::OwnSize ? corvane::report::loadPictureAtItsOwnSize(path, 0.25).picture
                                                         : corvane::report::loadPictureFile(path, box);
        std::printf("%8lld ms  read as %d x %d", static_cast<long long>(timer.elapsed()), picture.width(),
                    picture.height());
    } catch (const corvane::Error& error) {
        std::printf("%8lld ms  refused: %s", static_cast<long long>(timer.elapsed()),
                    error.description().toUtf8().constData());
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--read") == 0) {
        const ReadInto into = argc == 4 && std::strcmp(argv[3], "--kept") == 0  ? ReadInto::NoBox
                              : argc == 4 && std::strcmp(argv[3], "--own") == 0 ? ReadInto::OwnSize
                                                                                : ReadInto::BuildingsBox;
        return readOnce(QString::fromLocal8Bit(argv[2]), into);
    }
    const char* reader = "/proc/self/exe";
    int named = 1;
    if (argc >= 3 && std::strcmp(argv[1], "--reader") == 0) {
        reader = argv[2];
        named = 3;
    }
    bool own = false;
    if (argc > named && std::strcmp(argv[named], "--own") == 0) {
        own = true;
        ++named;
    }
    // The pictures named after the options, or all.
    const auto chosen = [&](const char* name) {
        for (int i = named; i < argc; ++i) {
            if (std::strstr(name, argv[i]) != nullptr) {
                return true;
            }
        }
        return named >= argc;
    };
    QTemporaryDir dir;
    const struct {
        const char* name;
        std::function<void(const char*)> make;
        bool alsoKept;  // read with no box as well
    } cases[] = {
        {"rgba-16384.png", [](const char* p) { writePng(p, 16384, 8, false); }, true},
        {"rgba16-8200.png", [](const char* p) { writePng(p, 8200, 16, false); }, false},
        {"rgba16-16384.png", [](const char* p) { writePng(p, 16384, 16, false); }, false},
        {"interlaced-5000.png", [](const char* p) { writePng(p, 5000, 8, true); }, false},
        {"transparent-4000.png", [](const char* p) { writePng(p, 4000, 8, false, true); }, false},
        {"interlaced-8200.png", [](const char* p) { writePng(p, 8200, 8, true); }, true},
        {"baseline-16384.jpg", [](const char* p) { writeJpeg(p, 16384); }, false},
        {"bands-5800x6000.gif",
         [](const char* p) { writeBytes(p, corvane::test::gifOfBands(5800, 6000, {qRgb(200, 30, 30), qRgb(30, 160, 60)})); }, false},
        {"screen-claim-8000-35B.gif", [](const char* p) { writeBytes(p, corvane::test::gifClaimingAScreenOf8000()); },
         true},
        {"photo-1200x1600.gif", [](const char* p) { writeGif(p, 1200, 1600, false); }, false},
        {"interlaced-1200x1600.gif", [](const char* p) { writeGif(p, 1200, 1600, true); }, false},
        {"rgb24-8000.bmp", [](const char* p) { writeBmp(p, 8000); }, false},
        {"rgb32-8192.bmp", [](const char* p) { writeBmp(p, 8192, 32); }, false},
        {"rle8-8192.bmp", [](const char* p) { writeRle8Bmp(p, 8192, 256, false); }, false},
        {"rle8-half-rows-16-colours-8192.bmp", [](const char* p) { writeRle8Bmp(p, 8192, 16, true); }, false},
        {"rle8-half-rows-256-colours-8192.bmp", [](const char* p) { writeRle8Bmp(p, 8192, 256, true); }, false},
        {"rle8-64-bytes-painting-nothing-8192.bmp",
         [](const char* p) {
             writeBytes(p, corvane::test::bmpOf(8192, 8192, 8, 1, {qRgb(200, 30, 30), qRgb(30, 160, 60)},
                                                QByteArray("\0\1", 2)));
         },
         false},
        {"rgb8-1200x1600.bmp", [](const char* p) { writeIndexedBmp(p, 1200, 1600); }, false},
        {"rgb565-1200x1600.bmp", [](const char* p) { writeBitFieldsBmp(p, 1200, 1600); }, false},
        {"rle8-one-pixel-8388608x8.bmp", [](const char* p) { writeBytes(p, wideRunLengthBmp(false)); }, false},
        {"rle4-runs-6881280x9.bmp", [](const char* p) { writeBytes(p, wideRunLengthBmp(true)); }, false},
        {"sparse-1536MB.jpg", [](const char* p) {
             QFile file(QString::fromLocal8Bit(p));
             if (file.open(QIODevice::WriteOnly)) {
                 file.resize(qint64(1536) << 20);
             }
         },
         false},
        {"named-pipe.jpg", [](const char* p) { mkfifo(p, 0600); }, false},
        {"dev-zero-link.jpg", [](const char* p) { QFile::link(QStringLiteral("/dev/zero"), QString::fromLocal8Bit(p)); }, false},
        {"text-claiming-2GB.png", [](const char* p) { writeBytes(p, pngClaimingATextOf2Gb()); }, false},
        {"noise-16384.png", [](const char* p) { writeNoisePng(p, 16384); }, true},
        {"start-then-zeros-1100MB.jpg", [](const char* p) { writeStartThenZeros(p, "\xFF\xD8", 1100); }, false},
        {"headers-then-zeros-1100MB.jpg", [](const char* p) { writeStartThenZeros(p, jpegHeadersOfTheLargest(), 1100); },
         false},
    };
    if (argc == 4 && std::strcmp(argv[1], "--make") == 0) {
        for (const auto& c : cases) {
            if (std::strcmp(c.name, argv[2]) == 0) {
                c.make(argv[3]);
                return 0;
            }
        }
        std::fprintf(stderr, "no picture named %s\n", argv[2]);
        return 1;
    }
    std::printf("%-30s %10s  %s\n", "picture", "file", "time, result, peak memory of the reading process");
    for (const auto& c : cases) {
        if (!chosen(c.name)) {
            continue;
        }
        const QByteArray path = dir.filePath(QString::fromLatin1(c.name)).toLocal8Bit();
        c.make(path.constData());
        const long long kilobytes = QFileInfo(QString::fromLocal8Bit(path)).size() / 1024;
        for (const bool kept : {false, true}) {
            if (kept && (own || !c.alsoKept)) {
                continue;
            }
            std::printf("%-30s %8lld kB", (std::string(c.name) + (kept ? ", kept" : own ? ", own size" : "")).c_str(),
                        kilobytes);
            std::fflush(stdout);
            const pid_t child = fork();
            if (child == 0) {
                execl(reader, argv[0], "--read", path.constData(),
                      kept  ? "--kept"
                      : own ? "--own"
                            : static_cast<char*>(nullptr),
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            int status = 0;
            rusage usage{};
            wait4(child, &status, 0, &usage);
            std::printf("  peak %ld MB%s\n", usage.ru_maxrss / 1024,
                        WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "  (the reading process failed)");
        }
        QFile::remove(QString::fromLocal8Bit(path));
    }
    return 0;
}

// Writes the seed corpus of the fuzz entry points (fuzz/corpus/<reader>/):
// small files of every kind the readers' tests make, whole, damaged and cut
// short, and every file that made a reader fail. The files are committed;
// run this again after adding a kind (README, "Sanitizers and fuzzing"):
//   make_fuzz_corpus fuzz/corpus
// Every file is made the same on every run (no clock, no random seed).
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QString>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace {

// The root folder, set by main before any maker runs; write resolves every file name against it.
QDir corpus;

// Each reader gets its own subfolder, made on demand. Files are truncated on open, so a run
// replaces the same names. Any open or short write ends the process with status 1, so a failing
// run stops partway through.
void write(const char* reader, const QString& name, const QByteArray& bytes)
{
    corpus.mkpath(QString::fromLatin1(reader));
    QFile file(corpus.filePath(QString::fromLatin1(reader) + u'/' + name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// A small picture of smooth colours, a hard edge and some alpha, so that
// every channel and every averaging path has something to do.
QImage samplePicture(int width, int height, bool alpha)
{
    QImage picture(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The alpha channel ramps from 0 at the left column to 255 at the right. max(1, …)
            // keeps a one-pixel-wide picture from dividing by zero. For width 9, x = 4 gives 4 ×
            // 255 / 8 = 127.
            const int a = alpha ? (x * 255) / std::max(1, width - 1) : 255;
            // Red and green vary smoothly with x and y. Blue jumps from 30 to 220 at the middle
            // column, which is the hard edge.
            picture.setPixel(x, y, qRgba((x * 37 + y * 11) & 255, (y * 53) & 255, x < width / 2 ? 30 : 220, a));
        }
    }
    return picture;
}

// Encodes through Qt's own image writers. A quality of −1 leaves the format's default. Any failure
// to encode ends the process.
QByteArray encoded(const QImage& picture, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(picture)) {
        std::fprintf(stderr, "cannot encode %s\n", format);
        std::exit(1);
    }
    return bytes;
}

// These helpers truncate to 16 or 32 bits. le32 and be32 take a qint64, so both 0xFFFFFFFF and
// negative ints can be passed. For example, le32(−4) writes the bytes of 0xFFFFFFFC, which is how
// a negative width reaches the file.
QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}
QByteArray le32(qint64 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(quint32(v), b.data());
    return b;
}
QByteArray be16(int v)
{
    QByteArray b(2, '\0');
    qToBigEndian<quint16>(quint16(v), b.data());
    return b;
}
QByteArray be32(qint64 v)
{
    QByteArray b(4, '\0');
    qToBigEndian<quint32>(quint32(v), b.data());
    return b;
}

// ---- BMP ----

struct Bmp {
    // 40 is the usual info header. A size of 12 selects the core layout in bmpFile; any other size
    // is padded or cut from the 40-byte layout.
    int headerSize = 40;
    int width = 4;
    // A negative height is written as it stands; the corpus uses it for rows stored from the top
    // down.
    int height = 3;
    int bits = 24;
    quint32 compression = 0;
    QList<QRgb> colours;      // the palette
    QByteArray masks;         // after a 40-byte header (bit fields), or inside a longer one
    qint64 coloursUsed = -1;  // the header's count; -1: the palette's size
    QByteArray pixels;
};

QByteArray bmpFile(const Bmp& b)
{
    // The core header holds width and height as 16 bits each, and its palette entries are three
    // bytes with no fourth byte.
    const bool core = b.headerSize == 12;
    QByteArray info;
    info += le32(b.headerSize);
    if (core) {
        info += le16(b.width) + le16(b.height) + le16(1) + le16(b.bits);
    } else {
        info += le32(b.width) + le32(b.height) + le16(1) + le16(b.bits);
        // The image-size field is the length of whatever pixel bytes were given, even for
        // run-length codes.
        info += le32(b.compression) + le32(b.pixels.size()) + le32(2835) + le32(2835);
        // coloursUsed lets a file claim more colours than its palette holds.
        info += le32(b.coloursUsed >= 0 ? b.coloursUsed : b.colours.size()) + le32(0);
        // With a header longer than 40 bytes, the masks go inside the header, after its first 40
        // bytes.
        if (b.headerSize > 40) {
            info += b.masks;
        }
        // Pads with zeros or cuts to exactly headerSize. For example, size 16 keeps the size,
        // width, height, planes and bit count (4 + 4 + 4 + 2 + 2) and drops compression onward;
        // size 20 keeps compression; size 108 gets the masks and then zeros.
        info = info.leftJustified(b.headerSize, '\0', true);
    }
    QByteArray palette;
    for (const QRgb colour : b.colours) {
        // Palette entries are stored blue, green, red.
        palette += char(qBlue(colour));
        palette += char(qGreen(colour));
        palette += char(qRed(colour));
        if (!core) {
            palette += '\0';
        }
    }
    // Only a 40-byte header places its masks between the header and the palette.
    const QByteArray afterHeader = (b.headerSize == 40 ? b.masks : QByteArray()) + palette;
    // With the defaults (24 bits, 4 × 3, no palette), this gives 14 + 40 + 0 = 54. Each row of 12
    // bits is padded to 12 bytes, so the file is 54 + 36 = 90 bytes.
    const qint64 pixelsAt = 14 + info.size() + afterHeader.size();
    // The 14-byte file header: the signature, the whole file's size, four zero bytes, then the
    // offset of the rows.
    return "BM" + le32(pixelsAt + b.pixels.size()) + le32(0) + le32(pixelsAt) + info + afterHeader + b.pixels;
}

QList<QRgb> greyPalette(int count)
{
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i) {
        // These are colours rather than greys. With count 4, v is 0, 85, 170 and 255. A
        // single-entry palette gets v = 0.
        const int v = count > 1 ? i * 255 / (count - 1) : 0;
        colours.append(qRgb(v, 255 - v, (v * 3) / 4));
    }
    return colours;
}

// Plain rows from the bottom up, each padded to four bytes, of a pattern.
QByteArray plainRows(int width, int height, int bits)
{
    // The stride rounds each row up to whole 32-bit words. At 7 pixels × 1 bit, that is (7 + 31) /
    // 32 × 4 = 4 bytes, of which only (7 + 7) / 8 = 1 byte gets the pattern and the rest stay
    // zero.
    const int stride = (width * bits + 31) / 32 * 4;
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        QByteArray row(stride, '\0');
        for (int i = 0; i < (width * bits + 7) / 8; ++i) {
            row[i] = char((i * 29 + y * 71 + 13) & 255);
        }
        rows += row;
    }
    return rows;
}

// Run-length codes: a run of `count` pixels of `index`, a move, the end of a
// row, the end of the picture; literal pixels.
QByteArray run(int count, int index)
{
    // A count byte and then an index byte. For 4-bit codes, the index byte holds two indexes, such
    // as 0x12. Counts above 255 are truncated by the char.
    return QByteArray(1, char(count)) + char(index);
}
QByteArray move(int across, int up)
{
    // A zero escape with code 2, followed by the distance across and the distance up.
    return QByteArray("\0\2", 2) + char(across) + char(up);
}
const QByteArray endOfRow("\0\0", 2);
const QByteArray endOfPicture("\0\1", 2);
QByteArray literal(const QByteArray& indexes)
{
    // A zero escape, the count, then the indexes, padded to an even length. Five indexes give 2 +
    // 5 = 7 bytes, padded to 8.
    QByteArray codes = QByteArray(1, '\0') + char(indexes.size()) + indexes;
    if (codes.size() % 2 != 0) {
        codes += '\0';
    }
    return codes;
}

// A run on the first row, then moves up of 255 rows to the top: a tall,
// narrow picture painted in a few codes (these once read past the decoder's
// table of rows).
QByteArray runThenMovesUp(int width, int height)
{
    // The run paints the first row, and end of row steps to the next. Each move then jumps 255
    // rows while one more jump still lands inside the picture. For a height of 1000, y takes the
    // values 1, 256 and 511, so three moves are written.
    QByteArray codes = run(width, 1) + endOfRow;
    for (int y = 1; y + 255 < height; y += 255) {
        codes += move(0, 255);
    }
    return codes + endOfPicture;
}

void makeBmps()
{
    // Every BMP goes to fuzz/corpus/bmp/ with ".bmp" added to the name.
    const auto bmp = [](const QString& name, const Bmp& b) { write("bmp", name + QStringLiteral(".bmp"), bmpFile(b)); };
    // Every depth, plain rows, the 40-byte header.
    for (const int bits : {1, 4, 8, 16, 24, 32}) {
        Bmp b;
        b.width = 7;
        b.height = 5;
        b.bits = bits;
        if (bits <= 8) {
            // Only depths up to 8 get a palette, sized to every index: 2 colours at 1 bit, 256
            // colours at 8 bits.
            b.colours = greyPalette(1 << bits);
        }
        b.pixels = plainRows(b.width, b.height, bits);
        bmp(QStringLiteral("info40-%1bit").arg(bits), b);
    }
    // Rows from the top down; a palette shorter than the depth indexes.
    {
        Bmp b;
        // The same b is reused for the next file. Width 4 stays, while the height, depth, palette
        // and rows change.
        b.height = -3;
        b.pixels = plainRows(4, 3, 24);
        bmp(QStringLiteral("info40-24bit-top-down"), b);
        b.bits = 8;
        b.height = 3;
        b.colours = greyPalette(3);
        b.pixels = plainRows(4, 3, 8);
        bmp(QStringLiteral("info40-8bit-short-palette"), b);
    }
    // The old core header (12 bytes) of OS/2 1.x: three bytes a colour.
    for (const int bits : {1, 4, 8, 24}) {
        Bmp b;
        b.headerSize = 12;
        b.bits = bits;
        if (bits <= 8) {
            // The 8-bit core file gets only 5 colours; the other depths get a full palette.
            b.colours = greyPalette(bits == 8 ? 5 : 1 << bits);
        }
        b.pixels = plainRows(b.width, b.height, bits);
        bmp(QStringLiteral("core12-%1bit").arg(bits), b);
    }
    // OS/2 2.x headers of 16 to 64 bytes (the fields after the bit count
    // left out as the format allows), and its Huffman and 24-bit run-length
    // compressions, which the program does not decode.
    for (const int size : {16, 20, 24, 36, 64}) {
        Bmp b;
        b.headerSize = size;
        b.bits = 8;
        b.colours = greyPalette(16);
        b.pixels = plainRows(b.width, b.height, 8);
        bmp(QStringLiteral("os2-%1byte-8bit").arg(size), b);
    }
    {
        Bmp b;
        b.headerSize = 64;
        b.bits = 1;
        b.compression = 3;  // Huffman 1D in OS/2
        b.colours = greyPalette(2);
        b.pixels = QByteArray(12, '\x55');
        bmp(QStringLiteral("os2-64byte-huffman"), b);
        b.bits = 24;
        b.compression = 4;  // RLE24 in OS/2
        b.colours.clear();
        // A run followed by two more bytes, then the two end codes.
        b.pixels = run(4, 9) + "\x20\x30" + endOfRow + endOfPicture;
        bmp(QStringLiteral("os2-64byte-rle24"), b);
    }
    // Bit fields after the 40-byte header, and inside the longer ones.
    const QByteArray mask565 = le32(0xF800) + le32(0x07E0) + le32(0x001F);
    const QByteArray mask1555 = le32(0x7C00) + le32(0x03E0) + le32(0x001F) + le32(0x8000);
    const QByteArray mask8888 = le32(0x00FF0000) + le32(0x0000FF00) + le32(0x000000FF) + le32(0xFF000000);
    const QByteArray mask101010 = le32(0x3FF00000) + le32(0x000FFC00) + le32(0x000003FF) + le32(0);
    // Every masked file is 5 × 3 with rows of the pattern. The masks are placed by bmpFile,
    // depending on the header size.
    const auto masked = [&](const QString& name, int headerSize, int bits, quint32 compression, const QByteArray& masks) {
        Bmp b;
        b.headerSize = headerSize;
        b.width = 5;
        b.bits = bits;
        b.compression = compression;
        b.masks = masks;
        b.pixels = plainRows(b.width, b.height, bits);
        bmp(name, b);
    };
    masked(QStringLiteral("info40-16bit-bitfields-565"), 40, 16, 3, mask565);
    // left(12) keeps the red, green and blue masks and drops the fourth mask.
    masked(QStringLiteral("info40-32bit-bitfields"), 40, 32, 3, mask8888.left(12));
    masked(QStringLiteral("info40-32bit-alpha-bitfields"), 40, 32, 6, mask8888);
    masked(QStringLiteral("info52-16bit-bitfields"), 52, 16, 3, mask565);
    masked(QStringLiteral("info56-16bit-alpha-bitfields"), 56, 16, 6, mask1555);
    masked(QStringLiteral("info56-32bit-alpha-bitfields"), 56, 32, 3, mask8888);
    masked(QStringLiteral("info108-32bit-alpha"), 108, 32, 3, mask8888);
    masked(QStringLiteral("info108-24bit-plain"), 108, 24, 0, QByteArray());
    masked(QStringLiteral("info124-16bit-1555"), 124, 16, 3, mask1555);
    masked(QStringLiteral("info124-32bit-101010"), 124, 32, 3, mask101010);
    masked(QStringLiteral("info124-32bit-whole-mask"), 124, 32, 3,
           le32(0xFFFFFFFF) + le32(0x0000FF00) + le32(0x000000FF) + le32(0));
    masked(QStringLiteral("info124-16bit-zero-masks"), 124, 16, 3, QByteArray(16, '\0'));
    masked(QStringLiteral("info124-32bit-overlapping-masks"), 124, 32, 3,
           le32(0x00FFFF00) + le32(0x0000FFFF) + le32(0xFF0000FF) + le32(0xFFFFFFFF));
    // Pairs a depth of 24 with compression 3 and 16-bit masks.
    masked(QStringLiteral("info40-24bit-bitfields"), 40, 24, 3, mask565);
    // Run-length codes of 8 and of 4 bits: runs, literals, moves, rows ended
    // early, a run longer than its row, a move past the picture, the end
    // before the last row.
    const auto rle = [&](const QString& name, int bits, int width, int height, const QByteArray& codes) {
        Bmp b;
        b.width = width;
        b.height = height;
        b.bits = bits;
        // Compression 1 is written for 8-bit codes and 2 for 4-bit codes, each with a palette
        // covering every index.
        b.compression = bits == 8 ? 1 : 2;
        b.colours = greyPalette(bits == 8 ? 256 : 16);
        b.pixels = codes;
        bmp(name, b);
    };
    // Trace of the 9 × 6 picture: a full-row run, a literal of 5 indexes, a move of 2 across, a
    // run of 2 that ends its row early, a move up, a run of 3, a literal of 3 indexes, and the
    // end.
    rle(QStringLiteral("rle8-every-code"), 8, 9, 6,
        run(9, 3) + endOfRow + literal("\1\2\3\4\5") + move(2, 0) + run(2, 7) + endOfRow + move(3, 1) + run(3, 200) +
            endOfRow + literal("\11\12\13") + endOfPicture);
    // Runs of 13 and 255 pixels on rows only 5 wide.
    rle(QStringLiteral("rle8-run-past-its-row"), 8, 5, 4, run(13, 1) + run(255, 2) + endOfPicture);
    rle(QStringLiteral("rle8-move-past-the-picture"), 8, 5, 4, run(2, 1) + move(200, 200) + run(3, 4) + endOfPicture);
    // The literal claims 0x40 indexes, but only two bytes follow it.
    rle(QStringLiteral("rle8-literal-past-the-file"), 8, 5, 4, QByteArray("\0\x40\1\2", 4));
    // The codes stop after the second run, with no end-of-picture code.
    rle(QStringLiteral("rle8-no-end"), 8, 5, 4, run(5, 1) + endOfRow + run(5, 2));
    rle(QStringLiteral("rle8-top-down"), 8, 5, -4, run(5, 1) + endOfRow + move(1, 1) + run(4, 9) + endOfPicture);
    rle(QStringLiteral("rle4-every-code"), 4, 9, 6,
        run(9, 0x12) + endOfRow + literal("\x12\x34\x50") + move(2, 0) + run(3, 0xF0) + endOfRow + move(3, 1) +
            run(5, 0x77) + endOfRow + endOfPicture);
    // A 4-bit literal of 5 indexes packed into 3 bytes plus one pad byte, then a run of 7 fills
    // the next row.
    rle(QStringLiteral("rle4-odd-literal"), 4, 7, 2, QByteArray("\0\5\x12\x34\x50\0", 6) + endOfRow + run(7, 0xAB) +
                                                          endOfPicture);
    // A single run of 200 pixels on a picture 3 pixels wide.
    rle(QStringLiteral("rle4-run-past-its-row"), 4, 3, 3, run(200, 0x21) + endOfPicture);
    // Every run-length picture that made the decoder read past its memory:
    // an ordinary one (as the building picture), and tall, narrow ones.
    {
        QByteArray codes;
        // Each coded row is 15 + 5 + 20 = 40 pixels, the picture's width. When y % 100 is 50 (at
        // 50, 150, …, 550), a move of 20 rows replaces that row and skips 20 rows ahead. That
        // gives 6 moves, covering 120 rows, and 480 coded rows.
        for (int y = 0; y < 600;) {
            if (y % 100 == 50) {
                codes += move(0, 20);
                y += 20;
                continue;
            }
            codes += run(15, y % 200) + move(5, 0) + run(20, 255 - y % 200) + endOfRow;
            ++y;
        }
        rle(QStringLiteral("crash-rle8-40x600-runs-and-moves"), 8, 40, 600, codes + endOfPicture);
    }
    // Tall, narrow pictures whose few codes are mostly moves up; the 4-bit file repeats the shape
    // with 4-bit codes.
    rle(QStringLiteral("crash-rle8-100x300000-run-then-moves-up"), 8, 100, 300000, runThenMovesUp(100, 300000));
    rle(QStringLiteral("crash-rle8-4x1000000-run-then-moves-up"), 8, 4, 1000000, runThenMovesUp(4, 1000000));
    rle(QStringLiteral("crash-rle8-64x1000000-run-then-moves-up"), 8, 64, 1000000, runThenMovesUp(64, 1000000));
    rle(QStringLiteral("rle4-100x300000-run-then-moves-up"), 4, 100, 300000, runThenMovesUp(100, 300000));
    // Damaged headers: a bit count of 30000, a negative width, a 66-byte
    // header, a palette past the file, a plane count of 0, sizes the program
    // refuses, rows cut short, the rows' offset past the file.
    {
        Bmp b;
        b.pixels = plainRows(4, 3, 24);
        // Each damaged file starts as a copy of this 4 × 3, 24-bit file and changes one or two
        // fields.
        Bmp bits = b;
        bits.bits = 30000;
        bmp(QStringLiteral("damaged-30000-bits"), bits);
        Bmp negative = b;
        negative.width = -4;
        bmp(QStringLiteral("damaged-negative-width"), negative);
        Bmp odd = b;
        odd.headerSize = 66;
        bmp(QStringLiteral("damaged-66byte-header"), odd);
        Bmp palette = b;
        palette.bits = 8;
        palette.colours = greyPalette(4);
        // Claims 0x40000000 colours while only 4 are written.
        palette.coloursUsed = 0x40000000;
        palette.pixels = plainRows(4, 3, 8);
        bmp(QStringLiteral("damaged-palette-past-the-file"), palette);
        Bmp huge = b;
        huge.width = 20000;
        huge.height = 20000;
        bmp(QStringLiteral("too-large-20000x20000"), huge);
        Bmp claims = b;
        claims.width = 8192;
        claims.height = 8192;
        // Claims 8192 × 8192 pixels but carries only the 36 bytes of rows for a 4 × 3 picture.
        bmp(QStringLiteral("cut-short-8192x8192"), claims);
        Bmp minimum = b;
        minimum.width = 0x7FFFFFFF;
        // The largest positive width, paired with the height whose bits are 0x80000000.
        minimum.height = int(0x80000000);
        bmp(QStringLiteral("damaged-extreme-sizes"), minimum);
        Bmp two = b;
        two.bits = 2;
        two.colours = greyPalette(4);
        bmp(QStringLiteral("undecodable-2bit"), two);
        Bmp sixtyFour = b;
        sixtyFour.bits = 64;
        bmp(QStringLiteral("undecodable-64bit"), sixtyFour);
        Bmp jpeg = b;
        jpeg.compression = 4;
        bmp(QStringLiteral("undecodable-jpeg-compression"), jpeg);
        Bmp rleWrongDepth = b;
        rleWrongDepth.compression = 1;
        bmp(QStringLiteral("damaged-rle8-at-24bit"), rleWrongDepth);
        QByteArray cut = bmpFile(b);
        // The first file drops the last 7 bytes of its rows. The second keeps 30 bytes: the
        // 14-byte file header and the first 16 bytes of the info header.
        write("bmp", QStringLiteral("cut-short-rows.bmp"), cut.left(cut.size() - 7));
        write("bmp", QStringLiteral("cut-short-header.bmp"), cut.left(30));
        QByteArray offset = bmpFile(b);
        // Offset 10 is the rows' offset field: the 2-byte signature, then the 4-byte size, then
        // the 4 reserved bytes.
        qToLittleEndian<quint32>(0xFFFFFF00u, offset.data() + 10);
        write("bmp", QStringLiteral("damaged-rows-past-the-file.bmp"), offset);
        QByteArray zeroPlanes = bmpFile(b);
        // Offset 26 is 14 + 4 + 4 + 4, the low byte of the plane count. Because the plane count is
        // written as 1, clearing that byte makes it 0.
        zeroPlanes[26] = 0;
        write("bmp", QStringLiteral("damaged-zero-planes.bmp"), zeroPlanes);
    }
    write("bmp", QStringLiteral("toolkit-24bit.bmp"), encoded(samplePicture(13, 7, false), "BMP"));
}

// ---- GIF ----

QByteArray gifBytes;
// The GIF library's output callback. It appends to the global gifBytes and returns count, which
// reports every byte as written. Because the buffer is global, one gifFile call must finish before
// the next starts.
int toGifBytes(GifFileType*, const GifByteType* data, int count)
{
    gifBytes.append(reinterpret_cast<const char*>(data), count);
    return count;
}

struct GifFrame {
    // Brace lists such as {0, 0, 11, 7} fill these fields in their order: left, top, width,
    // height, then interlaced, localColours and transparent.
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    int localColours = 0;  // 0: none
    int transparent = -1;
};

// A GIF by the GIF library: a screen with `globalColours` (0: none) and the
// frames, each of colour indexes in a pattern.
QByteArray gifFile(int screenW, int screenH, int globalColours, const std::vector<GifFrame>& frames,
                   int bitsPerIndex = 8)
{
    // Cleared first, because the callback only ever appends.
    gifBytes.clear();
    int error = 0;
    GifFileType* gif = EGifOpen(nullptr, toGifBytes, &error);
    const auto map = [](int count) {
        std::vector<GifColorType> colours(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Each colour's channels are derived from its index and truncated to bytes.
            colours[size_t(i)] = {GifByteType(i * 7), GifByteType(255 - i), GifByteType(i * 13)};
        }
        return GifMakeMapObject(count, colours.data());
    };
    ColorMapObject* global = globalColours ? map(globalColours) : nullptr;
    // Writes the file as GIF89a, the version the transparency extension belongs to.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, screenW, screenH, bitsPerIndex, 0, global);
    for (const GifFrame& frame : frames) {
        if (frame.transparent >= 0) {
            // A graphics control block with a delay of 5 and the frame's transparent index,
            // written just before the frame it applies to.
            GraphicsControlBlock control{0, false, 5, frame.transparent};
            GifByteType block[4];
            EGifGCBToExtension(&control, block);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
        }
        ColorMapObject* local = frame.localColours ? map(frame.localColours) : nullptr;
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local);
        // The pattern's modulus is the local table's size, else the global table's size, but at
        // least 2. A frame with neither table still gets indexes 0 and 1.
        const int colours = frame.localColours ? frame.localColours : std::max(globalColours, 2);
        std::vector<GifPixelType> row(size_t(frame.width));
        // An interlaced picture's rows go in its passes' order.
        std::vector<int> order;
        if (frame.interlaced) {
            // The four interlace passes. For a height of 19, the order is 0, 8, 16, then 4, 12,
            // then 2, 6, 10, 14, 18, then the odd rows.
            for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
                for (int y = start; y < frame.height; y += step) {
                    order.push_back(y);
                }
            }
        } else {
            for (int y = 0; y < frame.height; ++y) {
                order.push_back(y);
            }
        }
        for (const int y : order) {
            for (int x = 0; x < frame.width; ++x) {
                // A stripe three pixels wide, shifted by 5 indexes on each row.
                row[size_t(x)] = GifPixelType(((x / 3) + y * 5) % colours);
            }
            EGifPutLine(gif, row.data(), frame.width);
        }
        if (local) {
            GifFreeMapObject(local);
        }
    }
    // Closing the file writes its end to gifBytes. The global table is freed only after that.
    EGifCloseFile(gif, &error);
    if (global) {
        GifFreeMapObject(global);
    }
    return gifBytes;
}

void makeGifs()
{
    const auto gif = [](const QString& name, const QByteArray& bytes) {
        write("gif", name + QStringLiteral(".gif"), bytes);
    };
    gif(QStringLiteral("plain"), gifFile(11, 7, 256, {{0, 0, 11, 7}}));
    gif(QStringLiteral("two-colours"), gifFile(9, 4, 2, {{0, 0, 9, 4}}, 1));
    gif(QStringLiteral("interlaced"), gifFile(10, 19, 16, {{0, 0, 10, 19, true}}, 4));
    gif(QStringLiteral("transparent"), gifFile(8, 8, 4, {{0, 0, 8, 8, false, 0, 2}}, 2));
    // No global table: the only frame carries 8 colours of its own.
    gif(QStringLiteral("local-colours-only"), gifFile(6, 5, 0, {{0, 0, 6, 5, false, 8}}));
    gif(QStringLiteral("picture-inside-its-screen"), gifFile(20, 12, 8, {{5, 3, 7, 4}}));
    // The 9 × 9 frame at (5, 6) reaches column 14 and row 15 of an 8 × 8 screen.
    gif(QStringLiteral("picture-past-its-screen"), gifFile(8, 8, 8, {{5, 6, 9, 9}}));
    gif(QStringLiteral("several-frames-local-colours"),
        gifFile(12, 9, 32, {{0, 0, 12, 9}, {2, 2, 6, 5, false, 4, 1}, {0, 0, 12, 9, true, 64}}));
    const QByteArray plain = gifFile(23, 17, 64, {{0, 0, 23, 17}});
    // These files are the 23 × 17 GIF cut at its last two bytes, its last byte, two thirds of its
    // length, and 20 bytes.
    gif(QStringLiteral("no-trailer"), plain.left(plain.size() - 2));
    gif(QStringLiteral("no-terminator"), plain.left(plain.size() - 1));
    gif(QStringLiteral("cut-short"), plain.left(plain.size() * 2 / 3));
    gif(QStringLiteral("cut-short-in-the-header"), plain.left(20));
    QByteArray damaged = plain;
    const qsizetype data = plain.indexOf(char(0x2C)) + 10 + 1 + 1;  // past the picture's header and code size
    // Flips every ninth byte of the picture data, starting 5 bytes in and stopping 6 bytes before
    // the end, so the last bytes of the file are left as written.
    for (qsizetype i = data + 5; i < damaged.size() - 6; i += 9) {
        damaged[i] = char(damaged[i] ^ 0x5A);
    }
    gif(QStringLiteral("damaged-codes"), damaged);
    QByteArray wrongLength = plain;
    wrongLength[wrongLength.size() - 2 - 1 - (plain.size() - data - 3) % 256] = char(0xFF);
    gif(QStringLiteral("damaged-block-length"), wrongLength);
    QByteArray codeSize = plain;
    // Sets the byte before the data, the picture's code size, to 12.
    codeSize[data - 1] = char(12);
    gif(QStringLiteral("damaged-code-size"), codeSize);
    // A screen of 8000 x 8000 pixels with one red pixel: 35 bytes.
    gif(QStringLiteral("screen-of-8000"),
        QByteArray("GIF89a", 6) + le16(8000) + le16(8000) + QByteArray("\x80\0\0\xFF\0\0\0\0\0", 9) +
            QByteArray("\x2C\0\0\0\0\1\0\1\0\0\2\2\x44\x01\0\x3B", 16));
    gif(QStringLiteral("too-large-screen"),
        QByteArray("GIF89a", 6) + le16(10000) + le16(10000) + QByteArray("\x80\0\0\xFF\0\0\0\0\0", 9) +
            QByteArray("\x2C\0\0\0\0\1\0\1\0\0\2\2\x44\x01\0\x3B", 16));
    // 40000 pixels wide by 3 rows, with 2 bits per index.
    gif(QStringLiteral("wide-40000x3"), gifFile(40000, 3, 4, {{0, 0, 40000, 3}}, 2));
    QByteArray extensions = plain;
    const QByteArray comment = QByteArray("\x21\xFE\x05hello\0", 9);
    const QByteArray loop = QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19);
    // 13 + 64 × 3 = 205 is the 6-byte signature, the 7-byte screen description and the 64-entry
    // global table. The comment and loop blocks therefore go in right before the first picture.
    extensions.insert(13 + 64 * 3, comment + loop);
    gif(QStringLiteral("comment-and-loop"), extensions);
    // Only the version in the signature changes; every later byte is the 89a file's.
    gif(QStringLiteral("toolkit-87a-like"), QByteArray("GIF87a", 6) + plain.mid(6));
}

// ---- PNG ----

QByteArray pngBytes;
// Collects libpng's output in the global pngBytes. flushPng has nothing to do, because nothing is
// written to a device.
void toPngBytes(png_structp, png_bytep data, png_size_t count)
{
    pngBytes.append(reinterpret_cast<const char*>(data), qsizetype(count));
}
void flushPng(png_structp) {}

struct Png {
    // The defaults are a 6 × 5, 8-bit RGB picture with no interlacing and no optional chunks.
    int width = 6;
    int height = 5;
    int depth = 8;
    int colourType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    int paletteSize = 0;
    std::vector<png_byte> transparentIndexes;  // tRNS of a palette
    bool transparentColour = false;            // tRNS of a grey or RGB picture
    QByteArray exif;
    bool extras = false;  // pHYs, gAMA, cHRM, sBIT, bKGD, text
};

QByteArray pngFile(const Png& p)
{
    pngBytes.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so any write error ends the process with status
    // 1.
    if (setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "cannot write a PNG\n");
        std::exit(1);
    }
    png_set_write_fn(png, nullptr, toPngBytes, flushPng);
    png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), p.depth, p.colourType,
                 p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(size_t(p.paletteSize));
    for (int i = 0; i < p.paletteSize; ++i) {
        palette[size_t(i)] = {png_byte(i * 5), png_byte(255 - i * 3), png_byte(i * 11)};
    }
    if (p.paletteSize) {
        png_set_PLTE(png, info, palette.data(), p.paletteSize);
    }
    if (!p.transparentIndexes.empty()) {
        png_set_tRNS(png, info, p.transparentIndexes.data(), int(p.transparentIndexes.size()), nullptr);
    }
    if (p.transparentColour) {
        // A transparent colour with every field set to 1, used for both the grey and the RGB file.
        png_color_16 colour{0, 1, 1, 1, 1};
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (!p.exif.isEmpty()) {
        png_set_eXIf_1(png, info, png_uint_32(p.exif.size()),
                       reinterpret_cast<png_bytep>(const_cast<char*>(p.exif.constData())));
    }
    if (p.extras) {
        png_set_pHYs(png, info, 11811, 11811, PNG_RESOLUTION_METER);
        png_set_gAMA(png, info, 0.45455);
        png_set_cHRM(png, info, 0.3127, 0.329, 0.64, 0.33, 0.3, 0.6, 0.15, 0.06);
        png_color_8 bits{5, 6, 5, 5, 0};
        png_set_sBIT(png, info, &bits);
        png_color_16 background{0, 10, 20, 30, 10};
        png_set_bKGD(png, info, &background);
        png_text text{PNG_TEXT_COMPRESSION_zTXt, const_cast<char*>("Comment"), const_cast<char*>("a comment"), 0,
                      0, nullptr, nullptr};
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    // The channel count is read after png_write_info: 3 for RGB, 4 for RGBA, 2 for grey with
    // alpha, and 1 for grey and palette.
    const int channels = png_get_channels(png, info);
    // Row size in bytes, rounded up. For 16-bit RGB at width 6, that is (6 × 3 × 16 + 7) / 8 = 36.
    // For 1-bit grey at width 3000, it is 375.
    const size_t rowBytes = (size_t(p.width) * size_t(channels) * size_t(p.depth) + 7) / 8;
    std::vector<png_byte> rows(rowBytes * size_t(p.height));
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i] = png_byte((i * 41 + i / rowBytes * 7) & 255);
        if (p.colourType == PNG_COLOR_TYPE_PALETTE && p.depth == 8) {
            // An 8-bit palette picture keeps each index below paletteSize. For example, with 20
            // colours a byte of 45 becomes index 5.
            rows[i] = png_byte(rows[i] % p.paletteSize);
        }
    }
    std::vector<png_bytep> rowPointers(size_t(p.height));
    for (int y = 0; y < p.height; ++y) {
        rowPointers[size_t(y)] = rows.data() + size_t(y) * rowBytes;
    }
    png_write_image(png, rowPointers.data());
    png_write_end(png, info);
    // Frees both libpng structures. pngBytes already holds the whole file.
    png_destroy_write_struct(&png, &info);
    return pngBytes;
}

QByteArray chunk(const QByteArray& type, const QByteArray& data)
{
    // The length covers only the data, and the CRC covers the type and the data.
    const QByteArray body = type + data;
    return be32(data.size()) + body +
           be32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
}

// Where the chunk of `type` starts (its length field), or -1.
qsizetype chunkAt(const QByteArray& png, const QByteArray& type)
{
    // Chunks start after the 8-byte signature, and each one takes 12 bytes plus its data. IHDR's
    // 13 data bytes put the next chunk at 8 + 25 = 33.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const qint64 length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == type) {
            return at;
        }
        at += 12 + length;
    }
    return -1;
}

QByteArray withChunkBefore(QByteArray png, const QByteArray& before, const QByteArray& added)
{
    return png.insert(chunkAt(png, before), added);
}

// EXIF data (from its byte order mark on) stating `orientation`.
QByteArray exifData(int orientation, bool littleEndian)
{
    const auto u16 = [&](int v) { return littleEndian ? le16(v) : be16(v); };
    const auto u32 = [&](qint64 v) { return littleEndian ? le32(v) : be32(v); };
    // A TIFF header pointing to its first directory at offset 8. That directory holds one entry of
    // type 3 (a 16-bit value) with a count of 1 and the orientation, padded to four bytes and
    // followed by a zero link that ends the chain.
    return QByteArray(littleEndian ? "II" : "MM") + u16(42) + u32(8) + u16(1) + u16(0x0112) + u16(3) + u32(1) +
           u16(orientation) + u16(0) + u32(0);
}

void makePngs()
{
    const auto png = [](const QString& name, const QByteArray& bytes) {
        write("png", name + QStringLiteral(".png"), bytes);
    };
    for (const int depth : {1, 2, 4, 8, 16}) {
        Png p;
        p.colourType = PNG_COLOR_TYPE_GRAY;
        p.depth = depth;
        png(QStringLiteral("grey-%1bit").arg(depth), pngFile(p));
    }
    for (const int depth : {8, 16}) {
        Png p;
        p.depth = depth;
        p.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
        png(QStringLiteral("grey-alpha-%1bit").arg(depth), pngFile(p));
        p.colourType = PNG_COLOR_TYPE_RGB;
        png(QStringLiteral("rgb-%1bit").arg(depth), pngFile(p));
        p.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        png(QStringLiteral("rgba-%1bit").arg(depth), pngFile(p));
        p.interlaced = true;
        png(QStringLiteral("rgba-%1bit-interlaced").arg(depth), pngFile(p));
    }
    for (const int depth : {1, 2, 4, 8}) {
        Png p;
        p.colourType = PNG_COLOR_TYPE_PALETTE;
        p.depth = depth;
        // A full palette for each depth, with a tRNS of two entries.
        p.paletteSize = 1 << depth;
        p.transparentIndexes = {0, 128};
        png(QStringLiteral("palette-%1bit-trns").arg(depth), pngFile(p));
    }
    Png palette;
    palette.colourType = PNG_COLOR_TYPE_PALETTE;
    palette.paletteSize = 20;
    palette.width = 17;
    palette.height = 13;
    palette.interlaced = true;
    png(QStringLiteral("palette-interlaced"), pngFile(palette));
    palette.interlaced = false;
    // Three transparency entries for a 20-colour palette. This file is also the base for the
    // "trns-twice" file.
    palette.transparentIndexes = {0, 255, 7};
    const QByteArray withTrns = pngFile(palette);
    png(QStringLiteral("palette-trns"), withTrns);
    {
        Png p;
        p.colourType = PNG_COLOR_TYPE_GRAY;
        p.transparentColour = true;
        png(QStringLiteral("grey-trns"), pngFile(p));
        p.colourType = PNG_COLOR_TYPE_RGB;
        p.depth = 16;
        png(QStringLiteral("rgb-16bit-trns"), pngFile(p));
    }
    {
        Png p;
        p.width = 1;
        p.height = 1;
        png(QStringLiteral("one-pixel"), pngFile(p));
        p.width = 3000;
        p.height = 1;
        p.colourType = PNG_COLOR_TYPE_GRAY;
        p.depth = 1;
        png(QStringLiteral("wide-one-row"), pngFile(p));
        p.width = 1;
        p.height = 3000;
        png(QStringLiteral("tall-one-column"), pngFile(p));
    }
    for (const int orientation : {3, 6, 8}) {
        Png p;
        p.width = 7;
        p.height = 4;
        // Orientations 3 and 8 are written little-endian and orientation 6 big-endian, so both
        // byte orders are covered.
        p.exif = exifData(orientation, orientation != 6);
        png(QStringLiteral("exif-orientation-%1").arg(orientation), pngFile(p));
    }
    {
        Png p;
        p.extras = true;
        png(QStringLiteral("ancillary-chunks"), pngFile(p));
    }
    // The default 6 × 5 RGB file, reused by every damaged variant below.
    const QByteArray rgb = pngFile(Png{});
    // The tRNS oddities a browser shows: two, one after the image data, one
    // longer than the palette, a grey one out of the depth's range.
    const QByteArray trns = chunk("tRNS", QByteArray("\0\x80\xFF", 3));
    // withTrns already carries a tRNS chunk, so this adds a second one ahead of the image data.
    png(QStringLiteral("trns-twice"), withChunkBefore(withTrns, "IDAT", trns));
    // The palette file without its own tRNS, with one inserted before IEND, so it comes after the
    // image data.
    png(QStringLiteral("trns-after-idat"), withChunkBefore(pngFile([&] {
                                                               Png p = palette;
                                                               p.transparentIndexes.clear();
                                                               return p;
                                                           }()),
                                                           "IEND", trns));
    // 40 transparency entries for a palette of 20 colours.
    png(QStringLiteral("trns-longer-than-palette"),
        withChunkBefore(pngFile([&] {
                            Png p = palette;
                            p.transparentIndexes.clear();
                            return p;
                        }()),
                        "IDAT", chunk("tRNS", QByteArray(40, '\x40'))));
    {
        Png p;
        p.colourType = PNG_COLOR_TYPE_GRAY;
        // An 8-bit grey picture whose tRNS names the grey value 300.
        png(QStringLiteral("trns-grey-out-of-range"), withChunkBefore(pngFile(p), "IDAT", chunk("tRNS", be16(300))));
    }
    // Damage: checksums, the compressed stream, lengths, sizes.
    QByteArray crc = rgb;
    const qsizetype iend = chunkAt(rgb, "IEND");
    crc[iend - 1] = char(crc[iend - 1] ^ 1);  // the last byte of the image data's checksum
    png(QStringLiteral("damaged-idat-crc"), crc);
    {
        QByteArray stream = rgb;
        // Flips the second-to-last byte of the first IDAT's data, then recomputes that chunk's CRC
        // over its type and data (length + 4 bytes from at + 4). The chunk's checksum therefore
        // still matches, and the damage is met only inside the compressed data.
        const qsizetype at = chunkAt(rgb, "IDAT");
        const qint64 length = qFromBigEndian<quint32>(rgb.constData() + at);
        stream[at + 8 + length - 2] = char(~stream[at + 8 + length - 2]);
        qToBigEndian<quint32>(crc32(0, reinterpret_cast<const Bytef*>(stream.constData() + at + 4), uInt(length + 4)),
                              stream.data() + at + 8 + length);
        png(QStringLiteral("damaged-stream-checksum-right"), stream);
    }
    QByteArray ancillaryCrc = withChunkBefore(rgb, "IDAT", chunk("tEXt", "Title\0x"));
    // at + 8 is the start of the data, so +10 changes "Title" to "Tiyle" and leaves the chunk's
    // old CRC in place.
    ancillaryCrc[chunkAt(ancillaryCrc, "tEXt") + 10] = 'y';
    png(QStringLiteral("damaged-text-crc"), ancillaryCrc);
    // Keeps the IDAT chunk's 8-byte length and type plus 6 bytes of its data.
    png(QStringLiteral("cut-short-in-idat"), rgb.left(chunkAt(rgb, "IDAT") + 14));
    png(QStringLiteral("no-iend"), rgb.left(chunkAt(rgb, "IEND")));
    // A tEXt header that claims 0x7FFFFFFF bytes while only three follow it.
    png(QStringLiteral("text-claiming-2gb"), withChunkBefore(rgb, "IDAT", be32(0x7FFFFFFF) + "tEXtabc"));
    // Found by fuzzing: the PNG library allocates what an eXIf chunk claims
    // before it reads a byte of it (1.6 GB for these 233 bytes).
    png(QStringLiteral("exif-claiming-1.6gb"),
        withChunkBefore(rgb, "IDAT", be32(1665745985) + "eXIfII*\0\x08\0\0\0\1\0\x12\x01\3\0"));
    // An unknown chunk type starting with a capital letter, which PNG treats as critical.
    png(QStringLiteral("unknown-critical-chunk"), withChunkBefore(rgb, "IDAT", chunk("CRIT", "1234")));
    png(QStringLiteral("icc-profile-damaged"),
        withChunkBefore(rgb, "IDAT", chunk("iCCP", QByteArray("profile\0\0", 9) + QByteArray("\x78\x9c\x03\0", 4))));
    png(QStringLiteral("srgb"), withChunkBefore(rgb, "IDAT", chunk("sRGB", QByteArray(1, '\0'))));
    png(QStringLiteral("exif-damaged"), withChunkBefore(rgb, "IDAT", chunk("eXIf", "MM\0*\0\0\xFF\xFF")));
    QByteArray huge = rgb;
    // After the 8-byte signature, IHDR's length sits at 8, its type at 12, its width at 16 and its
    // height at 20. The CRC at 29 covers the 17 bytes from 12, so only the size is wrong and the
    // checksum still matches.
    qToBigEndian<quint32>(100000, huge.data() + 16);
    qToBigEndian<quint32>(100000, huge.data() + 20);
    qToBigEndian<quint32>(crc32(0, reinterpret_cast<const Bytef*>(huge.constData() + 12), 17), huge.data() + 29);
    png(QStringLiteral("too-large-100000x100000"), huge);
    QByteArray zero = rgb;
    qToBigEndian<quint32>(0, zero.data() + 16);
    qToBigEndian<quint32>(crc32(0, reinterpret_cast<const Bytef*>(zero.constData() + 12), 17), zero.data() + 29);
    png(QStringLiteral("damaged-zero-width"), zero);
    png(QStringLiteral("toolkit-argb"), encoded(samplePicture(9, 6, true), "PNG"));
}

// ---- JPEG ----

enum class JpegKind { Baseline, Progressive, Arithmetic, Grey, Cmyk, Restarts, FullColour };

QByteArray jpegFile(JpegKind kind, int width, int height)
{
    // Uses the standard error manager, whose default on an error exits the process.
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates buffer as the data grows. It is copied out and then freed after the
    // compressor is destroyed.
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = JDIMENSION(width);
    jpeg.image_height = JDIMENSION(height);
    jpeg.input_components = kind == JpegKind::Grey ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
    jpeg.in_color_space = kind == JpegKind::Grey ? JCS_GRAYSCALE : kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&jpeg);
    // Sets quality 80 and forces baseline-compatible tables.
    jpeg_set_quality(&jpeg, 80, TRUE);
    if (kind == JpegKind::Progressive) {
        jpeg_simple_progression(&jpeg);
    }
    if (kind == JpegKind::Arithmetic) {
        jpeg.arith_code = TRUE;
    }
    if (kind == JpegKind::Restarts) {
        // Writes a restart marker after every row of MCUs.
        jpeg.restart_in_rows = 1;
    }
    if (kind == JpegKind::FullColour) {
        // Sets 1 × 1 sampling on every component, instead of the library's default, which
        // subsamples colour.
        for (int i = 0; i < 3; ++i) {
            jpeg.comp_info[i].h_samp_factor = 1;
            jpeg.comp_info[i].v_samp_factor = 1;
        }
    }
    // A unit of 1 means dots per inch. The horizontal and vertical densities differ on purpose.
    jpeg.density_unit = 1;
    jpeg.X_density = 300;
    jpeg.Y_density = 150;
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(jpeg.input_components));
    while (jpeg.next_scanline < jpeg.image_height) {
        for (size_t i = 0; i < row.size(); ++i) {
            row[i] = JSAMPLE((i * 9 + jpeg.next_scanline * 5) & 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    // Copies the output out before the compressor is destroyed and the buffer is freed.
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    jpeg_destroy_compress(&jpeg);
    std::free(buffer);
    return bytes;
}

// The APP1 segment's data stating `orientation`, from its "Exif" on.
QByteArray exifSegmentData(int orientation, bool littleEndian)
{
    return QByteArray("Exif\0\0", 6) + exifData(orientation, littleEndian);
}

QByteArray withSegment(const QByteArray& jpeg, int marker, const QByteArray& data)
{
    // Inserts the segment right after the 2-byte start marker. The length counts itself, so 12
    // bytes of data get a length of 14.
    return jpeg.left(2) + char(0xFF) + char(marker) + be16(int(data.size()) + 2) + data + jpeg.mid(2);
}

// Where the first scan's data starts.
qsizetype scanDataAt(const QByteArray& jpeg)
{
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    // The scan header's big-endian length includes its own two bytes, so the scan data starts
    // right after it.
    return sos + 2 + qFromBigEndian<quint16>(jpeg.constData() + sos + 2);
}

void makeJpegs()
{
    const auto jpeg = [](const QString& name, const QByteArray& bytes) {
        write("jpeg", name + QStringLiteral(".jpg"), bytes);
    };
    const QByteArray baseline = jpegFile(JpegKind::Baseline, 40, 24);
    jpeg(QStringLiteral("baseline-420"), baseline);
    jpeg(QStringLiteral("baseline-444"), jpegFile(JpegKind::FullColour, 17, 9));
    jpeg(QStringLiteral("progressive"), jpegFile(JpegKind::Progressive, 40, 24));
    jpeg(QStringLiteral("arithmetic"), jpegFile(JpegKind::Arithmetic, 21, 13));
    jpeg(QStringLiteral("grey"), jpegFile(JpegKind::Grey, 19, 11));
    const QByteArray cmyk = jpegFile(JpegKind::Cmyk, 16, 16);
    jpeg(QStringLiteral("cmyk"), cmyk);
    // As a photo editor writes CMYK: an Adobe segment saying it is inverted.
    jpeg(QStringLiteral("cmyk-adobe"), withSegment(cmyk, 0xEE, QByteArray("Adobe\0\x64\0\0\0\0\0", 12)));
    jpeg(QStringLiteral("restart-markers"), jpegFile(JpegKind::Restarts, 48, 32));
    jpeg(QStringLiteral("toolkit-quality-95"), encoded(samplePicture(33, 20, false), "JPEG", 95));
    jpeg(QStringLiteral("large-for-its-scales"), jpegFile(JpegKind::Baseline, 1200, 16));
    // All eight orientations, written little-endian for even values and big-endian for odd ones.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        jpeg(QStringLiteral("exif-orientation-%1").arg(orientation),
             withSegment(baseline, 0xE1, exifSegmentData(orientation, orientation % 2 == 0)));
    }
    jpeg(QStringLiteral("exif-orientation-6-progressive"),
         withSegment(jpegFile(JpegKind::Progressive, 24, 40), 0xE1, exifSegmentData(6, false)));
    jpeg(QStringLiteral("exif-damaged"),
         withSegment(baseline, 0xE1, QByteArray("Exif\0\0MM\0*\xFF\xFF\xFF\xF0\0\1\1\x12", 18)));
    // Damage: cut short, codes changed, restart markers out of order, stray
    // bytes between segments, data after the end.
    jpeg(QStringLiteral("cut-short"), baseline.left(baseline.size() * 2 / 3));
    jpeg(QStringLiteral("cut-short-in-the-header"), baseline.left(100));
    QByteArray codes = baseline;
    // Flips every eleventh byte from 3 bytes into the scan data, stopping 4 bytes before the end
    // so the end marker is kept.
    for (qsizetype i = scanDataAt(baseline) + 3; i < codes.size() - 4; i += 11) {
        codes[i] = char(codes[i] ^ 0x33);
    }
    jpeg(QStringLiteral("damaged-codes"), codes);
    QByteArray restarts = jpegFile(JpegKind::Restarts, 48, 32);
    // Renumbers the first RST0 after the scan start to RST5. If no RST0 is found, the file is
    // written unchanged.
    const qsizetype rst = restarts.indexOf("\xFF\xD0", scanDataAt(restarts));
    if (rst > 0) {
        restarts[rst + 1] = char(0xD5);
    }
    jpeg(QStringLiteral("damaged-restart-order"), restarts);
    QByteArray stray = baseline;
    // Three bytes placed in front of the first quantisation-table marker.
    stray.insert(stray.indexOf("\xFF\xDB"), QByteArray("\0\x11\x22", 3));
    jpeg(QStringLiteral("stray-bytes-between-segments"), stray);
    jpeg(QStringLiteral("data-after-the-end"), baseline + QByteArray(300, '\0'));
    QByteArray huge = baseline;
    const qsizetype sof = huge.indexOf("\xFF\xC0");
    // In the baseline frame header, the height is at +5 and the width at +7, after the marker, its
    // length and the precision byte.
    qToBigEndian<quint16>(60000, huge.data() + sof + 5);
    qToBigEndian<quint16>(60000, huge.data() + sof + 7);
    jpeg(QStringLiteral("too-large-60000x60000"), huge);
    QByteArray zero = baseline;
    qToBigEndian<quint16>(0, zero.data() + sof + 5);
    jpeg(QStringLiteral("damaged-zero-height"), zero);
}

// ---- EXIF blocks ----

void makeExif()
{
    // Orientations 1, 4 and 7, each as an APP1 block that is big-endian and as a bare TIFF block
    // that is little-endian. These files have no extension.
    for (int orientation = 1; orientation <= 8; orientation += 3) {
        write("exif", QStringLiteral("app1-big-endian-%1").arg(orientation), exifSegmentData(orientation, false));
        write("exif", QStringLiteral("tiff-little-endian-%1").arg(orientation), exifData(orientation, true));
    }
    write("exif", QStringLiteral("app1-orientation-out-of-range"), exifSegmentData(9, true));
    // An IFD that points past the block, one that points at itself, a count
    // that overflows, a value of the wrong type, a block cut short.
    write("exif", QStringLiteral("ifd-past-the-end"), QByteArray("MM\0*\x7F\xFF\xFF\xF0", 8));
    // One entry of tag 0x8769 whose value, 8, points back at the directory it is in.
    write("exif", QStringLiteral("ifd-loop"),
          QByteArray("II*\0", 4) + le32(8) + le16(1) + le16(0x8769) + le16(4) + le32(1) + le32(8) + le32(8));
    // Claims 0xFFFF entries, and the first entry claims a count of 0xFFFFFFFF.
    write("exif", QStringLiteral("count-overflow"),
          QByteArray("MM\0*", 4) + be32(8) + be16(0xFFFF) + be16(0x0112) + be16(3) + be32(0xFFFFFFFF));
    // The orientation, 6, stored as type 4 (a 32-bit value) instead of type 3.
    write("exif", QStringLiteral("orientation-as-long"),
          QByteArray("II*\0", 4) + le32(8) + le16(1) + le16(0x0112) + le16(4) + le32(1) + le32(6) + le32(0));
    // The first 15 bytes of a big-endian orientation block.
    write("exif", QStringLiteral("cut-short"), exifData(6, false).left(15));
}

// ---- The judge of picture files ----

void makePictureFiles()
{
    // What no decoder sees: too short for its kind, of another kind; the
    // decoders' own corpora are replayed through the judge too.
    write("picture_file", QStringLiteral("signature-bmp"), "BM");
    write("picture_file", QStringLiteral("signature-gif"), "GIF89a");
    write("picture_file", QStringLiteral("signature-png"), "\x89PNG\r\n\x1A\n");
    write("picture_file", QStringLiteral("signature-jpeg"), "\xFF\xD8");
    write("picture_file", QStringLiteral("one-byte"), "B");
    write("picture_file", QStringLiteral("of-another-kind.tif"), "II*\0\x08\0\0\0");
    // A PPM from Qt's writer, a kind the program has no decoder for.
    write("picture_file", QStringLiteral("toolkit-ppm"), encoded(samplePicture(3, 2, false), "PPM"));
}

// ---- Layouts ----

void makeLayouts()
{
    const auto layout = [](const QString& name, const QByteArray& xml) {
        write("layout", name + QStringLiteral(".rpx"), xml);
    };
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n";
    layout(QStringLiteral("empty"), "");
    layout(QStringLiteral("not-xml"), "report");
    layout(QStringLiteral("unclosed"), head + "<detail height=\"100\">");
    // Each entity repeats the one before it 8 times: a is 10 characters, b 80, c 640 and d 5120.
    // The three d references expand to 15360 characters.
    layout(QStringLiteral("entity-expansion"),
           "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
           "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>\n"
           "<report><detail height=\"100\"><label name=\"x\">&d;&d;&d;</label></detail></report>\n");
    layout(QStringLiteral("numbers-past-int"),
           head + "<detail height=\"99999999999999999999\"><label name=\"a\" left=\"-2147483649\" top=\"1e308\" "
                  "width=\"2147483648\" height=\"nan\"/></detail></report>\n");
    layout(QStringLiteral("picture-missing"),
           head + "<detail height=\"100\"><picture name=\"p\" file=\"missing.bmp\" sizeMode=\"clip\"/></detail></report>\n");
    layout(QStringLiteral("picture-device"),
           head + "<detail height=\"100\"><picture name=\"p\" file=\"/dev/zero\"/></detail></report>\n");
    // Names its own file: the layout fuzz entry reads its input as fuzz.rpx.
    layout(QStringLiteral("subreport-itself"),
           head + "<detail height=\"100\"><subreport name=\"s\" layout=\"fuzz.rpx\"/></detail></report>\n");
    // Two labels whose element and name differ only in case.
    layout(QStringLiteral("duplicate-names"),
           head + "<detail height=\"100\"><label name=\"a\"/><LABEL name=\"A\"/></detail></report>\n");
    layout(QStringLiteral("sections-out-of-order"),
           head + "<detail height=\"1\"/><reportHeader height=\"1\"/><groupFooter height=\"1\"/></report>\n");
    layout(QStringLiteral("bad-colour-and-style"),
           head + "<detail height=\"100\"><shape name=\"s\" shape=\"star\" lineColor=\"#GG0000\" "
                  "backColor=\"#12345\"/><line name=\"l\" lineStyle=\"wavy\"/></detail></report>\n");
    QByteArray deep = head + "<detail height=\"1\">";
    // 500 nested labels that are never closed, inside a detail section that is never closed
    // either.
    for (int i = 0; i < 500; ++i) {
        deep += "<label name=\"x\">";
    }
    layout(QStringLiteral("deep-nesting"), deep);
    // A UTF-16 byte order mark followed by three two-byte characters.
    layout(QStringLiteral("utf16-bom"), QByteArray("\xFF\xFE<\0r\0>\0", 8));
}

}  // namespace

int main(int argc, char** argv)
{
    // Without exactly one argument, prints usage and exits with status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    corpus = QDir(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the corpus folder itself, including any missing parents.
    if (!corpus.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    // Each maker writes its own subfolders. The first write that fails ends the run before the
    // makers after it.
    makeBmps();
    makeGifs();
    makePngs();
    makeJpegs();
    makeExif();
    makePictureFiles();
    makeLayouts();
    return 0;
}

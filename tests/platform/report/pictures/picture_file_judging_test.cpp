// A picture file is judged before it is read: what is no regular file, or is
// larger than any picture, is refused by name without its bytes; a BMP is
// judged by the compression it states; and BMPs and GIFs the reader decodes
// whole print up to the memory set for that one read.
#include "platform/base/error.h"
#include "platform/report/pictures/picture_file.h"
#include "support/made_pictures.h"
#include "support/pipe_wait_watch.h"

#include <QFile>
#include <QImage>
#include <QList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvane::report {
namespace {

// What loading the picture gave: "read W x H", or the message of its refusal.
QString outcome(const QString& path, const PictureBox& box = {})
{
    try {
        const QImage picture = loadPictureFile(path, box);
        return QStringLiteral("read %1 x %2").arg(picture.width()).arg(picture.height());
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
        return error.description();
    } catch (const std::exception& error) {
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(error.what());
    }
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

bool makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path)) {
        return false;
    }
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return bound;
}

// A sparse file: its size taken, none of its blocks written.
bool makeSparse(const QString& path, qint64 size)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.resize(size);
}

// Each is refused at once, by its name and the real reason, before a byte
// is read: a pipe would never end (a print waiting for it hangs for good),
// a device neither (reading /dev/zero fills the memory), a file larger than
// any picture costs its size in memory before its reader says it is none,
// and a file holding more than its size said (as the system's own files do)
// is not read beyond it.
TEST(PictureFileJudgingTest, AFileThatCannotHoldAPictureIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    const struct {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* message;  // %1: the file
    } cases[] = {
        {"a named pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         "无法读取图片文件：%1（不是普通文件，而是一个管道）"},
        {"a link to /dev/zero", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); },
         "无法读取图片文件：%1（不是普通文件，而是一个设备）"},
        {"a socket", makeSocket, "无法读取图片文件：%1（不是普通文件，而是一个套接字）"},
        {"a sparse file of 1.5 GB", [](const QString& p) { return makeSparse(p, qint64(1536) << 20); },
         "图片过大：%1（文件有1536\u00A0MB，超出了图片文件能有的大小1152\u00A0MB）"},
        {"a sparse file one byte over the limit", [](const QString& p) { return makeSparse(p, (qint64(1152) << 20) + 1); },
         "图片过大：%1（文件有1152.1\u00A0MB，超出了图片文件能有的大小1152\u00A0MB）"},
        {"a link to a file holding more than its size says",
         [](const QString& p) { return QFile::link(QStringLiteral("/proc/self/status"), p); },
         "无法读取图片文件：%1（文件在读取过程中被改动了）"},
        {"a symbolic link to itself", [](const QString& p) { return QFile::link(p, p); },
         "无法读取图片文件：%1（路径中的符号链接过多，或互相指向成环）"},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("p%1.jpg").arg(++made));
        ASSERT_TRUE(c.make(path));
        test::PipeWaitWatch watch(path);
        const QString result = outcome(path);
        EXPECT_FALSE(watch.stop()) << "the load waited for the pipe";
        EXPECT_EQ(result.toStdString(), QString::fromUtf8(c.message).arg(path).toStdString());
    }
}

using test::bmpOf;

// A BMP of run-length coded 8-bit rows in horizontal bands, one for each of
// `colours` from the top: small however large the picture.
QByteArray rle8BandsBmp(int width, int height, const QList<QRgb>& colours)
{
    QByteArray codes;
    for (int row = 0; row < height; ++row) {  // rows from the bottom
        const int band = int((qint64(height - 1 - row) * colours.size()) / height);
        for (int left = width; left > 0; left -= 255) {
            codes.append(char(std::min(left, 255)));
            codes.append(char(band));
        }
        codes.append(QByteArray("\0\0", 2));  // end of the row
    }
    codes.append(QByteArray("\0\1", 2));  // end of the picture
    return bmpOf(width, height, 8, 1, colours, codes);
}

// The BMP with the offset of its rows set to `at`.
QByteArray rowsAt(QByteArray bmp, quint32 at)
{
    qToLittleEndian<quint32>(at, bmp.data() + 10);
    return bmp;
}

// The BMP with its 40-byte info header grown to `bytes` (the masks of the
// longer headers, nought), its rows moved on after it.
QByteArray withInfoHeaderOf(quint32 bytes, QByteArray bmp)
{
    const quint32 more = bytes - 40;
    qToLittleEndian<quint32>(bytes, bmp.data() + 14);
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(bmp.constData() + 10) + more, bmp.data() + 10);
    bmp.insert(54, QByteArray(qsizetype(more), '\0'));
    return bmp;
}

const QRgb red = qRgb(200, 30, 30);
const QRgb green = qRgb(30, 160, 60);
const QRgb blue = qRgb(20, 60, 200);

// The reader decodes the compressions it knows (plain rows, 8- and 4-bit runs,
// masked 16- and 32-bit pixels); a run-length coded picture whose codes stop
// before its end would come out of it as the codes there were and junk below,
// and one it cannot decode is said to be of a kind the program cannot read.
TEST(PictureFileJudgingTest, ABmpIsJudgedByTheCompressionItStates)
{
    const QList<QRgb> twoColours{red, green};
    const QByteArray plain24(4 * 3 * 2, '\x40');  // 4 x 2 pixels, rows of 12 bytes
    QByteArray masks32(12, '\0');
    qToLittleEndian<quint32>(0x00FF0000, masks32.data());
    qToLittleEndian<quint32>(0x0000FF00, masks32.data() + 4);
    qToLittleEndian<quint32>(0x000000FF, masks32.data() + 8);
    const QByteArray pixels32(4 * 4 * 2, '\x40');
    const QString notDecoded = QStringLiteral("不是程序能读取的图片格式：");
    const QString undecodable = notDecoded + QStringLiteral("文件的压缩方式不受支持");
    const QString cutShort = QStringLiteral("图片数据不完整，文件已损坏");
    const struct {
        const char* what;
        QByteArray bytes;
        QString reason;  // empty: read
    } cases[] = {
        {"8-bit runs to the end code", bmpOf(4, 2, 8, 1, twoColours, QByteArray("\4\1\0\0\4\0\0\1", 8)), {}},
        {"8-bit runs to the end of the last row", bmpOf(4, 2, 8, 1, twoColours, QByteArray("\4\1\0\0\4\0\0\0", 8)), {}},
        {"8-bit runs filling the last row, without end codes", bmpOf(4, 2, 8, 1, twoColours, QByteArray("\4\1\0\0\4\0", 6)), {}},
        {"4-bit runs filling the last row after a move, without end codes",
         bmpOf(4, 3, 4, 2, twoColours, QByteArray("\0\2\0\2\4\x11", 6)), {}},
        {"8-bit runs with pixels as they are", bmpOf(4, 1, 8, 1, twoColours, QByteArray("\0\4\1\0\1\0\0\1", 8)), {}},
        {"4-bit runs", bmpOf(4, 2, 4, 2, twoColours, QByteArray("\4\x11\0\0\4\0\0\1", 8)), {}},
        {"32-bit pixels with masks", bmpOf(4, 2, 32, 3, {}, pixels32, masks32), {}},
        // 94 bytes, claiming 2088 x 4096 pixels: read, the picture below its
        // first runs would be whatever the reader left there.
        {"8-bit runs broken off", bmpOf(2088, 4096, 8, 1, twoColours, QByteArray(32, '\x10')), cutShort},
        {"8-bit pixels as they are, broken off", bmpOf(4, 1, 8, 1, twoColours, QByteArray("\0\4\1\0", 4)), cutShort},
        // A run ends at its row's end: the reader paints no more of it.
        {"8-bit runs of two rows' pixels in the first row", bmpOf(4, 2, 8, 1, twoColours, QByteArray("\x08\1", 2)), cutShort},
        {"8-bit runs stated for 24-bit pixels", bmpOf(4, 2, 24, 1, {}, plain24), undecodable},
        // Kinds the format has and the program does not decode, named.
        {"a JPEG inside", bmpOf(4, 2, 24, 4, {}, plain24), notDecoded + QStringLiteral("内含JPEG图片的BMP")},
        {"a PNG inside", bmpOf(4, 2, 24, 5, {}, plain24), notDecoded + QStringLiteral("内含PNG图片的BMP")},
        {"2-bit pixels", bmpOf(4, 2, 2, 0, twoColours, QByteArray(8, '\x1B')), notDecoded + QStringLiteral("每像素2位的BMP")},
        {"64-bit pixels", bmpOf(4, 2, 64, 0, {}, QByteArray(64, '\x40')), notDecoded + QStringLiteral("每像素64位的BMP")},
        {"a header of 52 bytes", withInfoHeaderOf(52, bmpOf(4, 2, 24, 0, {}, plain24)),
         notDecoded + QStringLiteral("信息头为52字节的BMP")},
        {"a header of 56 bytes", withInfoHeaderOf(56, bmpOf(4, 2, 24, 0, {}, plain24)),
         notDecoded + QStringLiteral("信息头为56字节的BMP")},
        // After a header of 64 bytes, the value of a JPEG inside means 24-bit runs.
        {"24-bit runs after a header of 64 bytes", withInfoHeaderOf(64, bmpOf(4, 2, 24, 4, {}, plain24)), undecodable},
        {"masks with alpha", bmpOf(4, 2, 32, 6, {}, pixels32, masks32), undecodable},
        {"a compression no format has", bmpOf(4, 2, 24, 0x5A, {}, plain24), undecodable},
        // Where the offset of the rows points into the colours, the reader
        // reads on after them: this file ends before the last row does (and
        // the reader would leave that row as its buffer held it).
        {"plain rows whose offset points into the colours",
         rowsAt(bmpOf(4, 2, 8, 0, twoColours, QByteArray(8, '\1')), 54).chopped(4), cutShort},
    };
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("picture%1.bmp").arg(++written));
        ASSERT_TRUE(writeFile(path, c.bytes));
        const QString result = outcome(path);
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(result.startsWith(QStringLiteral("read "))) << result.toStdString();
        } else {
            EXPECT_EQ(result.toStdString(), QStringLiteral("无法读取图片文件：%1（%2）").arg(path, c.reason).toStdString());
        }
    }
    // The runs land where they say: the file's first row at the bottom.
    for (const char* name : {"picture1.bmp", "picture3.bmp"}) {
        SCOPED_TRACE(name);
        const QImage runs = loadPictureFile(dir.filePath(QString::fromLatin1(name)));
        EXPECT_EQ(runs.pixel(3, 0), red);
        EXPECT_EQ(runs.pixel(3, 1), green);
    }
}

// A BMP or GIF of up to 67.1 million pixels prints: a 5800 x 6000 picture
// into the box of the building on the head title page; one of more pixels is
// said to be too large before it is decoded.
TEST(PictureFileJudgingTest, ABmpOrGifPrintsUpToItsPixelLimit)
{
    const QList<QRgb> bands{red, green, blue};
    const PictureBox box{printPixels(QSizeF(5800, 7733)), Qt::KeepAspectRatio};
    const struct {
        const char* what;
        QByteArray bytes;
        const char* tooLarge;  // nullptr: read
    } cases[] = {
        {"gif", test::gifOfBands(5800, 6000, bands), nullptr},
        {"bmp", rle8BandsBmp(5800, 6000, bands), nullptr},
        {"gif beyond the limit", test::gifOfBands(11600, 12000, bands), "11600×12000"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromLatin1(c.what));
        ASSERT_TRUE(writeFile(path, c.bytes));
        if (c.tooLarge != nullptr) {
            EXPECT_EQ(outcome(path, box).toStdString(),
                      QStringLiteral("图片过大：%1（%2像素，超出了程序能处理的大小）")
                          .arg(path, QString::fromUtf8(c.tooLarge))
                          .toStdString());
        } else {
            QImage picture;
            try {
                picture = loadPictureFile(path, box);
            } catch (const Error& error) {
                ADD_FAILURE() << error.description().toStdString();
                continue;
            }
            EXPECT_EQ(picture.size(), decodedSize(QSize(5800, 6000), box));
            const int x = picture.width() / 2;
            EXPECT_EQ(picture.pixel(x, 0), red);
            EXPECT_EQ(picture.pixel(x, picture.height() / 2), green);
            EXPECT_EQ(picture.pixel(x, picture.height() - 1), blue);
        }
    }
}

}  // namespace
}  // namespace corvane::report

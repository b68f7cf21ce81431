// Pictures that are not whole or cannot be opened: a document must not print
// a picture from part of its file, and the message must say what is wrong.
#include "platform/base/error.h"
#include "platform/report/picture_file.h"
#include "support/file_access_override.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace corvane::report {
namespace {

// A picture with detail everywhere, so that every part of its file carries
// image data and half of it is half of the picture.
QByteArray encoded(const char* format, bool progressive = false)
{
    QImage picture(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) & 0xFF));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(picture)) << format;
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

// The reason in the message, or an empty text when the picture was read.
QString refusal(const QString& path)
{
    try {
        loadPictureFile(path);
        return {};
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("无法读取图片文件：") + path))
            << error.description().toStdString();
        return error.description();
    }
}

TEST(PictureFileTest, APictureCutShortIsDamagedWhicheverItsFormat)
{
    const QByteArray jpeg = encoded("jpg");
    const QByteArray progressive = encoded("jpg", true);
    const QByteArray png = encoded("png");
    const QByteArray bmp = encoded("bmp");
    // A bitmap header claiming sizes its rows cannot hold: the sizes come
    // from the file and must be checked without overflowing.
    const auto bmpClaiming = [&bmp](qint32 width, qint32 height, quint16 bitsPerPixel) {
        QByteArray bytes = bmp;
        qToLittleEndian(width, bytes.data() + 18);
        qToLittleEndian(height, bytes.data() + 22);
        qToLittleEndian(bitsPerPixel, bytes.data() + 28);
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"jpeg", jpeg, true},
        {"jpeg padded after its end", jpeg + QByteArray(64, '\0'), true},
        {"jpeg cut to its first half", jpeg.left(jpeg.size() / 2), false},
        {"jpeg without its end marker", jpeg.chopped(2), false},
        {"jpeg cut in its headers", jpeg.left(300), false},
        {"progressive jpeg", progressive, true},
        {"progressive jpeg cut to its first half", progressive.left(progressive.size() / 2), false},
        {"png", png, true},
        {"png cut to its first half", png.left(png.size() / 2), false},
        {"bmp", bmp, true},
        {"bmp cut to its first half", bmp.left(bmp.size() / 2), false},
        {"bmp without its last byte", bmp.chopped(1), false},
        {"bmp claiming the largest sizes", bmpClaiming(0x7FFFFFFF, 0x7FFFFFFF, 0xFFFF), false},
        {"bmp claiming a negative width", bmpClaiming(-64, 64, 24), false},
        {"bmp claiming a nonsense depth", bmpClaiming(4, 4, 7), false},
    };
    QTemporaryDir dir;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name each time: the picture cache must not answer for the file.
        const QString path = dir.filePath(QStringLiteral("picture%1").arg(++written));
        writeFile(path, c.bytes);
        const QString refused = refusal(path);
        EXPECT_EQ(refused.isEmpty(), c.whole) << refused.toStdString();
    }
}

// The reason is the real one, as the system gives it for any file; only a
// missing picture is "not found".
TEST(PictureFileTest, APictureThatCannotBeOpenedSaysWhy)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
    const QString folder = dir.filePath(QStringLiteral("folder.jpg"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString locked = dir.filePath(QStringLiteral("locked.jpg"));
    writeFile(locked, encoded("jpg"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));

    EXPECT_TRUE(refusal(missing).endsWith(QStringLiteral("（No such file or directory）"))) << refusal(missing).toStdString();
    EXPECT_TRUE(refusal(folder).contains(QStringLiteral("directory"))) << refusal(folder).toStdString();
    test::WithoutFileAccessOverride asAnyone;
    EXPECT_TRUE(refusal(locked).endsWith(QStringLiteral("（Permission denied）"))) << refusal(locked).toStdString();
}

}  // namespace
}  // namespace corvane::report

#include "platform/report/pictures/picture_file.h"

#include "platform/base/error.h"
#include "platform/base/judged_file.h"
#include "platform/report/pictures/bmp_decoder.h"
#include "platform/report/pictures/gif_decoder.h"
#include "platform/report/pictures/jpeg_decoder.h"
#include "platform/report/pictures/picture_file_read.h"
#include "platform/report/pictures/png_decoder.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane::report {

namespace {

// The few pictures of the documents, decoded once per run: every print shows
// the same logo and pictures. A file changed on disk is read again.
struct CachedPicture {
    qint64 size = -1;
    QDateTime modified;
    PictureAtItsSize picture;
};

QHash<QString, CachedPicture>& pictureCache()
{
    static QHash<QString, CachedPicture> cache;
    return cache;
}

constexpr qsizetype maxCachedPictures = 16;

// The most pixels a JPEG may have, and the most bytes of rows a PNG may
// hold. Their rows are decoded one by one into the size the box needs, so
// memory is no limit (but for a progressive JPEG, held whole by the JPEG
// library within its own cap); the time is: a few seconds for the largest
// (16384 x 16384 pixels, or a PNG's gigabyte of rows).
constexpr qint64 maxPicturePixels = qint64(1) << 28;
constexpr qint64 maxPngDataBytes = qint64(1) << 30;

// The most pixels a BMP or a GIF may have: 8192 x 8192, of any shape, many
// times what a page prints. Their rows are decoded one by one into the size
// the box needs, so memory is no limit; the time is (a few tenths of a
// second for the largest).
constexpr qint64 maxBmpOrGifPixels = qint64(8192) * 8192;

// The largest file a picture may come in: the largest PNG's rows stored
// without compression (a gigabyte), with an eighth more for the stream's and
// the chunks' own bytes (5 bytes in 65535, and 12 a chunk). A JPEG of the
// most pixels, even of noise at the highest quality, or a BMP of the most
// pixels (256 MB at 32 bits a pixel), takes less. Anything larger is no picture the program prints,
// and is refused before a byte of it is read.
constexpr qint64 maxPictureFileBytes = maxPngDataBytes + maxPngDataBytes / 8;

Error unreadable(const QString& path, const QString& reason)
{
    return Error(ErrorNumber::FileNotFound, QStringLiteral("LoadPicture"),
                 QStringLiteral("无法读取图片文件：%1（%2）").arg(path, reason));
}

Error fileTooLarge(const QString& path, qint64 bytes)
{
    return Error(ErrorNumber::FileNotFound, QStringLiteral("LoadPicture"),
                 QStringLiteral("图片过大：%1（文件有%2，超出了图片文件能有的大小%3）")
                     .arg(path, shownFileSize(bytes, SizeRounding::Up), shownFileSizeLimit(maxPictureFileBytes)));
}

Error tooLarge(const QString& path, QSize size)
{
    return Error(ErrorNumber::FileNotFound, QStringLiteral("LoadPicture"),
                 QStringLiteral("图片过大：%1（%2×%3像素，超出了程序能处理的大小）")
                     .arg(path)
                     .arg(size.width())
                     .arg(size.height()));
}

// The picture read with fewer pixels than its file (or the part of it its
// box shows) has keeps its natural size (by which documents size it): its
// resolution is lowered with its pixels.
QImage withNaturalSize(QImage picture, const DecodedPicture& file, const PictureBox& box)
{
    const QSize original =
        shownPart(file.size, box.withResolution(file.dotsPerMetreX, file.dotsPerMetreY)).size();
    if (original.isValid() && picture.size() != original) {
        const double dpmX = file.dotsPerMetreX > 0 ? file.dotsPerMetreX : defaultDotsPerMetre;
        const double dpmY = file.dotsPerMetreY > 0 ? file.dotsPerMetreY : defaultDotsPerMetre;
        picture.setDotsPerMeterX(static_cast<int>(std::lround(dpmX * picture.width() / original.width())));
        picture.setDotsPerMeterY(static_cast<int>(std::lround(dpmY * picture.height() / original.height())));
    }
    return picture;
}

const QString cutShort = QStringLiteral("图片数据不完整，文件已损坏");
const QString damaged = QStringLiteral("图片数据已损坏");

QString damagedBecause(const QString& decoderMessage)
{
    return decoderMessage.isEmpty() ? damaged : damaged + QStringLiteral("：") + decoderMessage;
}

// The picture a decoder made of the file for `box`, with the twips it prints
// at when the box is its own size, or its refusal as the agent reads it.
PictureAtItsSize judged(const QString& path, DecodedPicture decoded, const PictureBox& box)
{
    switch (decoded.verdict) {
    case DecodedPicture::Verdict::Whole: {
        const QSize twips = ownBoxTwips(decoded.size, box.withResolution(decoded.dotsPerMetreX, decoded.dotsPerMetreY));
        return {withNaturalSize(std::move(decoded.picture), decoded, box), twips};
    }
    case DecodedPicture::Verdict::TooLarge:
        throw tooLarge(path, decoded.size);
    case DecodedPicture::Verdict::CutShort:
        throw unreadable(path, cutShort);
    case DecodedPicture::Verdict::Damaged:
        throw unreadable(path, damagedBecause(decoded.decoderMessage));
    case DecodedPicture::Verdict::Undecodable:
        break;
    }
    throw unreadable(path, QStringLiteral("无法解码：%1").arg(decoded.decoderMessage));
}

const QString notAPictureKind = QStringLiteral("不是程序能读取的图片格式");

// The kinds of picture the program reads, each known by the first bytes
// every file of it starts with, never by its name.
enum class PictureKind { None, Jpeg, Png, Bmp, Gif };

PictureKind kindOf(const QByteArray& signature)
{
    if (signature.startsWith("\xFF\xD8")) {
        return PictureKind::Jpeg;
    }
    if (signature.startsWith("\x89PNG\r\n\x1A\n")) {
        return PictureKind::Png;
    }
    if (signature.startsWith("BM")) {
        return PictureKind::Bmp;
    }
    if (signature.startsWith("GIF87a") || signature.startsWith("GIF89a")) {
        return PictureKind::Gif;
    }
    return PictureKind::None;
}

// The picture read for `box` (kept from an earlier read while its file is
// unchanged), with the twips it prints at in a box of its own size.
PictureAtItsSize loaded(const QString& path, const PictureBox& box)
{
    const QFileInfo file(path);
    const QString key = QStringLiteral("%1|%2x%3|%4|%5|%6x%7")
                            .arg(file.absoluteFilePath())
                            .arg(box.pixels.width())
                            .arg(box.pixels.height())
                            .arg(int(box.fit))
                            .arg(box.twipsPerHimetric)
                            .arg(box.clipTwips.width())
                            .arg(box.clipTwips.height());
    auto& cache = pictureCache();
    if (file.isFile()) {
        const auto it = cache.constFind(key);
        if (it != cache.constEnd() && it->size == file.size() && it->modified == file.lastModified()) {
            return it->picture;
        }
    }
    // Judged and opened here, once for every decoder: only a regular file is
    // read (a pipe or a device never ends), and the agent reads the system's
    // reason in Chinese.
    PictureFile opened(path, maxPictureFileBytes);
    switch (opened.state()) {
    case PictureFile::State::Open:
        break;
    case PictureFile::State::TooLarge:
        throw fileTooLarge(path, opened.size());
    case PictureFile::State::Unreadable:
        throw unreadable(path, opened.reason());
    }
    // Each kind is judged by its own decoder while it decodes it, as only the
    // decoder sees damage inside the compressed data. Every decoder reads the
    // file in steps as it needs its bytes; a file that changes under it, or
    // that the system stops reading, is refused for that, whatever the
    // decoder made of it.
    QByteArray signature(8, '\0');
    signature.truncate(qsizetype(std::max<qint64>(opened.read(signature.data(), signature.size()), 0)));
    if (opened.state() != PictureFile::State::Open || !opened.seek(0)) {
        throw unreadable(path, opened.reason());
    }
    const auto decodedByLibrary = [&](DecodedPicture decoded) {
        if (opened.state() != PictureFile::State::Open) {
            throw unreadable(path, opened.reason());
        }
        return judged(path, std::move(decoded), box);
    };
    // A BMP in a compression the program does not decode is of a kind it
    // cannot read, in those words.
    const auto decodedBmp = [&](DecodedPicture decoded) {
        if (decoded.verdict == DecodedPicture::Verdict::Undecodable && opened.state() == PictureFile::State::Open) {
            throw unreadable(path, notAPictureKind + QStringLiteral("：") + decoded.decoderMessage);
        }
        return decodedByLibrary(std::move(decoded));
    };
    // Only JPEG, PNG, BMP and GIF are the program's: a file of any other kind
    // (one the toolkit has a reader for too) is refused before any decoder
    // sees it.
    PictureAtItsSize picture;
    switch (kindOf(signature)) {
    case PictureKind::Jpeg:
        picture = decodedByLibrary(decodeJpeg(opened, maxPicturePixels, box));
        break;
    case PictureKind::Png:
        picture = decodedByLibrary(decodePng(opened, maxPngDataBytes, box));
        break;
    case PictureKind::Bmp:
        picture = decodedBmp(decodeBmp(opened, maxBmpOrGifPixels, box));
        break;
    case PictureKind::Gif:
        picture = decodedByLibrary(decodeGif(opened, maxBmpOrGifPixels, box));
        break;
    case PictureKind::None:
        throw unreadable(path, notAPictureKind);
    }
    if (!opened.endsAsOpened()) {
        throw unreadable(path, opened.reason());
    }
    if (cache.size() >= maxCachedPictures) {
        cache.clear();
    }
    cache.insert(key, CachedPicture{file.size(), file.lastModified(), picture});
    return picture;
}

}  // namespace

QImage loadPictureFile(const QString& path, const PictureBox& box)
{
    return loaded(path, box).picture;
}

PictureAtItsSize loadPictureAtItsOwnSize(const QString& path, double twipsPerHimetric)
{
    PictureBox box;
    box.twipsPerHimetric = twipsPerHimetric;
    return loaded(path, box);
}

QSize himetricSize(const QImage& picture)
{
    return himetricSize(picture.size(), picture.dotsPerMeterX(), picture.dotsPerMeterY());
}

}  // namespace corvane::report

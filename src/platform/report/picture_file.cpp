#include "platform/report/picture_file.h"

#include "platform/base/error.h"
#include "platform/report/jpeg_decoder.h"
#include "platform/report/picture_completeness.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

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
    QImage picture;
};

QHash<QString, CachedPicture>& pictureCache()
{
    static QHash<QString, CachedPicture> cache;
    return cache;
}

constexpr qsizetype maxCachedPictures = 16;

// The most pixels a picture of a document may have: four bytes each once
// decoded, 1 GiB in all. A picture the size of a whole A4 page at 1200 dpi
// (about 140 million pixels) fits with room; the reader's own limit (128 MiB)
// refused a camera's picture of 8200 x 8200.
constexpr qint64 maxPicturePixels = qint64(1) << 28;

Error unreadable(const QString& path, const QString& reason)
{
    return Error(ErrorNumber::FileNotFound, QStringLiteral("LoadPicture"),
                 QStringLiteral("无法读取图片文件：%1（%2）").arg(path, reason));
}

Error tooLarge(const QString& path, QSize size)
{
    return Error(ErrorNumber::FileNotFound, QStringLiteral("LoadPicture"),
                 QStringLiteral("图片过大：%1（%2×%3像素，超出了程序能处理的大小）")
                     .arg(path)
                     .arg(size.width())
                     .arg(size.height()));
}

// The longest side a picture is kept with. Pictures print at no more than
// 200 dpi (the renderer scales them down to that) on pages no longer than
// 16.5 in, so no print shows more than 3300 pixels a side; more only hold
// memory, for the whole run: an 8200 x 8200 picture kept whole holds 269 MB.
constexpr int longestKeptSide = 4096;

// Dots per metre of a picture that does not give its resolution: 96 dpi.
constexpr double defaultDotsPerMetre = 96.0 / 0.0254;

// The picture with no side longer than `longestKeptSide`; one with fewer
// pixels than its file's `original` size keeps its natural size (by which
// documents size it), its resolution lowered with its pixels.
QImage withinKeptSize(QImage picture, QSize original)
{
    if (std::max(picture.width(), picture.height()) > longestKeptSide) {
        picture = picture.scaled(longestKeptSide, longestKeptSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (original.isValid() && picture.size() != original) {
        const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : defaultDotsPerMetre;
        const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : defaultDotsPerMetre;
        picture.setDotsPerMeterX(static_cast<int>(std::lround(dpmX * picture.width() / original.width())));
        picture.setDotsPerMeterY(static_cast<int>(std::lround(dpmY * picture.height() / original.height())));
    }
    return picture;
}

const QString cutShort = QStringLiteral("图片数据不完整，文件已损坏");

QImage decodedJpeg(const QString& path, const QByteArray& bytes)
{
    DecodedJpeg jpeg = decodeJpeg(bytes, maxPicturePixels, longestKeptSide);
    switch (jpeg.verdict) {
    case DecodedJpeg::Verdict::Whole:
        return withinKeptSize(std::move(jpeg.picture), jpeg.size);
    case DecodedJpeg::Verdict::TooLarge:
        throw tooLarge(path, jpeg.size);
    case DecodedJpeg::Verdict::CutShort:
        throw unreadable(path, cutShort);
    case DecodedJpeg::Verdict::Damaged:
        throw unreadable(path, QStringLiteral("图片数据已损坏：%1").arg(jpeg.decoderMessage));
    case DecodedJpeg::Verdict::Undecodable:
        break;
    }
    throw unreadable(path, QStringLiteral("无法解码：%1").arg(jpeg.decoderMessage));
}

QImage decodedByReader(const QString& path, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Checked before decoding: a decoder makes what it can of a file broken
    // off halfway and hands back a picture with a blank band.
    if (!pictureDataIsWhole(bytes, reader.format())) {
        throw unreadable(path, cutShort);
    }
    const QSize size = reader.size();
    if (qint64(size.width()) * qint64(size.height()) > maxPicturePixels) {
        throw tooLarge(path, size);
    }
    // In megabytes, for up to eight bytes a pixel (16-bit channels).
    QImageReader::setAllocationLimit(static_cast<int>(maxPicturePixels * 8 / (1024 * 1024)));
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw unreadable(path, reader.errorString());
    }
    return withinKeptSize(std::move(picture), size);
}

}  // namespace

QImage loadPictureFile(const QString& path)
{
    const QFileInfo file(path);
    const QString key = file.absoluteFilePath();
    auto& cache = pictureCache();
    if (file.isFile()) {
        const auto it = cache.constFind(key);
        if (it != cache.constEnd() && it->size == file.size() && it->modified == file.lastModified()) {
            return it->picture;
        }
    }
    // Opened here, not by the reader: the reader calls every file it cannot
    // open "not found", a picture without read permission or a folder in its
    // place included.
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        throw unreadable(path, input.errorString());
    }
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        throw unreadable(path, input.errorString());
    }
    // JPEGs are judged by the JPEG library while it decodes them, as only the
    // decoder sees damage inside the compressed data; the others by their
    // reader, after a check of their length where the reader does not check it.
    // (Every JPEG begins with its start-of-image marker; the reader knows it
    // by the same two bytes.)
    const QImage picture =
        bytes.startsWith("\xFF\xD8") ? decodedJpeg(path, bytes) : decodedByReader(path, bytes);
    if (cache.size() >= maxCachedPictures) {
        cache.clear();
    }
    cache.insert(key, CachedPicture{file.size(), file.lastModified(), picture});
    return picture;
}

QSize himetricSize(const QImage& picture)
{
    const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : defaultDotsPerMetre;
    const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : defaultDotsPerMetre;
    // hundredths of a millimetre per metre: 100,000.
    return QSize(static_cast<int>(std::lround(picture.width() / dpmX * 100000.0)),
                 static_cast<int>(std::lround(picture.height() / dpmY * 100000.0)));
}

}  // namespace corvane::report

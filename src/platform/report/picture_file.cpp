#include "platform/report/picture_file.h"

#include "platform/base/error.h"
#include "platform/report/picture_completeness.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <cmath>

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

Error unreadable(const QString& path, const QString& reason)
{
    return Error(ErrorNumber::FileNotFound, QStringLiteral("LoadPicture"),
                 QStringLiteral("无法读取图片文件：%1（%2）").arg(path, reason));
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
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Checked before decoding: a decoder makes what it can of a file broken
    // off halfway and hands back a picture with a blank band.
    if (!pictureDataIsWhole(bytes, reader.format())) {
        throw unreadable(path, QStringLiteral("图片数据不完整，文件已损坏"));
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw unreadable(path, reader.errorString());
    }
    if (cache.size() >= maxCachedPictures) {
        cache.clear();
    }
    cache.insert(key, CachedPicture{file.size(), file.lastModified(), picture});
    return picture;
}

QSize himetricSize(const QImage& picture)
{
    // dots per metre; 96 dpi is 3779.5 dots per metre.
    constexpr double defaultDotsPerMetre = 96.0 / 0.0254;
    const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : defaultDotsPerMetre;
    const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : defaultDotsPerMetre;
    // hundredths of a millimetre per metre: 100,000.
    return QSize(static_cast<int>(std::lround(picture.width() / dpmX * 100000.0)),
                 static_cast<int>(std::lround(picture.height() / dpmY * 100000.0)));
}

}  // namespace corvane::report

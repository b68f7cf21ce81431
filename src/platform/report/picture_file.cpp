#include "platform/report/picture_file.h"

#include "platform/base/error.h"

#include <QDateTime>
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
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("LoadPicture"),
                    QStringLiteral("无法读取图片文件：%1（%2）").arg(path, reader.errorString()));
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

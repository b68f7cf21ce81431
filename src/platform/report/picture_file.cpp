#include "platform/report/picture_file.h"

#include "platform/base/error.h"

#include <QImageReader>

#include <cmath>

namespace corvane::report {

QImage loadPictureFile(const QString& path)
{
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("LoadPicture"),
                    QStringLiteral("无法读取图片文件：%1（%2）").arg(path, reader.errorString()));
    }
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

#include "platform/report/pictures/picture_size.h"

#include "platform/report/report_types.h"

#include <algorithm>
#include <cmath>

namespace corvane::report {

QSize printPixels(const QSizeF& twips)
{
    return QSize(static_cast<int>(std::ceil(twips.width() / TwipsPerInch * maxPictureDpi)),
                 static_cast<int>(std::ceil(twips.height() / TwipsPerInch * maxPictureDpi)));
}

QSize decodedSize(QSize fileSize, const PictureBox& box)
{
    if (fileSize.isEmpty()) {
        return fileSize;
    }
    QSize size = fileSize;
    if (!box.pixels.isEmpty()) {
        const QSize needed = fileSize.scaled(box.pixels, box.fit);
        if (needed.width() < fileSize.width()) {
            size = needed;
        }
    }
    if (std::max(size.width(), size.height()) > longestKeptSide) {
        size = size.scaled(longestKeptSide, longestKeptSide, Qt::KeepAspectRatio);
    }
    return size.expandedTo(QSize(1, 1));
}

}  // namespace corvane::report

#include "platform/report/pictures/picture_size.h"

#include "platform/report/report_types.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace corvane::report {

QSize printPixels(const QSizeF& twips)
{
    return QSize(static_cast<int>(std::ceil(twips.width() / TwipsPerInch * maxPictureDpi)),
                 static_cast<int>(std::ceil(twips.height() / TwipsPerInch * maxPictureDpi)));
}

QSize himetricSize(QSize pixels, int dotsPerMetreX, int dotsPerMetreY)
{
    const double dpmX = dotsPerMetreX > 0 ? dotsPerMetreX : defaultDotsPerMetre;
    const double dpmY = dotsPerMetreY > 0 ? dotsPerMetreY : defaultDotsPerMetre;
    // Hundredths of a millimetre per metre: 100,000. A file may state a
    // resolution of a dot a metre for millions of pixels: no size is longer
    // than an int holds.
    const auto himetric = [](int side, double dpm) {
        return static_cast<int>(std::lround(std::min(side / dpm * 100000.0, double(INT_MAX))));
    };
    return QSize(himetric(pixels.width(), dpmX), himetric(pixels.height(), dpmY));
}

QSize ownBoxTwips(QSize fileSize, const PictureBox& box)
{
    if (box.twipsPerHimetric <= 0) {
        return {};
    }
    const QSize himetric = himetricSize(fileSize, box.dotsPerMetreX, box.dotsPerMetreY);
    return QSize(static_cast<int>(std::nearbyint(himetric.width() * box.twipsPerHimetric)),
                 static_cast<int>(std::nearbyint(himetric.height() * box.twipsPerHimetric)));
}

namespace {

// The resolution of a side in dots an inch, as the file states it in dots a
// metre (none stated: 96 dpi).
double dotsPerInch(int dotsPerMetre)
{
    return (dotsPerMetre > 0 ? dotsPerMetre : defaultDotsPerMetre) * 0.0254;
}

// A count of pixels worked out from a resolution, rounded up but for a
// hundredth of a pixel: what stating a resolution in whole dots a metre
// leaves over (600 dpi are 23622 dots a metre, 599.9988 dpi) makes no
// pixel more than the box or the part has.
int pixelsUpTo(double pixels)
{
    return static_cast<int>(std::ceil(std::min(pixels - 0.01, double(INT_MAX))));
}

}  // namespace

QRect shownPart(QSize fileSize, const PictureBox& box)
{
    if (box.clipTwips.isEmpty() || fileSize.isEmpty()) {
        return QRect(QPoint(0, 0), fileSize);
    }
    // The columns (rows) that start inside the box.
    const int columns = pixelsUpTo(box.clipTwips.width() / TwipsPerInch * dotsPerInch(box.dotsPerMetreX));
    const int rows = pixelsUpTo(box.clipTwips.height() / TwipsPerInch * dotsPerInch(box.dotsPerMetreY));
    return QRect(0, 0, std::clamp(columns, 1, fileSize.width()), std::clamp(rows, 1, fileSize.height()));
}

QSize decodedSize(QSize fileSize, const PictureBox& box)
{
    if (fileSize.isEmpty()) {
        return fileSize;
    }
    if (!box.clipTwips.isEmpty()) {
        const QSize part = shownPart(fileSize, box).size();
        QSize size(pixelsUpTo(part.width() / dotsPerInch(box.dotsPerMetreX) * maxPictureDpi),
                   pixelsUpTo(part.height() / dotsPerInch(box.dotsPerMetreY) * maxPictureDpi));
        size = size.boundedTo(part);
        if (std::max(size.width(), size.height()) > longestKeptSide) {
            size = size.scaled(longestKeptSide, longestKeptSide, Qt::KeepAspectRatio);
        }
        return size.expandedTo(QSize(1, 1));
    }
    QSize pixels = box.pixels;
    Qt::AspectRatioMode fit = box.fit;
    if (box.twipsPerHimetric > 0) {
        pixels = printPixels(QSizeF(ownBoxTwips(fileSize, box)));
        fit = Qt::IgnoreAspectRatio;
    }
    QSize size = fileSize;
    if (!pixels.isEmpty()) {
        if (fit == Qt::IgnoreAspectRatio) {
            size = size.boundedTo(pixels);
        } else {
            // Zoomed: a side of the box's, the other in proportion (rounded
            // down, so that the same size read again gives itself).
            const QSize needed = fileSize.scaled(pixels, fit);
            if (needed.width() < fileSize.width()) {
                size = needed;
            }
        }
    }
    const int longest = box.twipsPerHimetric > 0 ? longestOwnBoxSide : longestKeptSide;
    if (std::max(size.width(), size.height()) > longest) {
        size = size.scaled(longest, longest, Qt::KeepAspectRatio);
    }
    return size.expandedTo(QSize(1, 1));
}

}  // namespace corvane::report

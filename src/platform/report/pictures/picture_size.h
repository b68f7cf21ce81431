#pragma once

#include <QSize>
#include <QSizeF>
#include <Qt>

namespace corvane::report {

// Pictures print at most at this resolution: more pixels than that make the
// PDF bigger and slower to write without a sharper print.
constexpr double maxPictureDpi = 200;

// The longest side a picture is kept with when nothing smaller is asked for.
// No page is longer than 16.5 in, so no print shows more than 3300 pixels a
// side; more only hold memory, for the whole run.
constexpr int longestKeptSide = 4096;

// What a picture is read for: the pixels of its box at the print resolution
// and how the picture meets them (KeepAspectRatioByExpanding when stretched
// over the box, KeepAspectRatio when zoomed into it). No box: the picture is
// shown at its natural size, and read whole within `longestKeptSide`.
struct PictureBox {
    QSize pixels;
    Qt::AspectRatioMode fit = Qt::KeepAspectRatio;
};

// The pixels a box of `twips` needs at the print resolution.
QSize printPixels(const QSizeF& twips);

// The size a picture of `fileSize` pixels is decoded to for `box`: never
// larger than the file, never longer than `longestKeptSide`, its sides in
// the file's proportion.
QSize decodedSize(QSize fileSize, const PictureBox& box);

}  // namespace corvane::report

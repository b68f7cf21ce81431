#pragma once

#include <QRect>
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

// The longest side a picture that prints at its own size (the logo) is read
// with: 1600 pixels are 8 in at the print resolution, more than a page's
// header has room for beside its slogan. A file that claims more prints past
// its page, and more pixels would only hold memory (an interlaced file's sums
// take 16 bytes a pixel): a page shows no more of it.
constexpr int longestOwnBoxSide = 1600;

// The resolution of a picture whose file states none: 96 dpi, in the whole
// dots a metre a picture keeps its resolution in.
constexpr int defaultDotsPerMetre = 3780;

// What a picture is read for: the pixels of its box at the print resolution
// and how the picture meets them (IgnoreAspectRatio when stretched over the
// box, KeepAspectRatio when zoomed into it). No box: the picture is shown at
// its natural size, and read whole within `longestKeptSide`.
//
// A clipped box (`clipTwips`) shows the picture at its natural size from its
// top left, cut at the box: only the part of it inside the box is read, with
// the pixels that part prints at (`shownPart`).
//
// A picture that prints at its own size (the logo) has its box from its file:
// its natural size in hundredths of a millimetre (its pixels over the
// resolution its file states) times `twipsPerHimetric`, as twips, stretched
// to it. Its decoder states the file's resolution (`withResolution`) once it
// has read the header, before a pixel is decoded.
struct PictureBox {
    QSize pixels;
    Qt::AspectRatioMode fit = Qt::KeepAspectRatio;
    double twipsPerHimetric = 0;  // 0: the box is `pixels`
    QSizeF clipTwips{};           // clipped: the box; empty: not clipped
    int dotsPerMetreX = 0;        // as the file states them; 0: none stated
    int dotsPerMetreY = 0;

    // The box of a picture whose file states this resolution (0: none).
    PictureBox withResolution(int dpmX, int dpmY) const
    {
        PictureBox box = *this;
        box.dotsPerMetreX = dpmX;
        box.dotsPerMetreY = dpmY;
        return box;
    }
};

// The pixels a box of `twips` needs at the print resolution.
QSize printPixels(const QSizeF& twips);

// The natural size of `pixels` at a resolution in dots a metre (none stated,
// zero: 96 dpi), in hundredths of a millimetre.
QSize himetricSize(QSize pixels, int dotsPerMetreX, int dotsPerMetreY);

// The twips a picture of `fileSize` pixels prints at in a box of its own
// size; empty for any other box.
QSize ownBoxTwips(QSize fileSize, const PictureBox& box);

// The pixels of a picture of `fileSize` that `box` shows: in a clipped box,
// those its natural size (its pixels over the resolution the box states of
// it) puts inside the box, any part of them; in any other, the whole picture.
QRect shownPart(QSize fileSize, const PictureBox& box);

// The size a picture of `fileSize` pixels is decoded to for `box`, and the
// size a picture of that size is drawn at in the same box (it is its own
// size again, so a picture read for its box is never scaled a second time):
// never larger than the file, never longer than `longestKeptSide` (or
// `longestOwnBoxSide` in a box of its own size); zoomed,
// its sides in the file's proportion; stretched, each side at most the box's;
// clipped, the part it shows at the print resolution, never larger than that
// part.
QSize decodedSize(QSize fileSize, const PictureBox& box);

}  // namespace corvane::report

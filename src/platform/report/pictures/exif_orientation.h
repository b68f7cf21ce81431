#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

namespace corvane::report {

// The orientation an EXIF block (the data of a JPEG's APP1 segment, from its
// "Exif" signature on) states for its picture: 1 (upright as stored) to 8,
// as cameras write it when they are held turned. 1 for a block that states
// none, states a value out of range or is damaged.
int exifOrientation(const QByteArray& app1);

// The same of the EXIF data itself, from its byte order mark on, as a PNG's
// eXIf chunk holds it (a chunk that starts with the "Exif" signature as well,
// as some programs write it, is read too).
int tiffOrientation(const QByteArray& tiff);

// Whether the orientation turns the picture by a quarter, swapping its sides.
bool swapsSides(int orientation);

// The stored picture turned and mirrored upright as `orientation` states.
QImage orientedUpright(const QImage& stored, int orientation);

// The pixels of the stored picture that end up in `upright`, a part of the
// picture turned upright (of `uprightSize`) as `orientation` states.
QRect storedPart(const QRect& upright, QSize uprightSize, int orientation);

}  // namespace corvane::report

#pragma once

#include "platform/report/pictures/picture_size.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace corvane::report {

// A picture file (JPEG, PNG, BMP, GIF: no other kind) read for a document;
// Error 53 with the file name and the reason when it is missing, cannot be
// opened, is of another kind, is damaged or does not hold the whole picture,
// or is too large to read. It is read at the size `box` needs (decodedSize),
// turned upright as the file states, at its file's natural size; the pixels
// its codes leave unpainted are transparent. Pictures are kept once read,
// until their file changes.
QImage loadPictureFile(const QString& path, const PictureBox& box = {});

// A picture read for a box of its own size, and the twips it prints at.
struct PictureAtItsSize {
    QImage picture;
    QSize twips;
};

// The picture (as loadPictureFile reads it) that prints at its natural size
// in hundredths of a millimetre times `twipsPerHimetric`, as twips: that size
// is known from the file's header (its pixels and the resolution it states,
// 96 dpi when none), and the picture is read into the pixels it prints there
// before a pixel is decoded, as any other into its box, and drawn stretched
// to `twips`.
PictureAtItsSize loadPictureAtItsOwnSize(const QString& path, double twipsPerHimetric);

// The picture's own size in hundredths of a millimetre, from its resolution
// (96 dpi when the file gives none), as documents size pictures by it.
QSize himetricSize(const QImage& picture);

}  // namespace corvane::report

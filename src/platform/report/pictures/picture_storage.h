#pragma once

#include <QImage>

namespace corvane::report {

// How a picture may be stored in a document. A picture from a lossy file (a
// JPEG) already carries its compression's losses, so storing it lossy again
// costs little; every other picture (a PNG, BMP or GIF, one made in code) is
// stored exactly, or fine lines and flat colours smear. The mark travels with
// the picture's pixels through copies, scaling and format changes.
void markFromLossyFile(QImage& picture);
bool isFromLossyFile(const QImage& picture);

// The picture's pixels (shared, not copied), resolution and colour space
// without the mark, nor any other text: a writer would store it with the
// picture (the toolkit's JPEG writer writes a picture's texts as comments).
QImage unmarked(const QImage& picture);

}  // namespace corvane::report

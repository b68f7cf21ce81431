#pragma once

#include <QByteArray>

namespace corvane::report {

// Whether a picture file holds all of its image data. Decoders hand back a
// partly decoded picture from a file broken off halfway (the JPEG reader with
// no more than a warning, the BMP reader with none), and a document printed
// from it shows a grey or blank band instead of the picture. Formats the
// decoder already refuses when cut short (PNG) and unknown ones pass here.
bool pictureDataIsWhole(const QByteArray& bytes, const QByteArray& format);

}  // namespace corvane::report

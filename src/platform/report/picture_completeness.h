#pragma once

#include <QByteArray>

namespace corvane::report {

// Whether a picture file holds all of its image data. The BMP and GIF
// readers hand back a partly decoded picture from a file broken off halfway,
// without a word, and a document printed from it shows a blank or black band
// instead of the picture. Unknown formats pass here; JPEGs and PNGs are
// judged by their own decoder.
bool pictureDataIsWhole(const QByteArray& bytes, const QByteArray& format);

}  // namespace corvane::report

#pragma once

#include <QByteArray>

namespace corvane::report {

// Whether a picture file holds all of its image data. The BMP reader hands
// back a partly decoded picture from a file broken off halfway, without a
// word, and a document printed from it shows a blank band instead of the
// picture. Formats whose decoder refuses them when cut short (PNG) and
// unknown ones pass here; JPEGs are judged by their own decoder.
bool pictureDataIsWhole(const QByteArray& bytes, const QByteArray& format);

}  // namespace corvane::report

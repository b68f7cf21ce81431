#pragma once

#include "platform/report/pictures/picture_file_read.h"

#include <QByteArray>

namespace corvane::report {

// What the file of a picture holds, judged before the toolkit's reader
// decodes it. The BMP and GIF readers hand back a partly decoded picture from
// a file broken off halfway, without a word, and a document printed from it
// shows a blank or black band instead of the picture.
enum class PictureData {
    Whole,        // all of its image data, in a form the reader decodes
    CutShort,     // the file ends before its image data does
    Undecodable,  // a form of its format the reader does not decode (a BMP compression)
};

// Unknown formats are Whole here; JPEGs and PNGs are judged by their own
// decoder. Only the headers and codes that tell where the data ends are read,
// in steps, leaving the file's position anywhere. A file that cannot be read
// on is CutShort here, with its own reason in `file`.
PictureData judgePictureData(PictureFile& file, const QByteArray& format);

}  // namespace corvane::report

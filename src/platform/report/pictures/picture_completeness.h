#pragma once

#include "platform/report/pictures/painted_pixels.h"
#include "platform/report/pictures/picture_file_read.h"

#include <QByteArray>
#include <QSize>

namespace corvane::report {

// What the file of a picture holds, judged before the toolkit's reader
// decodes it. The BMP and GIF readers hand back a partly decoded picture from
// a file broken off halfway, without a word, and a document printed from it
// shows a blank or black band instead of the picture.
enum class PictureData {
    Whole,        // all of its image data, in a form the reader decodes
    CutShort,     // the file ends before its image data does
    Undecodable,  // a form of its format the reader does not decode (a BMP compression)
    TooLarge,     // more pixels than the reader may decode
};

struct PictureJudgement {
    PictureData data = PictureData::CutShort;
    PaintedPixels painted;  // of a whole picture: which pixels its codes paint
    QSize size;             // of one too large
};

// A BMP or GIF (`format` "bmp" or "gif") judged as its reader will decode it:
// the headers read as the reader reads them, its image data from where the
// reader starts it, and its codes followed as the reader follows them, so
// that what the judging finds is what the reader paints. Only the headers and
// codes are read, in steps, leaving the file's position anywhere. A file that
// cannot be read on is CutShort here, with its own reason in `file`. A picture
// of more than `maxPixels` is TooLarge before its codes are read.
PictureJudgement judgePictureData(PictureFile& file, const QByteArray& format, qint64 maxPixels);

}  // namespace corvane::report

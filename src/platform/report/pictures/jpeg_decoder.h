#pragma once

#include "platform/report/pictures/decoded_picture.h"
#include "platform/report/pictures/picture_file_read.h"
#include "platform/report/pictures/picture_size.h"

namespace corvane::report {

// The JPEG decoded by the JPEG library, turned upright as its EXIF
// orientation states, at the size `box` needs (decodedSize): the library
// decodes at the smallest of its scales (n/8) that still has the pixels, and
// the rest is scaled smoothly, so the memory for the whole picture is never
// needed. Its resolution is the file's (turned with it), for the caller to
// lower with its pixels. A warning of the library that shows damage refuses
// the picture. The file is read from its position on, in steps, as the
// library asks for it, and no further than the end of the picture.
DecodedPicture decodeJpeg(PictureFile& file, qint64 maxPixels, const PictureBox& box);

}  // namespace corvane::report

#pragma once

#include "platform/report/pictures/decoded_picture.h"
#include "platform/report/pictures/picture_file_read.h"
#include "platform/report/pictures/picture_size.h"

#include <QtGlobal>

namespace corvane::report {

// The first picture of a GIF (the only one a document prints), placed on its
// screen, at the size `box` needs (decodedSize), decoded by the GIF library a
// row at a time and averaged into the smaller picture as the rows come (an
// interlaced file's pass by pass), so that a read holds the box's pixels and
// a row, whatever size the file claims. The screen is the picture: the pixels
// the first picture does not cover, those of its transparent colour, those of
// colours past its colour table, and those its codes end before, are clear
// (they print as the page beneath them). A screen or a first picture of more
// than `maxPixels` is TooLarge before a pixel is decoded. The file is read
// from its position on, in steps, as the library asks for it; the library's
// own verdict decides what is damaged.
DecodedPicture decodeGif(PictureFile& file, qint64 maxPixels, const PictureBox& box);

}  // namespace corvane::report

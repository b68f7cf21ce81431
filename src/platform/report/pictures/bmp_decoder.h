#pragma once

#include "platform/report/pictures/decoded_picture.h"
#include "platform/report/pictures/picture_file_read.h"
#include "platform/report/pictures/picture_size.h"

namespace corvane::report {

// The BMP at the size `box` needs (decodedSize), decoded row by row in the
// order the file stores them (from the bottom up, or from the top down where
// its height is negative), each row averaged into the smaller picture as it
// comes, so that a read holds the box's pixels and a row (for run-length
// codes, a block of a narrow picture's rows, none of a wide picture's but
// the rows its codes run on into), never the picture its header claims.
//
// Every kind the toolkit's reader decoded is read as it read it, and the
// OS/2 2.x headers it did not: the old core header of 12 bytes, the info
// headers of 16 to 64 bytes (fields the header leaves out nought), 108 and
// 124; 1, 4, 8, 16, 24 and 32 bits a pixel, masks for 16 and 32 (each
// channel spread over the full range, where the reader stopped short of
// white, one of up to all 32 bits narrowed to 8); runs of 8-bit and of 4-bit colours with moves and early ends (a
// run longer than its row goes on into the row painted before it, clipped
// only at the end of the first row painted; a move past the picture stops at
// its last column or row); rows from the top down. An index past the colours
// the file gives is black; a pixel no code paints is transparent. Any other
// compression, and the kinds the format has that the program does not decode
// (2 and 64 bits a pixel, info headers of 52 and 56 bytes), is Undecodable
// (its words, naming the kind, in `decoderMessage`); headers no BMP has (an
// info header of another size, no width or height, other than one plane, a
// bit count none has, colours past 256 or past the file), Damaged, with what
// is wrong in `decoderMessage`; a file that ends before its picture does,
// CutShort; a picture of more than `maxPixels`, TooLarge.
// The resolution is the header's where it is positive, for the caller to
// lower with the pixels. The file is read from its start, in steps.
DecodedPicture decodeBmp(PictureFile& file, qint64 maxPixels, const PictureBox& box);

}  // namespace corvane::report

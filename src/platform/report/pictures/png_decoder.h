#pragma once

#include "platform/report/pictures/decoded_picture.h"
#include "platform/report/pictures/picture_file_read.h"
#include "platform/report/pictures/picture_size.h"

namespace corvane::report {

// The PNG at the size `box` needs (decodedSize), decoded by the PNG library
// and turned upright as its eXIf chunk states. The rows are averaged into the
// smaller picture as they are decoded, each printed pixel over the file
// pixels it covers, so the whole picture is never in memory: an interlaced
// file's passes too, each pixel landing in the printed pixels it covers
// whatever its pass. The resolution is the file's, for the caller to lower
// with the pixels. `maxDataBytes` bounds the rows as the file holds them
// (uncompressed), which every decode must inflate and unfilter: it bounds the
// time. The library only warns of some damage inside the image data (a
// compressed stream whose own checksum fails: the pixels came out wrong) and
// readers print what they got; here any warning about the image data refuses
// the picture, and so does a transparency chunk that fails its checksum in a
// picture that takes its clear pixels from it, while any other warning about
// an ancillary chunk (a colour profile, a text, a transparency out of place,
// repeated or out of range) does not: the picture prints as the library
// reads it. The file is read from its position on, in steps, as the library
// asks for it; chunks the program does not use are skipped unkept, so that
// no length a chunk claims costs memory.
DecodedPicture decodePng(PictureFile& file, qint64 maxDataBytes, const PictureBox& box);

}  // namespace corvane::report

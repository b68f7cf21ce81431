#pragma once

#include "platform/report/decoded_picture.h"
#include "platform/report/picture_size.h"

#include <QByteArray>

namespace corvane::report {

// The PNG at the size `box` needs (decodedSize), decoded by the PNG library.
// Rows are averaged into the smaller picture as they are decoded, so the
// whole picture is never in memory; an interlaced file, whose rows come in
// seven passes, is decoded whole and may then have no more than
// `maxWholeBytes` (four bytes a pixel). The resolution is the file's, for the
// caller to lower with the pixels. `maxDataBytes` bounds the rows as the file
// holds them (uncompressed), which every decode must inflate and unfilter: it
// bounds the time. The library only warns of some damage inside the image
// data (a compressed stream whose own checksum fails: the pixels came out
// wrong) and readers print what they got; here any warning about the image
// data refuses the picture, while one about an ancillary chunk (a colour
// profile, a text) does not.
DecodedPicture decodePng(const QByteArray& bytes, qint64 maxDataBytes, qint64 maxWholeBytes, const PictureBox& box);

}  // namespace corvane::report

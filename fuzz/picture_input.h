#pragma once

// What the picture entry points share: the fuzz input as a picture file, and
// the boxes it is read into, as the program reads its pictures.

#include "platform/report/pictures/decoded_picture.h"
#include "platform/report/pictures/picture_file_read.h"
#include "platform/report/pictures/picture_size.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace corvane::fuzz {

#ifndef CORVANE_FUZZ_SMALL_PICTURES
// The limits the program reads pictures with (picture_file.cpp): the most
// pixels of a JPEG, the most bytes of a PNG's rows, the most pixels of a BMP
// or a GIF, the largest file.
constexpr qint64 maxJpegPixels = qint64(1) << 28;
constexpr qint64 maxPngDataBytes = qint64(1) << 30;
constexpr qint64 maxBmpOrGifPixels = qint64(8192) * 8192;
#else
// Under libFuzzer, pictures of at most 1024 x 1024 pixels: a mutated header
// claims the most the program takes in a few bytes, and each such input would
// take seconds to decode instead of milliseconds. The replay of the corpus
// keeps the program's limits.
constexpr qint64 maxJpegPixels = qint64(1024) * 1024;
constexpr qint64 maxPngDataBytes = qint64(1024) * 1024 * 8;
constexpr qint64 maxBmpOrGifPixels = qint64(1024) * 1024;
#endif
// The largest file the program reads as a picture.
constexpr qint64 maxPictureFileBytes = (qint64(1) << 30) + (qint64(1) << 27);

// The input written to a file of its own in a temporary folder of the
// process's own (the readers read files, never memory); a new name each
// time, so that nothing the program keeps by a file's name is found again.
QString writtenInput(const std::uint8_t* data, std::size_t size);

// Each kind of box the program reads a picture into: none (its natural size,
// within the longest kept side), one stretched to a small size of another
// proportion (every pixel averaged), and a box of its own size (the logo's).
const std::vector<report::PictureBox>& everyBox();

// The input decoded by `decode` into every box, as the program decodes a file
// of its kind: opened as a picture file, decoded, and its end asked for.
void decodeInEveryBox(const std::uint8_t* data, std::size_t size,
                      const std::function<report::DecodedPicture(report::PictureFile&, const report::PictureBox&)>& decode);

}  // namespace corvane::fuzz

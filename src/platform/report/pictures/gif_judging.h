#pragma once

#include "platform/report/pictures/file_bytes.h"
#include "platform/report/pictures/picture_completeness.h"

namespace corvane::report {

// A GIF judged as the toolkit's reader reads it (see judgePictureData): whole
// when the data of its first picture (the only one a document prints) ends
// inside the file; and which pixels of its screen that picture's codes paint.
PictureJudgement judgeGif(FileBytes& file, qint64 maxPixels);

}  // namespace corvane::report

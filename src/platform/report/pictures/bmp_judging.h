#pragma once

#include "platform/report/pictures/file_bytes.h"
#include "platform/report/pictures/picture_completeness.h"

namespace corvane::report {

// A BMP judged as the toolkit's reader reads it (see judgePictureData): whole
// when the file holds its rows, or its run-length codes reach the end of the
// picture; and which pixels those codes paint.
PictureJudgement judgeBmp(FileBytes& file, qint64 maxPixels);

}  // namespace corvane::report

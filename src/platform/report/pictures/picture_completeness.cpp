/*
 * Sends a picture file, read through FileBytes, to the BMP or GIF judging by its format name, with
 * the pixel limit.
 */
#include "platform/report/pictures/picture_completeness.h"

#include "platform/report/pictures/bmp_judging.h"
#include "platform/report/pictures/file_bytes.h"
#include "platform/report/pictures/gif_judging.h"

namespace corvane::report {

PictureJudgement judgePictureData(PictureFile& file, const QByteArray& format, qint64 maxPixels)
{
    FileBytes bytes(file);
    if (format == "bmp") {
        return judgeBmp(bytes, maxPixels);
    }
    if (format == "gif") {
        return judgeGif(bytes, maxPixels);
    }
    // Any other format is Undecodable, with no size and the default PaintedPixels (every pixel
    // painted).
    return {PictureData::Undecodable, {}, {}};
}

}  // namespace corvane::report

// Fuzz entry point: A JPEG, by the JPEG library and the program's source of its bytes, its scales and its EXIF orientation.
#include "picture_input.h"

#include "platform/report/pictures/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    fuzz::decodeInEveryBox(data, size, [](report::PictureFile& file, const report::PictureBox& box) {
        return report::decodeJpeg(file, fuzz::maxJpegPixels, box);
    });
    return 0;
}

// Fuzz entry point: A BMP, by the program's own decoder: its headers, plain rows, masks and run-length codes.
#include "picture_input.h"

#include "platform/report/pictures/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    fuzz::decodeInEveryBox(data, size, [](report::PictureFile& file, const report::PictureBox& box) {
        return report::decodeBmp(file, fuzz::maxBmpOrGifPixels, box);
    });
    return 0;
}

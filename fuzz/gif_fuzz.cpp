// Fuzz entry point: A GIF's first picture, by the GIF library and the program's placing of its rows.
#include "picture_input.h"

#include "platform/report/pictures/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    fuzz::decodeInEveryBox(data, size, [](report::PictureFile& file, const report::PictureBox& box) {
        return report::decodeGif(file, fuzz::maxBmpOrGifPixels, box);
    });
    return 0;
}

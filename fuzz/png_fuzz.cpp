// Fuzz entry point: A PNG, by the PNG library and the program's reading of its rows and chunks (its eXIf block too).
#include "picture_input.h"

#include "platform/report/pictures/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    fuzz::decodeInEveryBox(data, size, [](report::PictureFile& file, const report::PictureBox& box) {
        return report::decodePng(file, fuzz::maxPngDataBytes, box);
    });
    return 0;
}

// Fuzz entry point: an EXIF block as a JPEG's APP1 segment holds it (from its
// "Exif" signature on) and as a PNG's eXIf chunk holds it (from its byte
// order mark on), and a picture turned as the orientation read says.
#include "platform/report/pictures/exif_orientation.h"

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane::report;
    const QByteArray block = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (const int orientation : {exifOrientation(block), tiffOrientation(block)}) {
        if (orientation < 1 || orientation > 8) {
            __builtin_trap();  // the readers promise 1 to 8
        }
        const QImage upright = orientedUpright(picture, orientation);
        if (upright.size() != (swapsSides(orientation) ? picture.size().transposed() : picture.size())) {
            __builtin_trap();
        }
    }
    return 0;
}

// Fuzz entry point: a picture file as the documents read it, whatever its
// kind: judged by its first bytes, handed to its decoder, the verdict turned
// into the picture or its refusal (Error 53), into every kind of box.
#include "picture_input.h"

#include "platform/base/error.h"
#include "platform/report/pictures/picture_file.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    const QString path = fuzz::writtenInput(data, size);
    for (const report::PictureBox& box : fuzz::everyBox()) {
        try {
            if (box.twipsPerHimetric > 0) {
                report::loadPictureAtItsOwnSize(path, box.twipsPerHimetric);
            } else {
                report::himetricSize(report::loadPictureFile(path, box));
            }
        } catch (const Error&) {
            // Refused: the agent is told why.
        }
    }
    QFile::remove(path);
    return 0;
}

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace corvane::report {

// A picture file decoded by its format's own library, and the library's
// verdict on it. Readers hand back a picture from a damaged file with no more
// than a warning (a band of grey, wrong pixels where the data went wrong);
// the decoders here refuse the picture instead, each by what its library
// tells of damage.
struct DecodedPicture {
    enum class Verdict {
        Whole,        // decoded to its end; `picture` holds it
        CutShort,     // the file ends before its picture does
        Damaged,      // the library found its data corrupt
        Undecodable,  // the library refused the file (not one of its kind it can decode)
        TooLarge,     // more than the decoder's limit, or more memory than a picture may take
    };
    Verdict verdict = Verdict::Undecodable;
    QImage picture;
    QSize size;              // as the file gives it, once its header was read, turned upright
    int dotsPerMetreX = 0;   // the resolution the file states, turned upright; 0: none stated
    int dotsPerMetreY = 0;
    QString decoderMessage;  // the library's own words for a refusal
};

}  // namespace corvane::report

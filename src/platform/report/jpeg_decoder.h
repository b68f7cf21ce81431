#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace corvane::report {

// A JPEG file decoded whole by the JPEG library, and the library's verdict on
// it. Decoders hand back a picture from a damaged file with no more than a
// warning (a band of grey or of wrong colours where the data went wrong); here
// a warning that shows damage refuses the picture instead.
struct DecodedJpeg {
    enum class Verdict {
        Whole,        // decoded to its end; `picture` holds it
        CutShort,     // the file ends before its picture does
        Damaged,      // the library found corrupt data while decoding
        Undecodable,  // the library refused the file (not a JPEG it can decode)
        TooLarge,     // more pixels than `maxPixels`, or more than memory holds
    };
    Verdict verdict = Verdict::Undecodable;
    QImage picture;
    QSize size;                // as the file gives it, once its header was read
    QString decoderMessage;    // the library's own words for a refusal
};

// A picture with a side longer than `longestSide` is decoded smaller, at the
// largest of the library's scales (n/8 of its size) that brings its sides
// within it, or at 1/8; `size` and the picture's resolution stay the file's.
DecodedJpeg decodeJpeg(const QByteArray& bytes, qint64 maxPixels, int longestSide);

}  // namespace corvane::report

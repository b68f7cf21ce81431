#pragma once

#include "platform/report/picture_size.h"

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
        TooLarge,     // more pixels than `maxPixels`, or more memory than a picture may take
    };
    Verdict verdict = Verdict::Undecodable;
    QImage picture;
    QSize size;                // as the file gives it, once its header was read, turned upright
    QString decoderMessage;    // the library's own words for a refusal
};

// The picture comes turned upright as its EXIF orientation states, at the
// size `box` needs (decodedSize): the library decodes at the smallest of its
// scales (n/8) that still has the pixels, and the rest is scaled smoothly, so
// the memory for the whole picture is never needed. Its resolution is the
// file's (turned with it), for the caller to lower with its pixels.
DecodedJpeg decodeJpeg(const QByteArray& bytes, qint64 maxPixels, const PictureBox& box);

}  // namespace corvane::report

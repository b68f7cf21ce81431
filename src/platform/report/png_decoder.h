#pragma once

#include "platform/report/picture_size.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace corvane::report {

// A PNG file decoded by the PNG library row by row, and the library's verdict
// on it. The library only warns of some damage inside the image data (a
// compressed stream whose own checksum fails: the pixels came out wrong) and
// readers print what they got; here any warning about the image data refuses
// the picture, while one about an ancillary chunk (a colour profile, a text)
// does not.
struct DecodedPng {
    enum class Verdict {
        Whole,        // decoded to its end; `picture` holds it
        CutShort,     // the file ends before its picture does
        Damaged,      // the library found its data corrupt
        Undecodable,  // the library refused the file
        TooLarge,     // more image data than `maxDataBytes`, or more memory than a picture may take
    };
    Verdict verdict = Verdict::Undecodable;
    QImage picture;
    QSize size;              // as the file gives it, once its header was read
    QString decoderMessage;  // the library's own words for a refusal
};

// The picture at the size `box` needs (decodedSize). Rows are averaged into
// the smaller picture as they are decoded, so the whole picture is never in
// memory; an interlaced file, whose rows come in seven passes, is decoded
// whole and may then have no more than `maxWholeBytes` (four bytes a pixel).
// The resolution is the file's, for the caller to lower with the pixels.
// `maxDataBytes` bounds the rows as the file holds them (uncompressed),
// which every decode must inflate and unfilter: it bounds the time.
DecodedPng decodePng(const QByteArray& bytes, qint64 maxDataBytes, qint64 maxWholeBytes, const PictureBox& box);

}  // namespace corvane::report

#include "platform/report/pictures/jpeg_decoder.h"

#include "platform/report/pictures/box_averager.h"
#include "platform/report/pictures/exif_orientation.h"
#include "platform/report/pictures/jpeg_causes.h"
#include "platform/report/pictures/jpeg_file_source.h"
#include "platform/report/pictures/picture_storage.h"

#include <QColorSpace>
#include <QRect>
#include <QtGlobal>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

// After jpeglib.h (through the source's header): jerror.h needs the
// library's version.
#include <jerror.h>

namespace corvane::report {

namespace {

// The library's error manager and what the library reported. The library is C:
// a fatal error, or a warning that shows damage, leaves the decoding by
// longjmp back to the one frame that called setjmp, which holds nothing that
// needs a destructor. What is read after the jump is in here or elsewhere in
// the caller's frame, the decompressor included: a local of the frame that
// called setjmp, changed before the jump, has no certain value after it.
struct Reporter {
    jpeg_error_mgr manager;  // first member: the library is handed its address
    std::jmp_buf leave;
    bool readingHeaders = true;
    const JpegFileSource* source = nullptr;  // the file, as the library reads it
    bool fatal = false;
    int damage = 0;  // the message code of the warning that showed damage
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    char message[JMSG_LENGTH_MAX] = {};
};

Reporter& reporterOf(j_common_ptr info)
{
    return *reinterpret_cast<Reporter*>(info->err);
}

// Whether a header segment (a marker with a length: tables, a restart
// interval, a comment, application data) ends at file offset `at`. A scan's
// data holds no such marker, so bytes there are not the data of a scan.
bool segmentEndsAt(const JpegFileSource& source, qint64 at)
{
    constexpr qint64 longestSegment = 2 + 0xFFFF;  // a marker and the largest length
    const QByteArray before = source.bytesBefore(at, longestSegment);
    const auto byte = [&](qint64 back) { return int(quint8(before[qsizetype(before.size() - back)])); };
    for (qint64 back = 4; back <= qint64(before.size()); ++back) {
        const int code = byte(back - 1);
        const bool hasLength = code >= 0xC0 && code <= 0xFE && !(code >= 0xD0 && code <= 0xDA);
        if (byte(back) == 0xFF && hasLength && qint64(byte(back - 2) << 8 | byte(back - 3)) + 2 == back) {
            return true;
        }
    }
    return false;
}

// Whether the bytes the library skipped before a marker lie between two
// header segments. Before the first scan they always do; later (the tables of
// a progressive picture's next scan) when a segment ends where they begin.
// Skipped before a restart marker or right after a scan, they are data of the
// scan that the decoder could not place: the picture went wrong before them.
bool skippedBetweenSegments(const Reporter& reporter)
{
    if (reporter.readingHeaders) {
        return true;
    }
    const int marker = reporter.manager.msg_parm.i[1];
    if (marker >= 0xD0 && marker <= 0xD7) {
        return false;
    }
    // The library tells them with its reading at the marker, or just past
    // its first bytes when the source read its next step there: the marker
    // starts with the 0xFF bytes before the reading position. Past the file's
    // end the library reads an end-of-image marker of the source's own,
    // after telling that the file ended early; none of the file is kept then.
    qint64 markerAt = reporter.source->readingAt();
    while (reporter.source->byteAt(markerAt - 1) == 0xFF) {
        --markerAt;
    }
    if (reporter.source->byteAt(markerAt) != 0xFF) {
        return false;
    }
    const auto skipped = static_cast<qint64>(reporter.manager.msg_parm.i[0]);
    return skipped <= markerAt && segmentEndsAt(*reporter.source, markerAt - skipped);
}

// Whether a warning of the library means that the picture it decodes is not
// the one the file was made from. Stray bytes between header segments are
// skipped and harm nothing (every viewer shows such a file). An unknown JFIF
// revision or Adobe transform code, or a broken colour profile, leave the
// pixels whole.
bool showsDamage(const Reporter& reporter)
{
    switch (reporter.manager.msg_code) {
    case JWRN_JPEG_EOF:           // the file ends early
    case JWRN_HIT_MARKER:         // a scan's data ends early
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:        // restart markers out of order
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        return true;
    case JWRN_EXTRANEOUS_DATA:
        return !skippedBetweenSegments(reporter);
    default:
        return false;
    }
}

void onMessage(j_common_ptr info, int level)
{
    if (level >= 0) {  // trace messages
        return;
    }
    Reporter& reporter = reporterOf(info);
    ++reporter.manager.num_warnings;
    if (!showsDamage(reporter)) {
        return;
    }
    reporter.damage = reporter.manager.msg_code;
    (*reporter.manager.format_message)(info, reporter.message);
    std::longjmp(reporter.leave, 1);
}

[[noreturn]] void onError(j_common_ptr info)
{
    Reporter& reporter = reporterOf(info);
    reporter.fatal = true;
    (*reporter.manager.format_message)(info, reporter.message);
    if (info->is_decompressor) {
        const auto* decompressor = reinterpret_cast<j_decompress_ptr>(info);
        reporter.width = decompressor->image_width;
        reporter.height = decompressor->image_height;
    }
    std::longjmp(reporter.leave, 1);
}

// The most memory the library may take for its own work. A progressive
// picture is held whole as coefficients until its last scan, two bytes a
// sample: an 8200 x 8200 one fits, one of 16384 x 16384 is too large.
constexpr long maxDecoderMemory = 512L * 1024 * 1024;

// What the header says besides the pixels, kept out of the jumping frame.
struct HeaderFacts {
    QByteArray iccProfile;
    int orientation = 1;
    QSize decoded;  // the size wanted of the decoder, as the file stores it
    bool grey = false;
    int densityUnit = 0;  // 1: dots per inch, 2: dots per centimetre
    int densityX = 0;
    int densityY = 0;

    // The resolution the file states in whole dots a metre, as the toolkit's
    // JPEG reader gives it (documents size pictures by it), turned upright;
    // 0 where it states none.
    QSize dotsPerMetre() const
    {
        QSize dpm;
        if (densityUnit == 1) {
            dpm = QSize(static_cast<int>(100.0 * densityX / 2.54), static_cast<int>(100.0 * densityY / 2.54));
        } else if (densityUnit == 2) {
            dpm = QSize(100 * densityX, 100 * densityY);
        }
        return swapsSides(orientation) ? dpm.transposed() : dpm;
    }
};

// Converts the inverted CMYK that Adobe's programs write (the only kind in
// use) to RGB, as the JPEG reader of the toolkit does.
void cmykToRgb(const JSAMPLE* cmyk, QRgb* out, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        const int k = cmyk[3];
        out[x] = qRgb(k * cmyk[0] / 255, k * cmyk[1] / 255, k * cmyk[2] / 255);
    }
}

// The EXIF orientation among the saved markers, 1 when there is none.
int orientationOf(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1) {
            const QByteArray app1 = QByteArray::fromRawData(reinterpret_cast<const char*>(marker->data),
                                                            static_cast<qsizetype>(marker->data_length));
            if (app1.startsWith(QByteArray("Exif\0", 5))) {
                return exifOrientation(app1);
            }
        }
    }
    return 1;
}

// The numerator (over 8) of the library's scale a part of `part` pixels is
// decoded at for `wanted` pixels: the smallest of 1/8, 1/4 and 1/2 that
// leaves at least twice the wanted pixels each way, else the whole picture.
// The library's smaller scales leave out the detail within its blocks of
// 8 x 8 as they decode, where an average keeps each pixel's share: decoded
// near the size it prints at, lettering prints lighter and its edges softer
// than the file has them (the sample logo, at 3/8, 3.9 levels off an exact
// average of its file as the PDF stores it, 2.4 decoded whole). From twice
// the pixels, the one average into the box does the work, at the halving
// scales: at those in between (3/8, 5/8, 6/8, 7/8) lettering came out up to
// a level off on average however many pixels they left.
unsigned int scaleFor(QSize part, QSize wanted)
{
    for (unsigned int n = 1; n < 8; n *= 2) {
        if ((qint64(part.width()) * n + 7) / 8 >= 2 * qint64(wanted.width()) &&
            (qint64(part.height()) * n + 7) / 8 >= 2 * qint64(wanted.height())) {
            return n;
        }
    }
    return 8;
}

// The decoded pixels (at the scale `n` over 8) that cover the file's `part`.
QRect scaledPart(const QRect& part, unsigned int n, const jpeg_decompress_struct& info)
{
    const auto from = [n](int at) { return int(qint64(at) * n / 8); };
    const auto to = [n](int at) { return int((qint64(at) * n + 7) / 8); };
    const QRect scaled(QPoint(from(part.left()), from(part.top())),
                       QPoint(to(part.left() + part.width()) - 1, to(part.top() + part.height()) - 1));
    return scaled.intersected(QRect(0, 0, int(info.output_width), int(info.output_height)));
}

// Runs the library over the whole file into `out.picture`, its rows averaged
// by `averager` where it is decoded with more pixels than it is read at;
// false when it stopped, with the reason in `reporter` or `out.verdict`.
bool runDecoder(jpeg_decompress_struct& info, JpegFileSource& source, qint64 maxPixels, const PictureBox& box,
                Reporter& reporter, HeaderFacts& facts, BoxAverager& averager, DecodedPicture& out)
{
    info.err = jpeg_std_error(&reporter.manager);
    reporter.manager.error_exit = onError;
    reporter.manager.emit_message = onMessage;
    if (setjmp(reporter.leave) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    reporter.source = &source;
    source.install(&info);
    info.mem->max_memory_to_use = maxDecoderMemory;
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);  // EXIF: the orientation
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);  // the colour profile
    jpeg_read_header(&info, TRUE);
    reporter.readingHeaders = false;
    facts.orientation = orientationOf(info);
    const QSize stored(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    out.size = swapsSides(facts.orientation) ? stored.transposed() : stored;
    if (qint64(info.image_width) * qint64(info.image_height) > maxPixels) {
        out.verdict = DecodedPicture::Verdict::TooLarge;
        jpeg_destroy_decompress(&info);
        return false;
    }
    JOCTET* profile = nullptr;
    unsigned int profileLength = 0;
    if (jpeg_read_icc_profile(&info, &profile, &profileLength)) {
        facts.iccProfile = QByteArray(reinterpret_cast<const char*>(profile), static_cast<qsizetype>(profileLength));
        std::free(profile);
    }
    facts.densityUnit = info.density_unit;
    facts.densityX = info.X_density;
    facts.densityY = info.Y_density;
    const QSize dpm = facts.dotsPerMetre();
    out.dotsPerMetreX = dpm.width();
    out.dotsPerMetreY = dpm.height();
    const PictureBox fileBox = box.withResolution(dpm.width(), dpm.height());
    const QSize wanted = decodedSize(out.size, fileBox);
    facts.decoded = swapsSides(facts.orientation) ? wanted.transposed() : wanted;
    const QRect part = storedPart(shownPart(out.size, fileBox), out.size, facts.orientation);
    info.scale_num = scaleFor(part.size(), facts.decoded);
    info.scale_denom = 8;
    jpeg_calc_output_dimensions(&info);
    QRect decodedPart = scaledPart(part, info.scale_num, info);
    const bool averaged = decodedPart.size() != facts.decoded ||
                          decodedPart != QRect(0, 0, int(info.output_width), int(info.output_height));

    // Straight into the picture's pixels where it is decoded at its size;
    // else into 32-bit rows for the averager (a grey picture made grey again
    // once averaged).
    const J_COLOR_SPACE pixels32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;  // alpha opaque
    QImage::Format format = QImage::Format_RGB32;
    bool cmyk = false;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        facts.grey = true;
        info.out_color_space = averaged ? pixels32 : JCS_GRAYSCALE;
        format = averaged ? QImage::Format_RGB32 : QImage::Format_Grayscale8;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default:
        info.out_color_space = pixels32;
        break;
    }
    jpeg_start_decompress(&info);
    // Only the columns of the part are made pixels, and a block of the
    // library's on either side: the colours of the part's edge pixels are
    // drawn from their neighbours' (a crop's own edge pixels come out
    // otherwise than the whole picture's).
    const int margin = info.max_h_samp_factor * info.min_DCT_scaled_size;
    auto left = JDIMENSION(std::max(0, decodedPart.left() - margin));
    auto width = JDIMENSION(std::min(int(info.output_width), decodedPart.left() + decodedPart.width() + margin)) - left;
    if (width < info.output_width) {
        jpeg_crop_scanline(&info, &left, &width);  // from the start of the library's block `left` lies in
        decodedPart.moveLeft(decodedPart.left() - int(left));
    }
    const QSize decoded(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    out.picture = QImage(facts.decoded, format);
    if (out.picture.isNull() ||
        (averaged && !averager.start(decoded, out.picture, false, BoxAverager::RowOrder::TopDown,
                                     BoxAverager::Columns::Kept, decodedPart))) {  // no memory for it
        out.verdict = DecodedPicture::Verdict::TooLarge;
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The library's own pool, freed by jpeg_destroy_decompress however it
    // ends: a row as the library decodes it, and in 32-bit pixels.
    JSAMPARRAY rows = averaged || cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                                  info.output_width * 4, 2)
                                       : nullptr;
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = rows != nullptr ? rows[0] : out.picture.scanLine(y);
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk) {
            uchar* rgb = averaged ? rows[1] : out.picture.scanLine(y);
            cmykToRgb(rows[0], reinterpret_cast<QRgb*>(rgb), info.output_width);
            row = rgb;
        }
        if (averaged) {
            averager.addRow(y, row, 0, 1);
        }
    }
    if (averaged) {
        averager.finish();
    }
    // Reads on to the end of the image: damage after the last row shows here.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

DecodedPicture decodeJpeg(PictureFile& file, qint64 maxPixels, const PictureBox& box)
{
    DecodedPicture out;
    jpeg_decompress_struct info{};  // zeroed: destroying it is safe however early the library stops
    Reporter reporter;
    HeaderFacts facts;
    BoxAverager averager;
    JpegFileSource source(file);
    if (!runDecoder(info, source, maxPixels, box, reporter, facts, averager, out)) {
        out.picture = QImage();
        if (reporter.fatal) {
            out.decoderMessage = jpegCause(reporter.manager.msg_code, reporter.manager.msg_parm.i,
                                           QString::fromLocal8Bit(reporter.message));
            const QSize stored(static_cast<int>(reporter.width), static_cast<int>(reporter.height));
            out.size = swapsSides(facts.orientation) ? stored.transposed() : stored;
            const int code = reporter.manager.msg_code;
            const bool tooLarge = code == JERR_IMAGE_TOO_BIG || code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY;
            out.verdict = tooLarge ? DecodedPicture::Verdict::TooLarge : DecodedPicture::Verdict::Undecodable;
        } else if (reporter.damage != 0) {
            out.decoderMessage = jpegCause(reporter.manager.msg_code, reporter.manager.msg_parm.i,
                                           QString::fromLocal8Bit(reporter.message));
            out.verdict = reporter.damage == JWRN_JPEG_EOF ? DecodedPicture::Verdict::CutShort
                                                           : DecodedPicture::Verdict::Damaged;
        }
        return out;
    }
    if (facts.grey && out.picture.format() != QImage::Format_Grayscale8) {
        out.picture.convertTo(QImage::Format_Grayscale8);
    }
    if (out.dotsPerMetreX > 0) {
        out.picture.setDotsPerMeterX(out.dotsPerMetreX);
    }
    if (out.dotsPerMetreY > 0) {
        out.picture.setDotsPerMeterY(out.dotsPerMetreY);
    }
    if (facts.orientation != 1) {
        const int dpmX = out.picture.dotsPerMeterX();
        const int dpmY = out.picture.dotsPerMeterY();
        out.picture = orientedUpright(out.picture, facts.orientation);
        out.picture.setDotsPerMeterX(dpmX);
        out.picture.setDotsPerMeterY(dpmY);
    }
    if (!facts.iccProfile.isEmpty()) {
        out.picture.setColorSpace(QColorSpace::fromIccProfile(facts.iccProfile));
    }
    // Its file's losses are in its pixels already: a document may store it
    // as a JPEG again.
    markFromLossyFile(out.picture);
    out.verdict = DecodedPicture::Verdict::Whole;
    return out;
}

}  // namespace corvane::report

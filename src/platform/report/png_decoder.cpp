#include "platform/report/png_decoder.h"

#include <QColorSpace>

#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

namespace corvane::report {

namespace {

// What the library reported and what it works with. The library is C: a
// fatal error leaves the decoding by longjmp back to the frame that called
// setjmp, which holds nothing that needs a destructor; all that outlives the
// jump is in here, in the caller's frame.
struct PngWork {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const QByteArray* bytes = nullptr;
    qsizetype readAt = 0;
    bool cutShort = false;
    QString error;   // the fatal error's words
    QString damage;  // the first warning about the image data
    QByteArray iccProfile;
    bool sRgb = false;
    bool alpha = false;
    int dotsPerMetreX = 0;  // 0: the file gives no resolution
    int dotsPerMetreY = 0;
    QSize decoded;
    std::vector<png_bytep> rows;       // an interlaced picture's rows
    QByteArray row;                    // one decoded row, four bytes a pixel
    std::vector<int> column;           // each file column's column in the picture
    std::vector<int> columnWidth;      // file columns in each picture column
    std::vector<quint64> sums;         // a picture row's sums of its file pixels
};

PngWork& workOf(png_structp png)
{
    return *static_cast<PngWork*>(png_get_error_ptr(png));
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    PngWork& work = workOf(png);
    if (work.error.isEmpty()) {
        work.error = QString::fromLatin1(message);
    }
    png_longjmp(png, 1);
}

// Warnings about ancillary chunks leave the pixels whole; one while the image
// data is read (its compressed stream ends wrong or fails its checksum) means
// the pixels are not the ones the file was made with.
void onWarning(png_structp png, png_const_charp message)
{
    PngWork& work = workOf(png);
    constexpr png_uint_32 imageData = 0x49444154;  // "IDAT"
    if (png_get_io_chunk_type(png) == imageData && work.damage.isEmpty()) {
        work.damage = QString::fromLatin1(message);
    }
}

void readBytes(png_structp png, png_bytep into, png_size_t length)
{
    PngWork& work = *static_cast<PngWork*>(png_get_io_ptr(png));
    if (qsizetype(length) > work.bytes->size() - work.readAt) {
        work.cutShort = true;
        png_error(png, "the file ends early");
    }
    std::memcpy(into, work.bytes->constData() + work.readAt, length);
    work.readAt += qsizetype(length);
}

// A file row of RGBA bytes as the picture's pixels.
void toPixels(const uchar* rgba, QRgb* out, int width)
{
    for (int x = 0; x < width; ++x, rgba += 4) {
        out[x] = qRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
}

// Reads the rows one by one, each averaged into the picture row it falls in.
void readAveraged(PngWork& work, QSize size, QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    work.column.resize(size_t(size.width()));
    work.columnWidth.assign(size_t(width), 0);
    for (int x = 0; x < size.width(); ++x) {
        work.column[size_t(x)] = int(qint64(x) * width / size.width());
        ++work.columnWidth[size_t(work.column[size_t(x)])];
    }
    work.sums.assign(size_t(width) * 4, 0);
    int rowsIn = 0;
    int current = 0;
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<png_bytep>(work.row.data());
        png_read_row(work.png, row, nullptr);
        for (int x = 0; x < size.width(); ++x, row += 4) {
            quint64* sum = &work.sums[size_t(work.column[size_t(x)]) * 4];
            if (work.alpha) {  // premultiplied, so that a clear pixel's colour counts for nothing
                sum[0] += quint64(row[0]) * row[3];
                sum[1] += quint64(row[1]) * row[3];
                sum[2] += quint64(row[2]) * row[3];
                sum[3] += row[3];
            } else {
                sum[0] += row[0];
                sum[1] += row[1];
                sum[2] += row[2];
            }
        }
        ++rowsIn;
        const int next = y + 1 == size.height() ? height : int(qint64(y + 1) * height / size.height());
        if (next == current) {
            continue;
        }
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(current));
        for (int x = 0; x < width; ++x) {
            const quint64* sum = &work.sums[size_t(x) * 4];
            const quint64 count = quint64(work.columnWidth[size_t(x)]) * quint64(rowsIn);
            const quint64 scale = work.alpha ? count * 255 : count;
            const auto mean = [&](quint64 total, quint64 by) { return int((total + by / 2) / by); };
            out[x] = qRgba(mean(sum[0], scale), mean(sum[1], scale), mean(sum[2], scale),
                           work.alpha ? mean(sum[3], count) : 255);
        }
        std::fill(work.sums.begin(), work.sums.end(), 0);
        rowsIn = 0;
        current = next;
    }
}

// Runs the library over the whole file into `out.picture`; false when it
// stopped, with the reason in `work` or `out.verdict`.
bool runDecoder(PngWork& work, qint64 maxDataBytes, qint64 maxWholeBytes, const PictureBox& box, DecodedPicture& out)
{
    if (setjmp(png_jmpbuf(work.png)) != 0) {
        return false;
    }
    png_set_read_fn(work.png, &work, readBytes);
    png_read_info(work.png, work.info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colours = 0;
    int interlace = 0;
    png_get_IHDR(work.png, work.info, &width, &height, &depth, &colours, &interlace, nullptr, nullptr);
    out.size = QSize(int(width), int(height));
    if (qint64(png_get_rowbytes(work.png, work.info)) * qint64(height) > maxDataBytes) {
        out.verdict = DecodedPicture::Verdict::TooLarge;
        return false;
    }
    png_uint_32 dpmX = 0;
    png_uint_32 dpmY = 0;
    int unit = 0;
    if (png_get_pHYs(work.png, work.info, &dpmX, &dpmY, &unit) != 0 && unit == PNG_RESOLUTION_METER) {
        work.dotsPerMetreX = int(dpmX);
        work.dotsPerMetreY = int(dpmY);
    }
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 profileLength = 0;
    if (png_get_iCCP(work.png, work.info, &name, &compression, &profile, &profileLength) != 0) {
        work.iccProfile = QByteArray(reinterpret_cast<const char*>(profile), qsizetype(profileLength));
    }
    int intent = 0;
    work.sRgb = png_get_sRGB(work.png, work.info, &intent) != 0;

    // Every kind as eight-bit RGBA.
    work.alpha = (colours & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(work.png, work.info, PNG_INFO_tRNS) != 0;
    png_set_expand(work.png);
    png_set_scale_16(work.png);
    png_set_gray_to_rgb(work.png);
    if (!work.alpha) {
        png_set_filler(work.png, 0xFF, PNG_FILLER_AFTER);
    }
    const int passes = png_set_interlace_handling(work.png);
    png_read_update_info(work.png, work.info);
    work.row.resize(qsizetype(width) * 4);

    const QImage::Format format = work.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QSize decoded = decodedSize(out.size, box).boundedTo(out.size);
    work.decoded = decoded;
    QImage& picture = out.picture;  // in the caller's frame: freed however the library stops
    if (passes > 1) {
        // The passes fill in each other's rows: the picture is held whole.
        if (qint64(width) * qint64(height) * 4 > maxWholeBytes) {
            out.verdict = DecodedPicture::Verdict::TooLarge;
            return false;
        }
        picture = QImage(out.size, work.alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
        if (picture.isNull()) {
            out.verdict = DecodedPicture::Verdict::TooLarge;
            return false;
        }
        work.rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) {
            work.rows[y] = picture.scanLine(int(y));
        }
        png_read_image(work.png, work.rows.data());
        picture.convertTo(format);
    } else {
        picture = QImage(decoded, decoded == out.size ? format : work.alpha ? QImage::Format_ARGB32_Premultiplied : format);
        if (picture.isNull()) {
            out.verdict = DecodedPicture::Verdict::TooLarge;
            return false;
        }
        if (decoded == out.size) {
            for (int y = 0; y < out.size.height(); ++y) {
                auto* row = reinterpret_cast<png_bytep>(work.row.data());
                png_read_row(work.png, row, nullptr);
                toPixels(row, reinterpret_cast<QRgb*>(picture.scanLine(y)), out.size.width());
            }
        } else {
            readAveraged(work, out.size, picture);
        }
    }
    // Reads on to the end of the image data: its checksum is checked here.
    png_read_end(work.png, nullptr);
    return true;
}

}  // namespace

DecodedPicture decodePng(const QByteArray& bytes, qint64 maxDataBytes, qint64 maxWholeBytes, const PictureBox& box)
{
    DecodedPicture out;
    PngWork work;
    work.bytes = &bytes;
    work.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &work, onError, onWarning);
    if (work.png != nullptr) {
        work.info = png_create_info_struct(work.png);
    }
    if (work.info == nullptr) {
        png_destroy_read_struct(&work.png, nullptr, nullptr);
        out.verdict = DecodedPicture::Verdict::TooLarge;
        return out;
    }
    const bool decoded = runDecoder(work, maxDataBytes, maxWholeBytes, box, out);
    png_destroy_read_struct(&work.png, &work.info, nullptr);
    if (!decoded || !work.damage.isEmpty()) {
        out.picture = QImage();
        if (out.verdict == DecodedPicture::Verdict::TooLarge) {
            return out;
        }
        if (work.cutShort) {
            out.verdict = DecodedPicture::Verdict::CutShort;
        } else if (!work.damage.isEmpty()) {
            out.verdict = DecodedPicture::Verdict::Damaged;
            out.decoderMessage = work.damage;
        } else {
            // Before its pixels the file is not a PNG the library can read;
            // from them on, its data is damaged.
            out.verdict = out.size.isEmpty() ? DecodedPicture::Verdict::Undecodable : DecodedPicture::Verdict::Damaged;
            out.decoderMessage = work.error;
        }
        return out;
    }
    if (out.picture.size() != work.decoded) {
        out.picture = out.picture.scaled(work.decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (work.dotsPerMetreX > 0 && work.dotsPerMetreY > 0) {
        out.picture.setDotsPerMeterX(work.dotsPerMetreX);
        out.picture.setDotsPerMeterY(work.dotsPerMetreY);
    }
    if (!work.iccProfile.isEmpty()) {
        out.picture.setColorSpace(QColorSpace::fromIccProfile(work.iccProfile));
    } else if (work.sRgb) {
        out.picture.setColorSpace(QColorSpace::SRgb);
    }
    out.verdict = DecodedPicture::Verdict::Whole;
    return out;
}

}  // namespace corvane::report

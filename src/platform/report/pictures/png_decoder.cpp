#include "platform/report/pictures/png_decoder.h"

#include "platform/report/pictures/box_averager.h"
#include "platform/report/pictures/exif_orientation.h"
#include "platform/report/pictures/png_causes.h"

#include <QByteArrayView>
#include <QColorSpace>

#include <csetjmp>
#include <cstring>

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
    PictureFile* file = nullptr;
    bool cutShort = false;
    QString error;   // the fatal error's words
    QString damage;  // the cause of the first warning that shows damage
    QByteArray iccProfile;
    bool sRgb = false;
    bool alpha = false;
    int dotsPerMetreX = 0;  // 0: the file gives no resolution
    int dotsPerMetreY = 0;
    int orientation = 1;    // as an eXIf chunk before the image data states it
    // As the first eXIf chunk read so far states it; the later ones are left
    // out. And whether the eXIf chunk being read fails its checksum.
    int exifOrientation = 1;
    bool exifRead = false;
    bool exifChecksumFailed = false;
    QSize decoded;          // the size wanted of the decoding, as the file stores the picture
    QByteArray row;         // one decoded row, in the picture's 32-bit pixels
    BoxAverager averager;   // the rows averaged into a smaller picture
};

PngWork& workOf(png_structp png)
{
    return *static_cast<PngWork*>(png_get_error_ptr(png));
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    PngWork& work = workOf(png);
    if (work.error.isEmpty()) {
        work.error = pngCause(message);
    }
    png_longjmp(png, 1);
}

// Warnings about ancillary chunks leave the pixels as the library reads
// them, and the picture prints so: it leaves out a chunk out of place,
// repeated or of a wrong length, and takes a transparent grey level or
// colour beyond the picture's depth in its low bits. One while the image
// data is read (its compressed stream ends wrong or fails its checksum)
// means the pixels are not the ones the file was made with; and so does a
// transparency (tRNS) chunk that fails its checksum in a picture that takes
// its clear pixels from it: the library leaves it out, and its clear pixels
// would print in the colours hidden under them.
void onWarning(png_structp png, png_const_charp message)
{
    PngWork& work = workOf(png);
    constexpr png_uint_32 exif = 0x65584966;  // "eXIf"
    const png_uint_32 chunk = png_get_io_chunk_type(png);
    // The library's words for a chunk whose checksum fails, after the chunk's name.
    const bool checksumFails = QByteArrayView(message).endsWith("CRC error");
    if (chunk == exif && checksumFails) {
        work.exifChecksumFailed = true;
    }
    if (!work.damage.isEmpty()) {
        return;
    }
    constexpr png_uint_32 imageData = 0x49444154;     // "IDAT"
    constexpr png_uint_32 transparency = 0x74524E53;  // "tRNS"
    // A header's fault is told as a warning before the one error that
    // refuses every faulty header: the warning says which fault it is.
    constexpr png_uint_32 header = 0x49484452;  // "IHDR"
    if (chunk == header && work.error.isEmpty()) {
        work.error = pngCause(message);
    }
    if (chunk == imageData) {
        work.damage = pngCause(message);
        return;
    }
    const bool ownAlpha = (png_get_color_type(png, work.info) & PNG_COLOR_MASK_ALPHA) != 0;
    if (chunk == transparency && !ownAlpha && checksumFails) {
        work.damage = pngCause(message);
    }
}

// The chunks whose data the program uses besides the picture's own (its
// header, palette, transparency and image data, which the library always
// reads): the resolution, the colour profile or the sRGB statement.
constexpr png_byte usedChunks[] = {'p', 'H', 'Y', 's', '\0', 'i', 'C', 'C', 'P', '\0', 's', 'R', 'G', 'B', '\0'};
// The EXIF data with the orientation, which the library hands over as a chunk
// it does not know (onExifChunk): its own reading of the chunk allocates the
// whole length the chunk claims before it reads any of it.
constexpr png_byte exifChunk[] = {'e', 'X', 'I', 'f', '\0'};

// The most the library may allocate for one chunk the program keeps (a colour
// profile, inflated, is the largest), as its build sets it by default.
constexpr png_alloc_size_t maxChunkBytes = 8000000;

// Takes the orientation from the first eXIf chunk the library would keep:
// one after the header, of two bytes or more that start with the byte order
// ("II" or "MM"), whose checksum holds. The library reads the chunk in whole
// into memory only when it is no longer than `maxChunkBytes`; a longer one
// is skipped as it is read, and never comes here.
int onExifChunk(png_structp png, png_unknown_chunkp chunk)
{
    PngWork& work = *static_cast<PngWork*>(png_get_user_chunk_ptr(png));
    if ((chunk->location & PNG_HAVE_IHDR) == 0) {
        png_chunk_error(png, "missing IHDR");
    }
    const auto* data = reinterpret_cast<const char*>(chunk->data);
    if (work.exifRead || work.exifChecksumFailed || chunk->size < 2 || data == nullptr || data[0] != data[1] ||
        (data[0] != 'I' && data[0] != 'M')) {
        return 1;
    }
    work.exifRead = true;
    work.exifOrientation = tiffOrientation(QByteArray::fromRawData(data, qsizetype(chunk->size)));
    return 1;
}

void readBytes(png_structp png, png_bytep into, png_size_t length)
{
    PngWork& work = *static_cast<PngWork*>(png_get_io_ptr(png));
    if (work.file->read(reinterpret_cast<char*>(into), qint64(length)) != qint64(length)) {
        work.cutShort = true;
        png_error(png, "the file ends early");
    }
    // Only an eXIf chunk goes to onExifChunk: with it set, the library would
    // read every chunk it does not know into memory (up to `maxChunkBytes`)
    // before it hands it over, where it skips them unread without.
    if (png_get_io_state(png) == (PNG_IO_READING | PNG_IO_CHUNK_HDR) && length == 8) {
        const bool exif = std::memcmp(into + 4, exifChunk, 4) == 0;
        work.exifChecksumFailed = false;
        png_set_read_user_chunk_fn(png, &work, exif ? onExifChunk : nullptr);
    }
}

// Every other chunk is skipped as it is read, never kept: the library
// allocates and clears a text chunk's whole length before it reads its data,
// two gigabytes for a file of a few bytes that claims them.
void readOnlyUsedChunks(PngWork& work)
{
    png_set_keep_unknown_chunks(work.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(work.png, PNG_HANDLE_CHUNK_AS_DEFAULT, usedChunks, int(sizeof(usedChunks) / 5));
    png_set_keep_unknown_chunks(work.png, PNG_HANDLE_CHUNK_ALWAYS, exifChunk, 1);
    png_set_chunk_malloc_max(work.png, maxChunkBytes);
}

// Reads the rows, of every pass of an interlaced file, each pixel into the
// printed pixels it covers. A pass that holds a file row hands over only its
// own pixels of the row (at columns first, first + step, ...).
void readAveraged(PngWork& work, int passes, int width, int height)
{
    auto* row = reinterpret_cast<png_bytep>(work.row.data());
    for (int pass = 0; pass < passes; ++pass) {
        const bool passHasColumns = passes == 1 || PNG_PASS_COLS(png_uint_32(width), pass) > 0;
        for (int y = 0; y < height; ++y) {
            if (passes > 1 && !(passHasColumns && PNG_ROW_IN_INTERLACE_PASS(y, pass))) {
                png_read_row(work.png, nullptr, nullptr);  // not in this pass: the library only counts it
                continue;
            }
            png_read_row(work.png, row, nullptr);
            const int firstColumn = passes == 1 ? 0 : PNG_PASS_START_COL(pass);
            const int columnStep = passes == 1 ? 1 : PNG_PASS_COL_OFFSET(pass);
            work.averager.addRow(y, row, firstColumn, columnStep);
        }
    }
    work.averager.finish();
}

// Runs the library over the whole file into `out.picture`; false when it
// stopped, with the reason in `work` or `out.verdict`.
bool runDecoder(PngWork& work, qint64 maxDataBytes, const PictureBox& box, DecodedPicture& out)
{
    if (setjmp(png_jmpbuf(work.png)) != 0) {
        return false;
    }
    png_set_read_fn(work.png, &work, readBytes);
    readOnlyUsedChunks(work);
    png_read_info(work.png, work.info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colours = 0;
    png_get_IHDR(work.png, work.info, &width, &height, &depth, &colours, nullptr, nullptr, nullptr);
    const QSize stored{int(width), int(height)};
    work.orientation = work.exifOrientation;
    out.size = swapsSides(work.orientation) ? stored.transposed() : stored;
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

    // Every kind as eight bits a channel, straight into the picture's 32-bit
    // pixels (alpha opaque where the file has none).
    work.alpha = (colours & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(work.png, work.info, PNG_INFO_tRNS) != 0;
    png_set_expand(work.png);
    png_set_scale_16(work.png);
    png_set_gray_to_rgb(work.png);
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        png_set_bgr(work.png);
        png_set_filler(work.png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(work.png);
        png_set_filler(work.png, 0xFF, PNG_FILLER_BEFORE);
    }
    const int passes = png_set_interlace_handling(work.png);
    png_read_update_info(work.png, work.info);
    const qint64 rowBytes = qint64(png_get_rowbytes(work.png, work.info));
    if (png_get_channels(work.png, work.info) != 4 || png_get_bit_depth(work.png, work.info) != 8 ||
        rowBytes != qint64(width) * 4) {
        png_error(work.png, "the rows do not come as four bytes a pixel");
    }

    const bool turned = swapsSides(work.orientation);
    out.dotsPerMetreX = turned ? work.dotsPerMetreY : work.dotsPerMetreX;
    out.dotsPerMetreY = turned ? work.dotsPerMetreX : work.dotsPerMetreY;
    const QSize wanted = decodedSize(out.size, box.withResolution(out.dotsPerMetreX, out.dotsPerMetreY));
    work.decoded = turned ? wanted.transposed() : wanted;
    QImage& picture = out.picture;  // in the caller's frame: freed however the library stops
    if (work.decoded == stored) {
        picture = QImage(stored, work.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (picture.isNull()) {
            out.verdict = DecodedPicture::Verdict::TooLarge;
            return false;
        }
        // Each pass lands its own pixels of a row where they belong.
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < stored.height(); ++y) {
                png_read_row(work.png, picture.scanLine(y), nullptr);
            }
        }
    } else {
        picture = QImage(work.decoded, work.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        work.row.resize(qsizetype(rowBytes));
        // Only the part a clipped box shows, as the file stores it.
        const QRect part = storedPart(shownPart(out.size, box.withResolution(out.dotsPerMetreX, out.dotsPerMetreY)),
                                      out.size, work.orientation);
        if (picture.isNull() || !work.averager.start(stored, picture, work.alpha, passes == 1, part)) {
            out.verdict = DecodedPicture::Verdict::TooLarge;
            return false;
        }
        readAveraged(work, passes, stored.width(), stored.height());
    }
    // Reads on to the end of the image data: its checksum is checked here.
    png_read_end(work.png, work.info);
    return true;
}

}  // namespace

DecodedPicture decodePng(PictureFile& file, qint64 maxDataBytes, const PictureBox& box)
{
    DecodedPicture out;
    PngWork work;
    work.file = &file;
    work.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &work, onError, onWarning);
    if (work.png != nullptr) {
        work.info = png_create_info_struct(work.png);
    }
    if (work.info == nullptr) {
        png_destroy_read_struct(&work.png, nullptr, nullptr);
        out.verdict = DecodedPicture::Verdict::TooLarge;
        return out;
    }
    const bool decoded = runDecoder(work, maxDataBytes, box, out);
    // An eXIf chunk after the image data is obeyed as well, though the
    // picture was decoded for its box as it is stored.
    const int orientation = decoded ? work.exifOrientation : work.orientation;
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
    if (work.dotsPerMetreX > 0 && work.dotsPerMetreY > 0) {
        out.picture.setDotsPerMeterX(swapsSides(orientation) ? work.dotsPerMetreY : work.dotsPerMetreX);
        out.picture.setDotsPerMeterY(swapsSides(orientation) ? work.dotsPerMetreX : work.dotsPerMetreY);
    }
    if (orientation != 1) {
        const int dpmX = out.picture.dotsPerMeterX();
        const int dpmY = out.picture.dotsPerMeterY();
        out.picture = orientedUpright(out.picture, orientation);
        out.picture.setDotsPerMeterX(dpmX);
        out.picture.setDotsPerMeterY(dpmY);
        if (orientation != work.orientation) {
            const QSize stored = swapsSides(work.orientation) ? out.size.transposed() : out.size;
            out.size = swapsSides(orientation) ? stored.transposed() : stored;
            out.dotsPerMetreX = swapsSides(orientation) ? work.dotsPerMetreY : work.dotsPerMetreX;
            out.dotsPerMetreY = swapsSides(orientation) ? work.dotsPerMetreX : work.dotsPerMetreY;
            const QSize wanted = decodedSize(out.size, box.withResolution(out.dotsPerMetreX, out.dotsPerMetreY));
            if (out.picture.size() != wanted) {
                out.picture = out.picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
        }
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

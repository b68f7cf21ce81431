#include "platform/report/pictures/picture_file.h"

#include "platform/base/error.h"
#include "platform/report/pictures/gif_decoder.h"
#include "platform/report/pictures/jpeg_decoder.h"
#include "platform/report/pictures/painted_pixels.h"
#include "platform/report/pictures/picture_completeness.h"
#include "platform/report/pictures/picture_file_device.h"
#include "platform/report/pictures/picture_file_read.h"
#include "platform/report/pictures/png_decoder.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane::report {

namespace {

// The few pictures of the documents, decoded once per run: every print shows
// the same logo and pictures. A file changed on disk is read again.
struct CachedPicture {
    qint64 size = -1;
    QDateTime modified;
    QImage picture;
};

QHash<QString, CachedPicture>& pictureCache()
{
    static QHash<QString, CachedPicture> cache;
    return cache;
}

constexpr qsizetype maxCachedPictures = 16;

// The most pixels a JPEG may have, and the most bytes of rows a PNG may
// hold. Their rows are decoded one by one into the size the box needs, so
// memory is no limit (but for a progressive JPEG, held whole by the JPEG
// library within its own cap); the time is: a few seconds for the largest
// (16384 x 16384 pixels, or a PNG's gigabyte of rows).
constexpr qint64 maxPicturePixels = qint64(1) << 28;
constexpr qint64 maxPngDataBytes = qint64(1) << 30;

// The most memory a BMP or GIF may take, decoded whole by the toolkit's
// reader (which cannot decode them smaller), four bytes a pixel: 256 MB, so
// 67.1 million pixels (8192 x 8192; a 5800 x 6000 GIF takes 139 MB). The
// file itself is read in steps, never held. The reader allows no more than
// its limit, which is the process's and stays lower for every other read; it
// is raised to this for the one read of such a picture
// (ReaderAllocationLimit).
constexpr qint64 maxReaderPictureBytes = qint64(256) * 1024 * 1024;

// The most pixels a GIF's screen (its picture) may have: as many as a BMP
// may. Its rows are decoded one by one into the size the box needs, so
// memory is no limit; the time is.
constexpr qint64 maxGifPixels = maxReaderPictureBytes / 4;

// The largest file a picture may come in: the largest PNG's rows stored
// without compression (a gigabyte), with an eighth more for the stream's and
// the chunks' own bytes (5 bytes in 65535, and 12 a chunk). A JPEG of the
// most pixels, even of noise at the highest quality, or a BMP the reader may
// decode whole, takes less. Anything larger is no picture the program prints,
// and is refused before a byte of it is read.
constexpr qint64 maxPictureFileBytes = maxPngDataBytes + maxPngDataBytes / 8;

Error unreadable(const QString& path, const QString& reason)
{
    return Error(ErrorNumber::FileNotFound, QStringLiteral("LoadPicture"),
                 QStringLiteral("无法读取图片文件：%1（%2）").arg(path, reason));
}

Error fileTooLarge(const QString& path, qint64 bytes)
{
    return Error(ErrorNumber::FileNotFound, QStringLiteral("LoadPicture"),
                 QStringLiteral("图片过大：%1（文件有%2 MB，超出了图片文件能有的大小%3 MB）")
                     .arg(path)
                     .arg(bytes / (1024 * 1024))
                     .arg(maxPictureFileBytes / (1024 * 1024)));
}

Error tooLarge(const QString& path, QSize size)
{
    return Error(ErrorNumber::FileNotFound, QStringLiteral("LoadPicture"),
                 QStringLiteral("图片过大：%1（%2×%3像素，超出了程序能处理的大小）")
                     .arg(path)
                     .arg(size.width())
                     .arg(size.height()));
}

// Dots per metre of a picture that does not give its resolution: 96 dpi.
constexpr double defaultDotsPerMetre = 96.0 / 0.0254;

// The picture read with fewer pixels than its file's `original` size keeps
// its natural size (by which documents size it): its resolution is lowered
// with its pixels.
QImage withNaturalSize(QImage picture, QSize original)
{
    if (original.isValid() && picture.size() != original) {
        const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : defaultDotsPerMetre;
        const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : defaultDotsPerMetre;
        picture.setDotsPerMeterX(static_cast<int>(std::lround(dpmX * picture.width() / original.width())));
        picture.setDotsPerMeterY(static_cast<int>(std::lround(dpmY * picture.height() / original.height())));
    }
    return picture;
}

const QString cutShort = QStringLiteral("图片数据不完整，文件已损坏");
const QString damaged = QStringLiteral("图片数据已损坏");

QString damagedBecause(const QString& decoderMessage)
{
    return decoderMessage.isEmpty() ? damaged : damaged + QStringLiteral("：") + decoderMessage;
}

// The picture a decoder made of the file, or its refusal as the agent reads it.
QImage judged(const QString& path, DecodedPicture decoded)
{
    switch (decoded.verdict) {
    case DecodedPicture::Verdict::Whole:
        return withNaturalSize(std::move(decoded.picture), decoded.size);
    case DecodedPicture::Verdict::TooLarge:
        throw tooLarge(path, decoded.size);
    case DecodedPicture::Verdict::CutShort:
        throw unreadable(path, cutShort);
    case DecodedPicture::Verdict::Damaged:
        throw unreadable(path, damagedBecause(decoded.decoderMessage));
    case DecodedPicture::Verdict::Undecodable:
        break;
    }
    throw unreadable(path, QStringLiteral("无法解码：%1").arg(decoded.decoderMessage));
}

const QString notAPictureKind = QStringLiteral("不是程序能读取的图片格式");

// The reader's reason in the agent's words (its own are English).
QString readerReason(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::UnsupportedFormatError:
        return notAPictureKind;
    default:
        return damaged;
    }
}

// The toolkit's readers refuse a picture that takes more than their limit,
// which is the process's: it is raised for the one read of a picture they
// decode whole and set back however that read ends, so that no other read
// (an icon, a file the agent opens) is allowed more. Pictures are read on
// the thread that prints.
class ReaderAllocationLimit {
public:
    explicit ReaderAllocationLimit(qint64 bytes) : m_before(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(static_cast<int>(bytes / (1024 * 1024)));
    }
    ~ReaderAllocationLimit() { QImageReader::setAllocationLimit(m_before); }
    ReaderAllocationLimit(const ReaderAllocationLimit&) = delete;
    ReaderAllocationLimit& operator=(const ReaderAllocationLimit&) = delete;

private:
    int m_before;
};

QImage decodedByReader(const QString& path, PictureFile& file, const PictureBox& box, const QByteArray& format)
{
    // Checked before decoding: a decoder makes what it can of a file broken
    // off halfway and hands back a picture with a blank band. The codes are
    // followed as the reader will follow them, to know which pixels they
    // paint.
    PictureJudgement judgement = judgePictureData(file, format, maxReaderPictureBytes / 4);
    switch (judgement.data) {
    case PictureData::Whole:
        break;
    case PictureData::CutShort:
        throw unreadable(path, file.state() == PictureFile::State::Open ? cutShort : file.reason());
    case PictureData::Undecodable:
        throw unreadable(path, QStringLiteral("不是程序能读取的图片格式：文件的压缩方式不受支持"));
    case PictureData::TooLarge:
        throw tooLarge(path, judgement.size);
    }
    PictureFileDevice device(file);
    // The kind is the one its first bytes told: no other reader is tried.
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    // These readers decode the whole picture, four bytes a pixel, before it
    // is made smaller. (The BMP reader gives a picture stored from the top
    // down a negative height.)
    const QSize stored = reader.size();
    const QSize size(qAbs(stored.width()), qAbs(stored.height()));
    if (qint64(size.width()) * qint64(size.height()) * 4 > maxReaderPictureBytes) {
        throw tooLarge(path, size);
    }
    QImage picture;
    {
        const ReaderAllocationLimit limit(maxReaderPictureBytes);
        picture = reader.read();
    }
    if (file.state() != PictureFile::State::Open) {
        throw unreadable(path, file.reason());
    }
    if (picture.isNull()) {
        throw unreadable(path, readerReason(reader.error()));
    }
    // The pixels no code painted print as the page beneath them, made so
    // before the picture is scaled: scaled, they would mix into the pixels
    // around them.
    picture = withUnpaintedClear(std::move(picture), judgement.painted);
    if (picture.isNull()) {
        throw unreadable(path, damaged);
    }
    const QSize decoded = decodedSize(size, box);
    if (!size.isEmpty() && decoded != size) {
        // As the reader scales a picture it is asked to read smaller.
        picture = picture.scaled(decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return withNaturalSize(std::move(picture), size);
}

// The kinds the toolkit's readers decode for the program (JPEGs and PNGs
// have decoders of their own), known by the first bytes of every file of
// them; none for any other.
QByteArray readerFormat(const QByteArray& signature)
{
    if (signature.startsWith("BM")) {
        return QByteArrayLiteral("bmp");
    }
    if (signature.startsWith("GIF87a") || signature.startsWith("GIF89a")) {
        return QByteArrayLiteral("gif");
    }
    return {};
}

}  // namespace

QImage loadPictureFile(const QString& path, const PictureBox& box)
{
    const QFileInfo file(path);
    const QString key = QStringLiteral("%1|%2x%3|%4")
                            .arg(file.absoluteFilePath())
                            .arg(box.pixels.width())
                            .arg(box.pixels.height())
                            .arg(int(box.fit));
    auto& cache = pictureCache();
    if (file.isFile()) {
        const auto it = cache.constFind(key);
        if (it != cache.constEnd() && it->size == file.size() && it->modified == file.lastModified()) {
            return it->picture;
        }
    }
    // Opened here, not by the reader: the reader calls every file it cannot
    // open "not found", a picture without read permission or a folder in its
    // place included, and reads whatever a name leads to, a pipe or a device
    // that never ends too. Opened by the system, so that the agent reads its
    // reason in Chinese (the toolkit gives only its English words).
    PictureFile opened(path, maxPictureFileBytes);
    switch (opened.state()) {
    case PictureFile::State::Open:
        break;
    case PictureFile::State::TooLarge:
        throw fileTooLarge(path, opened.size());
    case PictureFile::State::Unreadable:
        throw unreadable(path, opened.reason());
    }
    // JPEGs and PNGs are judged by their own library while it decodes them,
    // as only the decoder sees damage inside the compressed data; the others
    // by their reader, after a check of their length where the reader does
    // not check it. (Each kind is known by the first bytes of every file of
    // it, as the reader knows them.) Every decoder reads the file in steps as
    // it needs its bytes; a file that changes under it, or that the system
    // stops reading, is refused for that, whatever the decoder made of it.
    QByteArray signature(8, '\0');
    signature.truncate(qsizetype(std::max<qint64>(opened.read(signature.data(), signature.size()), 0)));
    if (opened.state() != PictureFile::State::Open || !opened.seek(0)) {
        throw unreadable(path, opened.reason());
    }
    const auto decodedByLibrary = [&](DecodedPicture decoded) {
        if (opened.state() != PictureFile::State::Open) {
            throw unreadable(path, opened.reason());
        }
        return judged(path, std::move(decoded));
    };
    // Only JPEG, PNG, BMP and GIF are the program's: a file of any other kind
    // the toolkit could read (its other readers) is refused before a reader
    // decodes it.
    const QByteArray readerKind = readerFormat(signature);
    const bool jpeg = signature.startsWith("\xFF\xD8");
    const bool png = signature.startsWith("\x89PNG\r\n\x1A\n");
    if (!jpeg && !png && readerKind.isEmpty()) {
        throw unreadable(path, notAPictureKind);
    }
    const bool gif = readerKind == "gif";
    QImage picture = jpeg  ? decodedByLibrary(decodeJpeg(opened, maxPicturePixels, box))
                     : png ? decodedByLibrary(decodePng(opened, maxPngDataBytes, box))
                     : gif ? decodedByLibrary(decodeGif(opened, maxGifPixels, box))
                           : decodedByReader(path, opened, box, readerKind);
    if (!opened.endsAsOpened()) {
        throw unreadable(path, opened.reason());
    }
    if (cache.size() >= maxCachedPictures) {
        cache.clear();
    }
    cache.insert(key, CachedPicture{file.size(), file.lastModified(), picture});
    return picture;
}

QSize himetricSize(const QImage& picture)
{
    const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : defaultDotsPerMetre;
    const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : defaultDotsPerMetre;
    // hundredths of a millimetre per metre: 100,000.
    return QSize(static_cast<int>(std::lround(picture.width() / dpmX * 100000.0)),
                 static_cast<int>(std::lround(picture.height() / dpmY * 100000.0)));
}

}  // namespace corvane::report

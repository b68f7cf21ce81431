#include "platform/report/pictures/exif_orientation.h"

#include <QTransform>
#include <QtEndian>

namespace corvane::report {

namespace {

constexpr quint16 orientationTag = 0x0112;
constexpr quint16 shortType = 3;

// What an EXIF block starts with in a JPEG, before the TIFF header.
constexpr QByteArrayView exifSignature("Exif\0\0", 6);

}  // namespace

int exifOrientation(const QByteArray& app1)
{
    return app1.startsWith(exifSignature) ? tiffOrientation(app1) : 1;
}

int tiffOrientation(const QByteArray& block)
{
    // A TIFF header: the byte order, 42, the offset of the first directory
    // (from the header). Every offset and count comes from the file and is
    // checked against the block before it is followed.
    const qsizetype tiffAt = block.startsWith(exifSignature) ? exifSignature.size() : 0;
    if (block.size() < tiffAt + 8) {
        return 1;
    }
    const auto* tiff = reinterpret_cast<const uchar*>(block.constData()) + tiffAt;
    const qsizetype size = block.size() - tiffAt;
    bool little = false;
    if (tiff[0] == 'I' && tiff[1] == 'I') {
        little = true;
    } else if (!(tiff[0] == 'M' && tiff[1] == 'M')) {
        return 1;
    }
    const auto u16 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint16>(tiff + at) : qFromBigEndian<quint16>(tiff + at);
    };
    const auto u32 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint32>(tiff + at) : qFromBigEndian<quint32>(tiff + at);
    };
    if (u16(2) != 42) {
        return 1;
    }
    const qint64 directory = u32(4);
    if (directory < 8 || directory + 2 > size) {
        return 1;
    }
    const int entries = u16(directory);
    for (int i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + qint64(i) * 12;
        if (entry + 12 > size) {
            return 1;
        }
        if (u16(entry) == orientationTag) {
            const int value = u16(entry + 8);
            const bool valid = u16(entry + 2) == shortType && u32(entry + 4) == 1 && value >= 1 && value <= 8;
            return valid ? value : 1;
        }
    }
    return 1;
}

bool swapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

namespace {

// How an orientation turns a stored picture upright: mirrored (left to right)
// and flipped (top to bottom) first, then turned a quarter clockwise where it
// swaps the sides, as the orientations are defined: 2 mirror, 3 half turn,
// 4 flip, 5 flip and turn, 6 turn, 7 mirror and turn, 8 three quarters.
struct Turning {
    bool mirror = false;
    bool flip = false;
};

Turning turningOf(int orientation)
{
    switch (orientation) {
    case 2:
    case 7:
        return {true, false};
    case 3:
    case 8:
        return {true, true};
    case 4:
    case 5:
        return {false, true};
    default:
        return {};
    }
}

}  // namespace

QImage orientedUpright(const QImage& stored, int orientation)
{
    const Turning turning = turningOf(orientation);
    QImage upright = turning.mirror || turning.flip ? stored.mirrored(turning.mirror, turning.flip) : stored;
    if (swapsSides(orientation)) {
        upright = upright.transformed(QTransform().rotate(90));
    }
    return upright;
}

QRect storedPart(const QRect& upright, QSize uprightSize, int orientation)
{
    // Back through the quarter turn: upright pixel (x, y) was pixel
    // (y, height - 1 - x) of the mirrored picture, whose height is the
    // upright width.
    QRect mirrored = upright;
    QSize size = uprightSize;
    if (swapsSides(orientation)) {
        size = uprightSize.transposed();
        mirrored = QRect(QPoint(upright.top(), size.height() - 1 - upright.right()),
                         QPoint(upright.bottom(), size.height() - 1 - upright.left()));
    }
    // Back through the mirror and the flip.
    const Turning turning = turningOf(orientation);
    QRect stored = mirrored;
    if (turning.mirror) {
        stored.moveLeft(size.width() - 1 - mirrored.right());
    }
    if (turning.flip) {
        stored.moveTop(size.height() - 1 - mirrored.bottom());
    }
    return stored;
}

}  // namespace corvane::report

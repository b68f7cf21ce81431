#include "platform/report/pictures/picture_storage.h"

#include <QColorSpace>
#include <QString>

#include <algorithm>
#include <cstring>

namespace corvane::report {

namespace {

// A text of the picture, which the toolkit copies with its pixels (a copy,
// a scaled or converted picture keep it).
const QString storageKey = QStringLiteral("corvane.storage");
const QString lossy = QStringLiteral("lossy");

}  // namespace

void markFromLossyFile(QImage& picture)
{
    picture.setText(storageKey, lossy);
}

bool isFromLossyFile(const QImage& picture)
{
    return picture.text(storageKey) == lossy;
}

QImage unmarked(const QImage& picture)
{
    // The toolkit copies a picture's texts with it and has no way to drop
    // one: its rows are copied into a picture of their own.
    QImage out(picture.size(), picture.format());
    if (out.isNull()) {
        return picture;  // no memory for a copy: stored with its mark, rather than not at all
    }
    out.setColorTable(picture.colorTable());
    const auto rowBytes = static_cast<std::size_t>(std::min(picture.bytesPerLine(), out.bytesPerLine()));
    for (int y = 0; y < picture.height(); ++y) {
        std::memcpy(out.scanLine(y), picture.constScanLine(y), rowBytes);
    }
    out.setDotsPerMeterX(picture.dotsPerMeterX());
    out.setDotsPerMeterY(picture.dotsPerMeterY());
    out.setColorSpace(picture.colorSpace());
    return out;
}

}  // namespace corvane::report

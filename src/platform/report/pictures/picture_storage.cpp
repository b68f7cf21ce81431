#include "platform/report/pictures/picture_storage.h"

#include <QColorSpace>
#include <QString>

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
    if (picture.isNull()) {
        return picture;
    }
    // The toolkit copies a picture's texts with every copy and has no way to
    // drop one: this is a picture of its own over the same pixels (no copy of
    // them), holding them while it lives.
    auto* held = new QImage(picture);
    QImage view(
        held->constBits(), held->width(), held->height(), held->bytesPerLine(), held->format(),
        [](void* pixels) { delete static_cast<QImage*>(pixels); }, held);
    view.setColorTable(picture.colorTable());
    view.setDotsPerMeterX(picture.dotsPerMeterX());
    view.setDotsPerMeterY(picture.dotsPerMeterY());
    view.setColorSpace(picture.colorSpace());
    return view;
}

}  // namespace corvane::report

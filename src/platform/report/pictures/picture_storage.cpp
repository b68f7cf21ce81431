#include "platform/report/pictures/picture_storage.h"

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

}  // namespace corvane::report

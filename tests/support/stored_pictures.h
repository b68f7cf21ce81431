#pragma once

// The pictures a PDF stores, as poppler's `pdfimages -list` lists them.

#include "support/run_tool.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace corvane::test {

// A picture as the PDF stores it (a row of `pdfimages -list`).
struct StoredPicture {
    int page = 0;
    QString type;      // "image", or "smask" for its transparency
    QSize size;
    QString encoding;  // "image" (without loss), "jpeg", ...
    QString object;
};

// The pictures of `pdf` in the order they are stored. The columns are found
// by their names in the header line (each name one word, "object ID" two: the
// object's number and generation), so that a poppler that adds or moves a
// column fails here, not on a wrong value.
inline QList<StoredPicture> storedPictures(const QString& pdf)
{
    const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(u'\n', Qt::SkipEmptyParts);
    const QStringList header = lines.value(0).simplified().split(u' ');
    const auto column = [&](const char* name) {
        const qsizetype at = header.indexOf(QLatin1String(name));
        if (at < 0) {
            ADD_FAILURE() << "pdfimages -list has no column " << name << ": " << lines.value(0).toStdString();
        }
        return at;
    };
    const qsizetype page = column("page");
    const qsizetype type = column("type");
    const qsizetype width = column("width");
    const qsizetype height = column("height");
    const qsizetype encoding = column("enc");
    const qsizetype object = column("object");
    QList<StoredPicture> stored;
    for (const QString& row : lines.mid(2)) {  // below the header and its rule
        const QStringList columns = row.simplified().split(u' ');
        if (columns.size() != header.size()) {
            ADD_FAILURE() << "a row of pdfimages -list unlike its header: " << row.toStdString();
            continue;
        }
        stored.append({columns.value(page).toInt(), columns.value(type),
                       QSize(columns.value(width).toInt(), columns.value(height).toInt()), columns.value(encoding),
                       columns.value(object)});
    }
    return stored;
}

}  // namespace corvane::test

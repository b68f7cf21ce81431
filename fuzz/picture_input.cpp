/*
 * Copies each fuzz input to a new file in one temporary folder kept for the whole process, and
 * builds the three picture boxes once. decodeInEveryBox opens that file afresh for each box and
 * passes it to the caller's decoder. It asks for the file's end only when the decoder's verdict is
 * Whole, then deletes the file.
 */
#include "picture_input.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace corvane::fuzz {

QString writtenInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    static quint64 count = 0;
    if (!folder.isValid()) {
        qFatal("no temporary folder for the fuzz input");
    }
    const QString path = folder.filePath(QStringLiteral("input-%1").arg(count++));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        qFatal("cannot write the fuzz input to %s", qPrintable(path));
    }
    return path;
}

const std::vector<report::PictureBox>& everyBox()
{
    static const std::vector<report::PictureBox> boxes = [] {
        report::PictureBox natural;
        report::PictureBox stretched;
        stretched.pixels = QSize(97, 41);
        stretched.fit = Qt::IgnoreAspectRatio;
        report::PictureBox ownSize;
        // 1440 twips and 2540 himetric units each make an inch, so this is the twips in one
        // himetric unit; a positive value marks the own-size box.
        ownSize.twipsPerHimetric = 1440.0 / 2540.0;
        return std::vector<report::PictureBox>{natural, stretched, ownSize};
    }();
    return boxes;
}

void decodeInEveryBox(const std::uint8_t* data, std::size_t size,
                      const std::function<report::DecodedPicture(report::PictureFile&, const report::PictureBox&)>& decode)
{
    const QString path = writtenInput(data, size);
    for (const report::PictureBox& box : everyBox()) {
        // A new PictureFile for each box, so each decode starts at the file's first byte.
        report::PictureFile file(path, maxPictureFileBytes);
        if (file.state() != report::PictureFile::State::Open) {
            continue;  // an empty input: refused before a decoder sees it
        }
        const report::DecodedPicture decoded = decode(file, box);
        if (decoded.verdict == report::DecodedPicture::Verdict::Whole) {
            file.endsAsOpened();
        }
    }
    QFile::remove(path);
}

}  // namespace corvane::fuzz

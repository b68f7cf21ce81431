#include "pdf_output.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvane::propose {

namespace {

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

FileStamp FileStamp::of(const QString& path)
{
    FileStamp stamp;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        stamp.exists = true;
        stamp.device = status.st_dev;
        stamp.inode = status.st_ino;
        stamp.size = status.st_size;
        stamp.modified = status.st_mtim;
        stamp.changed = status.st_ctim;
    }
    return stamp;
}

bool FileStamp::operator==(const FileStamp& other) const
{
    if (!exists || !other.exists) {
        return exists == other.exists;
    }
    return device == other.device && inode == other.inode && size == other.size &&
           sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

bool isAcceptableOutput(const QString& path, QString* why)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return true;
    }
    if (info.isFile()) {
        return true;
    }
    *why = path + QStringLiteral(" is not a regular file");
    return false;
}

bool copyToOutput(const QString& pdf, const QString& output, QString* why)
{
    QFile in(pdf);
    if (!in.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot read ") + pdf + QStringLiteral(": ") + in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        *why = QStringLiteral("cannot write ") + output + QStringLiteral(": ") + out.errorString();
        return false;
    }
    return true;
}

}  // namespace corvane::propose

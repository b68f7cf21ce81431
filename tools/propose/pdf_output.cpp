#include "pdf_output.h"

#include "platform/base/checked_save_file.h"

#include <QFile>
#include <QFileInfo>

namespace corvane::propose {

bool isAcceptableOutput(const QString& path, QString* why)
{
    const QFileInfo info(path);
    // A link is never written through: it may lead to another account's file
    // (planted in a shared folder) that this tool would replace.
    if (info.isSymLink()) {
        *why = path + QStringLiteral(" is not a regular file (a symbolic link)");
        return false;
    }
    if (!info.exists() || info.isFile()) {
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
    CheckedSaveFile out(output);
    if (!out.open(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !out.write(bytes) || !out.commit()) {
        *why = QStringLiteral("cannot write ") + output + QStringLiteral(": ") + out.errorString();
        return false;
    }
    return true;
}

}  // namespace corvane::propose

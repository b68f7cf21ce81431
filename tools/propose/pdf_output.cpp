#include "pdf_output.h"

#include "platform/base/checked_save_file.h"
#include "platform/base/judged_file.h"

#include <QFileInfo>

namespace corvane::propose {

namespace {

// A written proposal is never empty; its pages and pictures take a few MB.
// It is copied through memory, so a GB, far beyond any, is the most.
constexpr FileSizes kProposalPdfSizes{1, qint64(1) << 30};

}  // namespace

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
    QString reason;
    const std::optional<QByteArray> bytes = readJudgedFile(pdf, kProposalPdfSizes, &reason);
    if (!bytes) {
        *why = QStringLiteral("cannot read ") + pdf + QStringLiteral(": ") + reason;
        return false;
    }
    CheckedSaveFile out(output);
    if (!out.open(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !out.write(*bytes) || !out.commit()) {
        *why = QStringLiteral("cannot write ") + output + QStringLiteral(": ") + out.errorString();
        return false;
    }
    return true;
}

}  // namespace corvane::propose

#include "platform/report/pdf_export.h"

#include "platform/base/checked_save_file.h"
#include "platform/base/error.h"
#include "platform/base/system_error.h"
#include "platform/report/fonts.h"
#include "platform/report/report_types.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cerrno>
#include <cstring>

namespace corvane::report {

namespace {

const QString source = QStringLiteral("PdfExport");

// A page size in twips as a page layout without margins: the painter's
// origin is the paper's corner.
QPageLayout pageLayoutFor(QSize twips)
{
    const bool landscape = twips.width() > twips.height();
    const QSize portrait = landscape ? twips.transposed() : twips;
    QPageSize size;
    if (std::abs(portrait.width() - A4Width) <= 2 && std::abs(portrait.height() - A4Height) <= 2) {
        size = QPageSize(QPageSize::A4);
    } else {
        size = QPageSize(QSizeF(portrait.width() / double(TwipsPerPoint), portrait.height() / double(TwipsPerPoint)),
                         QPageSize::Point, QString(), QPageSize::ExactMatch);
    }
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

void requirePages(const PageSource& pages)
{
    if (pages.pageCount() <= 0) {
        throw Error(ErrorNumber::InvalidArgument, source, QStringLiteral("文档没有任何页面，无法生成PDF文件。"));
    }
}

// Most of an export is the writer's own work when it ends the document: for
// each embedded font it rebuilds the outlines of the glyphs used and maps all
// 65536 code points back to them (the text extracts exactly through that
// map), and it compresses every picture (a JPEG's as a JPEG again, the others
// without loss). That cost grows with the fonts and glyphs a document uses,
// not with its items; the drawing here only keeps its own share small.
void writePdf(const PageSource& pages, QIODevice& device, const PdfExportOptions& options)
{
    installFontSubstitutions();
    QPdfWriter writer(&device);
    writer.setResolution(TwipsPerInch);
    writer.setTitle(options.title);
    writer.setCreator(options.creator);
    writer.setPageLayout(pageLayoutFor(pages.pageSize(0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw Error(ErrorNumber::FileWrite, source, QStringLiteral("无法开始生成PDF文档。"));
    }
    const int count = pages.pageCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            writer.setPageLayout(pageLayoutFor(pages.pageSize(i)));
            writer.newPage();
        }
        pages.paintPage(i, painter);
    }
    if (!painter.end()) {
        throw Error(ErrorNumber::FileWrite, source, QStringLiteral("无法完成PDF文档。"));
    }
}

// The error of a file that could not be written: its reason says the cause
// in words the agent can act on (a full disk, a folder in the file's place,
// a folder that refuses), its statement the file and the system's own
// reason for the event log.
Error fileError(const CheckedSaveFile& file, const QString& filePath)
{
    // The event log gets the system's own words, and the agent's text too
    // when it says more than the system's reason in Chinese.
    const int error = file.systemError();
    QString detail = QStringLiteral("%1: %2").arg(filePath, file.errorString());
    if (error != 0) {
        detail = QStringLiteral("%1: %2").arg(filePath, systemText(error));
        if (file.errorString() != systemReason(error)) {
            detail += QStringLiteral(" (%1)").arg(file.errorString());
        }
    }
    if (file.folderRefused()) {
        return Error(ErrorNumber::FileAccess, source, file.errorString(), detail);
    }
    if (file.folderUnreachable()) {
        // It names the folder: the file's path around it would say it twice.
        return Error(ErrorNumber::FileWrite, source, file.errorString(), detail);
    }
    const QString folder = QFileInfo(filePath).absolutePath();
    QString cause;
    switch (file.systemError()) {
    case ENOSPC:
        cause = QStringLiteral("文件夹%1所在的磁盘已满").arg(folder);
        break;
    case EDQUOT:
        cause = QStringLiteral("文件夹%1所在磁盘上本账户的空间配额已用完").arg(folder);
        break;
    case EFBIG:
        cause = QStringLiteral("文件超出了系统允许的大小");
        break;
    case EISDIR:
        cause = file.errorString();  // names the folder in the file's place
        break;
    default:
        cause = QStringLiteral("无法写入%1：%2").arg(filePath, file.errorString());
        break;
    }
    return Error(ErrorNumber::FileWrite, source, cause, detail);
}

}  // namespace

QByteArray renderPdf(const PageSource& pages, const PdfExportOptions& options)
{
    requirePages(pages);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writePdf(pages, buffer, options);
    buffer.close();
    return bytes;
}

WrittenFile exportPdf(const PageSource& pages, const QString& filePath, const PdfExportOptions& options)
{
    requirePages(pages);
    // A document without a title of its own is named after its file, so a
    // viewer's title bar and the document properties show its name.
    PdfExportOptions named = options;
    if (named.title.isEmpty()) {
        named.title = QFileInfo(filePath).completeBaseName();
    }
    // The writer writes straight into the save file's temporary copy (no
    // second copy of the document in memory); the file is replaced only by
    // the commit, once every byte is known to be on the disk, and a save
    // file dropped without it leaves the old file. The proposal holds the
    // clients' names and dates of birth: only its owner may read it.
    CheckedSaveFile file(filePath);
    if (!file.open(QFile::ReadOwner | QFile::WriteOwner)) {
        throw fileError(file, filePath);
    }
    try {
        writePdf(pages, file.device(), named);
    } catch (const Error&) {
        // A writer that stops at a failed write says only that it stopped.
        if (file.systemError() != 0) {
            throw fileError(file, filePath);
        }
        throw;
    }
    if (!file.commit()) {
        throw fileError(file, filePath);
    }
    return file.takeWrittenFile();
}

}  // namespace corvane::report

#include "platform/report/pdf_export.h"

#include "platform/base/checked_save_file.h"
#include "platform/base/error.h"
#include "platform/report/fonts.h"
#include "platform/report/report_types.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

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
// map), and it re-encodes every picture as JPEG. That cost grows with the
// fonts and glyphs a document uses, not with its items; the drawing here only
// keeps its own share small.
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

void exportPdf(const PageSource& pages, const QString& filePath, const PdfExportOptions& options)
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
        if (file.folderRefused()) {
            throw Error(ErrorNumber::FileAccess, source, file.errorString());
        }
        throw Error(ErrorNumber::FileWrite, source,
                    QStringLiteral("无法创建PDF文件 %1：%2").arg(filePath, file.errorString()));
    }
    writePdf(pages, file.device(), named);
    if (!file.commit()) {
        if (file.folderRefused()) {
            throw Error(ErrorNumber::FileAccess, source, file.errorString());
        }
        throw Error(ErrorNumber::FileWrite, source,
                    QStringLiteral("无法写入PDF文件 %1：%2").arg(filePath, file.errorString()));
    }
}

}  // namespace corvane::report

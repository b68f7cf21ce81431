#include "user_manual.h"

#include "platform/base/checked_save_file.h"
#include "platform/base/error.h"

#include <QColor>
#include <QDateTime>
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace corvane::sample {

namespace {

const QString kBody = QStringLiteral("AR PL UMing CN");
const QString kHeading = QStringLiteral("WenQuanYi Zen Hei");

// Headings in the sans face at a size by level; the body keeps the serif face.
void styleHeadings(QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0) {
            continue;
        }
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontFamilies({kHeading});
        format.setFontPointSize(level == 1 ? 20 : (level == 2 ? 15 : 12.5));
        format.setFontWeight(QFont::Normal);
        cursor.mergeCharFormat(format);
        QTextBlockFormat spacing = block.blockFormat();
        spacing.setTopMargin(level == 1 ? 6 : 12);
        spacing.setBottomMargin(6);
        cursor.setBlockFormat(spacing);
    }
}

// Tables with thin collapsed borders and some room inside the cells.
void styleTables(QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (QTextTable* table = cursor.currentTable()) {
            QTextTableFormat format = table->format();
            if (format.cellPadding() < 4) {
                format.setCellPadding(4);
                format.setCellSpacing(0);
                format.setBorder(1);
                format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                format.setBorderBrush(QColor(0x80, 0x80, 0x80));
                format.setBorderCollapse(true);
                format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                table->setFormat(format);
            }
        }
    }
}

// The writer stamps the time of the run; the manual carries a fixed date
// instead (SOURCE_DATE_EPOCH when set), so that every build writes the same
// file. The date text keeps its length, so the file's offsets stay valid.
void stampCreationDate(QByteArray& pdf)
{
    QDateTime when(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok) {
        when = QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC);
    }
    const QByteArray key("/CreationDate (D:");
    const qsizetype at = pdf.indexOf(key);
    const QByteArray stamp = when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (at >= 0 && pdf.size() >= at + key.size() + stamp.size()) {
        pdf.replace(at + key.size(), stamp.size(), stamp);
    }
}

}  // namespace

void renderUserManual(const QString& markdownFile, const QString& pdfFile)
{
    QFile source(markdownFile);
    if (!source.open(QIODevice::ReadOnly)) {
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("make_sample_data"),
                    QStringLiteral("找不到用户手册源文件: %1").arg(markdownFile));
    }
    QTextDocument doc;
    QFont body(kBody);
    body.setPointSizeF(11);
    doc.setDefaultFont(body);
    doc.setMarkdown(QString::fromUtf8(source.readAll()));
    styleHeadings(doc);
    styleTables(doc);

    // Rendered in memory and written once, checked, so that a failed write
    // leaves no half manual behind.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Corvane保险计划书系统 用户手册"));
    writer.setCreator(QStringLiteral("Corvane"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                                     QPageLayout::Millimeter));
    doc.print(&writer);
    buffer.close();
    stampCreationDate(pdf);
    CheckedSaveFile out(pdfFile);
    if (!out.open() || !out.write(pdf) || !out.commit()) {
        throw Error(ErrorNumber::FileWrite, QStringLiteral("make_sample_data"),
                    QStringLiteral("无法写入用户手册: %1：%2").arg(pdfFile, out.errorString()));
    }
}

}  // namespace corvane::sample

// End-to-end checks of the PDF through poppler-utils: pages and paper,
// embedded fonts, Chinese text that extracts exactly, and the file that is
// replaced in one step or not at all.
#include "platform/base/error.h"
#include "platform/report/page.h"
#include "platform/report/page_canvas.h"
#include "platform/report/page_collection.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"
#include "report_test_support.h"
#include "support/file_access_override.h"
#include "support/file_size_limit.h"
#include "support/run_tool.h"
#include "support/small_disk.h"
#include "support/stored_pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane::report {
namespace {

const QString memoText = QStringLiteral("该产品是分红产品，且红利分配是不确定的。\r\n\r\n"
                                        "其采用增额方式分红，年度红利以增加保险金额方式实现，");

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's permission bits (rwx for owner, group, others).
int modeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

class PdfExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_statement.loadLayout(testing::layoutPath(QStringLiteral("statement.rpx")));
        Report& years = *m_statement.subReport(QStringLiteral("srYears")).report();
        years.dataControl(QStringLiteral("DC")).setDataSource(testing::yearRows(106));
        m_statement.textBox(QStringLiteral("txtMemo")).setText(memoText);
        m_statement.run();
        // Drawn on the finished first page, as the chart page is.
        PageCanvas canvas(m_statement.pages().page(0));
        canvas.setFontName(QStringLiteral("楷体_GB2312"));
        canvas.setFontSize(10);
        const QSize size = canvas.measureText(QStringLiteral("基本保险利益图"));
        canvas.drawText(QStringLiteral("基本保险利益图"), 2210, 14000, size.width(), size.height());
        canvas.drawEllipse(2000, 14500, 200, 200);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    Report m_statement;
};

TEST_F(PdfExportTest, WritesEveryPageOnA4)
{
    const int pages = m_statement.pages().count();
    ASSERT_GE(pages, 3);
    exportPdf(m_statement.pages(), path(QStringLiteral("VESTRAPIS.pdf")));

    const QString info = test::runTool(QStringLiteral("pdfinfo"), {path(QStringLiteral("VESTRAPIS.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842 pts \\(A4\\)"))))
        << info.toStdString();
    // Untitled, the document is named after its file; a title given is kept.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+VESTRAPIS\\n")))) << info.toStdString();
    exportPdf(m_statement.pages(), path(QStringLiteral("titled.pdf")), {QStringLiteral("计划书"), QStringLiteral("Corvane")});
    const QString titled = test::runTool(QStringLiteral("pdfinfo"), {path(QStringLiteral("titled.pdf"))});
    EXPECT_TRUE(titled.contains(QRegularExpression(QStringLiteral("Title:\\s+计划书\\n")))) << titled.toStdString();
}

TEST_F(PdfExportTest, EmbedsEveryFontOfTheThreeFamilies)
{
    // Product names whose Latin letters come from the Latin faces, and the
    // spaced-out Kai slogan, which must read back with its blanks.
    const struct {
        const char16_t* font;
        const char16_t* text;
    } drawn[] = {
        {u"宋体", u"Pellawin两全保险 2026"},
        {u"楷体_GB2312", u"投保Pellawin两全保险 2026"},
        {u"楷体_GB2312", u"专 为 您 设 计 的 保 障 计 划"},
    };
    PageCanvas canvas(m_statement.pages().page(0));
    canvas.setFontSize(10);
    int top = 15000;
    for (const auto& d : drawn) {
        canvas.setFontName(QString::fromUtf16(d.font));
        const QString line = QString::fromUtf16(d.text);
        const QSize size = canvas.measureText(line);
        canvas.drawText(line, 2210, top, size.width(), size.height());
        top += size.height() * 2;
    }
    exportPdf(m_statement.pages(), path(QStringLiteral("fonts.pdf")));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                path(QStringLiteral("fonts.pdf")), QStringLiteral("-")});
    for (const auto& d : drawn) {
        EXPECT_TRUE(text.contains(QString::fromUtf16(d.text))) << text.toStdString();
    }
    const QString fonts = test::runTool(QStringLiteral("pdffonts"), {path(QStringLiteral("fonts.pdf"))});
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);  // after the heading and rule
    ASSERT_FALSE(lines.isEmpty()) << fonts.toStdString();
    // name type encoding emb sub uni object ID
    const QRegularExpression row(QStringLiteral("^(\\S+)\\s.*\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
    QStringList names;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = row.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_EQ(match.captured(2), QStringLiteral("yes")) << "not embedded: " << line.toStdString();
        names << match.captured(1);
    }
    const QString all = names.join(u' ');
    EXPECT_TRUE(all.contains(QStringLiteral("UMing"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("UKai"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("ZenHei"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("LiberationSerif"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("CMUTypewriter"))) << all.toStdString();
}

TEST_F(PdfExportTest, ChineseTextExtractsExactly)
{
    exportPdf(m_statement.pages(), path(QStringLiteral("text.pdf")));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                path(QStringLiteral("text.pdf")), QStringLiteral("-")});
    const QStringList expected = {
        QStringLiteral("基本保险利益表"),
        QStringLiteral("Pellawin两全保险（分红型）保障计划书"),
        QStringLiteral("本计划书仅供参考，具体内容以保险合同为准。"),
        QStringLiteral("该产品是分红产品，且红利分配是不确定的。"),
        QStringLiteral("其采用增额方式分红，年度红利以增加保险金额方式实现，"),
        QStringLiteral("被保险人年龄"),
        QStringLiteral("基本保险利益图"),
        QStringLiteral("130864.19"),  // cash value of year 106: 1234.5678 x 106, to cents
    };
    for (const QString& phrase : expected) {
        EXPECT_TRUE(text.contains(phrase)) << "missing: " << phrase.toStdString();
    }
    // Every page prints the page header once: one per page, no more.
    EXPECT_EQ(text.count(QStringLiteral("Pellawin两全保险（分红型）保障计划书")), m_statement.pages().count());
}

// A heading's break mark prints nothing, whether its line breaks there or not.
TEST_F(PdfExportTest, BreakMarksPrintNothing)
{
    m_statement.label(QStringLiteral("lblTitle")).setCaption(QStringLiteral("基本保险\u200B利益表"));
    Label& narrow = m_statement.label(QStringLiteral("lblMemoTitle"));
    narrow.setCaption(QStringLiteral("图表\u200B说明"));
    narrow.setWidth(600);
    narrow.setHeight(700);
    m_statement.run();
    exportPdf(m_statement.pages(), path(QStringLiteral("marks.pdf")));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                path(QStringLiteral("marks.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("基本保险利益表"))) << text.toStdString();
    // Broken at the mark: each word on a line of its own (the text beside them may come between).
    const QStringList lines = text.split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("图表")) && lines.contains(QStringLiteral("说明"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0x200B)));
}

// A name typed with characters no face has (the half-width name dot and
// katakana an input method types) prints in the full forms the faces have,
// in every family, on one line and broken onto two: they read back from the
// PDF, where the box a missing glyph prints as reads as nothing.
TEST_F(PdfExportTest, HalfWidthFormsPrintInTheirFullForms)
{
    const QString dotted = QStringLiteral("Venkataramanasubrahmanyam･Srinivasaraghavan");
    const QString katakana = QStringLiteral("ｽｽﾞｷ･ﾀﾛｳ");
    PageCollection pages;
    pages.append(std::make_shared<Page>(11906, 16838));
    PageCanvas canvas(pages.page(0));
    canvas.setFontSize(10);
    int top = 1440;
    for (const char16_t* family : {u"宋体", u"楷体_GB2312", u"黑体"}) {
        canvas.setFontName(QString::fromUtf16(family));
        for (const QString& name : {dotted, katakana}) {
            const QSize size = canvas.measureText(name);
            canvas.drawText(name, 1440, top, size.width(), size.height());
            top += size.height() * 2;
        }
        const int narrow = canvas.measureText(QStringLiteral("Venkataramanasubrahmanyam･")).width();
        canvas.drawText(dotted, 1440, top, narrow, 3 * canvas.measureText(dotted).height());
        top += 4 * canvas.measureText(dotted).height();
    }
    exportPdf(pages, path(QStringLiteral("forms.pdf")));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                path(QStringLiteral("forms.pdf")), QStringLiteral("-")});
    EXPECT_EQ(text.count(QStringLiteral("Venkataramanasubrahmanyam・Srinivasaraghavan")), 3) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Venkataramanasubrahmanyam・\nSrinivasaraghavan")), 3) << text.toStdString();
    // The combining voiced mark is set on its letter as the one glyph "ズ".
    EXPECT_EQ(text.count(QStringLiteral("スズキ・タロウ")), 3) << text.toStdString();
}

// The disk fills up early, halfway or one byte before the end: the writes
// come up short and the export must say so rather than commit a truncated
// file (a cut in the last buffered bytes is the one a plain save file misses).
TEST_F(PdfExportTest, FailedWriteIs7001AndKeepsTheOldFile)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("whole"));
    exportPdf(m_statement.pages(), path(QStringLiteral("whole/VESTRAPIS.pdf")));
    const qint64 size = QFileInfo(path(QStringLiteral("whole/VESTRAPIS.pdf"))).size();
    ASSERT_GT(size, 4096);

    const QString target = path(QStringLiteral("VESTRAPIS.pdf"));
    for (const qint64 room : {qint64(512), size / 2, size - 1}) {
        SCOPED_TRACE(room);
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old proposal");
        }
        int number = 0;
        {
            const test::FileSizeLimit limit{rlim_t(room)};
            ASSERT_TRUE(limit.active());
            try {
                exportPdf(m_statement.pages(), target);
            } catch (const Error& error) {
                number = error.number();
            }
        }
        EXPECT_EQ(number, ErrorNumber::FileWrite);
        EXPECT_EQ(readFile(target), QByteArray("old proposal"));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("VESTRAPIS.pdf")});
    }
}

// A real disk with 16 KiB or more free, but less than the PDF needs: short
// writes, then ENOSPC.
TEST_F(PdfExportTest, NearlyFullDiskIs7001AndKeepsTheOldFile)
{
    test::SmallDisk disk(2 * 1024 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk to fill: " << disk.reason().toStdString();
    }
    const QByteArray whole = renderPdf(m_statement.pages());
    const QString target = disk.filePath(QStringLiteral("VESTRAPIS.pdf"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old proposal");
    }
    for (const qint64 room : {qint64(16 * 1024), whole.size() / 2, whole.size() - 8 * 1024}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(disk.leaveFree(room));
        ASSERT_LT(disk.freeBytes(), whole.size());
        int number = 0;
        try {
            exportPdf(m_statement.pages(), target);
        } catch (const Error& error) {
            number = error.number();
        }
        EXPECT_EQ(number, ErrorNumber::FileWrite);
        EXPECT_EQ(readFile(target), QByteArray("old proposal"));
    }
}

// The proposal holds the clients' names and dates of birth.
TEST_F(PdfExportTest, OnlyTheOwnerMayReadTheFileFromItsFirstByte)
{
    // Looks at the files this process holds open in the folder while the
    // pages are drawn, when the file that becomes the PDF is written into
    // (a temporary file, named or not yet linked into the folder).
    struct WatchedPages : PageSource {
        const PageSource& pages;
        QString folder;
        mutable QList<int> seen;  // modes of the open files
        WatchedPages(const PageSource& p, const QString& f) : pages(p), folder(f) {}
        int pageCount() const override { return pages.pageCount(); }
        QSize pageSize(int index) const override { return pages.pageSize(index); }
        void paintPage(int index, QPainter& painter) const override
        {
            const QDir descriptors(QStringLiteral("/proc/self/fd"));
            for (const QString& fd : descriptors.entryList(QDir::Files | QDir::System)) {
                char target[4096] = {};
                const ssize_t length = ::readlink(QFile::encodeName(descriptors.filePath(fd)).constData(), target,
                                                  sizeof target - 1);
                if (length > 0 && QFile::decodeName(QByteArray(target, length)).startsWith(folder + u'/')) {
                    seen << modeOf(descriptors.filePath(fd));
                }
            }
            pages.paintPage(index, painter);
        }
    };
    const QString target = path(QStringLiteral("VESTRAPIS.pdf"));
    // New, and replacing one that anybody may read.
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing);
        QFile::remove(target);
        if (replacing) {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old proposal");
            old.close();
            ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                          QFile::ReadOther));
        }
        const WatchedPages watched(m_statement.pages(), QDir(m_dir.path()).canonicalPath());
        exportPdf(watched, target);
        ASSERT_FALSE(watched.seen.isEmpty());
        for (const int mode : watched.seen) {
            EXPECT_EQ(mode, 0600);
        }
        EXPECT_EQ(modeOf(target), 0600);
        EXPECT_TRUE(readFile(target).startsWith("%PDF"));
    }
}

// The agent reads the cause in Chinese, the folder named once; the event log
// gets the system's own words.
TEST_F(PdfExportTest, FolderThatCannotHoldTheFileIs7001)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("shut/inner"));
    const QByteArray shut = QFile::encodeName(path(QStringLiteral("shut")));
    const struct {
        const char* folder;
        QString reason;  // %1 the folder
        int error;
    } cases[] = {
        {"no such folder", QStringLiteral("文件夹%1不存在"), ENOENT},
        {"shut/inner", QStringLiteral("本账户无权进入文件夹%1"), EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = path(QString::fromUtf8(c.folder));
        ASSERT_EQ(::chmod(shut.constData(), 0), 0);
        try {
            const test::WithoutFileAccessOverride asAnyAccount;
            exportPdf(m_statement.pages(), folder + QStringLiteral("/VESTRAPIS.pdf"));
            ADD_FAILURE() << "exported into a folder that cannot hold it";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), ErrorNumber::FileWrite);
            EXPECT_TRUE(error.description().contains(QStringLiteral("VESTRAPIS.pdf"))) << error.what();
            EXPECT_EQ(error.reason(), c.reason.arg(folder));
            EXPECT_TRUE(error.description().contains(QString::fromLocal8Bit(std::strerror(c.error)))) << error.what();
        }
        ::chmod(shut.constData(), 0700);
    }
}

TEST_F(PdfExportTest, DocumentWithoutPagesIsAnErrorAndWritesNothing)
{
    Report document;
    const QString target = path(QStringLiteral("empty.pdf"));
    try {
        exportPdf(document.pages(), target);
        FAIL() << "exported an empty document";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ErrorNumber::InvalidArgument);
    }
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PdfExportTest, PagesOfSeveralReportsKeepTheirOrderAndSizes)
{
    // A document collecting a landscape page after the statement's pages.
    Report document;
    document.pages().appendAll(m_statement.pages());
    Report wide;
    wide.loadLayoutXml(R"(<report><page orientation="landscape"/><section kind="Detail" name="Detail" height="300">
                          <label name="lblWide" width="5000" height="300">横向页面</label></section></report>)",
                       QStringLiteral("wide"));
    wide.run();
    document.pages().insert(document.pages().count(), wide.pages().sharedPage(0));
    exportPdf(document.pages(), path(QStringLiteral("mixed.pdf")));

    const int last = document.pages().count();
    const QString info = test::runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(last),
                                                            QStringLiteral("-l"), QString::number(last),
                                                            path(QStringLiteral("mixed.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+842 x 595 pts \\(A4\\)").arg(last))))
        << info.toStdString();
    const QString lastText = test::runTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-f"), QString::number(last), QStringLiteral("-enc"),
                                      QStringLiteral("UTF-8"), path(QStringLiteral("mixed.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(lastText.contains(QStringLiteral("横向页面")));
}

TEST_F(PdfExportTest, PicturesAreWrittenAtNoMoreThan200Dpi)
{
    // One-inch boxes: a 2000-pixel picture is written 200 pixels wide (zoomed
    // into a wide box it keeps its proportions), a 100-pixel one as it is.
    QImage large(2000, 1000, QImage::Format_RGB32);
    large.fill(Qt::darkBlue);
    QImage small(100, 100, QImage::Format_RGB32);
    small.fill(Qt::darkRed);
    auto page = std::make_shared<Page>(A4Width, A4Height);
    PageCanvas canvas(*page);
    canvas.drawPicture(large, 1440, 1440, 1440, 720);
    canvas.drawPicture(small, 1440, 4320, 1440, 1440);
    PageItem zoomed;
    zoomed.kind = PageItemKind::Picture;
    zoomed.rect = QRect(1440, 7200, 4320, 1440);
    zoomed.picture = large.copy(0, 0, 1500, 1000);
    zoomed.sizeMode = PictureSizeMode::Zoom;
    page->addItem(zoomed);
    PageCollection pages;
    pages.append(page);
    exportPdf(pages, path(QStringLiteral("pictures.pdf")));

    QList<QSize> sizes;
    for (const test::StoredPicture& stored : test::storedPictures(path(QStringLiteral("pictures.pdf")))) {
        sizes << stored.size;
    }
    EXPECT_EQ(sizes, (QList<QSize>{QSize(200, 100), QSize(100, 100), QSize(300, 200)}));
}

}  // namespace
}  // namespace corvane::report

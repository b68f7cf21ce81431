// A stored proposal printed through PrintProposal with the real cover, head
// title and feedback pages, checked on the PDF with poppler-utils: pages and
// paper, embedded fonts, the Chinese texts and the page numbers as printed.
#include "core/page_choices.h"
#include "document/windows/frm_pages.h"
#include "document/windows/print_proposal.h"
#include "print_fixture.h"
#include "support/made_pictures.h"
#include "support/modal_window.h"
#include "support/pipe_wait_watch.h"
#include "support/run_tool.h"
#include "support/stored_pictures.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace corvane {
namespace {

// Makes `to` a copy of the flat folder `from`.
bool copyFolder(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    if (!QDir().mkpath(to)) {
        return false;
    }
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) {
            return false;
        }
    }
    return true;
}

// Whether `pdf` stores a picture of `size` on `page` (counted from 1).
testing::AssertionResult storesAnImage(const QString& pdf, int page, QSize size)
{
    QStringList stored;
    for (const test::StoredPicture& picture : test::storedPictures(pdf)) {
        if (picture.page == page && picture.type == QStringLiteral("image") && picture.size == size) {
            return testing::AssertionSuccess();
        }
        stored << QStringLiteral("page %1 %2 %3 x %4")
                      .arg(picture.page)
                      .arg(picture.type)
                      .arg(picture.size.width())
                      .arg(picture.size.height());
    }
    return testing::AssertionFailure() << "stored: " << stored.join(QStringLiteral(", ")).toStdString();
}

class ProposalPdf : public test::DocumentFolderTest {
protected:
    ProposalPdf()
    {
        addAgent(QStringLiteral("123456"), QStringLiteral("张三"), QStringLiteral("010-88886666"),
                 QStringLiteral("13900001111"), QStringLiteral("zhangsan@example.com"));
        storeProposal(QStringLiteral("Pellawin两全保险（分红型）"), QStringLiteral("王芳"), 2, QStringLiteral("123456"));
        InitPageChoices();
        m_agentNo = new QLineEdit(&m_form);
        m_agentNo->setObjectName(QStringLiteral("txtAgentNo"));
        m_agentNo->setText(QStringLiteral("123456"));
    }

    // Chooses exactly the cover, head title and feedback pages in the dialog
    // of the print to come.
    void chooseThisIssuesPages()
    {
        m_pages = test::answerModalWindow<frmPages>(
            [](frmPages& dialog) {
                for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
                    const QString name = box->objectName();
                    box->setChecked(name == u"chkCoverPage" || name == u"chkHeadTitle" || name == u"chkFeedback");
                }
                dialog.findChild<QPushButton*>(QStringLiteral("cmdProcess"))->click();
            },
            true);
    }

    QString pdf() const { return GetAppPath() + QStringLiteral("VESTRAPIS.pdf"); }
    QString pageText(int page) const
    {
        return test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page),
                                                           QStringLiteral("-l"), QString::number(page), pdf(),
                                                           QStringLiteral("-")});
    }

    QWidget m_form;
    QLineEdit* m_agentNo = nullptr;
    std::unique_ptr<test::ModalWindowAnswer> m_pages;
};

TEST_F(ProposalPdf, StoredProposalPrintsDecoratedAndNumbered)
{
    chooseThisIssuesPages();
    ASSERT_TRUE(PrintProposal(&m_form, 71, 0));
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'\n').toStdString();

    const QString info = test::runTool(QStringLiteral("pdfinfo"), {pdf()});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842 pts \\(A4\\)"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+VESTRAPIS\\n")))) << info.toStdString();

    const QStringList fonts =
        test::runTool(QStringLiteral("pdffonts"), {pdf()}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& line : fonts) {
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("\\s(yes)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))))
            << "not embedded: " << line.toStdString();
    }

    // Lines joined: the long title wraps in its box.
    const QString cover = pageText(1).remove(u'\n');
    for (const char* text : {"Corvane Pellawin两全保险（分红型） 产品说明书", "王芳", "女士",
                             "该产品是分红产品，且红利分配是不确定的。", "张三", "123456", "010-88886666"}) {
        EXPECT_TRUE(cover.contains(QString::fromUtf8(text))) << text << "\n" << cover.toStdString();
    }
    EXPECT_FALSE(cover.contains(QStringLiteral("专 为 您 设 计 的 保 障 计 划")));
    EXPECT_FALSE(cover.contains(QStringLiteral("页, 共")));
    for (int page = 2; page <= 3; ++page) {
        // pdftotext shows a run of blanks as one; the page model tests hold the exact texts.
        const QString text = pageText(page).replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
        for (const QString& expected :
             {QStringLiteral("专 为 您 设 计 的 保 障 计 划"), test::kInsurerAddress,
              QStringLiteral("总机电话：010-65550000 服务热线:95599"),
              QStringLiteral("传真号码：010-65550001 邮政编码：100022"),
              QStringLiteral("第 %1 页, 共 3 页").arg(page)}) {
            EXPECT_TRUE(text.contains(expected)) << page << " " << expected.toStdString() << "\n" << text.toStdString();
        }
    }
    const QString feedback = pageText(3);
    for (const char* text : {"反馈信息", "代理人工号：", "123456", "张三", "13900001111", "zhangsan@example.com"}) {
        EXPECT_TRUE(feedback.contains(QString::fromUtf8(text))) << text;
    }
}

// Each file of the cover and feedback pages, or its folder, missing or
// replaced by random bytes: the print stops with a message naming what is
// wrong, the program goes on and the old proposal stays.
TEST_F(ProposalPdf, ABrokenCoverOrFeedbackFileIsShownAndLeavesTheOldFile)
{
    const auto garbage = [](const QString& file) {
        QRandomGenerator random(7001);
        QByteArray bytes(4096, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    const auto cutInHalf = [](const QString& file) { ASSERT_TRUE(QFile::resize(file, QFileInfo(file).size() / 2)); };
    // One byte inverted inside the compressed data, at `twentieths` of the
    // file: a flip the JPEG decoder notices there, which a picture printed
    // from the file would show as a band of wrong colours.
    const auto flipByte = [](const QString& file, int twentieths) {
        QFile picture(file);
        ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
        ASSERT_TRUE(picture.seek(picture.size() * twentieths / 20));
        char byte = 0;
        ASSERT_TRUE(picture.getChar(&byte));
        ASSERT_TRUE(picture.seek(picture.pos() - 1));
        ASSERT_TRUE(picture.putChar(char(~byte)));
    };
    // Pictures whose reader hands back a picture without a word: a GIF under
    // the JPEG's name broken off in its data, a PNG whose compressed data
    // changed with its chunk checksums made right again.
    const auto replaceWith = [](const QString& file, const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
    };
    QImage cooperator(320, 100, QImage::Format_RGB32);
    for (int y = 0; y < cooperator.height(); ++y) {
        for (int x = 0; x < cooperator.width(); ++x) {
            cooperator.setPixel(x, y, qRgb((x / 8) * 20 % 256, (y / 8) * 30 % 256, 120));
        }
    }
    const QByteArray gif = test::gifOf(cooperator);
    const struct {
        const char* what;
        std::function<void()> breakIt;
        const char* named;  // in the message
    } cases[] = {
        {"cover layout missing", [] { QFile::remove(GetReportPath() + "CoverPage.rpx"); }, "CoverPage.rpx"},
        {"cover layout damaged", [&] { garbage(GetReportPath() + "CoverPage.rpx"); }, "CoverPage.rpx"},
        {"feedback layout missing", [] { QFile::remove(GetReportPath() + "Feedback.rpx"); }, "Feedback.rpx"},
        {"feedback layout damaged", [&] { garbage(GetReportPath() + "Feedback.rpx"); }, "Feedback.rpx"},
        {"layout folder missing", [] { QDir(GetReportPath()).removeRecursively(); }, "CoverPage.rpx"},
        {"cooperator picture missing", [] { QFile::remove(GetPicsPath() + "Cooperator.jpg"); }, "Cooperator.jpg"},
        {"cooperator picture damaged", [&] { garbage(GetPicsPath() + "Cooperator.jpg"); }, "Cooperator.jpg"},
        {"company picture missing", [] { QFile::remove(GetPicsPath() + "NordaCompany.jpg"); }, "NordaCompany.jpg"},
        {"company picture damaged", [&] { garbage(GetPicsPath() + "NordaCompany.jpg"); }, "NordaCompany.jpg"},
        {"cooperator picture cut short", [&] { cutInHalf(GetPicsPath() + "Cooperator.jpg"); }, "Cooperator.jpg"},
        {"logo cut short", [&] { cutInHalf(GetPicsPath() + "NORDALogo.jpg"); }, "NORDALogo.jpg"},
        {"cooperator picture with a flipped byte", [&] { flipByte(GetPicsPath() + "Cooperator.jpg", 12); },
         "Cooperator.jpg"},
        {"logo with a flipped byte in its middle", [&] { flipByte(GetPicsPath() + "NORDALogo.jpg", 10); },
         "NORDALogo.jpg"},
        {"cooperator picture a folder",
         [] {
             QFile::remove(GetPicsPath() + "Cooperator.jpg");
             QDir().mkdir(GetPicsPath() + "Cooperator.jpg");
         },
         "Cooperator.jpg"},
        {"picture folder missing", [] { QDir(GetPicsPath()).removeRecursively(); }, ".jpg"},
        {"cooperator picture a gif cut short",
         [&] { replaceWith(GetPicsPath() + "Cooperator.jpg", gif.left(gif.size() / 20)); }, "Cooperator.jpg"},
        {"cooperator picture a png with its data changed",
         [&] { replaceWith(GetPicsPath() + "Cooperator.jpg", test::pngWithChangedData(test::storedPng(cooperator), -2)); },
         "Cooperator.jpg"},
    };
    const QString layouts = QDir(GetReportPath()).absolutePath() + "-intact";
    const QString pictures = QDir(GetPicsPath()).absolutePath() + "-intact";
    ASSERT_TRUE(copyFolder(GetReportPath(), layouts));
    ASSERT_TRUE(copyFolder(GetPicsPath(), pictures));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(copyFolder(layouts, GetReportPath()));
        ASSERT_TRUE(copyFolder(pictures, GetPicsPath()));
        {
            QFile old(pdf());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old proposal");
        }
        messages.clear();
        c.breakIt();
        chooseThisIssuesPages();
        EXPECT_FALSE(PrintProposal(&m_form, 71, 0));
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_TRUE(messages.entries()[0].text.contains(QLatin1String(c.named)))
            << messages.entries()[0].text.toStdString();
        EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
        QFile old(pdf());
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old proposal"));
    }
}

// Two stray bytes between the header segments of a picture (as a transfer in
// text mode leaves them) are skipped by every decoder: the proposal prints.
TEST_F(ProposalPdf, APictureWithStrayBytesBetweenItsHeaderSegmentsPrints)
{
    const QString cooperator = GetPicsPath() + QStringLiteral("Cooperator.jpg");
    QFile picture(cooperator);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    QByteArray bytes = picture.readAll();
    picture.close();
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8\xFF\xE0"));  // start of image, then the JFIF segment
    const qsizetype jfifEnd = 4 + (quint8(bytes[4]) << 8 | quint8(bytes[5]));
    bytes.insert(jfifEnd, "\r\n");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(picture.write(bytes), bytes.size());
    picture.close();

    chooseThisIssuesPages();
    ASSERT_TRUE(PrintProposal(&m_form, 71, 0));
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'\n').toStdString();
    // The cooperator picture, 320 x 100, on the cover.
    EXPECT_TRUE(storesAnImage(pdf(), 1, QSize(320, 100)));
}

// A photo taken with the camera turned (320 x 240 as stored, its EXIF saying
// the camera was turned right) prints standing, 240 wide and 320 high.
TEST_F(ProposalPdf, APhotoPrintsStandingAsItWasTaken)
{
    QImage stored(320, 240, QImage::Format_RGB32);
    stored.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(stored.save(&buffer, "JPG"));
    QFile building(GetPicsPath() + QStringLiteral("TessamBuilding.jpg"));
    ASSERT_TRUE(building.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray photo = test::withOrientation(jpeg, 6);
    ASSERT_EQ(building.write(photo), photo.size());
    building.close();

    chooseThisIssuesPages();
    ASSERT_TRUE(PrintProposal(&m_form, 71, 0));
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(storesAnImage(pdf(), 2, QSize(240, 320)));
}

// The building's picture replaced by what can hold no picture: a named pipe
// (the print waited for it for good), a link to a device (it read until the
// memory ran out and said so in English), a file larger than any picture
// (read whole before its reader said it is none). Each is refused at once by
// the picture's name and the reason, and the old proposal stays.
TEST_F(ProposalPdf, APictureFileThatCannotHoldAPictureIsRefusedAtOnce)
{
    const QString building = GetPicsPath() + QStringLiteral("TessamBuilding.jpg");
    const struct {
        const char* what;
        std::function<bool()> replace;
        const char* message;  // %1: the picture
    } cases[] = {
        {"a named pipe", [&] { return ::mkfifo(QFile::encodeName(building).constData(), 0600) == 0; },
         "无法读取图片文件：%1（不是普通文件，而是一个管道）"},
        {"a link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), building); },
         "无法读取图片文件：%1（不是普通文件，而是一个设备）"},
        {"a sparse file of 1.5 GB",
         [&] {
             QFile file(building);
             return file.open(QIODevice::WriteOnly) && file.resize(qint64(1536) << 20);
         },
         "图片过大：%1（文件有1536\u00A0MB，超出了图片文件能有的大小1152\u00A0MB）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile old(pdf());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old proposal");
        }
        messages.clear();
        ASSERT_TRUE(QFile::remove(building));
        ASSERT_TRUE(c.replace());
        test::PipeWaitWatch watch(building);
        chooseThisIssuesPages();
        EXPECT_FALSE(PrintProposal(&m_form, 71, 0));
        EXPECT_FALSE(watch.stop()) << "the print waited for the pipe";
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].text.toStdString(), QString::fromUtf8(c.message).arg(building).toStdString());
        EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
        QFile old(pdf());
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old proposal"));
    }
}

}  // namespace
}  // namespace corvane

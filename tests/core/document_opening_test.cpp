#include "core/windows/document_opening.h"
#include "platform/base/app_paths.h"
#include "platform/base/checked_save_file.h"
#include "platform/ui/document_viewer.h"
#include "startup_test_support.h"
#include "support/stand_in_desktop.h"
#include "support/swapping_colleague.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {

class OpeningDocuments : public WindowTest {
protected:
    void makeFile(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    RecordingDocumentViewer viewer;
};

// True while a process runs the program at path. A viewer is started
// detached, and the start returns only once it runs: a viewer that was
// started is still running, or has already written its record and ended.
bool running(const QString& program)
{
    const QByteArray wanted = program.toLocal8Bit();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(wanted)) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(OpeningDocuments, AnExistingFileGoesToTheViewerWithTheProgramFolder)
{
    makeFile(GetAppPath() + "VESTRAPIS.pdf");
    OpenPDF(nullptr, GetAppPath() + "VESTRAPIS.pdf");
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(viewer.files(), QStringList{GetAppPath() + "VESTRAPIS.pdf"});
    EXPECT_EQ(viewer.folders(), QStringList{GetAppPath()});
}

TEST_F(OpeningDocuments, EachFailureHasItsMessageTitledFailed)
{
    makeFile(GetAppPath() + "VESTRAPIS.pdf");
    QDir(GetAppPath()).mkdir("folder.pdf");
    const struct {
        QString file;
        bool viewerStarts;
        const char* message;
    } cases[] = {
        {GetAppPath() + "nowhere/VESTRAPIS.pdf", true, "计划书文件目录不存在"},
        {GetAppPath() + "missing.pdf", true, "计划书文件未生成"},
        {GetAppPath() + "folder.pdf", true, "文件禁止打开"},
        {GetAppPath() + "VESTRAPIS.pdf", false, "无法打开PDF文件，请确认已安装了相关软件"},
    };
    for (const auto& c : cases) {
        messages.clear();
        viewer.setAnswer(c.viewerStarts);
        OpenDocument(nullptr, c.file, GetAppPath());
        ASSERT_EQ(messages.entries().size(), 1u) << c.message;
        EXPECT_EQ(messages.entries()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.entries()[0].title, "失败");
        EXPECT_EQ(messages.entries()[0].icon, MsgIcon::None);
    }
}

// A desktop whose only handler of PDFs is an image viewer registered under the
// type's alias image/pdf: no viewer is started and the agent is told why.
TEST_F(OpeningDocuments, AnImageViewerClaimingTheAliasIsNoPdfViewer)
{
    StandInDesktop desktop;
    const QString record = desktop.path("started.txt");
    desktop.installRecordingViewer("imageview", record);
    desktop.write("share/applications/imageview.desktop",
                  "[Desktop Entry]\nType=Application\nName=Images\nExec=imageview %f\nMimeType=image/pdf;image/png;\n");
    desktop.write("config/mimeapps.list", "[Default Applications]\nimage/pdf=imageview.desktop\n");
    desktop.write("share/applications/mimeinfo.cache", "[MIME Cache]\nimage/pdf=imageview.desktop;\n");
    makeFile(GetAppPath() + "VESTRAPIS.pdf");
    setDocumentViewer(nullptr);  // the desktop's viewer; the fixture's recorder comes back at its end

    OpenPDF(nullptr, GetAppPath() + "VESTRAPIS.pdf");

    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, "无法打开PDF文件，请确认已安装了相关软件");
    EXPECT_EQ(messages.entries()[0].title, "失败");
    EXPECT_FALSE(running(desktop.path("bin/imageview")));
    EXPECT_FALSE(QFile::exists(record));
}

// A viewer installed on a desktop whose tools wrote no cache and no list:
// its entry alone says it takes PDF, and the proposal opens in it.
TEST_F(OpeningDocuments, AViewerWhoseOwnEntryTakesPdfOpensTheProposal)
{
    StandInDesktop desktop;
    const QString record = desktop.path("started.txt");
    desktop.installRecordingViewer("pdfview", record);
    desktop.write("share/applications/org.example.Viewer.desktop",
                  "[Desktop Entry]\nType=Application\nName=Viewer\nExec=pdfview %U\n"
                  "MimeType=application/pdf;application/x-bzpdf;\n");
    makeFile(GetAppPath() + "VESTRAPIS.pdf");
    setDocumentViewer(nullptr);  // the desktop's viewer; the fixture's recorder comes back at its end

    OpenPDF(nullptr, GetAppPath() + "VESTRAPIS.pdf");

    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }));
}

// A colleague on a shared program folder keeps putting his own file, or a
// link to a private file of the agent, where the proposal is, while prints
// follow one another: each viewer is handed what its print wrote.
TEST_F(OpeningDocuments, EachViewerGetsWhatItsPrintWroteWhateverTakesTheName)
{
    StandInDesktop desktop;
    const QString proposal = GetAppPath() + "VESTRAPIS.pdf";
    desktop.write("home/Agent.db", "the agent's own\n");
    const SwappingColleague colleague(proposal, desktop.path("home/Agent.db"));
    ASSERT_TRUE(colleague.running());
    QList<QByteArray> printed;
    for (int round = 0; round < 100; ++round) {
        const QByteArray bytes = "%PDF-1.4 proposal " + QByteArray::number(round) + "\n";
        CheckedSaveFile out(proposal);
        ASSERT_TRUE(out.open(QFile::ReadOwner | QFile::WriteOwner) && out.write(bytes) && out.commit())
            << out.errorString().toStdString();
        OpenProposal(nullptr, out.takeWrittenFile());
        printed << bytes;
    }
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(viewer.files().size(), printed.size());
    int wrong = 0;
    for (qsizetype i = 0; i < printed.size(); ++i) {
        QFile copy(viewer.files()[i]);
        wrong += !copy.open(QIODevice::ReadOnly) || copy.readAll() != printed[i];
    }
    EXPECT_EQ(wrong, 0);
}

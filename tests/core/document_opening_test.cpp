#include "core/windows/document_opening.h"
#include "platform/base/app_paths.h"
#include "platform/ui/document_viewer.h"
#include "startup_test_support.h"

#include <QDir>
#include <QFile>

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

// The desktop's viewer for a document: found in the association files of a
// stand-in desktop, started with the file, and refused when none is installed.
#include "platform/ui/document_viewer.h"
#include "platform/ui/document_viewer_lookup.h"
#include "support/stand_in_desktop.h"

#include <QFile>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

using namespace corvane;
using namespace corvane::test;

namespace {

class DocumentViewerTest : public ::testing::Test {
protected:
    DocumentViewerTest()
    {
        desktop.write("home/计划书.pdf", "%PDF-1.4\n");
        desktop.install("pdfview", "exit 0");
    }
    QString document() const { return desktop.path("home/计划书.pdf"); }
    void entry(const char* relative, const QByteArray& lines) const
    {
        desktop.write(relative, "[Desktop Entry]\nType=Application\nName=Viewer\n" + lines);
    }

    StandInDesktop desktop;
};

TEST_F(DocumentViewerTest, TheAssociationFilesNameTheViewerInTheirOrder)
{
    struct Case {
        const char* what;
        const char* file;  // the association file, below the stand-in root
        QByteArray lines;
        bool found;
    };
    const Case cases[] = {
        {"user's defaults", "config/mimeapps.list", "[Default Applications]\napplication/pdf=view.desktop\n", true},
        {"the first one installed", "config/mimeapps.list",
         "[Default Applications]\napplication/pdf=gone.desktop;view.desktop;\n", true},
        {"system defaults", "etc/mimeapps.list", "[Default Applications]\napplication/pdf = view.desktop\n", true},
        {"an added association", "data/applications/mimeapps.list", "[Added Associations]\napplication/pdf=view.desktop\n",
         true},
        {"the installed applications' cache", "share/applications/mimeinfo.cache",
         "[MIME Cache]\ntext/plain=other.desktop;\napplication/pdf=view.desktop;\n", true},
        {"another type only", "config/mimeapps.list", "[Default Applications]\nimage/png=view.desktop\n", false},
        // image/pdf names the same type, but what claims it are image viewers that refuse a PDF.
        {"the type's alias only", "config/mimeapps.list", "[Default Applications]\nimage/pdf=view.desktop\n", false},
        {"the alias in the cache only", "share/applications/mimeinfo.cache", "[MIME Cache]\nimage/pdf=view.desktop;\n",
         false},
        {"another group only", "config/mimeapps.list", "[Removed Associations]\napplication/pdf=view.desktop\n", false},
    };
    entry("share/applications/view.desktop", "Exec=pdfview --page 1 %f\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.write(c.file, c.lines);
        const std::optional<ViewerCommand> command = findViewerCommand(document());
        ASSERT_EQ(command.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(command->program, desktop.path("bin/pdfview"));
            EXPECT_EQ(command->arguments, (QStringList{QStringLiteral("--page"), QStringLiteral("1"), document()}));
        }
        QFile::remove(desktop.path(c.file));
    }
}

TEST_F(DocumentViewerTest, AnEntryThatCannotRunIsPassedOver)
{
    struct Case {
        const char* what;
        QByteArray lines;
    };
    const Case cases[] = {
        {"hidden", "Exec=pdfview %f\nHidden=true\n"},
        {"program not installed", "Exec=nowhere-viewer %f\n"},
        {"its TryExec not installed", "Exec=pdfview %f\nTryExec=nowhere-viewer\n"},
        {"no Exec line", "Icon=viewer\n"},
        {"an unterminated quote", "Exec=\"pdfview %f\n"},
    };
    desktop.write("config/mimeapps.list", "[Default Applications]\napplication/pdf=bad.desktop;good.desktop\n");
    entry("share/applications/good.desktop", "Exec=pdfview %U\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entry("data/applications/bad.desktop", c.lines);
        const std::optional<ViewerCommand> command = findViewerCommand(document());
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->arguments, QStringList{QUrl::fromLocalFile(document()).toString(QUrl::FullyEncoded)});
    }
    // A vendor prefix may be a folder: "acme-view.desktop" as acme/view.desktop.
    desktop.write("config/mimeapps.list", "[Default Applications]\napplication/pdf=acme-view.desktop\n");
    entry("share/applications/acme/view.desktop", "Exec=pdfview\n");
    const std::optional<ViewerCommand> command = findViewerCommand(document());
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->arguments, QStringList{document()});
}

// A desktop whose caches no tool wrote (a viewer installed without the
// desktop's database tools): the entries' own MimeType= keys name the viewer,
// after whatever the lists and caches name that runs.
TEST(DocumentViewerLookup, TheEntriesThemselvesNameTheViewerWhenNoListOrCacheDoes)
{
    struct File {
        const char* relative;  // below the stand-in root
        QByteArray content;
    };
    const auto pdfEntry = [](const QByteArray& program, const QByteArray& more = {}) {
        return "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + program +
               " %f\nMimeType=text/plain;application/pdf;\n" + more;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        const char* program;  // the one started, or none
    };
    const Case cases[] = {
        {"an entry taking PDF, no cache", {{"share/applications/a.desktop", pdfEntry("viewA")}}, "viewA"},
        {"one the list names is not installed",
         {{"config/mimeapps.list", "[Default Applications]\napplication/pdf=gone.desktop\n"},
          {"share/applications/a.desktop", pdfEntry("viewA")}},
         "viewA"},
        {"hidden, the next taken",
         {{"share/applications/a.desktop", pdfEntry("viewA", "Hidden=true\n")},
          {"share/applications/b.desktop", pdfEntry("viewB")}},
         "viewB"},
        {"its TryExec not installed, the next taken",
         {{"share/applications/a.desktop", pdfEntry("viewA", "TryExec=nowhere-viewer\n")},
          {"share/applications/b.desktop", pdfEntry("viewB")}},
         "viewB"},
        {"not shown in menus still opens",
         {{"share/applications/a.desktop", pdfEntry("viewA", "NoDisplay=true\n")}},
         "viewA"},
        {"the user's folder before the system's",
         {{"share/applications/a.desktop", pdfEntry("viewA")}, {"data/applications/z.desktop", pdfEntry("viewB")}},
         "viewB"},
        {"the system folders in their order",
         {{"share2/applications/a.desktop", pdfEntry("viewA")}, {"share/applications/z.desktop", pdfEntry("viewB")}},
         "viewB"},
        {"the user's entry of the same name hides the system's",
         {{"data/applications/a.desktop", "[Desktop Entry]\nType=Application\nExec=viewA %f\nMimeType=text/plain;\n"},
          {"share/applications/a.desktop", pdfEntry("viewA")},
          {"share/applications/b.desktop", pdfEntry("viewB")}},
         "viewB"},
        {"an entry in a subfolder", {{"share/applications/acme/reader.desktop", pdfEntry("viewA")}}, "viewA"},
        {"a subfolder's entry hidden by the user's of its name",
         {{"data/applications/acme-reader.desktop", "[Desktop Entry]\nHidden=true\n"},
          {"share/applications/acme/reader.desktop", pdfEntry("viewA")},
          {"share/applications/b.desktop", pdfEntry("viewB")}},
         "viewB"},
        {"a list wins over the entries",
         {{"share/applications/a.desktop", pdfEntry("viewA")},
          {"share/applications/z.desktop", "[Desktop Entry]\nType=Application\nExec=viewB %f\n"},
          {"config/mimeapps.list", "[Default Applications]\napplication/pdf=z.desktop\n"}},
         "viewB"},
        {"a cache wins over the entries",
         {{"share/applications/a.desktop", pdfEntry("viewA")},
          {"share2/applications/z.desktop", "[Desktop Entry]\nType=Application\nExec=viewB %f\n"},
          {"share2/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=z.desktop;\n"}},
         "viewB"},
        {"an association the user removed",
         {{"config/mimeapps.list", "[Removed Associations]\napplication/pdf=a.desktop;\n"},
          {"share/applications/a.desktop", pdfEntry("viewA")},
          {"share/applications/b.desktop", pdfEntry("viewB")}},
         "viewB"},
        {"an association the user removed, still in the cache",
         {{"config/mimeapps.list", "[Removed Associations]\napplication/pdf=a.desktop;\n"},
          {"share/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=a.desktop;\n"},
          {"share/applications/a.desktop", pdfEntry("viewA")},
          {"share/applications/b.desktop", pdfEntry("viewB")}},
         "viewB"},
        {"the alias only",
         {{"share/applications/a.desktop", "[Desktop Entry]\nType=Application\nExec=viewA %f\nMimeType=image/pdf;\n"}},
         nullptr},
        {"every entry hidden", {{"share/applications/a.desktop", pdfEntry("viewA", "Hidden=true\n")}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInDesktop desktop;
        qputenv("XDG_DATA_DIRS", (desktop.path("share") + QLatin1Char(':') + desktop.path("share2")).toUtf8());
        desktop.write("home/计划书.pdf", "%PDF-1.4\n");
        desktop.install("viewA", "exit 0");
        desktop.install("viewB", "exit 0");
        for (const File& f : c.files) {
            desktop.write(f.relative, f.content);
        }
        const QString document = desktop.path("home/计划书.pdf");
        const std::optional<ViewerCommand> command = findViewerCommand(document);
        if (c.program == nullptr || !command) {
            EXPECT_EQ(command.has_value(), c.program != nullptr);
            continue;
        }
        EXPECT_EQ(command->program, desktop.path("bin/") + QLatin1String(c.program));
        EXPECT_EQ(command->arguments, QStringList{document});
    }
}

TEST(ExecLine, FieldCodesAndQuotingAreUndone)
{
    const QString file = QStringLiteral("/tmp/a b/计划书.pdf");
    const QString url = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    struct Case {
        const char* exec;
        QStringList arguments;
    };
    const Case cases[] = {
        {"viewer %f", {"viewer", file}},
        {"viewer %U", {"viewer", url}},
        {"viewer", {"viewer", file}},
        {"\"/opt/my viewer/bin\" --title \"say \\\"hi\\\"\" %F", {"/opt/my viewer/bin", "--title", "say \"hi\"", file}},
        {"viewer --zoom 100%% %i %c %k %f", {"viewer", "--zoom", "100%", file}},
        {"  viewer   %f  ", {"viewer", file}},
        {"viewer \"unterminated %f", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(execArguments(QString::fromUtf8(c.exec), file), c.arguments) << c.exec;
    }
}

TEST_F(DocumentViewerTest, TheDesktopViewerStartsTheProgramInTheWorkingFolderOrRefuses)
{
    const QString record = desktop.path("started.txt");
    desktop.installRecordingViewer("recordingview", record);
    entry("share/applications/view.desktop", "Exec=recordingview %f\n");
    setDocumentViewer(nullptr);  // the program's own viewer

    EXPECT_FALSE(documentViewer().open(document(), desktop.path("home")));  // nothing associated yet

    desktop.write("config/mimeapps.list", "[Default Applications]\napplication/pdf=view.desktop\n");
    ASSERT_TRUE(documentViewer().open(document(), desktop.path("home")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }));
    QFile started(record);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(started.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{desktop.path("home"), document()}));
}

}  // namespace

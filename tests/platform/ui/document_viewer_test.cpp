// The desktop's viewer for a document: found in the association files of a
// stand-in desktop, started with the file, and refused when none is installed.
#include "platform/ui/document_viewer.h"
#include "platform/ui/document_viewer_lookup.h"
#include "support/case_names.h"
#include "support/pipe_wait_watch.h"
#include "support/recording_event_log.h"
#include "support/stand_in_desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/stat.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Each test gets its own StandInDesktop holding a PDF under home and an installed program,
// pdfview, whose script exits 0.
class DocumentViewerTest : public ::testing::Test {
protected:
    DocumentViewerTest()
    {
        desktop.write("home/计划书.pdf", "%PDF-1.4\n");
        desktop.install("pdfview", "exit 0");
    }
    QString document() const { return desktop.path("home/计划书.pdf"); }
    // Prefixes the Desktop Entry group and the Type and Name keys, so each case lists only the
    // lines it is testing.
    void entry(const char* relative, const QByteArray& lines) const
    {
        desktop.write(relative, "[Desktop Entry]\nType=Application\nName=Viewer\n" + lines);
    }

    StandInDesktop desktop;
};

// Each case writes a single association file, runs the lookup and removes the file again, so that
// file alone decides the result.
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
    // This is the only entry any case names. Its Exec keeps --page 1 and replaces %f with the
    // document path, as the arguments check below shows.
    entry("share/applications/view.desktop", "Exec=pdfview --page 1 %f\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.write(c.file, c.lines);
        // For gone.desktop;view.desktop the lookup skips gone.desktop, which has no entry, and
        // takes view.desktop.
        const std::optional<ViewerCommand> command = findPdfViewerCommand(document());
        ASSERT_EQ(command.has_value(), c.found);
        if (c.found) {
            // The first word of Exec resolves to the program installed in the desktop's bin
            // folder.
            EXPECT_EQ(command->program, desktop.path("bin/pdfview"));
            EXPECT_EQ(command->arguments, (QStringList{QStringLiteral("--page"), QStringLiteral("1"), document()}));
        }
        // Removed so that the next case's file is the only association present.
        QFile::remove(desktop.path(c.file));
    }
}

// bad.desktop is named before good.desktop. Each broken form of bad must be skipped, so that good
// is chosen.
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
        // Written under data/applications, the user's folder, and rewritten for each case, so only
        // one broken form is present at a time.
        entry("data/applications/bad.desktop", c.lines);
        const std::optional<ViewerCommand> command = findPdfViewerCommand(document());
        ASSERT_TRUE(command.has_value());
        // good.desktop uses %U, so its single argument is the document as a fully encoded file
        // URL. This tells its command apart from bad's %f, which would give a plain path.
        EXPECT_EQ(command->arguments, QStringList{QUrl::fromLocalFile(document()).toString(QUrl::FullyEncoded)});
    }
    // A vendor prefix may be a folder: "acme-view.desktop" as acme/view.desktop.
    desktop.write("config/mimeapps.list", "[Default Applications]\napplication/pdf=acme-view.desktop\n");
    // This Exec has no field code, so the document path is appended as the only argument.
    entry("share/applications/acme/view.desktop", "Exec=pdfview\n");
    const std::optional<ViewerCommand> command = findPdfViewerCommand(document());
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
    // Builds an entry whose own MimeType key lists application/pdf after text/plain. more appends
    // extra keys such as Hidden, TryExec or NoDisplay.
    const auto pdfEntry = [](const QByteArray& program, const QByteArray& more = {}) {
        return "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + program +
               " %f\nMimeType=text/plain;application/pdf;\n" + more;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        const char* program;  // the one started, or none
    };
    // In "the user's entry of the same name hides the system's", data/applications/a.desktop lists
    // only text/plain. Because it has the same name as the system's PDF entry, that entry is not
    // used and viewB runs. In the subfolder cases, acme/reader.desktop goes by the ID
    // acme-reader.desktop.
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
    // Every case builds a fresh desktop, so files from earlier cases cannot affect the lookup.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInDesktop desktop;
        // Lists share before share2, which fixes the order of the system folders that "the system
        // folders in their order" depends on.
        qputenv("XDG_DATA_DIRS", (desktop.path("share") + QLatin1Char(':') + desktop.path("share2")).toUtf8());
        desktop.write("home/计划书.pdf", "%PDF-1.4\n");
        desktop.install("viewA", "exit 0");
        desktop.install("viewB", "exit 0");
        for (const File& f : c.files) {
            desktop.write(f.relative, f.content);
        }
        const QString document = desktop.path("home/计划书.pdf");
        const std::optional<ViewerCommand> command = findPdfViewerCommand(document);
        // A case that expects no command stops here. A case that expects a command but gets none
        // fails here and moves on, rather than dereferencing an empty optional.
        if (c.program == nullptr || !command) {
            EXPECT_EQ(command.has_value(), c.program != nullptr);
            continue;
        }
        EXPECT_EQ(command->program, desktop.path("bin/") + QLatin1String(c.program));
        // Every entry uses %f, so the single argument is the plain document path.
        EXPECT_EQ(command->arguments, QStringList{document});
    }
}

// A list or entry that is there but no readable file of its kind is passed
// over as a missing one is, never waited for, and said in the event log once
// a lookup however often the lookup asks it.
struct RefusedFileCase {
    const char* name;
    const char* file;       // below the stand-in root: what is refused
    const char* kind;       // "pipe", "device" (a link to /dev/zero) or "large" (past 4 MB)
    const char* reason;     // the reason logged
    bool listed;            // a system list names a.desktop; else only the entries' own keys name a viewer
    const char* program;    // the viewer started all the same
};

// Without this, gtest would print the case's bytes in failure output.
void PrintTo(const RefusedFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedDesktopFile : public ::testing::TestWithParam<RefusedFileCase> {};

TEST_P(RefusedDesktopFile, IsPassedOverAtOnceAndLoggedOnce)
{
    // Each case refuses one file of the kinds that a plain open or read would block on or spend
    // long on, and checks that the viewer is still found.
    const RefusedFileCase& c = GetParam();
    StandInDesktop desktop;
    desktop.write("home/计划书.pdf", "%PDF-1.4\n");
    desktop.install("viewA", "exit 0");
    desktop.install("viewB", "exit 0");
    // Setting the current desktop to X brings x-mimeapps.list into the lookup, which
    // DesktopsListADevice needs for its refused file to be read at all.
    qputenv("XDG_CURRENT_DESKTOP", "X");
    if (c.listed) {
        // In the listed cases, a system list names a.desktop, so a refused user list, cache or
        // user entry of that name is met before the choice is made.
        desktop.write("etc/mimeapps.list", "[Default Applications]\napplication/pdf=a.desktop\n");
    }
    // a.desktop in the system folder runs viewA; b.desktop takes PDF by its own key.
    desktop.write("share/applications/a.desktop", "[Desktop Entry]\nType=Application\nExec=viewA %f\n");
    // b.desktop is named by no list. It is reached only by walking the entries for their MimeType
    // keys, which is how the unlisted cases end at viewB.
    desktop.write("share/applications/b.desktop",
                  "[Desktop Entry]\nType=Application\nExec=viewB %f\nMimeType=application/pdf;\n");
    const QString file = desktop.path(c.file);
    // Creates parent folders that nothing else made, such as share/applications/acme or
    // data/applications.
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QByteArray name = QFile::encodeName(file);
    const QByteArray kind(c.kind);
    if (kind == "pipe") {
        // A FIFO with no writer. Opening it for reading would block, and the watch below reports
        // such a wait.
        ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == "device") {
        // A symbolic link to a character device, which can be read without end.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file));
    } else {
        QFile large(file);
        // 5 << 20 is 5242880 bytes, 5 MB, past the 4 MB limit that the logged reason states.
        ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(qint64(5) << 20));
    }
    const RecordingEventLog log;
    PipeWaitWatch watch(file);
    const std::optional<ViewerCommand> command = findPdfViewerCommand(desktop.path("home/计划书.pdf"));
    // stop() returning true is reported as the lookup having waited for the pipe.
    EXPECT_FALSE(watch.stop()) << "the lookup waited for the pipe";
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, desktop.path("bin/") + QLatin1String(c.program));
    // Exactly one entry, built from OpenDocument, the file path, a full-width colon and the
    // reason. The refusal is logged once, however many times the lookup meets the file.
    EXPECT_EQ(log.entries, QStringList{"OpenDocument|" + file + "：" + QString::fromUtf8(c.reason)});
}

// The reason strings must match the logged text byte for byte, including the no-break spaces
// between 5 or 4 and MB.
const RefusedFileCase refusedFileCases[] = {
    // Read for three groups of associations.
    {"UsersListAPipe", "config/mimeapps.list", "pipe", "不是普通文件，而是一个管道", true, "viewA"},
    {"DesktopsListADevice", "config/x-mimeapps.list", "device", "不是普通文件，而是一个设备", true, "viewA"},
    {"CacheTooLarge", "share/applications/mimeinfo.cache", "large", "文件过大（有5\u00A0MB，这种文件最多4\u00A0MB）", true, "viewA"},
    // The system's entry of the same ID runs: the user's hides it only when read.
    {"UsersEntryAPipe", "data/applications/a.desktop", "pipe", "不是普通文件，而是一个管道", true, "viewA"},
    {"UsersEntryTooLarge", "data/applications/a.desktop", "large", "文件过大（有5\u00A0MB，这种文件最多4\u00A0MB）", true, "viewA"},
    // Met only by the walk of the entries for their own MimeType= keys.
    {"WalkedEntryAPipe", "share/applications/acme/z.desktop", "pipe", "不是普通文件，而是一个管道", false, "viewB"},
    {"WalkedEntryADevice", "share/applications/z.desktop", "device", "不是普通文件，而是一个设备", false, "viewB"},
};

// Test names come from the name field, so each name must be a valid gtest identifier, as these
// are.
INSTANTIATE_TEST_SUITE_P(Files, RefusedDesktopFile, ::testing::ValuesIn(refusedFileCases),
                         [](const ::testing::TestParamInfo<RefusedFileCase>& info) { return std::string(info.param.name); });

// The documents opened are PDFs the program wrote or ships: their type is
// known, and the desktop's MIME database is not asked for it. The database
// is the account's own files, read by the toolkit unjudged (a pipe there held
// the window for good), and a system may have none, or none with the type.
struct MimeDatabaseCase {
    const char* name;
    // Returns false when it fails to build what it spoils, which fails the test before the lookup
    // runs.
    std::function<bool(const StandInDesktop&)> make;  // spoils the MIME database
};

void PrintTo(const MimeDatabaseCase& c, std::ostream* os)
{
    *os << c.name;
}

class ViewerWithoutMimeDatabase : public ::testing::TestWithParam<MimeDatabaseCase> {};

TEST_P(ViewerWithoutMimeDatabase, IsTheEntryThatTakesPdf)
{
    const MimeDatabaseCase& c = GetParam();
    StandInDesktop desktop;
    // The system's data folder holds applications but no mime/ folder.
    qputenv("XDG_DATA_DIRS", desktop.path("share2").toUtf8());
    desktop.write("home/计划书.pdf", "%PDF-1.4\n");
    desktop.install("viewA", "exit 0");
    desktop.write("share2/applications/reader.desktop",
                  "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewA %f\nMimeType=application/pdf;\n");
    // NoMimeDatabase changes nothing. The other case puts a FIFO where the user's mime.cache goes,
    // and reading it would block.
    ASSERT_TRUE(c.make(desktop));
    ASSERT_FALSE(QFileInfo::exists(desktop.path("share2/mime")));
    // Watched in both cases. In the FIFO case a wait here means the lookup asked the database,
    // which it must not do.
    const QString cache = desktop.path("data/mime/mime.cache");
    PipeWaitWatch watch(cache);
    const std::optional<ViewerCommand> command = findPdfViewerCommand(desktop.path("home/计划书.pdf"));
    EXPECT_FALSE(watch.stop()) << "the lookup waited for the pipe";
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, desktop.path("bin/viewA"));
    // The viewer is found only through reader.desktop's own application/pdf key. %f gives the
    // plain path.
    EXPECT_EQ(command->arguments, QStringList{desktop.path("home/计划书.pdf")});
}

const MimeDatabaseCase mimeDatabaseCases[] = {
    {"NoMimeDatabase", [](const StandInDesktop&) { return true; }},
    {"UsersMimeCacheANamedPipe",
     [](const StandInDesktop& desktop) {
         // mkpath comes first because mkfifo does not create the missing data/mime folder.
         return QDir().mkpath(desktop.path("data/mime")) &&
                ::mkfifo(QFile::encodeName(desktop.path("data/mime/mime.cache")).constData(), 0600) == 0;
     }},
};

INSTANTIATE_TEST_SUITE_P(Spoiled, ViewerWithoutMimeDatabase, ::testing::ValuesIn(mimeDatabaseCases),
                         test::namedBy(&MimeDatabaseCase::name));

// execArguments splits an Exec value into a program and its arguments for the given file.
TEST(ExecLine, FieldCodesAndQuotingAreUndone)
{
    const QString file = QStringLiteral("/tmp/a b/计划书.pdf");
    const QString url = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    struct Case {
        const char* exec;
        QStringList arguments;
    };
    // %f and %F give the path, %U gives the encoded URL, and a bare command gets the path
    // appended. %% becomes %, while %i, %c and %k are dropped. Quotes group words and backslashes
    // escape inner quotes. Runs of blanks are ignored. An unterminated quote or an empty Exec
    // yields no arguments.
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
    // The record file is expected to receive the viewer's working folder and then its arguments,
    // one per line, as the check at the end reads them.
    desktop.installRecordingViewer("recordingview", record);
    entry("share/applications/view.desktop", "Exec=recordingview %f\n");
    setDocumentViewer(nullptr);  // the program's own viewer

    EXPECT_FALSE(documentViewer().open(document(), desktop.path("home")));  // nothing associated yet

    // The association is added only now, after the refusal above, so both outcomes are seen with
    // the same entry.
    desktop.write("config/mimeapps.list", "[Default Applications]\napplication/pdf=view.desktop\n");
    ASSERT_TRUE(documentViewer().open(document(), desktop.path("home")));
    // The viewer is started without waiting for it, so the test polls until the record file
    // appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }));
    QFile started(record);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    // The first line is the working folder passed to open, and the second is the document that %f
    // put in.
    EXPECT_EQ(QString::fromUtf8(started.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{desktop.path("home"), document()}));
}

}  // namespace

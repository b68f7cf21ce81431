// What the viewer started after "生成计划书(&P)" is given: this print's own
// proposal, however late it reads, whatever prints follow on the folder and
// whatever a colleague puts under its name; where this print's proposal is
// when no viewer is installed; the proposal itself, with a warning, when no
// copy can be made.
#include "pipeline_fixture.h"

#include "platform/base/viewing_copy.h"
#include "platform/ui/document_viewer.h"
#include "support/run_tool.h"
#include "support/small_disk.h"
#include "support/stand_in_desktop.h"
#include "support/swapping_colleague.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace corvane::test {
namespace {

using ProposalViewerTest = PipelineTest;

QString readText(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()).trimmed() : QString();
}

// Points the session's runtime folder elsewhere while it lives.
class RuntimeFolder {
public:
    explicit RuntimeFolder(const QString& folder) : m_saved(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", m_saved); }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    QByteArray m_saved;
};

QStringList viewingCopies()
{
    return QDir(viewingCopiesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Two prints in a row on one folder, each viewer reading only after both
// are done: each reads the proposal of its own print, from a read-only copy
// in the session's runtime folder, while VESTRAPIS.pdf is the last one.
TEST_F(ProposalViewerTest, EachViewerReadsItsOwnPrintsProposalHoweverLate)
{
    StandInDesktop desktop;
    const QString go = desktop.path("go");
    const QString seen = desktop.path("seen");
    ASSERT_TRUE(QDir().mkpath(seen));
    desktop.installLateViewer("lateview", go, seen);
    desktop.registerPdfViewer("lateview");
    copyReportFiles();
    const QStringList clients = {QStringLiteral("赵一鸣"), QStringLiteral("钱二虎")};

    enterProposal({71});
    for (const QString& client : clients) {
        type(ui().txtOwner, client);
        type(ui().txtInsurant, client);
        messages.clear();
        generate(true);
        ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    }
    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir(seen).entryList({QStringLiteral("*.pdf")}).size() == 2; }, 20000));

    QStringList read;
    QStringList handed;
    for (const QFileInfo& pdf : QDir(seen).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
        const QString text = runTool(QStringLiteral("pdftotext"), {pdf.filePath(), QStringLiteral("-")});
        QStringList named;
        for (const QString& client : clients) {
            if (text.contains(client)) {
                named << client;
            }
        }
        read << named.join(u'+');
        const QString file = readText(seen + u'/' + pdf.completeBaseName() + QStringLiteral(".path"));
        handed << file;
        EXPECT_TRUE(file.startsWith(desktop.path("runtime") + u'/')) << file.toStdString();
        EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("VESTRAPIS.pdf"));
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0) << file.toStdString();
        EXPECT_EQ(status.st_mode & 07777, 0400u) << file.toStdString();
    }
    QStringList each = clients;
    each.sort();
    read.sort();
    EXPECT_EQ(read, each);
    EXPECT_NE(handed[0], handed[1]);
    const QString last = runTool(QStringLiteral("pdftotext"), {GetAppPath() + QStringLiteral("VESTRAPIS.pdf"), "-"});
    EXPECT_TRUE(last.contains(clients[1]) && !last.contains(clients[0]));
}

// A colleague on the shared folder keeps putting his own file, or a link to
// a private file of the agent, where VESTRAPIS.pdf is while the agent
// prints: every viewer still gets the proposal of its own print.
TEST_F(ProposalViewerTest, AColleagueSwappingTheFileNeverReachesTheViewer)
{
    StandInDesktop desktop;
    RecordingDocumentViewer viewer;
    copyReportFiles();
    QTemporaryDir agentsOwn;
    ASSERT_TRUE(agentsOwn.isValid());
    const QString secret = agentsOwn.filePath(QStringLiteral("Agent.db"));
    QFile privateFile(secret);
    ASSERT_TRUE(privateFile.open(QIODevice::WriteOnly) && privateFile.write("the agent's own\n") > 0);
    privateFile.close();
    const QStringList clients = {QStringLiteral("赵一鸣"), QStringLiteral("钱二虎"), QStringLiteral("孙三立"),
                                 QStringLiteral("李四海"), QStringLiteral("周五福"), QStringLiteral("吴六顺")};
    enterProposal({71});

    const SwappingColleague colleague(GetAppPath() + QStringLiteral("VESTRAPIS.pdf"), secret);
    ASSERT_TRUE(colleague.running());
    for (const QString& client : clients) {
        type(ui().txtOwner, client);
        type(ui().txtInsurant, client);
        messages.clear();
        generate(true);
        ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    }

    ASSERT_EQ(viewer.files().size(), clients.size());
    for (qsizetype i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(clients[i].toStdString());
        const QString copy = viewer.files()[i];
        EXPECT_TRUE(copy.startsWith(viewingCopiesFolder())) << copy.toStdString();
        const QString text = runTool(QStringLiteral("pdftotext"), {copy, QStringLiteral("-")});
        for (const QString& client : clients) {
            EXPECT_EQ(text.contains(client), client == clients[i]) << client.toStdString();
        }
    }
}

// No PDF viewer on the desktop: the agent is told so, and where this print's
// proposal is: its own copy, which stays, since a colleague's print may
// replace VESTRAPIS.pdf the moment the folder is let go.
TEST_F(ProposalViewerTest, WithoutAViewerTheMessageSaysWhereTheProposalWasSaved)
{
    StandInDesktop desktop;
    copyReportFiles();
    enterProposal({71});
    generate(true);
    ASSERT_EQ(viewingCopies().size(), 1) << viewingCopies().join(u' ').toStdString();
    const QString copy = viewingCopiesFolder() + viewingCopies()[0] + QStringLiteral("/VESTRAPIS.pdf");
    ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.entries()[0].text,
              QStringLiteral("无法打开PDF文件，请确认已安装了相关软件\n计划书已保存为 ") + copy);
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("失败"));
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QFile proposal(GetAppPath() + QStringLiteral("VESTRAPIS.pdf"));
    ASSERT_TRUE(proposal.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), proposal.readAll());
}

// The runtime folder is full: the viewer is given the proposal itself, and
// a warning names the copy that failed and why.
TEST_F(ProposalViewerTest, WhenNoCopyCanBeMadeTheViewerGetsTheProposalWithAWarning)
{
    SmallDisk disk(256 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk to fill: " << disk.reason().toStdString();
    }
    const QString runtime = QFileInfo(disk.filePath(QStringLiteral("filler"))).path();
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const RuntimeFolder session(runtime);
    RecordingDocumentViewer viewer;
    copyReportFiles();
    enterProposal({71});
    ASSERT_TRUE(disk.leaveFree(0));

    generate(true);

    const QString proposal = GetAppPath() + QStringLiteral("VESTRAPIS.pdf");
    EXPECT_EQ(viewer.files(), QStringList{proposal});
    ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join(u'|').toStdString();
    const QString copies = runtime + QStringLiteral("/corvane/viewing/print-");
    EXPECT_TRUE(messages.entries()[0].text.startsWith(QStringLiteral("无法建立计划书的查看副本 ") + copies))
        << messages.entries()[0].text.toStdString();
    EXPECT_TRUE(messages.entries()[0].text.endsWith(QStringLiteral("/VESTRAPIS.pdf：磁盘已满\n现直接打开 ") +
                                                    proposal))
        << messages.entries()[0].text.toStdString();
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("警告"));
    EXPECT_TRUE(QDir(runtime + QStringLiteral("/corvane/viewing")).isEmpty());
}

}  // namespace
}  // namespace corvane::test

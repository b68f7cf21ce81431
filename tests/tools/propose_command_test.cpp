// The propose tool as a user runs it, on a copy of the staged folder: it
// writes only regular files and refuses any other output untouched, reports
// "pdf: written" only for a VESTRAPIS.pdf this proposal wrote (an older one is
// left as it was), and takes nothing but 0 or 1 for a check box.
#include "tool_process.h"

#include "support/folder_tree.h"
#include "support/pipe_wait_watch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using tooltest::readFile;
using tooltest::run;
using tooltest::ToolRun;

const QString kProposal = QStringLiteral(
    "today 2024-06-01\n"
    "txtOwner = 王建国\ncmbOwnerGender = 男\ntxtOwnerDOB = 1984-03-15\n"
    "txtInsurant = 王建国\ncmbInsurantGender = 男\ntxtInsurantDOB = 1984-03-15\n"
    "txtAgentNo = 100001\n"
    "cmbProduct = #71\ncmbPremFreq = #1\ncmbPayingTerm = #20\ntxtSA = 100000\n");

using foldertree::copyFolder;

bool writeFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// The staged folder without the PDFs, as the tool's own folder.
class ProposeTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString staged = QStringLiteral(CORVANE_PROGRAM_DIR);
        for (const char* sub : {"Database", "Report", "Pics"}) {
            ASSERT_TRUE(copyFolder(staged + '/' + sub, program() + '/' + sub));
        }
        ASSERT_TRUE(QFile::copy(staged + "/settings.ini", program() + "/settings.ini"));
    }

    QString program() const { return m_dir.filePath("program"); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    ToolRun propose(const QStringList& proposalsAndOutputs)
    {
        return run(QStringLiteral(PROPOSE_TOOL), QStringList{program()} + proposalsAndOutputs);
    }

    QString proposalFile(const QString& name, const QString& text)
    {
        const QString file = path(name);
        EXPECT_TRUE(writeFile(file, text.toUtf8()));
        return file;
    }

    QTemporaryDir m_dir;
};

mode_t typeOf(const QString& file)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(file).constData(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

}  // namespace

TEST_F(ProposeTool, RefusesAnOutputThatIsNoRegularFileAndLeavesItAsItIs)
{
    const QString proposal = proposalFile("p.txt", kProposal);
    struct Case {
        const char* name;
        mode_t type;
    };
    // The file a link leads to (another account's, say) must stay as it is.
    const QString linked = path("linked.pdf");
    ASSERT_TRUE(writeFile(linked, "someone else's"));
    for (const Case& c : {Case{"pipe", S_IFIFO}, Case{"folder", S_IFDIR}, Case{"device", S_IFCHR},
                          Case{"link", S_IFLNK}, Case{"dangling link", S_IFLNK}}) {
        SCOPED_TRACE(c.name);
        const QString output = path(c.name);
        const QByteArray encoded = QFile::encodeName(output);
        if (c.type == S_IFLNK) {
            const bool dangling = QByteArray(c.name).startsWith("dangling");
            ASSERT_TRUE(QFile::link(dangling ? path("nowhere.pdf") : linked, output));
        } else if (c.type == S_IFIFO) {
            ASSERT_EQ(::mkfifo(encoded.constData(), 0600), 0);
        } else if (c.type == S_IFDIR) {
            ASSERT_TRUE(QDir().mkpath(output));
        } else if (geteuid() != 0 || ::mknod(encoded.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            // Only root makes a device node (a null device of its own here).
            continue;
        }
        const ToolRun r = propose({proposal, output});
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("is not a regular file")) << r.err.toStdString();
        EXPECT_EQ(typeOf(output), c.type);
        EXPECT_FALSE(QFile::exists(program() + "/VESTRAPIS.pdf"));
    }
    EXPECT_EQ(readFile(linked), QByteArray("someone else's"));
    EXPECT_FALSE(QFile::exists(path("nowhere.pdf")));
}

TEST_F(ProposeTool, ReportsWrittenOnlyForThePdfThisProposalWrote)
{
    const QString pdf = program() + "/VESTRAPIS.pdf";
    ASSERT_TRUE(writeFile(pdf, "an older proposal"));

    // Cancelled at the page dialog: nothing is written, the older proposal
    // stays, and an output from before does not pass for this one.
    const QString cancelledOutput = path("cancelled.pdf");
    ASSERT_TRUE(writeFile(cancelledOutput, "stale"));
    const ToolRun cancelled = propose({proposalFile("cancel.txt", kProposal + "pages cancel\n"), cancelledOutput});
    EXPECT_EQ(cancelled.exitCode, 0) << cancelled.err.toStdString();
    EXPECT_TRUE(cancelled.out.endsWith("pdf: none\n")) << cancelled.out.toStdString();
    EXPECT_EQ(readFile(pdf), "an older proposal");
    EXPECT_FALSE(QFile::exists(cancelledOutput));

    // Printed: the new proposal replaces it and is copied to the output.
    const QString output = path("printed.pdf");
    ASSERT_TRUE(writeFile(output, "stale"));
    const ToolRun printed = propose({proposalFile("print.txt", kProposal), output});
    EXPECT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.out.endsWith("pdf: written\n")) << printed.out.toStdString();
    // The form is shown without asking the offscreen platform to stack it,
    // which it would answer with a warning on every proposal.
    EXPECT_FALSE(printed.err.contains(QStringLiteral("does not support"))) << printed.err.toStdString();
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
    EXPECT_EQ(readFile(output), readFile(pdf));
}

TEST_F(ProposeTool, ACheckBoxTakesOnlyZeroOrOne)
{
    for (const char* value : {"2", "yes", "-1"}) {
        SCOPED_TRACE(value);
        const QString output = path("out.pdf");
        const ToolRun r =
            propose({proposalFile("check.txt", kProposal + "chkCAB = " + QLatin1String(value) + "\n"), output});
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("check.txt:13: chkCAB takes 0 or 1, not ") + value))
            << r.err.toStdString();
        EXPECT_TRUE(r.out.endsWith("pdf: none\n")) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(output));
    }
}

// Values the tool sets are held to the free-text rule like typed ones: a
// direction override, an escape and a tab in the client's name are neither
// stored nor printed.
TEST_F(ProposeTool, FreeTextSetByTheToolIsStoredUnderTheTypingRule)
{
    QString proposal = kProposal;
    proposal.replace(QStringLiteral("txtOwner = 王建国"), QStringLiteral("txtOwner = 王\t丽\u202Eabc\x1b"));
    const QString output = path("named.pdf");
    const ToolRun r = propose({proposalFile("named.txt", proposal), output});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_TRUE(r.out.endsWith("pdf: written\n")) << r.out.toStdString();

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {output, QStringLiteral("-")});
    if (!text.waitForFinished(60000) || text.exitStatus() != QProcess::NormalExit) {
        GTEST_SKIP() << "pdftotext is not available";
    }
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("王丽abc"))) << printed.toStdString();
    for (const QChar refused : {QChar(0x202E), QChar(0x1B), QChar(u'\t')}) {
        EXPECT_FALSE(printed.contains(refused)) << int(refused.unicode());
    }
}

// A name no packaged face draws would print as boxes: the form refuses it
// when the entry leaves its box, and the tool stops there with the form's
// message on stderr, before anything is printed.
TEST_F(ProposeTool, ANameNoFaceDrawsIsRefusedBeforeAnythingPrints)
{
    struct Case {
        const char* script;
        QString name;
        QString characters;
    };
    const Case cases[] = {
        {"Devanagari", QStringLiteral("राहुल शर्मा"),
         QStringLiteral("U+0930、U+093E、U+0939、U+0941、U+0932、U+0936、U+094D、U+092E")},
        {"Khmer", QStringLiteral("សុខា ចាន់"),
         QStringLiteral("U+179F、U+17BB、U+1781、U+17B6、U+1785、U+1793、U+17CB")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        QString proposal = kProposal;
        proposal.replace(QStringLiteral("txtInsurant = 王建国"), QStringLiteral("txtInsurant = ") + c.name);
        const QString output = path("refused.pdf");
        const ToolRun r = propose({proposalFile("refused.txt", proposal), output});
        const QString refusal =
            QStringLiteral("姓名中有无法打印的字符：") + c.characters + QStringLiteral("。请改用其他写法（如汉字或拼音）。");
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("refused.txt:5: ") + refusal + u'\n')) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("message [无法打印] ") + refusal + QStringLiteral("\npdf: none\n"));
        EXPECT_FALSE(QFile::exists(output));
        EXPECT_FALSE(QFile::exists(program() + "/VESTRAPIS.pdf"));
    }
}

// A rate database damaged past the pages an open reads: the tool says what
// the sign-in window says, naming the file, and ends with a status instead
// of an abort.
TEST_F(ProposeTool, ADamagedRateDatabaseIsNamedNotAnAbort)
{
    const QString rates = program() + "/Database/BulkLoad.db";
    QFile file(rates);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(1224));
    ASSERT_EQ(file.write(QByteArray(600, '\x5a')), 600);
    file.close();
    const QString output = path("out.pdf");
    const ToolRun r = propose({proposalFile("p.txt", kProposal), output});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("无法从费率数据库读取产品目录，请检查 BulkLoad 文件。")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("数据库文件%1已损坏").arg(rates))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(output));
}

// A proposal file that is no readable file is refused at once, named with
// its cause; nothing is entered and no PDF is written.
struct ProposalFileCase {
    const char* name;
    const char* reason;
};

void PrintTo(const ProposalFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProposeToolProposalFile : public ProposeTool, public ::testing::WithParamInterface<ProposalFileCase> {};

TEST_P(ProposeToolProposalFile, IsRefusedAtOnceByNameAndCause)
{
    const ProposalFileCase& c = GetParam();
    const QString file = path("p.txt");
    const QByteArray name(c.name);
    if (name == "Pipe") {
        ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (name == "Device") {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file));
    } else if (name == "Folder") {
        ASSERT_TRUE(QDir().mkpath(file));
    }
    const QString output = path("out.pdf");
    corvane::test::PipeWaitWatch watch(file);
    const ToolRun r = propose({file, output});
    EXPECT_FALSE(watch.stop()) << "the tool waited for the pipe";
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("propose: cannot read " + file + ": " + QString::fromUtf8(c.reason) + "\n"))
        << r.err.toStdString();
    EXPECT_EQ(r.err.count(file), 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("pdf: none\n")) << r.out.toStdString();
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_FALSE(QFile::exists(program() + "/VESTRAPIS.pdf"));
}

INSTANTIATE_TEST_SUITE_P(Files, ProposeToolProposalFile,
                         ::testing::Values(ProposalFileCase{"Pipe", "不是普通文件，而是一个管道"},
                                           ProposalFileCase{"Device", "不是普通文件，而是一个设备"},
                                           ProposalFileCase{"Folder", "这是一个文件夹"},
                                           ProposalFileCase{"Missing", "文件或文件夹不存在"}),
                         [](const ::testing::TestParamInfo<ProposalFileCase>& info) { return std::string(info.param.name); });

// The propose tool's copy of the proposal the program opened: a file there
// that is no written proposal is refused at once, by name and cause, and the
// output is left as it was.
#include "pdf_output.h"

#include "support/pipe_wait_watch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using corvane::test::PipeWaitWatch;

// One parameter row: the name picks how the proposal path is set up, and reason is the cause text
// expected after "cannot read <path>: ".
struct OpenedCase {
    const char* name;
    const char* reason;
};

// Lets gtest name a failing parameter by its case name alone, instead of dumping the struct's
// bytes.
void PrintTo(const OpenedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProposalCopy : public ::testing::TestWithParam<OpenedCase> {};

TEST_P(ProposalCopy, OfNoWrittenProposalIsRefusedAtOnce)
{
    const OpenedCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("VESTRAPIS.pdf");
    const QByteArray name(c.name);
    // "Missing" matches no branch, so nothing is created at pdf and the copy must report that the
    // file does not exist.
    if (name == "Pipe") {
        ASSERT_EQ(::mkfifo(QFile::encodeName(pdf).constData(), 0600), 0);
    } else if (name == "Device") {
        // A link to /dev/zero: following it reaches a device whose reads never end, so the copy
        // must refuse on the file's type before reading any of it.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), pdf));
    } else if (name == "Empty") {
        QFile empty(pdf);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    const QString output = dir.filePath("out.pdf");
    {
        QFile earlier(output);
        // Seven known bytes; the last check reads them back to show that a refused copy left the
        // output untouched.
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    }
    QString why;
    PipeWaitWatch watch(pdf);
    EXPECT_FALSE(corvane::propose::copyToOutput(pdf, output, &why));
    // The watch starts before the call; stop() returning true fails this case as a copy that
    // blocked on the pipe.
    EXPECT_FALSE(watch.stop()) << "the copy waited for the pipe";
    // One comparison checks both that the path is named and that the cause matches this case.
    EXPECT_EQ(why, "cannot read " + pdf + ": " + QString::fromUtf8(c.reason));
    QFile kept(output);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier");
}

INSTANTIATE_TEST_SUITE_P(Opened, ProposalCopy,
                         ::testing::Values(OpenedCase{"Pipe", "不是普通文件，而是一个管道"},
                                           OpenedCase{"Device", "不是普通文件，而是一个设备"},
                                           OpenedCase{"Empty", "文件是空的"},
                                           OpenedCase{"Missing", "文件或文件夹不存在"}),
                         [](const ::testing::TestParamInfo<OpenedCase>& info) { return std::string(info.param.name); });

}  // namespace

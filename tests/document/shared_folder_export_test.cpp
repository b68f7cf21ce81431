// The proposal PDF in a program folder two accounts share: the second
// account's print replaces the first one's owner-only VESTRAPIS.pdf wherever
// the folder allows it, and where the folder refuses (sticky, read-only) the
// message says that instead of asking to close the file.
#include "document/page_builders.h"
#include "platform/base/error.h"
#include "platform/report/page_canvas.h"
#include "platform/report/report.h"
#include "support/case_names.h"
#include "support/other_account.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {

// One folder setup of the parameterised test.
struct FolderCase {
    const char* name;
    mode_t folderMode;  // once the first account's proposal is in it
    const char* message;  // %1 the folder; empty when the print succeeds
};

// Each instance runs the same two-account print under one FolderCase.
class SharedFolderExport : public testing::TestWithParam<FolderCase> {};

TEST_P(SharedFolderExport, TheSecondAccountsPrintReplacesOrSaysWhyNot)
{
    // Acting as two accounts and setting root ownership both need root.
    if (!test::canSwitchAccounts()) {
        GTEST_SKIP() << "needs root to act as two accounts";
    }
    const FolderCase& c = GetParam();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Opens the temporary parent so the other accounts can reach the program folder inside it.
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
    const QString folder = temp.filePath("program");
    const QByteArray folderName = QFile::encodeName(folder);
    ASSERT_TRUE(QDir().mkdir(folder));
    // Root owns the folder and the shared group holds it. With the setgid bit, files created in it
    // join that group.
    ASSERT_EQ(::chown(folderName.constData(), 0, test::kSharedGroup), 0);
    ASSERT_EQ(::chmod(folderName.constData(), 02775), 0);
    const QString pdf = folder + "/VESTRAPIS.pdf";

    // Builds a job that prints a one-page document naming the client to the shared path. The job
    // returns "printed", or the error's number and description.
    const auto print = [&pdf](const QString& client) {
        return [&pdf, client] {
            report::Report document;
            auto page = std::make_shared<report::Page>(report::A4Width, report::A4Height);
            report::PageCanvas(*page).drawText(client, 2000, 5000, 6000, 600);
            document.pages().append(page);
            try {
                ExportPDF(document, pdf);
                return QStringLiteral("printed");
            } catch (const Error& error) {
                return QStringLiteral("%1 %2").arg(error.number()).arg(error.description());
            }
        };
    };
    // The first print always meets the group-writable folder; only the second meets the case's
    // mode.
    ASSERT_EQ(test::runAs(test::kFirstColleague, 002, print("first")), QStringLiteral("printed"));
    QFile first(pdf);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = first.readAll();
    first.close();
    // Applied after the first file exists, so the second account finds that file in a folder set
    // as the case requires.
    ASSERT_EQ(::chmod(folderName.constData(), c.folderMode), 0);

    const std::optional<QString> second = test::runAs(test::kSecondColleague, 002, print("second"));
    ASSERT_TRUE(second.has_value());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &status), 0);
    // An empty message marks the case where the print must succeed.
    if (QByteArray(c.message).isEmpty()) {
        EXPECT_EQ(*second, QStringLiteral("printed"));
        // A new file owned by the second account with mode 0600 shows that the file was replaced
        // rather than rewritten in place.
        EXPECT_EQ(status.st_uid, test::kSecondColleague.uid);
        EXPECT_EQ(status.st_mode & 07777, mode_t{0600});
    } else {
        EXPECT_EQ(*second, QString::fromUtf8(c.message).arg(folder));
        // On refusal the first account's file must be left untouched, both its owner and its
        // bytes.
        EXPECT_EQ(status.st_uid, test::kFirstColleague.uid);
        ASSERT_TRUE(first.open(QIODevice::ReadOnly));
        EXPECT_EQ(first.readAll(), firstBytes);
    }
    // Either way no other file, hidden ones included, may remain beside the proposal.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"VESTRAPIS.pdf"});
    ::chmod(folderName.constData(), 0755);
}

// Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(
    Folders, SharedFolderExport,
    testing::Values(FolderCase{"GroupWritable", 02775, ""},
                    FolderCase{"Sticky", 03775, "75 生成PDF文件(VESTRAPIS.pdf)失败：文件夹%1只允许VESTRAPIS.pdf的所有者替换它。"},
                    FolderCase{"ReadOnly", 02555,
                               "75 生成PDF文件(VESTRAPIS.pdf)失败：文件夹%1不允许本账户写入新文件，无法替换VESTRAPIS.pdf。"}),
    test::namedBy(&FolderCase::name));

}  // namespace
}  // namespace corvane

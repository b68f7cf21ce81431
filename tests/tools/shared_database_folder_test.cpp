// Two accounts share a program folder whose Database folder is sticky: each
// may write the databases, only a file's owner may remove it. A print of the
// first account killed during its store leaves the journal beside the
// working database. The second account's print (the propose tool, run as
// that account) is told so, naming the journal, and prints nothing; once the
// first account has printed again, both print as before.
#include "tool_process.h"

#include "platform/db/connection.h"
#include "support/case_names.h"
#include "support/folder_tree.h"
#include "support/other_account.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using corvane::test::Account;
using corvane::test::kFirstColleague;
using corvane::test::kSecondColleague;

// Checks how two accounts sharing one program folder cope with a journal left by a killed write,
// using `kProposal` as the form both accounts print. The test copies the staged folders into a
// temporary folder, gives the program and Database folders to the shared group (Database with
// setgid and sticky bits), and prints once as the first account. `killedStore` then leaves that
// account's journal beside `Invest.db`, and `proposeAs` runs the propose tool as the second
// account, twice, expecting the case's lines and no PDF. After the first account prints again, the
// journal must be gone and the second account must print normally.
const QByteArray kProposal =
    "today 2024-06-01\n"
    "txtOwner = 王建国\ncmbOwnerGender = 男\ntxtOwnerDOB = 1984-03-15\n"
    "txtInsurant = 王建国\ncmbInsurantGender = 男\ntxtInsurantDOB = 1984-03-15\n"
    "txtAgentNo = 100001\n"
    "cmbProduct = #71\ncmbPremFreq = #1\ncmbPayingTerm = #20\ntxtSA = 100000\n";

QByteArray quoted(const QString& argument)
{
    // Wraps the argument in single quotes and turns each embedded quote into '\'' (close, escaped
    // quote, reopen), so a'b becomes 'a'\''b' and reaches popen's shell as one word.
    return "'" + QFile::encodeName(argument).replace("'", "'\\''") + "'";
}

// The propose tool's output lines, run as `account` with its own home.
QStringList proposeAs(const Account& account, const QString& home, const QString& program, const QString& proposal,
                      const QString& output)
{
    // The lambda's text comes back only if the account ran it; HOME points at that account's own
    // folder, and the offscreen platform needs no display.
    const std::optional<QString> result = corvane::test::runAs(account, 002, [&] {
        ::setenv("HOME", QFile::encodeName(home).constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::unsetenv("XDG_RUNTIME_DIR");
        // stderr is discarded, so only the tool's stdout lines are compared.
        const QByteArray command = quoted(QStringLiteral(PROPOSE_TOOL)) + ' ' + quoted(program) + ' ' +
                                   quoted(proposal) + ' ' + quoted(output) + " 2>/dev/null";
        FILE* pipe = ::popen(command.constData(), "r");
        if (pipe == nullptr) {
            return QStringLiteral("no tool");
        }
        QByteArray out;
        char buffer[4096];
        std::size_t got = 0;
        // Reads until end of file; pclose waits for the tool, and its exit status is ignored, so
        // only the output is judged.
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, static_cast<qsizetype>(got));
        }
        ::pclose(pipe);
        return QString::fromUtf8(out);
    });
    // Empty lines are dropped, and an account that did not run yields one line that matches no
    // expected output.
    return result ? result->split(u'\n', Qt::SkipEmptyParts) : QStringList{QStringLiteral("the account did not run")};
}

// The first account's store, killed before its commit: with a page cache of
// one page the store has already written into the database (its journal is
// hot), else only its journal was begun.
void killedStore(const QString& invest, const QString& password, bool wroteIntoTheFile)
{
    corvane::test::runAs(kFirstColleague, 002, [&] {
        corvane::Connection db;
        db.open(invest, password);
        if (wroteIntoTheFile) {
            db.execute(QStringLiteral("PRAGMA cache_size = 1"));
        }
        // IMMEDIATE takes the write lock at once, so the deletes below run inside one open
        // transaction with its journal.
        db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        for (const char* table : {"tbBenefitTable", "tbPlanDetail", "tbBaseInfo"}) {
            db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        }
        // SIGKILL ends the process with no rollback or close, leaving the journal owned by the
        // first account.
        std::raise(SIGKILL);
        // Never reached; it only gives the lambda its QString return type.
        return QString();
    });
}

struct JournalCase {
    const char* name;
    bool wroteIntoTheFile;
    // The second account's output: %1 the working database, %2 its journal,
    // %3 the Database folder.
    QStringList output;
};

// Lets gtest print a case by its name.
void PrintTo(const JournalCase& c, std::ostream* os)
{
    *os << c.name;
}

class SharedDatabaseFolder : public ::testing::TestWithParam<JournalCase> {};

TEST_P(SharedDatabaseFolder, AJournalTheAccountMayNotRemoveIsNamedAndNothingPrints)
{
    if (!corvane::test::canSwitchAccounts()) {
        GTEST_SKIP() << "needs root to act as two accounts";
    }
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Other accounts need to pass through the temporary folder to reach the program folder.
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
    const QString program = temp.filePath("program");
    const QString staged = QStringLiteral(CORVANE_PROGRAM_DIR);
    for (const char* sub : {"Database", "Report", "Pics"}) {
        ASSERT_TRUE(foldertree::copyFolder(staged + '/' + sub, program + '/' + sub));
    }
    ASSERT_TRUE(QFile::copy(staged + "/settings.ini", program + "/settings.ini"));
    const QString password = QSettings(program + "/settings.ini", QSettings::IniFormat).value("Database/Password").toString();
    foldertree::setTreeWritable(program, false);
    const QString database = program + "/Database";
    // After the tree is made read-only, only these two folders and the two databases are handed
    // back to the shared group with group write.
    for (const QString& path : {program, database}) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, corvane::test::kSharedGroup), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 02775), 0);
    // The sticky bit lets every group member create files here, but only a file's owner or root
    // may delete or rename one, so the second account cannot remove the first's journal.
    ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 03775), 0);
    for (const char* name : {"Agent.db", "Invest.db"}) {
        const QByteArray file = QFile::encodeName(database + '/' + name);
        ASSERT_EQ(::chown(file.constData(), 0, corvane::test::kSharedGroup), 0);
        ASSERT_EQ(::chmod(file.constData(), 0664), 0);
    }
    const QString invest = database + "/Invest.db";
    const QString journal = invest + "-journal";

    QFile proposal(temp.filePath("proposal.txt"));
    ASSERT_TRUE(proposal.open(QIODevice::WriteOnly) && proposal.write(kProposal) == kProposal.size());
    proposal.close();
    const QString out = temp.filePath("out");
    ASSERT_TRUE(QDir().mkdir(out));
    // Both accounts write their PDFs here.
    ASSERT_EQ(::chmod(QFile::encodeName(out).constData(), 0777), 0);
    for (const Account& account : {kFirstColleague, kSecondColleague}) {
        const QString home = temp.filePath(QStringLiteral("home%1").arg(account.uid));
        ASSERT_TRUE(QDir().mkdir(home));
        ASSERT_EQ(::chown(QFile::encodeName(home).constData(), account.uid, account.gid), 0);
    }
    const auto print = [&](const Account& account, const QString& name) {
        return proposeAs(account, temp.filePath(QStringLiteral("home%1").arg(account.uid)), program,
                         proposal.fileName(), out + '/' + name);
    };
    const QStringList printed{QStringLiteral("pdf: written")};

    ASSERT_EQ(print(kFirstColleague, "first.pdf"), printed);
    killedStore(invest, password, GetParam().wroteIntoTheFile);
    struct stat status {};
    // A precondition: the killed store must have left its journal, owned by the first account.
    ASSERT_EQ(::stat(QFile::encodeName(journal).constData(), &status), 0);
    ASSERT_EQ(status.st_uid, kFirstColleague.uid);

    QStringList expected;
    for (const QString& line : GetParam().output) {
        // %1, %2 and %3 take the working database, the journal and the Database folder, in that
        // order.
        expected << line.arg(invest, journal, database);
    }
    // The refused print must leave everything as it was, so a second try gets the same lines.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(print(kSecondColleague, "second.pdf"), expected);
        EXPECT_FALSE(QFileInfo::exists(out + "/second.pdf"));
    }
    // The journal's owner can remove it, so its print recovers the database and the second account
    // then prints normally.
    EXPECT_EQ(print(kFirstColleague, "first.pdf"), printed);
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(print(kSecondColleague, "second.pdf"), printed);

}

// Only the case killed before writing expects a "pdf: none" line after its message.
INSTANTIATE_TEST_SUITE_P(
    KilledStores, SharedDatabaseFolder,
    ::testing::Values(
        JournalCase{"BeforeItWroteIntoTheFile", false,
                    {QStringLiteral("message [错误] 保存计划失败：数据库文件%1旁有一次未完成的写入留下的日志文件%2（它属于账户61001，"
                                    "文件夹%3只允许文件的所有者删除它），本账户不能写入该数据库。请由账户61001生成一次计划书后再试。"),
                     QStringLiteral("pdf: none")}},
        JournalCase{"AfterItWroteIntoTheFile", true,
                    {QStringLiteral("message [错误] 数据库文件%1有一次未完成的写入，本账户不能删除它的日志文件%2（它属于账户61001，"
                                    "文件夹%3只允许文件的所有者删除它），无法把数据库恢复原状。请由账户61001登录本程序一次，以恢复数据库。")}}),
    corvane::test::namedBy(&JournalCase::name));

}  // namespace

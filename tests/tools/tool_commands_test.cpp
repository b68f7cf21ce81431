// The developer tools as a user runs them: set_password never takes the
// password from the command line, illustrate takes the database key from
// settings.ini only and carries AnnuityAge at 32 bits; a product 107
// proposal on the sample data whose amounts pass 2^53 ticks; and propose on
// a folder whose cover or feedback files are broken.
#include "platform/base/settings.h"
#include "tool_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sodium.h>

#include <functional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using corvane::Settings;

using tooltest::readFile;
using tooltest::run;
using tooltest::ToolRun;

// A copy of the staged folder's settings and databases, so that the tools
// write the copy's working database and not the staged one.
bool copyStagedFolder(const QString& to)
{
    const QString from = QStringLiteral(CORVANE_PROGRAM_DIR);
    if (!QDir().mkpath(to + "/Database")) {
        return false;
    }
    for (const char* name : {"BulkLoad.db", "Agent.db", "Invest.db"}) {
        if (!QFile::copy(from + "/Database/" + name, to + "/Database/" + name)) {
            return false;
        }
    }
    return QFile::copy(from + "/settings.ini", to + "/settings.ini");
}

// The value of a column in a data row (1-based) of the CSV table the tool printed first.
QString cell(const QString& output, int row, const QString& column)
{
    const QStringList lines = output.split(u'\n');
    if (lines.size() <= row + 1) {
        return QStringLiteral("<no row %1>").arg(row);
    }
    const qsizetype at = lines.at(1).split(u',').indexOf(column);
    const QStringList fields = lines.at(row + 1).split(u',');
    return at >= 0 && at < fields.size() ? fields.at(at) : QStringLiteral("<no column %1>").arg(column);
}

}  // namespace

TEST(SetPassword, ReadsThePasswordFromStandardInputNeverFromTheCommandLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("; kept\n[Database]\nPassword=a,b;c\n");
    }
    const QByteArray before = readFile(file);
    const QString tool = QStringLiteral(SET_PASSWORD_TOOL);

    ToolRun onTheLine = run(tool, {file, "agent2", "visible-password"});
    EXPECT_EQ(onTheLine.exitCode, 2);
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(run(tool, {file, "agent2"}, "").exitCode, 2);  // no password at all
    EXPECT_EQ(readFile(file), before);

    const ToolRun piped = run(tool, {file, "agent2"}, "new pass, with; \"odd\" chars\n");
    ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    const Settings s = Settings::load(file);
    EXPECT_EQ(s.userName, "agent2");
    EXPECT_EQ(s.databasePassword, "a,b;c");
    EXPECT_TRUE(readFile(file).startsWith("; kept\n"));
    ASSERT_GE(sodium_init(), 0);
    const QByteArray hash = s.passwordHash.toLatin1();
    const QByteArray typed = QByteArrayLiteral("new pass, with; \"odd\" chars");
    EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), typed.constData(), static_cast<unsigned long long>(typed.size())),
              0);
    EXPECT_FALSE(readFile(file).contains("new pass"));
}

// A new settings file is its owner's only (it holds the database password);
// one that is there keeps its mode and owner, so that an administrator who
// changes the sign-in account of an installation does not lock its users out.
TEST(SetPassword, KeepsTheModeAndOwnerOfAFileThatIsThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tool = QStringLiteral(SET_PASSWORD_TOOL);
    const auto ownerGroupOther = [](const QString& file) {
        return QFile::permissions(file) & QFile::Permissions(0x7077);
    };
    const QString fresh = dir.filePath("new.ini");
    ASSERT_EQ(run(tool, {fresh, "agent2"}, "secret\n").exitCode, 0);
    EXPECT_EQ(ownerGroupOther(fresh), QFile::ReadOwner | QFile::WriteOwner);

    // As installed: the installer's file, readable by every user. Run as
    // root, the tool must neither take the file over nor narrow its mode.
    const QString installed = dir.filePath("settings.ini");
    {
        QFile out(installed);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[Database]\nPassword=kept\n");
    }
    const QByteArray name = QFile::encodeName(installed);
    ASSERT_EQ(::chmod(name.constData(), 0644), 0);
    const uid_t installer = geteuid() == 0 ? 61001 : geteuid();
    if (geteuid() == 0) {
        ASSERT_EQ(::chown(name.constData(), installer, installer), 0);
    }
    const ToolRun changed = run(tool, {installed, "agent2"}, "secret\n");
    ASSERT_EQ(changed.exitCode, 0) << changed.err.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(name.constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode_t{0644});
    EXPECT_EQ(status.st_uid, installer);
    EXPECT_EQ(status.st_gid, geteuid() == 0 ? gid_t(installer) : getegid());
    EXPECT_EQ(Settings::load(installed).userName, "agent2");
    EXPECT_EQ(Settings::load(installed).databasePassword, "kept");
}

TEST(SetPassword, AFileThatCannotBeReadIsLeftAsItIs)
{
    // Writable but not readable by the user who runs the tool (as root: the
    // user "nobody", for whom the file and its folder are made).
    QStringList command;
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[Database]\nPassword=the-key\n");
    }
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (nobody == nullptr || setpriv.isEmpty()) {
            GTEST_SKIP() << "needs the user nobody and setpriv";
        }
        ASSERT_EQ(chown(QFile::encodeName(dir.path()).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(chown(QFile::encodeName(file).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        command << setpriv << "--reuid=nobody" << "--regid=nogroup" << "--clear-groups" << "--";
    }
    ASSERT_TRUE(QFile::setPermissions(file, QFile::WriteOwner));
    command << QStringLiteral(SET_PASSWORD_TOOL) << file << "agent";
    const ToolRun r = run(command.takeFirst(), command, "new-password\n");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("cannot read")) << r.err.toStdString();
    EXPECT_EQ(readFile(file), "[Database]\nPassword=the-key\n");
}

// The check the run script asks before it prints the sample account: the
// file holds that user with that password, or not; nothing is written.
TEST(SetPassword, ChecksTheAccountAFileHoldsWithoutChangingIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    const QString tool = QStringLiteral(SET_PASSWORD_TOOL);
    ASSERT_EQ(run(tool, {file, "agent"}, "kept-one\n").exitCode, 0);
    const QByteArray before = readFile(file);
    struct Case {
        const char* what;
        QStringList arguments;
        QByteArray input;
        int exitCode;
    };
    const Case cases[] = {
        {"the account it holds", {"--check", file, "agent"}, "kept-one\n", 0},
        {"another password", {"--check", file, "agent"}, "another\n", 1},
        {"another user", {"--check", file, "someone"}, "kept-one\n", 1},
        {"no password", {"--check", file, "agent"}, "", 2},
        {"a missing file", {"--check", dir.filePath("missing.ini"), "agent"}, "kept-one\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun r = run(tool, c.arguments, c.input);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(readFile(file), before);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.ini")));
    // A file that holds no account yet holds none with any password.
    const QString bare = dir.filePath("bare.ini");
    {
        QFile out(bare);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[Database]\nPassword=kept\n");
    }
    EXPECT_EQ(run(tool, {"--check", bare, "agent"}, "kept-one\n").exitCode, 1);
}

TEST(Illustrate, TakesTheDatabaseKeyFromTheSettingsOnly)
{
    const QString tool = QStringLiteral(ILLUSTRATE_TOOL);
    QTemporaryDir dir;
    const QStringList values = {"1", "35", "24", "1", "1", "100000", "380", "0", "0"};
    const ToolRun withOption = run(tool, QStringList{"--password", "key", dir.path()} + values);
    EXPECT_EQ(withOption.exitCode, 2);
    const ToolRun withoutSettings = run(tool, QStringList{dir.path()} + values);
    EXPECT_EQ(withoutSettings.exitCode, 1);
    EXPECT_TRUE(withoutSettings.err.contains("settings.ini")) << withoutSettings.err.toStdString();
}

TEST(Illustrate, CavendryOnTheSampleData)
{
    QTemporaryDir dir;
    ASSERT_TRUE(copyStagedFolder(dir.path()));
    const QString tool = QStringLiteral(ILLUSTRATE_TOOL);

    // Female, 51, paying 10 years, SA 1,659,000, rider premium 900, annual
    // premium 1,702,681.5, cover period 15 years. The scenario amounts of row
    // 14 pass 2^53 ticks; the death benefit 19,731,988.35 rounds, halves to
    // even at one decimal, to 19731988.4 only when its double is taken from
    // the exact amount in one rounding.
    const ToolRun cvd = run(tool, {dir.path(), "2", "51", "107", "0", "10", "1659000", "900", "1702681.5", "15"});
    ASSERT_EQ(cvd.exitCode, 0) << cvd.err.toStdString() << cvd.out.toStdString();
    EXPECT_EQ(cell(cvd.out, 14, "curDeathBenefit2"), "19731988.4");

    // The rider premium travels in AnnuityAge, which is 32-bit: 40,000 is taken
    // whole and paid on top of the annual premium.
    const ToolRun large = run(tool, {dir.path(), "2", "51", "107", "0", "10", "1659000", "40000", "1702681.5", "15"});
    ASSERT_EQ(large.exitCode, 0) << large.err.toStdString();
    EXPECT_EQ(cell(large.out, 1, "curTermPremium"), "1742681.5");
}

// Each file of the cover and feedback pages, or its folder, missing or
// replaced by random bytes: the propose tool, which links the whole program,
// reports the program's message and writes no PDF instead of crashing.
TEST(Propose, ABrokenCoverOrFeedbackFileIsAMessageNotACrash)
{
    const QString tool = QStringLiteral(PROPOSE_TOOL);
    QTemporaryDir dir;
    const QString proposal = dir.filePath("proposal.txt");
    {
        QFile out(proposal);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("today 2024-06-01\ntxtOwner = 王建国\ncmbOwnerGender = 男\ntxtOwnerDOB = 1984-03-15\n"
                  "txtInsurant = 王建国\ncmbInsurantGender = 男\ntxtInsurantDOB = 1984-03-15\n"
                  "txtAgentNo = 800001\ntxtBizman = 赵业务\ntxtBizmanMobile = 13900000001\n"
                  "cmbProduct = #71\ncmbPremFreq = #1\ncmbPayingTerm = #20\n"
                  "txtSA = 100000\npages all\n");
    }
    const QString staged = QStringLiteral(CORVANE_PROGRAM_DIR);
    const auto copyFlat = [](const QString& from, const QString& to) {
        QDir(to).removeRecursively();
        bool copied = QDir().mkpath(to);
        for (const QString& name : QDir(from).entryList(QDir::Files)) {
            copied = copied && QFile::copy(from + '/' + name, to + '/' + name);
        }
        return copied;
    };
    const auto garbage = [](const QString& file) {
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QByteArray bytes(4096, Qt::Uninitialized);
            for (qsizetype i = 0; i < bytes.size(); ++i) {
                bytes[i] = char((i * 2654435761u) >> 13);
            }
            out.write(bytes);
        }
    };
    const auto cutInHalf = [](const QString& file) { QFile::resize(file, QFileInfo(file).size() / 2); };
    const QString folder = dir.filePath("program");
    const struct {
        const char* what;
        std::function<void()> breakIt;
        const char* named;  // in the message
    } cases[] = {
        {"cover layout missing", [&] { QFile::remove(folder + "/Report/CoverPage.rpx"); }, "CoverPage.rpx"},
        {"cover layout damaged", [&] { garbage(folder + "/Report/CoverPage.rpx"); }, "CoverPage.rpx"},
        {"feedback layout missing", [&] { QFile::remove(folder + "/Report/Feedback.rpx"); }, "Feedback.rpx"},
        {"feedback layout damaged", [&] { garbage(folder + "/Report/Feedback.rpx"); }, "Feedback.rpx"},
        {"layout folder missing", [&] { QDir(folder + "/Report").removeRecursively(); }, ".rpx"},
        {"cooperator picture missing", [&] { QFile::remove(folder + "/Pics/Cooperator.jpg"); }, "Cooperator.jpg"},
        {"cooperator picture damaged", [&] { garbage(folder + "/Pics/Cooperator.jpg"); }, "Cooperator.jpg"},
        {"company picture missing", [&] { QFile::remove(folder + "/Pics/NordaCompany.jpg"); }, "NordaCompany.jpg"},
        {"company picture damaged", [&] { garbage(folder + "/Pics/NordaCompany.jpg"); }, "NordaCompany.jpg"},
        {"cooperator picture cut short", [&] { cutInHalf(folder + "/Pics/Cooperator.jpg"); }, "Cooperator.jpg"},
        {"logo cut short", [&] { cutInHalf(folder + "/Pics/NORDALogo.jpg"); }, "NORDALogo.jpg"},
        {"picture folder missing", [&] { QDir(folder + "/Pics").removeRecursively(); }, ".jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(copyStagedFolder(folder));
        ASSERT_TRUE(copyFlat(staged + "/Report", folder + "/Report"));
        ASSERT_TRUE(copyFlat(staged + "/Pics", folder + "/Pics"));
        c.breakIt();
        const QString pdf = dir.filePath("out.pdf");
        QFile::remove(pdf);
        const ToolRun r = run(tool, {folder, proposal, pdf});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
        EXPECT_TRUE(lines[0].startsWith("message [") && lines[0].contains(QLatin1String(c.named))) << r.out.toStdString();
        EXPECT_EQ(lines[1], "pdf: none");
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

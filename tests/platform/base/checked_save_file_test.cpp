// A file replaced whole or not at all: writes cut short by a full disk at
// any point, also inside the last buffered bytes, keep the old file. Two
// accounts sharing a folder replace each other's owner-only files wherever
// the folder allows it, and are told when it does not.
#include "platform/base/checked_save_file.h"
#include "support/case_names.h"
#include "support/file_size_limit.h"
#include "support/other_account.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;

namespace {

QByteArray readFile(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

TEST(CheckedSaveFile, AWriteCutShortAnywhereKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("data.bin");
    QByteArray payload;
    for (int i = 0; payload.size() < 100000; ++i) {
        payload += QByteArray::number(i) + ' ';
    }
    const qint64 size = payload.size();
    for (const bool inPieces : {false, true}) {  // pieces: as a writer streams into device()
        for (const qint64 room : {qint64(0), qint64(1), qint64(4096), size / 2, size - 1}) {
            SCOPED_TRACE(testing::Message() << "pieces " << inPieces << ", room " << room);
            {
                QFile old(file);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("old");
            }
            {
                const test::FileSizeLimit limit{rlim_t(room)};
                ASSERT_TRUE(limit.active());
                CheckedSaveFile out(file);
                ASSERT_TRUE(out.open());
                if (inPieces) {
                    for (qint64 at = 0; at < size; at += 1000) {
                        out.device().write(payload.mid(at, 1000));
                    }
                } else if (!out.write(payload)) {
                    // A caller that stops at the failed write still learns why.
                    EXPECT_FALSE(out.errorString().isEmpty());
                }
                EXPECT_FALSE(out.commit());
                EXPECT_FALSE(out.errorString().isEmpty());
            }
            EXPECT_EQ(readFile(file), QByteArray("old"));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bin"});
        }
    }
    CheckedSaveFile out(file);
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(out.write(payload));
    ASSERT_TRUE(out.commit()) << out.errorString().toStdString();
    EXPECT_EQ(readFile(file), payload);
}

mode_t modeOf(const QString& file)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_mode & 07777 : 07777;
}

// A file that keeps the old file's mode keeps its permissions, never the
// set-user-id, set-group-id or sticky bit: new contents must not run with
// the rights of the old file's owner.
TEST(CheckedSaveFile, KeepsOnlyThePermissionBitsOfTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    const struct {
        mode_t old;
        mode_t kept;
    } cases[] = {{06755, 0755}, {02750, 0750}, {01644, 0644}, {07777, 0777}, {0640, 0640}};
    for (const auto& c : cases) {
        for (const bool keepOwner : {false, true}) {  // the settings' way, and a plain save
            SCOPED_TRACE(testing::Message() << std::oct << c.old << (keepOwner ? " keeping the owner" : ""));
            {
                QFile old(file);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("old");
            }
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.old), 0);
            CheckedSaveFile out(file);
            if (keepOwner) {
                out.keepModeAndOwner();
            }
            ASSERT_TRUE(keepOwner ? out.open(QFile::ReadOwner | QFile::WriteOwner) : out.open());
            ASSERT_TRUE(out.write("new") && out.commit()) << out.errorString().toStdString();
            EXPECT_EQ(readFile(file), QByteArray("new"));
            EXPECT_EQ(modeOf(file), c.kept);
        }
    }
}

// A writer killed half way leaves its hidden temporary file. The next save
// of the file removes such leftovers of its own account, and nothing else:
// not the file of a writer still at work, nor names, links or files that
// only look alike.
TEST(CheckedSaveFile, TheNextSaveRemovesWhatKilledWritersLeft)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("VESTRAPIS.pdf");
    const auto entries = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); };
    const auto added = [](QStringList after, const QStringList& before) {
        for (const QString& name : before) {
            after.removeOne(name);
        }
        return after;
    };
    QStringList kept;
    const auto make = [&](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        kept << name;
    };
    make(".VESTRAPIS.pdf.12345");     // five digits
    make(".VESTRAPIS.pdf.12345G");    // not a hex digit
    make(".VESTRAPIS.pdf.1234567");   // seven
    make(".VESTRAPIS.pdf.ABCDEF");    // the writer's digits are lower case
    make(".settings.ini.123456");     // another file's
    make("VESTRAPIS.pdf.123456");     // not hidden
    ASSERT_TRUE(QFile::link(dir.filePath("VESTRAPIS.pdf.123456"), dir.filePath(".VESTRAPIS.pdf.abcdef")));
    kept << ".VESTRAPIS.pdf.abcdef";
    if (::geteuid() == 0) {  // another account's leftover
        make(".VESTRAPIS.pdf.0000ff");
        ASSERT_EQ(::chown(QFile::encodeName(dir.filePath(".VESTRAPIS.pdf.0000ff")).constData(), 61001, 61001), 0);
    }
    // A writer at work beside the others.
    CheckedSaveFile live(file);
    ASSERT_TRUE(live.open(QFile::ReadOwner | QFile::WriteOwner));
    const QStringList liveFile = added(entries(), kept);
    ASSERT_EQ(liveFile.size(), 1);
    kept << liveFile;

    // A writer killed while it writes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CheckedSaveFile out(file);
        if (out.open(QFile::ReadOwner | QFile::WriteOwner) && out.write(QByteArray(200 * 1024, 'p'))) {
            ::raise(SIGKILL);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const QStringList leftovers = added(entries(), kept);
    ASSERT_EQ(leftovers.size(), 1);
    ASSERT_TRUE(QRegularExpression("^\\.VESTRAPIS\\.pdf\\.[0-9a-f]{6}$").match(leftovers[0]).hasMatch())
        << leftovers[0].toStdString();
    EXPECT_EQ(modeOf(dir.filePath(leftovers[0])), mode_t{0600});

    CheckedSaveFile out(file);
    ASSERT_TRUE(out.open(QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(out.write("saved") && out.commit()) << out.errorString().toStdString();
    QStringList expected = kept;
    expected << "VESTRAPIS.pdf";
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
    // The writer at work still finishes its own file.
    ASSERT_TRUE(live.write("live") && live.commit()) << live.errorString().toStdString();
    EXPECT_EQ(readFile(file), QByteArray("live"));
}

// The file a save hands over after its commit reads as written, whatever
// takes its name afterwards; before a commit it hands over none.
TEST(CheckedSaveFile, TheWrittenFileReadsAsWrittenWhateverTakesItsName)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("VESTRAPIS.pdf");
    CheckedSaveFile out(file);
    ASSERT_TRUE(out.open(QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(out.write("this print"));
    EXPECT_LT(out.takeWrittenFile().descriptor(), 0);
    ASSERT_TRUE(out.commit()) << out.errorString().toStdString();
    const WrittenFile written = out.takeWrittenFile();
    EXPECT_EQ(written.path(), file);

    QFile other(dir.filePath("other"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write("xy") == 2);
    other.close();
    ASSERT_EQ(::rename(QFile::encodeName(other.fileName()).constData(), QFile::encodeName(file).constData()), 0);
    char bytes[64] = {};
    EXPECT_EQ(::pread(written.descriptor(), bytes, sizeof bytes, 0), ssize_t(10));
    EXPECT_EQ(QByteArray(bytes), QByteArray("this print"));
    EXPECT_EQ(readFile(file), QByteArray("xy"));
}

struct SharedFolderCase {
    const char* name;
    mode_t folderMode;  // once the first account's file is in it
    bool replaced;
    const char* reason;  // part of the refusal
};

class CheckedSaveFileSharedFolder : public testing::TestWithParam<SharedFolderCase> {};

// The first colleague writes an owner-only file into a folder both may
// write (common group, set-group-id, umask 002); the second replaces it.
TEST_P(CheckedSaveFileSharedFolder, TheSecondAccountReplacesWhereTheFolderAllows)
{
    if (!test::canSwitchAccounts()) {
        GTEST_SKIP() << "needs root to act as two accounts";
    }
    const SharedFolderCase& c = GetParam();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
    const QString folder = temp.filePath("shared");
    const QByteArray folderName = QFile::encodeName(folder);
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chown(folderName.constData(), 0, test::kSharedGroup), 0);
    ASSERT_EQ(::chmod(folderName.constData(), 02775), 0);
    const QString file = folder + "/VESTRAPIS.pdf";

    const auto save = [&file](const QByteArray& bytes) {
        return [&file, bytes] {
            CheckedSaveFile out(file);
            const bool saved = out.open(QFile::ReadOwner | QFile::WriteOwner) && out.write(bytes) && out.commit();
            return saved ? QStringLiteral("saved")
                         : (out.folderRefused() ? QStringLiteral("refused: ") : QStringLiteral("failed: ")) +
                               out.errorString();
        };
    };
    ASSERT_EQ(test::runAs(test::kFirstColleague, 002, save("first")), QStringLiteral("saved"));
    ASSERT_EQ(::chmod(folderName.constData(), c.folderMode), 0);

    const std::optional<QString> second = test::runAs(test::kSecondColleague, 002, save("second"));
    ASSERT_TRUE(second.has_value());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);
    if (c.replaced) {
        EXPECT_EQ(*second, QStringLiteral("saved"));
        EXPECT_EQ(readFile(file), QByteArray("second"));
        EXPECT_EQ(status.st_uid, test::kSecondColleague.uid);
        EXPECT_EQ(status.st_mode & 07777, mode_t{0600});  // still the writer's only
    } else {
        EXPECT_TRUE(second->startsWith(QStringLiteral("refused: "))) << second->toStdString();
        EXPECT_TRUE(second->contains(QString::fromUtf8(c.reason))) << second->toStdString();
        EXPECT_EQ(readFile(file), QByteArray("first"));
        EXPECT_EQ(status.st_uid, test::kFirstColleague.uid);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"VESTRAPIS.pdf"});
    ::chmod(folderName.constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CheckedSaveFileSharedFolder,
    testing::Values(SharedFolderCase{"GroupWritable", 02775, true, ""},
                    SharedFolderCase{"Sticky", 03775, false, "只允许VESTRAPIS.pdf的所有者替换它"},
                    SharedFolderCase{"ReadOnly", 02555, false, "不允许本账户写入新文件"}),
    test::namedBy(&SharedFolderCase::name));

struct PlantedLinkCase {
    const char* name;
    const test::Account* planter;  // who puts the link where the proposal goes
    const test::Account* folderOwner;  // root when none
    bool followed;
};

class CheckedSaveFileLink : public testing::TestWithParam<PlantedLinkCase> {};

// A link in a shared folder naming a file of the account that saves: its own
// link is followed, one a colleague planted (also the colleague who owns the
// folder) is refused and nothing changes.
TEST_P(CheckedSaveFileLink, OnlyALinkOfTheWriterIsFollowed)
{
    if (!test::canSwitchAccounts()) {
        GTEST_SKIP() << "needs root to act as two accounts";
    }
    const PlantedLinkCase& c = GetParam();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
    const QString folder = temp.filePath("shared");
    const QString home = temp.filePath("home");
    ASSERT_TRUE(QDir().mkdir(folder) && QDir().mkdir(home));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), c.folderOwner ? c.folderOwner->uid : 0, test::kSharedGroup),
              0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
    const QString victim = home + "/private.txt";
    {
        QFile own(victim);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("mine");
    }
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), test::kSecondColleague.uid, test::kSecondColleague.gid), 0);
    ASSERT_EQ(::chown(QFile::encodeName(victim).constData(), test::kSecondColleague.uid, test::kSecondColleague.gid),
              0);
    const QString file = folder + "/VESTRAPIS.pdf";
    ASSERT_EQ(test::runAs(*c.planter, 002,
                          [&] { return QFile::link(victim, file) ? QStringLiteral("linked") : QStringLiteral("no"); }),
              QStringLiteral("linked"));

    const std::optional<QString> saved = test::runAs(test::kSecondColleague, 002, [&file] {
        CheckedSaveFile out(file);
        const bool done = out.open(QFile::ReadOwner | QFile::WriteOwner) && out.write("pdf") && out.commit();
        return done ? QStringLiteral("saved") : (out.folderRefused() ? QStringLiteral("refused") : out.errorString());
    });
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, c.followed ? QStringLiteral("saved") : QStringLiteral("refused"));
    EXPECT_EQ(readFile(victim), c.followed ? QByteArray("pdf") : QByteArray("mine"));
    EXPECT_EQ(QFileInfo(file).symLinkTarget(), victim);  // the link itself stays
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"VESTRAPIS.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Folders, CheckedSaveFileLink,
                         testing::Values(PlantedLinkCase{"OwnLink", &test::kSecondColleague, nullptr, true},
                                         PlantedLinkCase{"PlantedByAColleague", &test::kFirstColleague, nullptr, false},
                                         PlantedLinkCase{"PlantedByTheFoldersOwner", &test::kFirstColleague,
                                                         &test::kFirstColleague, false}),
                         test::namedBy(&PlantedLinkCase::name));

}  // namespace

// A file replaced whole or not at all: writes cut short by a full disk at
// any point, also inside the last buffered bytes, keep the old file. Two
// accounts sharing a folder replace each other's owner-only files wherever
// the folder allows it, and are told when it does not.
#include "platform/base/checked_save_file.h"
#include "support/file_size_limit.h"
#include "support/other_account.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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
    [](const testing::TestParamInfo<SharedFolderCase>& info) { return std::string(info.param.name); });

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
                         [](const testing::TestParamInfo<PlantedLinkCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

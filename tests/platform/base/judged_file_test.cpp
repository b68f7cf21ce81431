// Every file the program reads is judged before a byte of it is read: a
// regular file, opened without waiting, of a size its kind can have; anything
// else is refused at once with its reason in Chinese.
#include "platform/base/judged_file.h"
#include "support/case_names.h"
#include "support/other_account.h"
#include "support/pipe_wait_watch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <sys/stat.h>

namespace corvane {
namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

struct JudgeCase {
    const char* name;
    std::function<bool(const QString&)> make;  // makes the file at the path
    JudgedFile::Verdict verdict;
    const char* reason;  // empty: read, and the bytes are "settings"
};

const JudgeCase judgeCases[] = {
    {"RegularFile", [](const QString& p) { return writeFile(p, "settings"); }, JudgedFile::Verdict::Open, ""},
    {"NamedPipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
     JudgedFile::Verdict::Refused, "不是普通文件，而是一个管道"},
    {"LinkToDevice", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); },
     JudgedFile::Verdict::Refused, "不是普通文件，而是一个设备"},
    {"Folder", [](const QString& p) { return QDir().mkdir(p); }, JudgedFile::Verdict::Refused, "这是一个文件夹"},
    {"LinkLoop", [](const QString& p) { return QFile::link(p, p); }, JudgedFile::Verdict::Refused,
     "路径中的符号链接过多，或互相指向成环"},
    {"Missing", [](const QString&) { return true; }, JudgedFile::Verdict::Missing, "文件或文件夹不存在"},
    {"Empty", [](const QString& p) { return writeFile(p, ""); }, JudgedFile::Verdict::TooSmall, "文件是空的"},
    {"ShorterThanItsKind", [](const QString& p) { return writeFile(p, "s"); }, JudgedFile::Verdict::TooSmall,
     "文件只有1\u00A0字节，不完整"},
    {"LargerThanItsKind", [](const QString& p) { return writeFile(p, QByteArray(2000, 'x')); },
     JudgedFile::Verdict::TooLarge, "文件过大（有2\u00A0KB，这种文件最多1000\u00A0字节）"},
    // A system file whose size says nothing: read to the most its kind has.
    {"SystemFileLargerThanItsSize",
     [](const QString& p) { return QFile::link(QStringLiteral("/proc/self/maps"), p); },
     JudgedFile::Verdict::TooLarge, "文件过大（超过了这种文件最多能有的1000\u00A0字节）"},
};

class JudgedFileTest : public testing::TestWithParam<JudgeCase> {};

TEST_P(JudgedFileTest, IsReadOnlyWhenARegularFileOfItsKindsSize)
{
    const JudgeCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    ASSERT_TRUE(c.make(path));
    test::PipeWaitWatch watch(path);
    QString why;
    JudgedFile::Verdict verdict = JudgedFile::Verdict::Open;
    const auto bytes = readJudgedFile(path, FileSizes{2, 1000}, &why, &verdict);
    EXPECT_FALSE(watch.stop()) << "the read waited for the pipe";
    EXPECT_EQ(verdict, c.verdict);
    EXPECT_EQ(why.toStdString(), std::string(c.reason));
    if (c.verdict == JudgedFile::Verdict::Open) {
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, QByteArray("settings"));
    } else {
        EXPECT_FALSE(bytes.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, JudgedFileTest, testing::ValuesIn(judgeCases),
                         [](const testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

// A refused size never reads as within its kind's sizes: a file too large is
// said rounded up against its limit said exactly, one too small rounded down.
struct RefusedSizeCase {
    const char* name;
    FileSizes sizes;
    qint64 size;
    const char* reason;
};

void PrintTo(const RefusedSizeCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr qint64 kMB = qint64(1) << 20;

class RefusedSizeTest : public testing::TestWithParam<RefusedSizeCase> {};

TEST_P(RefusedSizeTest, SaysTheSizeApartFromItsLimit)
{
    const RefusedSizeCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(c.size));
    file.close();
    QString why;
    EXPECT_FALSE(readJudgedFile(path, c.sizes, &why).has_value());
    EXPECT_EQ(why.toStdString(), std::string(c.reason));
}

const RefusedSizeCase refusedSizeCases[] = {
    {"OneByteOverOneMB", {0, kMB}, kMB + 1, "文件过大（有1.1\u00A0MB，这种文件最多1\u00A0MB）"},
    {"SettingsOfOneAndAHalfMB", {1, kMB}, kMB * 3 / 2, "文件过大（有1.5\u00A0MB，这种文件最多1\u00A0MB）"},
    {"LayoutOfFourAndAHalfMB", {1, 4 * kMB}, kMB * 9 / 2, "文件过大（有4.5\u00A0MB，这种文件最多4\u00A0MB）"},
    {"OneByteOverALimitOfHalves", {0, kMB * 3 / 2}, kMB * 3 / 2 + 1, "文件过大（有1.6\u00A0MB，这种文件最多1.5\u00A0MB）"},
    // A limit no unit says whole is said in bytes (an installation mark: a path and its line end).
    {"OneByteOverALimitInBytes", {1, 4097}, 4098, "文件过大（有4.1\u00A0KB，这种文件最多4097\u00A0字节）"},
    {"OneByteShortOfItsLeast", {2048, kMB}, 2047, "文件只有1.9\u00A0KB，不完整"},
};

INSTANTIATE_TEST_SUITE_P(Sizes, RefusedSizeTest, testing::ValuesIn(refusedSizeCases),
                         test::namedBy(&RefusedSizeCase::name));

// The system's refusal is its own: a file this account may not read.
TEST(JudgedFileAccessTest, AFileThisAccountMayNotReadIsRefusedWithTheSystemsReason)
{
    if (!test::canSwitchAccounts()) {
        GTEST_SKIP() << "needs root to read as another account";
    }
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    ASSERT_TRUE(writeFile(path, "settings"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const auto seen = test::runAs(test::kFirstColleague, 022, [&] {
        JudgedFile file(path, FileSizes{0, 1000});
        return QStringLiteral("%1|%2").arg(int(file.verdict())).arg(file.reason());
    });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->toStdString(),
              QStringLiteral("%1|没有访问权限").arg(int(JudgedFile::Verdict::Refused)).toStdString());
}

// A reader that reads through the descriptor learns emptiness from a read:
// the system's own files say nothing of their size, and a kind without
// bytes (a list) may be empty.
TEST(JudgedFileEmptyTest, AnEmptyFileIsRefusedOnlyWhereItsKindHasBytes)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty"));
    const QString system = dir.filePath(QStringLiteral("status"));
    ASSERT_TRUE(writeFile(empty, QByteArray()));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/status"), system));
    const struct {
        const char* what;
        QString path;
        qint64 least;
        bool open;
        const char* reason;
    } cases[] = {
        {"an empty file of a kind with bytes", empty, 1, false, "文件是空的"},
        {"an empty file of a kind that may be empty", empty, 0, true, ""},
        {"a system file that says it has nothing", system, 1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JudgedFile file(c.path, FileSizes{c.least, 1 << 20});
        ASSERT_TRUE(file.isOpen());
        EXPECT_EQ(file.refuseIfEmpty(), c.open);
        EXPECT_EQ(file.isOpen(), c.open);
        EXPECT_EQ(file.verdict(), c.open ? JudgedFile::Verdict::Open : JudgedFile::Verdict::TooSmall);
        EXPECT_EQ(file.reason().toStdString(), c.reason);
        EXPECT_EQ(file.descriptor() >= 0, c.open);
    }
}

}  // namespace
}  // namespace corvane

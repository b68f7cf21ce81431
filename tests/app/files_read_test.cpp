// Every file the program reads is judged before it is read, the same way at
// every place: what is no regular file of its kind is refused at once, naming
// the file and the real cause in Chinese, and nothing can make a window wait
// for good.
#include "app/files_read_places.h"
#include "support/other_account.h"
#include "support/pipe_wait_watch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane::test {
namespace {

struct ConditionCase {
    FileCondition condition;
    const char* name;
    const char* cause;  // the judge's reason
};

const ConditionCase conditions[] = {
    {FileCondition::Pipe, "Pipe", "不是普通文件，而是一个管道"},
    {FileCondition::Device, "Device", "不是普通文件，而是一个设备"},
    {FileCondition::Folder, "Folder", "这是一个文件夹"},
    {FileCondition::LinkLoop, "LinkLoop", "路径中的符号链接过多，或互相指向成环"},
    {FileCondition::Missing, "Missing", "文件或文件夹不存在"},
    {FileCondition::NoAccess, "NoAccess", "没有访问权限"},
    {FileCondition::Empty, "Empty", "文件是空的"},
};

bool make(FileCondition condition, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (condition) {
    case FileCondition::Pipe:
        return ::mkfifo(name.constData(), 0644) == 0;
    case FileCondition::Device:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case FileCondition::Folder:
        return QDir().mkdir(path);
    case FileCondition::LinkLoop:
        return QFile::link(path, path);
    case FileCondition::Missing:
        return true;
    case FileCondition::NoAccess: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("x\n") == 2 && ::chmod(name.constData(), 0600) == 0;
    }
    case FileCondition::Empty: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    }
    }
    return false;
}

struct FileReadCase {
    FileReadPlace place;
    ConditionCase condition;
};

std::vector<FileReadCase> allCases()
{
    std::vector<FileReadCase> cases;
    std::vector<FileReadPlace> places = platformPlaces();
    const std::vector<FileReadPlace> more = desktopPlaces();
    places.insert(places.end(), more.begin(), more.end());
    for (const FileReadPlace& place : places) {
        for (const ConditionCase& condition : conditions) {
            cases.push_back({place, condition});
        }
    }
    return cases;
}

// The row's own name in the test's listing, in place of the bytes of the case.
void PrintTo(const FileReadCase& c, std::ostream* os)
{
    *os << c.place.name << '_' << c.condition.name;
}

class FilesReadTest : public testing::TestWithParam<FileReadCase> {};

TEST_P(FilesReadTest, AFileThatIsNoReadableFileOfItsKindIsRefusedAtOnceByNameAndCause)
{
    const FileReadCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Another account reads through it for the row without access.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(c.place.fileName);
    // A file the program finds in a folder of its own (Database/, applications/).
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(make(c.condition.condition, path));
    QString told;
    if (c.condition.condition == FileCondition::NoAccess) {
        if (!canSwitchAccounts()) {
            GTEST_SKIP() << "needs root to read as another account";
        }
        const auto seen = runAs(kFirstColleague, 022, [&] { return c.place.read(path); });
        ASSERT_TRUE(seen.has_value());
        told = *seen;
    } else {
        PipeWaitWatch watch(path);
        told = c.place.read(path);
        EXPECT_FALSE(watch.stop()) << "the read waited for the pipe";
    }
    const QString expected = c.place.expected(c.condition.condition, path, QString::fromUtf8(c.condition.cause));
    EXPECT_EQ(told.toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Places, FilesReadTest, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<FileReadCase>& info) {
                             return std::string(info.param.place.name) + "_" + info.param.condition.name;
                         });

}  // namespace
}  // namespace corvane::test

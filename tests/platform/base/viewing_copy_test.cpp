// The copies handed to the desktop's viewer: where they live, that each is
// its print's own and read-only, that older ones go, and why one fails.
#include "platform/base/viewing_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

namespace {

unsigned modeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

QByteArray bytesOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A session of the test's own: the runtime and data folders in a temporary
// folder, the runtime one shut to others as the desktop makes it.
class ViewingCopyTest : public ::testing::Test {
protected:
    ViewingCopyTest()
    {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME"}) {
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        }
        QDir(root.path()).mkpath("runtime");
        QDir(root.path()).mkpath("data");
        ::chmod(QFile::encodeName(runtime()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
        document = root.filePath("VESTRAPIS.pdf");
        writeDocument("%PDF-1.4 first\n");
    }
    ~ViewingCopyTest() override
    {
        for (const Saved& s : m_saved) {
            if (s.wasSet) {
                qputenv(s.name, s.value);
            } else {
                qunsetenv(s.name);
            }
        }
    }
    QString runtime() const { return root.filePath("runtime"); }
    QString copiesFolder() const { return runtime() + "/corvane/viewing/"; }
    // Replaced as a print replaces it: a new file renamed over the old one.
    void writeDocument(const QByteArray& content) const
    {
        QFile out(document + ".new");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        ASSERT_EQ(::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(document).constData()), 0);
    }
    // The document as a print that has just written it holds it.
    WrittenFile written() const
    {
        return WrittenFile(document, ::open(QFile::encodeName(document).constData(), O_RDONLY | O_CLOEXEC));
    }
    QStringList copyFolders() const
    {
        return QDir(copiesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir root;
    QString document;

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> m_saved;
};

TEST_F(ViewingCopyTest, TheSessionsOwnRuntimeFolderElseTheAccountsDataFolder)
{
    const QString data = root.filePath("data") + "/corvane/viewing/";
    const QString shared = root.filePath("shared");
    QDir().mkpath(shared);
    ::chmod(QFile::encodeName(shared).constData(), 0755);
    const struct {
        const char* what;
        std::function<void()> set;
        QString folder;
    } cases[] = {
        {"the session's own", [] {}, copiesFolder()},
        {"none", [] { qunsetenv("XDG_RUNTIME_DIR"); }, data},
        {"a relative path", [] { qputenv("XDG_RUNTIME_DIR", "runtime"); }, data},
        {"readable by others", [&] { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(shared)); }, data},
        {"not there", [&] { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath("gone"))); }, data},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime()));
        c.set();
        EXPECT_EQ(viewingCopiesFolder(), c.folder);
    }
}

// Each copy keeps the bytes its print wrote, under the document's own name,
// read-only in folders shut to others, whatever has taken the document's
// name since: the next print's file, or a link to a private file of the
// account that a colleague put in its place.
TEST_F(ViewingCopyTest, EachCopyIsItsPrintsOwnAndReadOnly)
{
    const WrittenFile firstPrint = written();
    writeDocument("%PDF-1.4 second\n");
    const WrittenFile secondPrint = written();
    const QString secret = root.filePath("secret.db");
    QFile privateFile(secret);
    ASSERT_TRUE(privateFile.open(QIODevice::WriteOnly));
    privateFile.write("clients of the account alone\n");
    privateFile.close();
    ASSERT_TRUE(QFile::remove(document));
    ASSERT_TRUE(QFile::link(secret, document));

    const ViewingCopy first = makeViewingCopy(firstPrint);
    ASSERT_FALSE(first.file.isEmpty()) << first.failedPath.toStdString() << first.reason.toStdString();
    const ViewingCopy second = makeViewingCopy(secondPrint);
    ASSERT_FALSE(second.file.isEmpty()) << second.failedPath.toStdString() << second.reason.toStdString();

    EXPECT_NE(first.file, second.file);
    EXPECT_EQ(bytesOf(first.file), "%PDF-1.4 first\n");
    EXPECT_EQ(bytesOf(second.file), "%PDF-1.4 second\n");
    for (const QString& copy : {first.file, second.file}) {
        EXPECT_TRUE(copy.startsWith(copiesFolder())) << copy.toStdString();
        EXPECT_EQ(QFileInfo(copy).fileName(), "VESTRAPIS.pdf");
        EXPECT_EQ(modeOf(copy), 0400u);
        EXPECT_EQ(modeOf(QFileInfo(copy).path()), 0700u);
    }
    EXPECT_EQ(modeOf(runtime() + "/corvane"), 0700u);
    EXPECT_EQ(modeOf(copiesFolder()), 0700u);

    dropViewingCopy(second.file);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(second.file).path()));
    EXPECT_TRUE(QFileInfo::exists(first.file));
    dropViewingCopy(document);  // not a copy: left alone
    EXPECT_TRUE(QFileInfo(document).isSymLink());
    EXPECT_EQ(bytesOf(secret), "clients of the account alone\n");
}

QString folderName(const QString& copy)
{
    return QFileInfo(copy).dir().dirName();
}

// Dates a copy as made that many seconds ago.
void age(const QString& copy, long long seconds)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - seconds, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(QFileInfo(copy).path()).constData(), times, 0);
}

// At the next copy only the newest few stay. What the program did not make
// (another name, another account's folder, a link and where it leads) is
// neither touched nor followed.
TEST_F(ViewingCopyTest, OnlyTheNewestCopiesStayAndNothingElseIsTouched)
{
    QStringList made;
    const int count = kKeptViewingCopies + 2;
    for (int i = 0; i < count; ++i) {
        made << makeViewingCopy(written()).file;
        ASSERT_FALSE(made.last().isEmpty());
        age(made.last(), 60LL * (count - i));  // a minute apart, the last the newest
    }
    const QString outside = root.filePath("outside");
    QDir().mkpath(outside);
    QFile(outside + "/kept.pdf").open(QIODevice::WriteOnly);
    QFile::link(outside, copiesFolder() + "print-link");
    QDir().mkpath(copiesFolder() + "other");
    QFile(copiesFolder() + "notes.txt").open(QIODevice::WriteOnly);
    QStringList expected = {"other", "print-link"};
    if (::geteuid() == 0) {
        const QString foreign = copiesFolder() + "print-foreign";
        QDir().mkpath(foreign);
        QFile(foreign + "/VESTRAPIS.pdf").open(QIODevice::WriteOnly);
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        age(foreign + "/VESTRAPIS.pdf", 3 * 24 * 3600);
        expected << "print-foreign";
    }

    const ViewingCopy next = makeViewingCopy(written());
    ASSERT_FALSE(next.file.isEmpty());
    for (int i = count - (kKeptViewingCopies - 1); i < count; ++i) {
        expected << folderName(made[i]);
    }
    expected << folderName(next.file);
    expected.sort();
    EXPECT_EQ(copyFolders(), expected);
    EXPECT_TRUE(QFileInfo::exists(copiesFolder() + "notes.txt"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/kept.pdf"));
}

// Prints in quick succession (a script, a colleague's tool on the same
// account) never take a copy a viewer may still be starting on: beyond the
// newest few, only those older than a minute go.
TEST_F(ViewingCopyTest, ACopyYoungerThanAMinuteStaysHoweverManyFollow)
{
    const struct {
        long long age;
        bool stays;
    } oldest[] = {{kViewingCopyGrace / 2, true}, {kViewingCopyGrace * 2, false}};
    for (const auto& c : oldest) {
        SCOPED_TRACE(c.age);
        QDir(runtime() + "/corvane").removeRecursively();
        const QString first = makeViewingCopy(written()).file;
        ASSERT_FALSE(first.isEmpty());
        age(first, c.age);
        QStringList later;
        for (int i = 0; i < kKeptViewingCopies + 2; ++i) {
            later << makeViewingCopy(written()).file;
            ASSERT_FALSE(later.last().isEmpty());
        }
        EXPECT_EQ(QFileInfo::exists(first), c.stays);
        for (const QString& copy : later) {
            EXPECT_TRUE(QFileInfo::exists(copy)) << copy.toStdString();
        }
    }
}

// A copy of more than a day ago goes at the next copy, however few there are.
TEST_F(ViewingCopyTest, ACopyOfMoreThanADayAgoGoes)
{
    const struct {
        long long age;
        bool stays;
    } cases[] = {{kViewingCopyLifetime - 3600, true}, {kViewingCopyLifetime + 3600, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        const QString copy = makeViewingCopy(written()).file;
        ASSERT_FALSE(copy.isEmpty());
        age(copy, c.age);
        const QString next = makeViewingCopy(written()).file;
        ASSERT_FALSE(next.isEmpty());
        EXPECT_EQ(QFileInfo::exists(copy), c.stays);
        EXPECT_TRUE(QFileInfo::exists(next));
    }
}

// No copy: the failing file or folder and the reason, said for the agent,
// and nothing left behind.
TEST_F(ViewingCopyTest, AFailureNamesItsPathAndReason)
{
    const struct {
        const char* what;
        std::function<void()> make;
        QString failedPath;
        QString reason;
        bool asRoot;
    } cases[] = {
        {"a file in the folder's place",
         [&] {
             QDir().mkpath(runtime() + "/corvane");
             QFile(runtime() + "/corvane/viewing").open(QIODevice::WriteOnly);
         },
         runtime() + "/corvane/viewing", QStringLiteral("路径中有一项不是文件夹"), false},
        {"another account's folder",
         [&] {
             QDir().mkpath(copiesFolder());
             ::chown(QFile::encodeName(copiesFolder()).constData(), 65534, 65534);
         },
         runtime() + "/corvane/viewing", QStringLiteral("该文件夹属于其他账户"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asRoot && ::geteuid() != 0) {
            continue;
        }
        QDir(runtime() + "/corvane").removeRecursively();
        writeDocument("%PDF-1.4\n");
        c.make();
        const ViewingCopy copy = makeViewingCopy(written());
        EXPECT_TRUE(copy.file.isEmpty());
        EXPECT_EQ(copy.failedPath, c.failedPath);
        EXPECT_EQ(copy.reason, c.reason);
        EXPECT_TRUE(copyFolders().isEmpty()) << copyFolders().join(' ').toStdString();
    }
}

}  // namespace

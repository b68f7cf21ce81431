/*
 * Tests Settings::load and save on a file in a temporary folder, using IniFile directly where a
 * save must be made to fail. Values are saved and read back, and hand-edited files are read and
 * rewritten. A save is cut short by a file-size limit, and files that cannot be settings are
 * refused with a reason text.
 */
#include "platform/base/ini_file.h"
#include "platform/base/settings.h"
#include "support/file_size_limit.h"
#include "support/pipe_wait_watch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace corvane;

namespace {

void writeFile(const QString& file, const QByteArray& text)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
}

QByteArray readFile(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

}  // namespace

TEST(Settings, AnyPrintableValueRoundTripsExactly)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    const QStringList values = {
        "a,b", "p;w", "q\"t", "back\\slash", "k=v", " blanks around ", "\"quoted\"", "\"", "\\\"",
        "上海市浦东新区世纪大道1号, 科维恩大厦", "$argon2id$v=19$m=65536,t=2,p=1$abc", ";leading", "#hash", "",
    };
    // Each value goes through a fresh Settings saved over the same file, so each round trip starts
    // from the previous save's file.
    for (const QString& value : values) {
        Settings s;
        s.userName = "agent";
        s.databasePassword = value;
        s.insurerAddress = value;
        ASSERT_TRUE(s.save(file));
        const Settings back = Settings::load(file);
        EXPECT_TRUE(back.loadError.isEmpty());
        EXPECT_EQ(back.databasePassword, value) << value.toStdString();
        EXPECT_EQ(back.insurerAddress, value) << value.toStdString();
        EXPECT_EQ(back.userName, "agent");
    }
    // The file holds the database key: owner only.
    const QFile::Permissions ownerGroupOther = QFile::permissions(file) & QFile::Permissions(0x7077);
    EXPECT_EQ(ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(Settings, HandWrittenValuesAreTakenAsTheyStand)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    // The hand-written file mixes CRLF and LF endings, blanks around the equals sign and after a
    // value, and a lowercase key and section name. It also has a quoted value and a value full of
    // separators, quotes and a backslash.
    writeFile(file,
              "; sample\r\n[login]\r\nusername = Agent \r\nPasswordHash=\"$argon2id$v=19$m=65536,t=2,p=1$x\"\r\n"
              "[Database]\nPassword=a,b;c\"d\\e=f\n[Insurer]\nInsurerFax=传真：021-5888 0001\n");
    const Settings s = Settings::load(file);
    // The trailing blank is dropped, and the key is matched whatever its case.
    EXPECT_EQ(s.userName, "Agent");
    EXPECT_EQ(s.passwordHash, "$argon2id$v=19$m=65536,t=2,p=1$x");
    // The unquoted Database value is taken exactly as written, quote and backslash included.
    EXPECT_EQ(s.databasePassword, "a,b;c\"d\\e=f");
    EXPECT_EQ(s.insurerFax, "传真：021-5888 0001");
    EXPECT_TRUE(s.insurerAddress.isEmpty());

    // Saving changes only the values: comments and other keys stay.
    Settings changed = s;
    changed.userName = "agent2";
    ASSERT_TRUE(changed.save(file));
    const QByteArray text = readFile(file);
    // The rewrite has LF endings and the key in its own spelling. The section keeps the file's
    // spelling, and the comment stays first.
    EXPECT_TRUE(text.startsWith("; sample\n[login]\nUserName=agent2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Password=a,b;c\"d\\e=f\n")) << text.toStdString();
    EXPECT_EQ(Settings::load(file).insurerFax, "传真：021-5888 0001");
}

TEST(Settings, AFullDiskLeavesTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    Settings s;
    s.userName = "agent";
    s.insurerAddress = "上海市浦东新区世纪大道1号";
    ASSERT_TRUE(s.save(file));
    const QByteArray old = readFile(file);
    s.databasePassword = "a new key";
    // The disk fills before the first byte, after one, or one short of the end.
    for (const qint64 room : {qint64(0), qint64(1), qint64(old.size())}) {
        SCOPED_TRACE(room);
        QString why;
        {
            // The limit lives only in this block, so the checks below read the file without it.
            const test::FileSizeLimit limit{rlim_t(room)};
            ASSERT_TRUE(limit.active());
            IniFile ini;
            // The file is reloaded each round, so each save attempt starts from the untouched old
            // contents.
            ASSERT_TRUE(ini.load(file));
            ini.setValue("Database", "Password", s.databasePassword);
            EXPECT_FALSE(ini.save(file, &why));
        }
        EXPECT_FALSE(why.isEmpty());
        // The old file must be byte-for-byte intact, with no temporary file left beside it.
        EXPECT_EQ(readFile(file), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
    }
}

// The settings are judged as every file read: what cannot be a settings file
// is not read, and the reason says what stands there. An empty file holds no
// account; a settings file is a few lines, never megabytes.
TEST(Settings, AFileThatCannotBeReadSaysWhy)
{
    const struct {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* reason;
        bool missing;
    } cases[] = {
        {"missing", [](const QString&) { return true; }, "文件或文件夹不存在", true},
        {"a folder", [](const QString& p) { return QDir().mkdir(p); }, "这是一个文件夹", false},
        {"a named pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         "不是普通文件，而是一个管道", false},
        {"empty", [](const QString& p) { return QFile(p).open(QIODevice::WriteOnly); }, "文件是空的", false},
        {"of 2 MB", [](const QString& p) {
             QFile f(p);
             // resize makes a 2 MiB file without writing its bytes.
             return f.open(QIODevice::WriteOnly) && f.resize(qint64(2) << 20);
         },
         "文件过大（有2\u00A0MB，这种文件最多1\u00A0MB）", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath("settings.ini");
        ASSERT_TRUE(c.make(file));
        test::PipeWaitWatch watch(file);
        const Settings read = Settings::load(file);
        EXPECT_FALSE(watch.stop()) << "the load waited for the pipe";
        // The exact reason text is compared, including the no-break spaces in the size case.
        EXPECT_EQ(read.loadError.toStdString(), c.reason);
        // Only the missing file is reported as missing; the others exist but are refused.
        EXPECT_EQ(read.fileMissing, c.missing);
        // No value is read from any refused file.
        EXPECT_TRUE(read.userName.isEmpty());
    }
}

// An empty INI file is one without keys: the password tool writes the first
// account into it.
TEST(Settings, AnEmptyIniFileIsReadWithoutKeys)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    writeFile(file, QByteArray());
    IniFile ini;
    QString why;
    // Settings::load refuses an empty file, but IniFile loads it as a file without keys.
    ASSERT_TRUE(ini.load(file, &why)) << why.toStdString();
    EXPECT_FALSE(ini.value("Login", "UserName").has_value());
}

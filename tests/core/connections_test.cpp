/*
 * Tests OpenDatabases, which opens the three global connections BulkLoadConnection,
 * AgentConnection and InvestConnection from the databases of a temporary program folder, against
 * each way a database file or its folder can be unusable. The fixture puts the folder's password
 * into the current settings before each test and closes the databases afterwards, so each test
 * starts with nothing open. Shown messages are recorded by ScopedRecordingMessages, and some tests
 * add a RecordingEventLog to check the single log entry. The failure tests expect one message
 * naming the cause, not a missing file, and check that the connections are left empty.
 */
#include "core/connections.h"

#include "platform/base/messages.h"
#include "platform/base/event_log.h"
#include "platform/base/settings.h"
#include "support/case_names.h"
#include "support/file_access_override.h"
#include "support/recording_event_log.h"
#include "support/temp_program_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>

using namespace corvane;

class OpenDatabasesTest : public ::testing::Test {
protected:
    // OpenDatabases takes its key from the current settings, so the folder's own password must be
    // there before any test opens a file.
    void SetUp() override
    {
        Settings s;
        s.databasePassword = folder.password();
        setCurrentSettings(s);
    }
    void TearDown() override
    {
        // Closing before the settings are cleared keeps a connection opened by one test from
        // reaching the next.
        CloseDatabases();
        setCurrentSettings({});
    }
    test::TempProgramFolder folder;
    ScopedRecordingMessages messages;
};

TEST_F(OpenDatabasesTest, OpensAllThree)
{
    EXPECT_TRUE(OpenDatabases());
    EXPECT_TRUE(BulkLoadConnection && BulkLoadConnection->isOpen());
    EXPECT_TRUE(AgentConnection && AgentConnection->isOpen());
    EXPECT_TRUE(InvestConnection && InvestConnection->isOpen());
    EXPECT_TRUE(messages.entries().empty());
}

// The messages differ in their spacing and are compared exactly, blanks included.
struct MissingCase {
    const char* file;
    const char* message;
};

class MissingDatabase : public OpenDatabasesTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDatabase, ShowsItsMessageClosesTheOthersAndStops)
{
    // ASSERT stops the test if the file could not be removed, so OpenDatabases never runs against
    // a complete folder.
    ASSERT_TRUE(QFile::remove(folder.databaseFile(GetParam().file)));
    EXPECT_FALSE(OpenDatabases());
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(messages.entries()[0].title, "错误");
    // Even the connections opened before the missing file was reached must be closed again.
    EXPECT_FALSE(BulkLoadConnection);
    EXPECT_FALSE(AgentConnection);
    EXPECT_FALSE(InvestConnection);
}

INSTANTIATE_TEST_SUITE_P(Each, MissingDatabase,
                         ::testing::Values(MissingCase{"BulkLoad.db", "Access数据库缺少BulkLoad文件 "},
                                           MissingCase{"Agent.db", "Access数据库缺少 Agent  文件 "},
                                           MissingCase{"Invest.db", "Access数据库缺少 Invest 文件 "}),
                         test::namedBy(&MissingCase::file));

TEST_F(OpenDatabasesTest, AnEmptyFileIsNoDatabaseAndStaysUntouched)
{
    QFile agent(folder.databaseFile("Agent.db"));
    // Truncating to zero bytes leaves a file that exists but holds nothing.
    ASSERT_TRUE(agent.resize(0));
    EXPECT_FALSE(OpenDatabases());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("数据库文件%1是空文件，其中没有数据库。").arg(agent.fileName())});
    EXPECT_FALSE(BulkLoadConnection);
    EXPECT_FALSE(AgentConnection);
    // A size still of zero shows that OpenDatabases wrote no new database into the empty file.
    EXPECT_EQ(QFileInfo(agent).size(), 0);
}

// A database that is there but cannot be used is not called missing: the
// message names the file and what is wrong with it, and the event log keeps
// it with the reason SQLite gave, where SQLite was asked (a file this
// account may not read is refused before).
struct UnusableCase {
    const char* name;
    const char* file;
    // Returns false when the spoiling itself failed, which the test asserts before opening.
    std::function<bool(const QString& file)> spoil;
    const char* key;  // the database password of the settings
    const char* message;  // %1 the file
    bool sqliteVerdict = true;
};

// Lets gtest print a case by its name instead of the bytes of its std::function.
void PrintTo(const UnusableCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnusableDatabase : public OpenDatabasesTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableDatabase, NamesTheFileAndWhatIsWrongWithIt)
{
    const UnusableCase& c = GetParam();
    const QString file = folder.databaseFile(c.file);
    ASSERT_TRUE(c.spoil(file));
    Settings s;
    // Replaces the fixture's password with the case's key; only the RatesNotEncrypted case changes
    // it to a different value.
    s.databasePassword = QString::fromUtf8(c.key);
    setCurrentSettings(s);
    test::RecordingEventLog log;
    test::WithoutFileAccessOverride asAnyAccount;
    EXPECT_FALSE(OpenDatabases());
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, QString::fromUtf8(c.message).arg(file))
        << messages.entries()[0].text.toStdString();
    EXPECT_EQ(messages.entries()[0].title, "错误");
    ASSERT_EQ(log.entries.size(), 1);
    // The log entry begins with the source and the very text the user was shown, so support reads
    // what the agent read.
    EXPECT_TRUE(log.entries[0].startsWith(QStringLiteral("OpenDatabases|") + messages.entries()[0].text))
        << log.entries[0].toStdString();
    EXPECT_EQ(log.entries[0].contains(QStringLiteral("SQLite ")), c.sqliteVerdict) << log.entries[0].toStdString();
    EXPECT_FALSE(BulkLoadConnection);
    EXPECT_FALSE(AgentConnection);
    EXPECT_FALSE(InvestConnection);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableDatabase,
    ::testing::Values(
        UnusableCase{"AgentCutShort", "Agent.db", [](const QString& f) { return QFile::resize(f, 100); }, "",
                     "数据库文件%1已损坏。"},
        UnusableCase{"InvestOfRandomBytes", "Invest.db",
                     [](const QString& f) {
                         QFile out(f);
                         QByteArray bytes(4096, '\0');
                         for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) % 251);
                         // The spoiling counts as done only if all 4096 bytes were written.
                         return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
                     },
                     "", "数据库文件%1已损坏，或不是用本程序的密钥加密的。"},
        UnusableCase{"InvestUnreadable", "Invest.db",
                     [](const QString& f) { return ::chmod(QFile::encodeName(f).constData(), 0) == 0; }, "",
                     "本账户无权读取数据库文件%1。", false},
        UnusableCase{"RatesNotEncrypted", "BulkLoad.db", [](const QString&) { return true; }, "not-the-password",
                     "数据库文件%1没有加密，不是用本程序的密钥加密的数据库。"}),
    test::namedBy(&UnusableCase::name));

// A database folder this account may not enter hides a file that may well be
// there: it is not called missing, and the folder is named.
TEST_F(OpenDatabasesTest, AFolderTheAccountMayNotEnterIsNotAMissingFile)
{
    const QString file = folder.databaseFile("Agent.db");
    // All three databases share this folder, so barring it hides the first one opened,
    // BulkLoad.db, which the message names.
    const QByteArray databases = QFile::encodeName(QFileInfo(file).absolutePath());
    ASSERT_EQ(::chmod(databases.constData(), 0), 0);
    test::RecordingEventLog log;
    {
        // The inner block ends the override before the permissions are given back.
        test::WithoutFileAccessOverride asAnyAccount;
        EXPECT_FALSE(OpenDatabases());
    }
    ::chmod(databases.constData(), 0755);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("本账户无权进入文件夹%1，无法打开其中的数据库文件BulkLoad.db。")
                                                .arg(QString::fromUtf8(databases))})
        << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(log.entries.size(), 1);
    // The log keeps the system's own text for EACCES as the reason.
    EXPECT_TRUE(log.entries[0].contains(QString::fromLocal8Bit(std::strerror(EACCES)))) << log.entries[0].toStdString();
    EXPECT_FALSE(BulkLoadConnection);
}

// A folder standing where a database should be is said to be a folder, not
// a missing file, whichever of the three it replaces.
TEST_F(OpenDatabasesTest, AFolderInADatabasesPlaceIsNamedAsAFolder)
{
    for (const char* name : {"BulkLoad.db", "Agent.db", "Invest.db"}) {
        SCOPED_TRACE(name);
        const QString file = folder.databaseFile(name);
        const QString aside = file + QStringLiteral(".aside");
        // The real file is moved aside, not removed, so it can be put back for the next round.
        ASSERT_TRUE(QFile::rename(file, aside));
        ASSERT_EQ(::mkdir(QFile::encodeName(file).constData(), 0755), 0);
        // Cleared each round so each round's check sees only its own message.
        messages.clear();
        EXPECT_FALSE(OpenDatabases());
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("%1是一个文件夹，不是数据库文件。").arg(file)});
        EXPECT_FALSE(BulkLoadConnection);
        ASSERT_EQ(::rmdir(QFile::encodeName(file).constData()), 0);
        // Restoring the file before the next round means only one database is ever replaced by a
        // folder.
        ASSERT_TRUE(QFile::rename(aside, file));
    }
}

// An installed folder seeds each user's working databases from its own: an
// installed file that stands there but cannot be read (a link round in a
// loop) is named with its cause, not called missing.
TEST_F(OpenDatabasesTest, AnInstalledDatabaseThatCannotBeReadIsNamedNotCalledMissing)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    // The previous value is kept so the environment can be restored at the end.
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    // Points the per-user data folder at a temporary one, where the working databases are created.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    QFile mark(folder.path() + QStringLiteral("/.corvane-installed"));
    // The mark file holding the folder's own path makes this folder count as an installed one
    // here.
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly) && mark.write(QFile::encodeName(folder.path())) > 0);
    mark.close();
    const QString pristine = folder.databaseFile("Agent.db");
    ASSERT_TRUE(QFile::remove(pristine));
    // A link pointing at itself stands at the installed file's path but can never be resolved.
    ASSERT_TRUE(QFile::link(pristine, pristine));
    test::RecordingEventLog log;

    EXPECT_FALSE(OpenDatabases());
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("无法建立数据库文件 %1/corvane/Database/Agent.db").arg(dataHome.path())});
    ASSERT_EQ(log.entries.size(), 1) << log.entries.join("\n").toStdString();
    EXPECT_TRUE(log.entries[0].startsWith(QStringLiteral("OpenDatabases|"))) << log.entries[0].toStdString();
    EXPECT_TRUE(log.entries[0].contains(pristine)) << log.entries[0].toStdString();
    EXPECT_TRUE(log.entries[0].contains(QStringLiteral("路径中的符号链接过多，或互相指向成环")))
        << log.entries[0].toStdString();

    if (hadDataHome) {
        qputenv("XDG_DATA_HOME", before);
    } else {
        qunsetenv("XDG_DATA_HOME");
    }
}

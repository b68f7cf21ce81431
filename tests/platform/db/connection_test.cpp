/*
 * Tests how Connection opens files, and what it does once they are open. Covered cases are wrong
 * or missing passwords, damaged files, and non-files at the database path, plus transactions,
 * bound parameters and journal modes. Each test starts from the fixture's t.db, opened with "pw"
 * in db. Several tests close db first so another Connection can open the same file. A failed open
 * must throw Error and leave its connection closed. Reads and writes must leave no "t.db-*" files
 * beside the database. Folders set to mode 0 or 0555 are put back to 0700 so the temporary folder
 * can be removed.
 */
#include "db_fixture.h"

#include "platform/base/error.h"
#include "platform/db/database_errors.h"
#include "platform/db/recordset.h"
#include "support/file_access_override.h"
#include "support/pipe_wait_watch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>

using namespace corvane;

TEST_F(DbFixture, OpenFailuresAreErrorsNotCrashes)
{
    // A second connection, opened while db still holds the same file.
    Connection other;
    // Wrong password, no password on a keyed file, missing file, damaged file.
    EXPECT_THROW(other.open(file, "wrong"), Error);
    EXPECT_THROW(other.open(file, ""), Error);
    EXPECT_THROW(other.open(dir.filePath("missing.db"), "pw"), Error);
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' carry no database header, so the open has to report DatabaseDamaged rather
    // than a general open failure.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        other.open(junk.fileName(), "");
        FAIL() << "damaged file opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::DatabaseDamaged);
    }
    // After four failed opens the connection still reports closed.
    EXPECT_FALSE(other.isOpen());
    // The same object then opens the real file, so a failed open leaves nothing behind that blocks
    // a later one.
    other.open(file, "pw");
    EXPECT_TRUE(other.isOpen());
}

// What stands in a database's place is named for what it is: a missing file,
// a folder, a pipe, a device, a file this account may not read, or a file in
// a folder this account may not enter. None is handed to SQLite, which would
// wait on a pipe for good and read a device without end.
TEST_F(DbFixture, TheOpenSaysWhatStandsWhereTheFileShouldBe)
{
    struct Case {
        const char* name;
        // Called with the temporary folder; it builds whatever stands at the path before the open.
        std::function<QString(const QString& dir)> make;  // answers the path to open
        // The ErrorNumber the open must throw.
        int number;
        const char* reason;  // %1 the path, %2 its folder, %3 the folder above that
    };
    const Case cases[] = {
        {"missing", [](const QString& d) { return d + "/missing.db"; }, ErrorNumber::DatabaseOpen,
         "找不到数据库文件: %1"},
        {"folder",
         [](const QString& d) {
             // A folder named like a database file.
             QDir().mkpath(d + "/folder.db");
             return d + "/folder.db";
         },
         ErrorNumber::DatabaseOpen, "%1是一个文件夹，不是数据库文件。"},
        {"pipe",
         [](const QString& d) {
             ::mkfifo(QFile::encodeName(d + "/pipe.db").constData(), 0600);
             return d + "/pipe.db";
         },
         ErrorNumber::DatabaseOpen, "%1不是普通文件，而是一个管道，不能作为数据库文件打开。"},
        {"device",
         [](const QString& d) {
             // The link resolves to a character device that yields zeros without end.
             QFile::link("/dev/zero", d + "/device.db");
             return d + "/device.db";
         },
         ErrorNumber::DatabaseOpen, "%1不是普通文件，而是一个设备，不能作为数据库文件打开。"},
        {"unreadable",
         [](const QString& d) {
             // A valid copy of t.db, made unreadable by mode 0 on the next line.
             QFile::copy(d + "/t.db", d + "/unreadable.db");
             ::chmod(QFile::encodeName(d + "/unreadable.db").constData(), 0);
             return d + "/unreadable.db";
         },
         ErrorNumber::DatabaseNoAccess, "本账户无权读取数据库文件%1。"},
        {"closed folder",
         [](const QString& d) {
             QDir().mkpath(d + "/closed");
             QFile::copy(d + "/t.db", d + "/closed/t.db");
             ::chmod(QFile::encodeName(d + "/closed").constData(), 0);
             return d + "/closed/t.db";
         },
         ErrorNumber::DatabaseNoAccess, "本账户无权进入文件夹%2，无法打开其中的数据库文件t.db。"},
        {"closed folder higher up",
         [](const QString& d) {
             // Here the closed folder is two levels above the file, so the message names %3 and
             // the file's path below it.
             QDir().mkpath(d + "/shut/Database");
             QFile::copy(d + "/t.db", d + "/shut/Database/t.db");
             ::chmod(QFile::encodeName(d + "/shut").constData(), 0);
             return d + "/shut/Database/t.db";
         },
         ErrorNumber::DatabaseNoAccess, "本账户无权进入文件夹%3，无法打开其中的数据库文件Database/t.db。"},
    };
    // Closes db so the cases copy t.db from a closed file.
    db.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make(dir.path());
        // Makes mode-0 files and folders refuse access under whichever account runs the test.
        test::WithoutFileAccessOverride asAnyAccount;
        // stop() later answers true if the open blocked waiting on the path.
        test::PipeWaitWatch watch(path);
        Connection other;
        try {
            other.open(path, "pw");
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.number);
            // Example: for d/shut/Database/t.db, %2 becomes d/shut/Database and %3 becomes d/shut.
            const QString folder = QFileInfo(path).absolutePath();
            const QString expected = QString::fromUtf8(c.reason)
                                         .replace("%1", path)
                                         .replace("%2", folder)
                                         .replace("%3", QFileInfo(folder).absolutePath());
            EXPECT_EQ(e.reason().toStdString(), expected.toStdString());
        }
        EXPECT_FALSE(other.isOpen());
        EXPECT_FALSE(watch.stop()) << "the open waited for the pipe";
    }
    // Restores the closed folders so the temporary folder and its contents can be deleted.
    for (const char* closed : {"closed", "shut"}) {
        ::chmod(QFile::encodeName(dir.filePath(closed)).constData(), 0700);
    }
}

// An empty password gives an unencrypted file, and the same empty password must open it.
TEST_F(DbFixture, PlainSqliteFileOpensWithEmptyPassword)
{
    QFile schema(dir.filePath("p.sql"));
    ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
    schema.write("CREATE TABLE t (a INTEGER);");
    schema.close();
    createDatabaseFromSchema(dir.filePath("plain.db"), schema.fileName(), "");
    Connection plain;
    plain.open(dir.filePath("plain.db"), "");
    // execute answers the number of rows changed, here 1.
    EXPECT_EQ(plain.execute("INSERT INTO t (a) VALUES (?)", {Value(5)}), 1);
}

// The first Transaction is destroyed without commit and rolls back, so only the age-2 row is left
// and the count is 1.
TEST_F(DbFixture, TransactionRollsBackUnlessCommitted)
{
    {
        Transaction t(db);
        db.execute("INSERT INTO tbRate (age, sex, ppp, rv) VALUES (1, 1, 10, 2.5)");
    }
    {
        Transaction t(db);
        db.execute("INSERT INTO tbRate (age, sex, ppp, rv) VALUES (2, 1, 10, 3.5)");
        t.commit();
    }
    Recordset rs;
    rs.open("SELECT COUNT(*) AS n FROM tbRate", db);
    EXPECT_EQ(rs["n"].toInt32(), 1);
}

TEST_F(DbFixture, BoundParametersKeepQuotesOutOfTheSql)
{
    // Bound as a parameter, the text is stored exactly as written, and tbAll survives to be
    // queried next.
    db.execute("INSERT INTO tbAll (sName) VALUES (?)", {Value("O'Brien'); DROP TABLE tbAll; --")});
    Recordset rs;
    rs.open("SELECT sName FROM tbAll WHERE sName = ?", db, CursorType::ForwardOnly, LockType::ReadOnly,
            {Value("O'Brien'); DROP TABLE tbAll; --")});
    ASSERT_FALSE(rs.eof());
    // "SNAME" finds column sName, since lookup ignores case.
    EXPECT_EQ(rs["SNAME"].toString(), "O'Brien'); DROP TABLE tbAll; --");
    // An unknown table throws Error; so does a placeholder with no bound value.
    EXPECT_THROW(db.execute("SELECT * FROM tbNope"), Error);
    EXPECT_THROW(db.execute("INSERT INTO tbAll (sName) VALUES (?)", {}), Error);
}

namespace {

QString journalMode(Connection& c)
{
    Recordset rs;
    rs.open("PRAGMA journal_mode", c);
    return rs.field(0).toString().toLower();
}

QStringList filesBeside(const QTemporaryDir& dir, const QString& prefix)
{
    // Lists side files such as t.db-journal, t.db-wal or t.db-shm.
    return QDir(dir.path()).entryList({prefix + "-*"}, QDir::Files);
}

}  // namespace

TEST_F(DbFixture, DatabasesStaySelfContainedFilesInRollbackJournalMode)
{
    // Made and written: no journal or write-ahead files stay beside the file.
    db.execute("INSERT INTO tbAll (nSmall) VALUES (1)");
    EXPECT_EQ(journalMode(db), "delete");
    EXPECT_EQ(filesBeside(dir, "t.db"), QStringList());

    // A file left in write-ahead mode is turned back when opened for writing.
    db.execute("PRAGMA journal_mode=WAL");
    db.execute("INSERT INTO tbAll (nSmall) VALUES (2)");
    // The file is closed while still in WAL mode, so the next write open has to switch it back.
    db.close();
    Connection writer;
    writer.open(file, "pw");
    // Reopening for writing has turned it back to "delete", and after close no write-ahead files
    // remain.
    EXPECT_EQ(journalMode(writer), "delete");
    writer.execute("INSERT INTO tbAll (nSmall) VALUES (3)");
    writer.close();
    EXPECT_EQ(filesBeside(dir, "t.db"), QStringList());
}

TEST_F(DbFixture, AReadOnlyOpenWritesNothingBesideTheFile)
{
    db.execute("INSERT INTO tbAll (nSmall) VALUES (7)");
    db.close();

    Connection reader;
    reader.open(file, "pw", Connection::Mode::ReadOnly);
    Recordset rs;
    rs.open("SELECT nSmall FROM tbAll", reader);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt16(), 7);
    rs.close();
    EXPECT_EQ(filesBeside(dir, "t.db"), QStringList());
    // A read-only connection refuses a write with Error.
    EXPECT_THROW(reader.execute("INSERT INTO tbAll (nSmall) VALUES (8)"), Error);
    reader.close();

    // Names that a URI would misread are found all the same.
    const QString odd = dir.filePath("率 #1?%.db");
    ASSERT_TRUE(QFile::copy(file, odd));
    Connection oddReader;
    oddReader.open(odd, "pw", Connection::Mode::ReadOnly);
    EXPECT_TRUE(oddReader.isOpen());
    // The odd-named file still checks the password.
    EXPECT_THROW(oddReader.open(odd, "wrong", Connection::Mode::ReadOnly), Error);
}

TEST_F(DbFixture, AReadOnlyOpenOfAFileInWriteAheadModeWritesNothingBesideIt)
{
    // A rate database made elsewhere may come in write-ahead mode; reading it
    // from a folder the user can write to must not leave index or log files.
    db.execute("PRAGMA journal_mode=WAL");
    db.execute("INSERT INTO tbAll (nSmall) VALUES (7)");
    db.close();
    // Closing the last WAL connection has already removed its side files; this ensures any left
    // later come from the read-only open.
    ASSERT_EQ(filesBeside(dir, "t.db"), QStringList());

    Connection reader;
    reader.open(file, "pw", Connection::Mode::ReadOnly);
    Recordset rs;
    rs.open("SELECT nSmall FROM tbAll", reader);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt16(), 7);
    rs.close();
    reader.close();
    EXPECT_EQ(filesBeside(dir, "t.db"), QStringList());
    // A failed read-only open also writes nothing beside the file.
    EXPECT_THROW(reader.open(file, "wrong", Connection::Mode::ReadOnly), Error);
    EXPECT_EQ(filesBeside(dir, "t.db"), QStringList());
}

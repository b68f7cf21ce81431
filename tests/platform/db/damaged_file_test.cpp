// Database files that are there but hold no database this program can use:
// the error names the file and says what is wrong with it, at the open (the
// open reads the schema) or, for damage deeper inside, at the statement
// that meets it.
#include "db_fixture.h"

#include "platform/base/error.h"
#include "platform/db/database_errors.h"
#include "platform/db/recordset.h"
#include "support/case_names.h"
#include "support/file_access_override.h"

#include <QFile>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace corvane;

namespace {

constexpr qint64 kPage = 1024;  // the page size of the files the layer makes

bool cutTo(const QString& file, qint64 size)
{
    return QFile::resize(file, size);
}

// Bytes that follow no format: a simple fixed sequence, the same every run.
QByteArray noise(int size)
{
    QByteArray bytes(size, '\0');
    quint32 state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

bool overwrite(const QString& file, qint64 at, const QByteArray& bytes)
{
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(bytes) == bytes.size();
}

struct DamageCase {
    const char* name;
    std::function<bool(const QString& file, const QString& dir)> damage;
    const char* password;  // of the open
    int number;
    const char* reason;  // %1 the file
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

const char* const kDamagedOrOtherKey = "数据库文件%1已损坏，或不是用本程序的密钥加密的。";

class DamagedFile : public DbFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, TheOpenNamesTheFileAndWhatIsWrong)
{
    const DamageCase& c = GetParam();
    db.close();
    ASSERT_TRUE(c.damage(file, dir.path()));
    // Root reads any file whatever its mode; the agent does not.
    test::WithoutFileAccessOverride asAnyAccount;
    Connection other;
    try {
        other.open(file, QString::fromUtf8(c.password));
        FAIL() << "opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.reason(), QString::fromUtf8(c.reason).arg(file));
        // SQLite's own verdict stays for the event log.
        EXPECT_TRUE(e.description().startsWith(e.reason() + QStringLiteral(": SQLite "))) << e.what();
    }
    EXPECT_FALSE(other.isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(
        DamageCase{"CutInItsHeader", [](const QString& f, const QString&) { return cutTo(f, 100); }, "pw",
                   ErrorNumber::DatabaseDamaged, kDamagedOrOtherKey},
        DamageCase{"CutInItsSecondPage", [](const QString& f, const QString&) { return cutTo(f, 1500); }, "pw",
                   ErrorNumber::DatabaseDamaged, "数据库文件%1已损坏。"},
        DamageCase{"RandomBytes",
                   [](const QString& f, const QString&) { return cutTo(f, 0) && overwrite(f, 0, noise(8192)); }, "pw",
                   ErrorNumber::DatabaseDamaged, kDamagedOrOtherKey},
        DamageCase{"AnotherKey", [](const QString&, const QString&) { return true; }, "other",
                   ErrorNumber::DatabaseDamaged, kDamagedOrOtherKey},
        DamageCase{"NotEncrypted",
                   [](const QString& f, const QString& d) {
                       QFile schema(d + "/plain.sql");
                       if (!schema.open(QIODevice::WriteOnly) || schema.write("CREATE TABLE t (a INTEGER);") < 0) {
                           return false;
                       }
                       schema.close();
                       createDatabaseFromSchema(f, schema.fileName(), QString());
                       return true;
                   },
                   "pw", ErrorNumber::DatabaseDamaged, "数据库文件%1没有加密，不是用本程序的密钥加密的数据库。"}),
    test::namedBy(&DamageCase::name));

// Damage past the pages the open reads shows at the first statement that
// reads it, named the same way.
TEST_F(DbFixture, DamageInsideIsNamedAtTheStatementThatMeetsIt)
{
    for (int age = 0; age < 200; ++age) {
        db.execute("INSERT INTO tbRate (age, sex, ppp, rv) VALUES (?, 1, 10, 1.0)", {Value(age)});
    }
    db.close();
    const qint64 size = QFileInfo(file).size();
    ASSERT_GT(size, 3 * kPage);
    // Every page after the first (the schema) is overwritten.
    ASSERT_TRUE(overwrite(file, kPage, noise(static_cast<int>(size - kPage))));
    Connection damaged;
    ASSERT_NO_THROW(damaged.open(file, "pw"));
    for (const char* sql : {"SELECT COUNT(*) FROM tbRate", "DELETE FROM tbAll"}) {
        SCOPED_TRACE(sql);
        try {
            damaged.execute(QString::fromUtf8(sql));
            FAIL() << "the damage went unseen";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ErrorNumber::DatabaseDamaged);
            EXPECT_EQ(e.reason(), QStringLiteral("数据库文件%1已损坏。").arg(file));
            EXPECT_TRUE(e.statement().startsWith(QString::fromUtf8(sql))) << e.what();
        }
    }
}

// A file this account may write in a folder it may not: the write cannot
// make its journal, and the message names the folder.
TEST_F(DbFixture, AWriteThatCannotMakeItsJournalNamesTheFolder)
{
    test::WithoutFileAccessOverride asAnyAccount;
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    try {
        db.execute("INSERT INTO tbAll (nSmall) VALUES (1)");
        ADD_FAILURE() << "written without a journal";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::DatabaseNoAccess);
        EXPECT_EQ(e.reason(), QStringLiteral("文件夹%1不允许本账户写入，无法在其中建立数据库文件%2的日志文件，不能写入该数据库。")
                                  .arg(dir.path(), file));
    }
    ::chmod(folder.constData(), 0700);
}

// The folder of an open database closed to this account (mode 000) while
// the program runs: the next write says the folder may not be entered, not
// that the file was deleted, since it is still there.
TEST_F(DbFixture, AFolderClosedWhileTheFileIsOpenIsNamedNotCalledDeleted)
{
    const QByteArray folder = QFile::encodeName(dir.path());
    {
        test::WithoutFileAccessOverride asAnyAccount;
        ASSERT_EQ(::chmod(folder.constData(), 0), 0);
        try {
            db.execute("INSERT INTO tbAll (nSmall) VALUES (1)");
            ADD_FAILURE() << "written into a folder that may not be entered";
        } catch (const Error& e) {
            EXPECT_EQ(e.reason(), QStringLiteral("本账户无权进入文件夹%1，无法打开其中的数据库文件%2。")
                                      .arg(dir.path(), QFileInfo(file).fileName()))
                << e.what();
        }
    }
    ::chmod(folder.constData(), 0700);
}

}  // namespace

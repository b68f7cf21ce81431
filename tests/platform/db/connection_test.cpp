#include "db_fixture.h"

#include "platform/base/error.h"
#include "platform/db/recordset.h"

#include <QFile>

using namespace corvane;

TEST_F(DbFixture, OpenFailuresAreErrorsNotCrashes)
{
    Connection other;
    // Wrong password, no password on a keyed file, missing file, damaged file.
    EXPECT_THROW(other.open(file, "wrong"), Error);
    EXPECT_THROW(other.open(file, ""), Error);
    EXPECT_THROW(other.open(dir.filePath("missing.db"), "pw"), Error);
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        other.open(junk.fileName(), "");
        FAIL() << "damaged file opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::DatabaseOpen);
    }
    EXPECT_FALSE(other.isOpen());
    other.open(file, "pw");
    EXPECT_TRUE(other.isOpen());
}

TEST_F(DbFixture, PlainSqliteFileOpensWithEmptyPassword)
{
    QFile schema(dir.filePath("p.sql"));
    ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
    schema.write("CREATE TABLE t (a INTEGER);");
    schema.close();
    createDatabaseFromSchema(dir.filePath("plain.db"), schema.fileName(), "");
    Connection plain;
    plain.open(dir.filePath("plain.db"), "");
    EXPECT_EQ(plain.execute("INSERT INTO t (a) VALUES (?)", {Value(5)}), 1);
}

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
    db.execute("INSERT INTO tbAll (sName) VALUES (?)", {Value("O'Brien'); DROP TABLE tbAll; --")});
    Recordset rs;
    rs.open("SELECT sName FROM tbAll WHERE sName = ?", db, CursorType::ForwardOnly, LockType::ReadOnly,
            {Value("O'Brien'); DROP TABLE tbAll; --")});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["SNAME"].toString(), "O'Brien'); DROP TABLE tbAll; --");
    EXPECT_THROW(db.execute("SELECT * FROM tbNope"), Error);
    EXPECT_THROW(db.execute("INSERT INTO tbAll (sName) VALUES (?)", {}), Error);
}

/*
 * Checks Recordset over the fixture tables. Fields take the type of their declared column, and
 * names match in any case. Range and null violations throw numbered errors. Updatable cursors edit
 * and delete rows, and filters and clones keep separate positions.
 */
#include "db_fixture.h"

#include "platform/base/error.h"
#include "platform/db/recordset.h"

using namespace corvane;

namespace {
// Runs f and answers the ErrorNumber of the Error it throws, so tests compare codes rather than
// just expecting a throw.
int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    // 0 means f threw nothing, which fails any comparison with a real code.
    return 0;
}
}  // namespace

TEST_F(DbFixture, FieldsAreTypedFromDeclaredTypesAndFoundInAnyCase)
{
    Recordset rs;
    rs.open("SELECT * FROM tbAll", db, CursorType::Dynamic, LockType::Optimistic);
    rs.addNew();
    // The SMALLINT column rounds 12.5 to 12; 13.5 would go to 14.
    rs.setField("nsmall", Value(12.5));  // half to even
    rs.setField("nLong", Value(70000));
    rs.setField("curSA", Value(Currency::fromString("1206.1234")));
    rs.setField("dRate", Value(0.1));
    rs.setField("fRate", Value(0.1));
    rs.setField("sName", Value("张三"));
    rs.setField("dtBirth", Value("1966-10-12"));
    rs.setField("bFlag", Value(true));
    rs.update();

    Recordset back;
    back.open("SELECT * FROM tbAll", db);
    ASSERT_FALSE(back.eof());
    EXPECT_EQ(back["NSMALL"].type(), FieldType::Int16);
    EXPECT_EQ(back["nSmall"].toInt16(), 12);
    EXPECT_EQ(back["nLong"].toInt32(), 70000);
    EXPECT_EQ(back["cursa"].toCurrency(), Currency::fromString("1206.1234"));
    EXPECT_DOUBLE_EQ(back["dRate"].toDouble(), 0.1);
    // A SINGLE column keeps only float precision, so 0.1 comes back as 0.1f widened to double.
    EXPECT_DOUBLE_EQ(back["fRate"].toDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(back["sName"].toString(), "张三");
    EXPECT_EQ(back["dtBirth"].toDate(), QDate(1966, 10, 12));
    EXPECT_TRUE(back["bFlag"].toBool());
    EXPECT_EQ(errorNumber([&] { back["nope"]; }), ErrorNumber::ItemNotFound);
    back.moveNext();
    EXPECT_TRUE(back.eof());
    // Past the last row, reading any field throws NoCurrentRecord instead of the stale value.
    EXPECT_EQ(errorNumber([&] { back["nSmall"]; }), ErrorNumber::NoCurrentRecord);
}

TEST_F(DbFixture, SixteenBitOverflowAndNullAreErrors)
{
    Recordset rs;
    rs.open("SELECT * FROM tbAll", db, CursorType::Dynamic, LockType::Optimistic);
    rs.addNew();
    // 40000 does not fit in 16 bits (at most 32767), so setField refuses it before any write.
    EXPECT_EQ(errorNumber([&] { rs.setField("nSmall", Value(40000)); }), ErrorNumber::Overflow);
    rs.cancelUpdate();
    // A value stored outside the column's range by another writer fails when read.
    db.execute("INSERT INTO tbAll (nSmall, curSA) VALUES (40000, NULL)");
    Recordset back;
    back.open("SELECT nSmall, curSA FROM tbAll", db);
    EXPECT_EQ(errorNumber([&] { back["nSmall"].toInt16(); }), ErrorNumber::Overflow);
    EXPECT_TRUE(back["curSA"].isNull());
    // A null field reports isNull, but converting it to Currency throws InvalidNull.
    EXPECT_EQ(errorNumber([&] { back["curSA"].toCurrency(); }), ErrorNumber::InvalidNull);
}

TEST_F(DbFixture, EditExistingRowAndDelete)
{
    db.execute("INSERT INTO tbRate (age, sex, ppp, rv) VALUES (30, 1, 20, 1.5), (31, 1, 20, 1.6)");
    Recordset rs;
    // The bound 31 selects one of the two rows inserted above.
    rs.open("SELECT * FROM tbRate WHERE age = ?", db, CursorType::Keyset, LockType::Optimistic, {Value(31)});
    ASSERT_EQ(rs.recordCount(), 1);
    rs.setField("rv", Value(9.75));
    rs.update();
    rs.deleteCurrent();
    // Deleting the only row leaves the cursor at eof.
    EXPECT_TRUE(rs.eof());
    Recordset back;
    back.open("SELECT age, rv FROM tbRate ORDER BY age", db);
    EXPECT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back["age"].toInt16(), 30);
    // Read-only recordsets and other queries cannot be written.
    EXPECT_THROW(back.addNew(), Error);
    Recordset joined;
    // This query opened with an updatable lock throws at open, before any write is tried.
    EXPECT_THROW(joined.open("SELECT age FROM tbRate", db, CursorType::Dynamic, LockType::Optimistic), Error);
}

TEST_F(DbFixture, FilterAndCloneKeepTheirOwnCursor)
{
    for (int year = 1; year <= 3; ++year) {
        for (int sex = 1; sex <= 2; ++sex) {
            db.execute("INSERT INTO tbRate (age, sex, ppp, rv) VALUES (?, ?, 10, ?)",
                       {Value(year), Value(sex), Value(year * 10.0 + sex)});
        }
    }
    Recordset rs;
    rs.open("SELECT * FROM tbRate ORDER BY age, sex", db, CursorType::Keyset);
    EXPECT_EQ(rs.recordCount(), 6);
    // Column names and "and" are matched in any case.
    rs.setFilter("AGE=2 and sex = 2");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rs["rv"].toDouble(), 22.0);
    // The clone starts unfiltered with all 6 rows, and its own filter leaves rs untouched.
    Recordset copy = rs.clone();
    EXPECT_EQ(copy.recordCount(), 6);
    copy.setFilter("sex<>1");
    EXPECT_EQ(copy.recordCount(), 3);
    rs.setFilter("");
    EXPECT_EQ(rs.recordCount(), 6);
    rs.moveLast();
    EXPECT_DOUBLE_EQ(rs["rv"].toDouble(), 32.0);
    // Malformed syntax and unknown columns both throw Error.
    EXPECT_THROW(rs.setFilter("age=="), Error);
    EXPECT_THROW(rs.setFilter("nope=1"), Error);
}

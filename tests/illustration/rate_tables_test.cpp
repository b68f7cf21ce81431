// The per-year rate reader the families share: which row of a year it reads
// when a table holds more than one.
#include "illustration/illustration_fixture.h"

#include "illustration/rate_tables.h"

using namespace corvane;
using namespace corvane::test;

namespace {

class YearlyRatesTest : public IllustrationTest {
protected:
    void SetUp() override
    {
        IllustrationTest::SetUp();
        // A rate table without a unique key, so that a year can have two rows,
        // and an index that would hand its rows out by value, not as stored.
        rates().db().execute(QStringLiteral("CREATE TABLE tbFixtureRates (k SMALLINT, duration SMALLINT, v DOUBLE)"));
        rates().db().execute(QStringLiteral("CREATE INDEX ixFixtureRatesByValue ON tbFixtureRates (k, v, duration)"));
    }
};

}  // namespace

TEST_F(YearlyRatesTest, AYearWithTwoRowsReadsTheFirstStoredWhateverTheIndex)
{
    for (const char* row : {"(1, 1, 9)", "(1, 1, 5)", "(1, 2, 7)", "(2, 1, 1)"}) {
        rates().db().execute(
            QStringLiteral("INSERT INTO tbFixtureRates (k, duration, v) VALUES %1").arg(QLatin1String(row)));
    }
    const YearlyRates read = YearlyRates::load(QStringLiteral("tbFixtureRates"), QStringLiteral("duration"),
                                               {QStringLiteral("v")}, {{"k", 1}});
    EXPECT_EQ(read.value(1, 0), 9.0);
    EXPECT_EQ(read.value(2, 0), 7.0);
    try {
        read.value(3, 0);
        ADD_FAILURE() << "no error for a year without a row";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
        EXPECT_EQ(e.description(), QStringLiteral("tbFixtureRates 中没有 duration=3 的记录 (k=1)"));
    }
}

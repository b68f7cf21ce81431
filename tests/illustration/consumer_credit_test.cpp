// Consumer-credit decreasing term, products 7 and 17, into
// tbBenefitTable_DE_LC. Fixture: the claim rate of policy year y for a cover
// of t years is (t − y + 1) / t (the whole sum assured in year 1, a t-th of
// it in the last year); the cash-value factors per 100000 of sum assured are
// 1000·j for product 7 (nSJType 12) and 2000·j for product 17 (nSJType 17),
// for the years 1 to t − 1 only.
#include "illustration/illustration_fixture.h"

#include "illustration/benefit_table_engine.h"
#include "illustration/chart_series.h"
#include "illustration/consumer_credit.h"
#include "platform/base/error.h"
#include "platform/db/recordset.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Product 17 passes -1 as the paying term for its single premium, while product 7 pays for the
// whole term; CoverTerm carries the term either way, and the tests show it picks the claim-rate
// column YR<term>.
IllustrationArgs credit(std::int16_t productId, std::int16_t age, std::int16_t term, std::int32_t sa,
                        std::int32_t premium)
{
    IllustrationArgs args = proposal(productId, age, productId == 17 ? -1 : term, sa, premium);
    args.CoverTerm = term;
    return args;
}

// Records only whether nAge2 is NULL; every test here expects it to be.
struct StoredRow {
    ConsumerCreditRow row;
    bool secondAgeIsNull = false;
};

class ConsumerCreditTest : public IllustrationTest {
protected:
    // Fills the claim-rate fixture in one transaction: 30 rows, one per policy year, each with
    // columns YR3 to YR30.
    void SetUp() override
    {
        IllustrationTest::SetUp();
        QStringList columns{QStringLiteral("nYear")};
        QStringList marks{QStringLiteral("?")};
        for (int t = 3; t <= 30; ++t) {
            columns << QStringLiteral("YR%1").arg(t);
            marks << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO tbClaimRate_DE_LC (%1) VALUES (%2)")
                                .arg(columns.join(u','), marks.join(u','));
        Transaction tx(rates().db());
        for (int y = 1; y <= 30; ++y) {
            std::vector<Value> values{Value(y)};
            for (int t = 3; t <= 30; ++t) {
                // Rate (t − y + 1) / t up to year t and 0 after: for t = 10, year 2 gives 0.9 and
                // year 10 gives 0.1.
                values.emplace_back(y <= t ? static_cast<double>(t - y + 1) / t : 0.0);
            }
            rates().db().execute(sql, values);
        }
        tx.commit();
    }

    // Cash-value factors of years 1 to lastYear (default: all but the last year).
    void addCashValues(int type, int age, int term, int lastYear = -1)
    {
        // The default of -1 stops at term − 1, leaving the last year without a factor; passing the
        // term itself adds that year too.
        const int last = lastYear < 0 ? term - 1 : lastYear;
        for (int j = 1; j <= last; ++j) {
            // Type 12 gets 1000·j and any other type 2000·j, so reading the wrong type shows up as
            // a halved or doubled value.
            setCashValue(type, age, term, j, Value((type == 12 ? 1000.0 : 2000.0) * j));
        }
    }

    void setCashValue(int type, int age, int term, int year, const Value& factor)
    {
        // INSERT OR REPLACE lets a test overwrite one year set by addCashValues, or set it to
        // NULL.
        rates().db().execute(QStringLiteral("INSERT OR REPLACE INTO tbCashValue_DE_LC (nSJType, nGender, nEntryAge, "
                                            "nTerm, nDurationInforce, curFactor) VALUES (?, 1, ?, ?, ?, ?)"),
                             {Value(type), Value(age), Value(term), Value(year), factor});
    }

    // Reads the consumer-credit working table back in insertion order; death benefit and cash
    // value stay empty where the column is NULL.
    static std::vector<StoredRow> stored()
    {
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM tbBenefitTable_DE_LC ORDER BY rowid"), investDb());
        std::vector<StoredRow> rows;
        for (; !rs.eof(); rs.moveNext()) {
            StoredRow s;
            s.row.nYear = rs.field(QStringLiteral("nYear")).toInt16();
            s.row.nAge1 = rs.field(QStringLiteral("nAge1")).toInt16();
            s.secondAgeIsNull = rs.field(QStringLiteral("nAge2")).isNull();
            s.row.curSA = rs.field(QStringLiteral("curSA")).toCurrency();
            s.row.curTermPremium = rs.field(QStringLiteral("curTermPremium")).toCurrency();
            s.row.curYearPremium = rs.field(QStringLiteral("curYearPremium")).toCurrency();
            s.row.curDeathBenefit = amountOrNull(rs, "curDeathBenefit");
            s.row.curCashValue = amountOrNull(rs, "curCashValue");
            rows.push_back(s);
        }
        return rows;
    }
};

}  // namespace

// Factors for both types are added, so the test shows product 17 reads type 17: 2000·j per 100000
// of sum assured.
TEST_F(ConsumerCreditTest, SinglePremiumTenYears)
{
    addCashValues(12, 40, 10);
    addCashValues(17, 40, 10);
    ChartSeries1.nStart = 77;
    CashValueAt70 = Currency(55);
    SaveBenefitTableData(credit(17, 40, 10, 100000, 8000));
    const std::vector<StoredRow> rows = stored();
    ASSERT_EQ(rows.size(), 10U);
    for (int j = 1; j <= 10; ++j) {
        const StoredRow& s = rows[static_cast<std::size_t>(j - 1)];
        SCOPED_TRACE(j);
        EXPECT_EQ(s.row.nYear, j);
        EXPECT_EQ(s.row.nAge1, 40 + j);
        EXPECT_TRUE(s.secondAgeIsNull);
        EXPECT_EQ(s.row.curSA, Currency(100000));
        EXPECT_EQ(s.row.curTermPremium, Currency(8000));  // the single premium in every row
        EXPECT_EQ(s.row.curYearPremium, Currency(j == 1 ? 8000 : 0));
        EXPECT_EQ(s.row.curDeathBenefit, Currency(10000 * (11 - j)));  // column YR10
        EXPECT_EQ(s.row.curCashValue, Currency(j < 10 ? 2000 * j : 0));  // nSJType 17
    }
    // No chart series, and nothing in the main benefit table.
    EXPECT_EQ(ChartSeries1.nStart, 77);
    EXPECT_EQ(CashValueAt70, Currency(55));
    EXPECT_TRUE(storedRows().empty());
}

// Product 7 reads type 12 at 1000·j per 100000, so on 200000 year j gives 2000·j; the year premium
// is the running total, 1000·j.
TEST_F(ConsumerCreditTest, RegularPremiumsTwentyYearsFromAge40)
{
    addCashValues(12, 40, 20);
    addCashValues(17, 40, 20);
    SaveBenefitTableData(credit(7, 40, 20, 200000, 1000));
    const std::vector<StoredRow> rows = stored();
    ASSERT_EQ(rows.size(), 20U);
    for (int j = 1; j <= 20; ++j) {
        const StoredRow& s = rows[static_cast<std::size_t>(j - 1)];
        SCOPED_TRACE(j);
        EXPECT_EQ(s.row.nAge1, 40 + j);  // 41 to 60
        EXPECT_TRUE(s.secondAgeIsNull);
        EXPECT_EQ(s.row.curTermPremium, Currency(1000));
        EXPECT_EQ(s.row.curYearPremium, Currency(1000 * j));
        EXPECT_EQ(s.row.curDeathBenefit, Currency(10000 * (21 - j)));  // 200000 × (21 − j) / 20
        EXPECT_EQ(s.row.curCashValue, Currency(j < 20 ? 2000 * j : 0));  // nSJType 12, per 100000
    }
}

// Three years is the smallest column in the fixture: 90000 times 3/3, 2/3 and 1/3.
TEST_F(ConsumerCreditTest, ThreeYearsReadColumnYR3)
{
    addCashValues(12, 30, 3);
    SaveBenefitTableData(credit(7, 30, 3, 90000, 500));
    const std::vector<StoredRow> rows = stored();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].row.curDeathBenefit, Currency(90000));
    EXPECT_EQ(rows[1].row.curDeathBenefit, Currency(60000));
    EXPECT_EQ(rows[2].row.curDeathBenefit, Currency(30000));
}

TEST_F(ConsumerCreditTest, CashValueIsUnroundedAndZeroInTheLastYearWhateverTheTableHolds)
{
    // With lastYear 5, year 5 gets a factor too (2000 × 5), yet the stored value is zero.
    addCashValues(17, 30, 5, 5);  // a factor for the last year too
    setCashValue(17, 30, 5, 1, Value(1234.5));
    setCashValue(17, 30, 5, 2, Value(0.0003));
    // On 200000 each factor counts twice: 1234.5 gives 2469 and 0.0003 gives 0.0006, kept without
    // rounding to cents.
    SaveBenefitTableData(credit(17, 30, 5, 200000, 3000));
    const std::vector<StoredRow> rows = stored();
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_EQ(rows[0].row.curCashValue, Currency(2469));
    EXPECT_EQ(rows[1].row.curCashValue, money("0.0006"));
    EXPECT_EQ(rows[4].row.curCashValue, Currency());
}

TEST_F(ConsumerCreditTest, NullFactorsLeaveTheirColumnsEmpty)
{
    addCashValues(12, 30, 10);
    // Year 3 loses its cash-value factor and year 2 its claim rate: only those two cells stay
    // empty and the calculation carries on.
    setCashValue(12, 30, 10, 3, Value());
    rates().db().execute(QStringLiteral("UPDATE tbClaimRate_DE_LC SET YR10 = NULL WHERE nYear = 2"));
    SaveBenefitTableData(credit(7, 30, 10, 100000, 1000));
    const std::vector<StoredRow> rows = stored();
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_FALSE(rows[1].row.curDeathBenefit.has_value());
    EXPECT_EQ(rows[1].row.curCashValue, Currency(2000));
    // Year 3 still has the rate 8/10, so 80000; year 2 still has a cash value of 1000 × 2.
    EXPECT_EQ(rows[2].row.curDeathBenefit, Currency(80000));
    EXPECT_FALSE(rows[2].row.curCashValue.has_value());
}

TEST_F(ConsumerCreditTest, AMissingClaimRateYearFailsThatYearAndKeepsTheEarlierRows)
{
    addCashValues(12, 30, 10);
    // Without year 4 of the claim rates, years 1 to 3 are written, then the year-4 lookup fails
    // naming the table.
    rates().db().execute(QStringLiteral("DELETE FROM tbClaimRate_DE_LC WHERE nYear = 4"));
    const Error e = errorOf(credit(7, 30, 10, 100000, 1000));
    EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    EXPECT_TRUE(e.description().contains(QStringLiteral("tbClaimRate_DE_LC"))) << qPrintable(e.description());
    EXPECT_EQ(stored().size(), 3U);
}

TEST_F(ConsumerCreditTest, AMissingCashValueYearBeforeTheLastFailsThatYear)
{
    // Cash values for years 1 to 4 only, so year 5 fails after four rows are written.
    addCashValues(12, 30, 10, 4);
    const Error e = errorOf(credit(7, 30, 10, 100000, 1000));
    EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
    EXPECT_TRUE(e.description().contains(QStringLiteral("tbCashValue_DE_LC"))) << qPrintable(e.description());
    EXPECT_EQ(stored().size(), 4U);
}

TEST_F(ConsumerCreditTest, ATermWithoutItsClaimRateColumnFailsWhenTheFirstRateIsRead)
{
    // The fixture stops at YR30, so a 31-year term fails on its first read, naming the column,
    // with no row written.
    const Error e = errorOf(credit(7, 30, 31, 100000, 1000));
    EXPECT_EQ(e.number(), ErrorNumber::ItemNotFound);
    EXPECT_TRUE(e.description().contains(QStringLiteral("YR31"))) << qPrintable(e.description());
    EXPECT_TRUE(stored().empty());
    // A term of no years reads no rate: no row and no error.
    SaveBenefitTableData(credit(7, 30, 0, 100000, 1000));
    EXPECT_TRUE(stored().empty());
}

TEST(ConsumerCreditLoop, RejectsAProductOfAnotherFamily)
{
    CollectedConsumerCreditRows sink;
    // Product 40 belongs to another family: the loop throws and the sink gets no row.
    EXPECT_THROW(illustrateConsumerCredit(credit(40, 30, 10, 100000, 1000), sink), Error);
    EXPECT_TRUE(sink.rows.empty());
}

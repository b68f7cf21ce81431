/*
 * Shared helpers for the illustration tests. The fixture gives each test a temporary program
 * folder whose password goes into the current settings before the rate fixture is built on its
 * BulkLoad.db and the connections open. It closes the connections before dropping the rate
 * fixture. Tests fill rates through rates(), call SaveBenefitTableData with arguments from
 * proposal or coveredProposal, and read the result back with storedRows, which turns Null currency
 * columns into empty optionals through amountOrNull. errorOf, money and refuseCommitsAfterRowsOf
 * cover expected failures, exact amounts and forced commit failures.
 */
#include "illustration/illustration_fixture.h"

#include "illustration/benefit_table_engine.h"
#include "platform/base/settings.h"

namespace corvane::test {

std::optional<Currency> amountOrNull(const Recordset& rs, const char* column)
{
    const Value v = rs.field(QLatin1String(column));
    return v.isNull() ? std::nullopt : std::optional<Currency>(v.toCurrency());
}

void IllustrationTest::SetUp()
{
    Settings settings;
    settings.databasePassword = folder.password();
    setCurrentSettings(settings);
    m_rates = std::make_unique<RateFixture>(folder.databaseFile(QStringLiteral("BulkLoad.db")), folder.password());
    // A fatal assertion in SetUp skips the test body when the connections fail to open.
    ASSERT_TRUE(OpenDatabases());
}

void IllustrationTest::TearDown()
{
    // Connections close before the rate fixture is released, the reverse of the order SetUp builds
    // them in.
    CloseDatabases();
    m_rates.reset();
}

std::vector<BenefitRow> IllustrationTest::storedRows() const
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM tbBenefitTable ORDER BY rowid"), investDb());
    std::vector<BenefitRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        BenefitRow row;
        // nYear and nAge are read without a Null check, unlike the currency columns below.
        row.nYear = rs.field(QStringLiteral("nYear")).toInt16();
        row.nAge = rs.field(QStringLiteral("nAge")).toInt16();
        row.curSA = amountOrNull(rs, "curSA");
        row.curTermPremium = amountOrNull(rs, "curTermPremium");
        row.curYearPremium = amountOrNull(rs, "curYearPremium");
        row.curDeathBenefit = amountOrNull(rs, "curDeathBenefit");
        row.curCashValue = amountOrNull(rs, "curCashValue");
        row.curMaturityBenefit = amountOrNull(rs, "curMaturityBenefit");
        row.curAnnuity = amountOrNull(rs, "curAnnuity");
        row.curDividend1 = amountOrNull(rs, "curDividend1");
        row.curDividend2 = amountOrNull(rs, "curDividend2");
        row.curDividend3 = amountOrNull(rs, "curDividend3");
        row.curSumDividend1 = amountOrNull(rs, "curSumDividend1");
        row.curSumDividend2 = amountOrNull(rs, "curSumDividend2");
        row.curSumDividend3 = amountOrNull(rs, "curSumDividend3");
        rows.push_back(row);
    }
    return rows;
}

IllustrationArgs proposal(std::int16_t productId, std::int16_t age, std::int16_t payingTerm, std::int32_t sa,
                          std::int32_t annualPremium, std::int16_t gender)
{
    IllustrationArgs args;
    args.Gender = gender;
    args.Age = age;
    args.ProductID = productId;
    args.PayingTerm = payingTerm;
    args.SA = Currency(sa);
    args.AnnualPremium = Currency(annualPremium);
    return args;
}

IllustrationArgs coveredProposal(std::int16_t productId, std::int16_t age, std::int16_t coverTerm,
                                 std::int16_t payingTerm, std::int32_t sa, std::int32_t annualPremium)
{
    IllustrationArgs args = proposal(productId, age, payingTerm, sa, annualPremium);
    args.CoverTerm = coverTerm;
    return args;
}

Error errorOf(const IllustrationArgs& args)
{
    try {
        SaveBenefitTableData(args);
    } catch (const Error& e) {
        return e;
    }
    // ADD_FAILURE is non-fatal, so a zero-numbered placeholder error is returned and the caller's
    // own expectations on it still run.
    ADD_FAILURE() << "no error for product " << args.ProductID;
    return Error(0, QString(), QString());
}

void refuseCommitsAfterRowsOf(Connection& db, const QString& table)
{
    db.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    db.execute(QStringLiteral("CREATE TABLE tbRefusedParent (id INTEGER PRIMARY KEY)"));
    db.execute(QStringLiteral("CREATE TABLE tbRefusedChild (parent INTEGER REFERENCES tbRefusedParent (id)"
                              " DEFERRABLE INITIALLY DEFERRED)"));
    db.execute(QStringLiteral("CREATE TRIGGER trRefusedCommit AFTER INSERT ON %1"
                              " BEGIN INSERT INTO tbRefusedChild (parent) VALUES (1); END")
                   .arg(table));
}

Currency money(const char* text)
{
    return Currency::fromString(QLatin1String(text));
}

}  // namespace corvane::test

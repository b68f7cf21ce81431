#include "illustration/illustration_fixture.h"

#include "platform/base/settings.h"
#include "platform/db/recordset.h"

namespace corvane::test {

namespace {

std::optional<Currency> amount(const Recordset& rs, const char* column)
{
    const Value v = rs.field(QLatin1String(column));
    return v.isNull() ? std::nullopt : std::optional<Currency>(v.toCurrency());
}

}  // namespace

void IllustrationTest::SetUp()
{
    Settings settings;
    settings.databasePassword = folder.password();
    setCurrentSettings(settings);
    m_rates = std::make_unique<RateFixture>(folder.databaseFile(QStringLiteral("BulkLoad.db")), folder.password());
    ASSERT_TRUE(OpenDatabases());
}

void IllustrationTest::TearDown()
{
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
        row.nYear = rs.field(QStringLiteral("nYear")).toInt16();
        row.nAge = rs.field(QStringLiteral("nAge")).toInt16();
        row.curSA = amount(rs, "curSA");
        row.curTermPremium = amount(rs, "curTermPremium");
        row.curYearPremium = amount(rs, "curYearPremium");
        row.curDeathBenefit = amount(rs, "curDeathBenefit");
        row.curCashValue = amount(rs, "curCashValue");
        row.curMaturityBenefit = amount(rs, "curMaturityBenefit");
        row.curAnnuity = amount(rs, "curAnnuity");
        row.curDividend1 = amount(rs, "curDividend1");
        row.curDividend2 = amount(rs, "curDividend2");
        row.curDividend3 = amount(rs, "curDividend3");
        row.curSumDividend1 = amount(rs, "curSumDividend1");
        row.curSumDividend2 = amount(rs, "curSumDividend2");
        row.curSumDividend3 = amount(rs, "curSumDividend3");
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

}  // namespace corvane::test

// Consumer-credit decreasing term, products 7 and 17, written to its own
// working table tbBenefitTable_DE_LC.
#include "illustration/consumer_credit.h"

#include "core/connections.h"
#include "illustration/rate_tables.h"
#include "platform/base/error.h"
#include "platform/base/rounding.h"

#include <map>

namespace corvane {

namespace {

const QString kSource = QStringLiteral("SaveBenefitTableData");
const QString kClaimRateTable = QStringLiteral("tbClaimRate_DE_LC");
constexpr double kCashValueUnit = 100000.0;  // the cash-value factors are per 100000 of sum assured

// Key nSJType of tbCashValue_DE_LC: the product's own factors.
std::int16_t cashValueType(std::int16_t productId)
{
    switch (productId) {
    case 7:
        return 12;
    case 17:
        return 17;
    default:
        throw Error(ErrorNumber::InvalidArgument, kSource,
                    QStringLiteral("产品 %1 不是消费信贷递减定期寿险").arg(productId));
    }
}

// The claim-rate scale: by policy year (nYear), one column per cover term
// ("YR" and the years) holding the factor of the sum assured paid on death.
// The whole table is read once; a year without a row, or a term without a
// column, fails when its factor is asked for, not before.
class ClaimRates {
public:
    static ClaimRates load(std::int16_t coverTerm)
    {
        ClaimRates rates;
        rates.m_column = QStringLiteral("YR%1").arg(coverTerm);
        // By year, then as stored: the first row of a year is the first stored.
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM tbClaimRate_DE_LC ORDER BY nYear, rowid"), bulkLoad(),
                CursorType::ForwardOnly, LockType::ReadOnly);
        rates.m_hasColumn = rs.hasField(rates.m_column);
        for (; !rs.eof(); rs.moveNext()) {
            const Value year = rs.field(QStringLiteral("nYear"));
            if (year.isNull()) {
                continue;  // a row without a year can never be picked
            }
            std::optional<double> factor;
            if (rates.m_hasColumn) {
                const Value v = rs.field(rates.m_column);
                if (!v.isNull()) {
                    factor = v.toDouble();
                }
            }
            // The first row of a year wins, as a filter positions on the first match.
            rates.m_factors.emplace(year.toInt32(), factor);
        }
        return rates;
    }

    // The factor of a policy year; empty when it is Null.
    std::optional<double> factor(int year) const
    {
        const auto it = m_factors.find(year);
        if (it == m_factors.end()) {
            throw Error(ErrorNumber::NoCurrentRecord, kSource,
                        QStringLiteral("%1 中没有 nYear=%2 的记录").arg(kClaimRateTable).arg(year));
        }
        if (!m_hasColumn) {
            throw Error(ErrorNumber::ItemNotFound, kSource,
                        QStringLiteral("在集合中找不到项目: %1 (%2 没有这个保险期间的理赔比例)")
                            .arg(m_column, kClaimRateTable));
        }
        return it->second;
    }

private:
    QString m_column;
    bool m_hasColumn = false;
    std::map<int, std::optional<double>> m_factors;
};

}  // namespace

void ConsumerCreditTableWriter::begin()
{
    m_table.open(QStringLiteral("SELECT * FROM tbBenefitTable_DE_LC"), investDb(), CursorType::Dynamic,
                 LockType::Optimistic);
}

void ConsumerCreditTableWriter::add(const ConsumerCreditRow& row)
{
    m_table.addNew();
    m_table.setField(QStringLiteral("nYear"), Value(row.nYear));
    m_table.setField(QStringLiteral("nAge1"), Value(row.nAge1));
    m_table.setField(QStringLiteral("curSA"), Value(row.curSA));
    m_table.setField(QStringLiteral("curTermPremium"), Value(row.curTermPremium));
    m_table.setField(QStringLiteral("curYearPremium"), Value(row.curYearPremium));
    if (row.curDeathBenefit) {
        m_table.setField(QStringLiteral("curDeathBenefit"), Value(*row.curDeathBenefit));
    }
    if (row.curCashValue) {
        m_table.setField(QStringLiteral("curCashValue"), Value(*row.curCashValue));
    }
    m_table.update();
}

void illustrateConsumerCredit(const IllustrationArgs& input, ConsumerCreditRowSink& sink)
{
    IllustrationArgs args = input;
    const std::int16_t type = cashValueType(args.ProductID);
    if (args.PayingTerm == -1) {
        args.PayingTerm = 1;  // a single premium is one year of premium
    }
    const ClaimRates claimRates = ClaimRates::load(args.CoverTerm);
    const YearlyRates cashValues = YearlyRates::load(
        QStringLiteral("tbCashValue_DE_LC"), QStringLiteral("nDurationInforce"), {QStringLiteral("curFactor")},
        {{"nSJType", type}, {"nGender", args.Gender}, {"nEntryAge", args.Age}, {"nTerm", args.CoverTerm}});
    sink.begin();

    for (int j = 1; j <= args.CoverTerm; ++j) {
        ConsumerCreditRow row;
        row.nYear = checkedInt16(j);
        row.nAge1 = checkedInt16(args.Age + j);
        row.curSA = args.SA;
        row.curTermPremium = args.AnnualPremium;
        row.curYearPremium = j <= args.PayingTerm ? args.AnnualPremium * j : Currency();
        // Death benefit: the sum assured times the factor of the year; a Null factor leaves it empty.
        if (const std::optional<double> factor = claimRates.factor(j)) {
            row.curDeathBenefit = Currency::fromDouble(args.SA * *factor);
        }
        // The cover has no cash value left at its end; the last year's factor is not read.
        if (j < args.CoverTerm) {
            if (const std::optional<double> factor = cashValues.value(j, 0)) {
                row.curCashValue = Currency::fromDouble(args.SA / kCashValueUnit * *factor);
            }
        } else {
            row.curCashValue = Currency();
        }
        sink.add(row);
    }
}

void saveConsumerCreditTable(const IllustrationArgs& args)
{
    ConsumerCreditTableWriter writer;
    illustrateConsumerCredit(args, writer);
}

}  // namespace corvane

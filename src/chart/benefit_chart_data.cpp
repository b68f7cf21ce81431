/*
 * Computes the one benefit chart row of a proposal from its illustration values and writes it to
 * tbBenefitChart. MakeBenefitChartRow chooses, by product ID, which ages and amounts the row
 * carries, reading ChartSeries1 or ChartSeries2 for two products, and returns nothing for an ID
 * without a rule. SaveBenefitChartData then opens the table, adds one record and sets only the
 * columns the row filled. Every derived age passes through checkedInt16, so one that leaves 16
 * bits raises before any record exists.
 */
#include "chart/benefit_chart_data.h"

#include "core/connections.h"
#include "illustration/chart_series.h"
#include "platform/base/rounding.h"
#include "platform/db/recordset.h"

#include <algorithm>

namespace corvane {

namespace {

// The age at which a term code ends for the entry age: N years after entry,
// or N for a code meaning "up to age N".
std::int16_t endAge(std::int16_t age, std::int16_t term)
{
    // A non-negative term adds to the entry age (age 30, term 20 gives 50); a negative one is the
    // end age itself (term -65 gives 65). Widening to 64 bits first lets checkedInt16 see the true
    // result.
    return term >= 0 ? checkedInt16(std::int64_t{age} + term) : checkedInt16(-std::int64_t{term});
}

std::int16_t plus(std::int16_t age, std::int64_t years)
{
    return checkedInt16(std::int64_t{age} + years);
}

void setOptional(Recordset& rs, const char* column, const std::optional<std::int16_t>& value)
{
    // An empty optional leaves that column of the new record unset.
    if (value) {
        rs.setField(QLatin1String(column), Value(*value));
    }
}

void setOptional(Recordset& rs, const char* column, const std::optional<Currency>& value)
{
    if (value) {
        rs.setField(QLatin1String(column), Value(*value));
    }
}

}  // namespace

Currency GetMaxDeathBenefit()
{
    Currency held;
    // Starts from a default Currency and keeps the largest value of ages 0 to 85 inclusive.
    for (int age = 0; age <= 85; ++age) {
        held = std::max(held, ChartSeries2.at(age));
    }
    return held;
}

std::optional<BenefitChartRow> MakeBenefitChartRow(const IllustrationArgs& args)
{
    const std::int16_t a = args.Age;
    const std::int16_t c = args.CoverTerm;
    const std::int16_t p = args.PayingTerm;
    BenefitChartRow row;
    row.nAge1 = a;
    switch (args.ProductID) {
    case 20:
    case 22:
    case 102:
        row.curSA = args.SA;
        break;
    case 40:
    case 47:
    case 48:
    case 49:
        row.nAge2 = endAge(a, c);
        row.curSA = args.SA;
        break;
    case 41:
    case 42:
        // A single premium counts as twenty years of payment.
        row.nAge2 = p == -1 ? plus(a, 20) : endAge(a, p);
        row.curSA = args.SA;
        break;
    case 61:
        row.nAge2 = endAge(a, p);
        row.nAge3 = plus(*row.nAge2, 20);
        row.curSA = args.SA;
        row.curDeathBenefit = args.AnnualPremium;
        break;
    case 64:
        row.nAge2 = endAge(a, args.ExtraTerm);
        row.nAge3 = plus(*row.nAge2, 20);
        row.curSA = args.SA;
        row.curDeathBenefit = args.AnnualPremium;
        break;
    case 66:
        row.curDeathBenefit = GetMaxDeathBenefit();
        row.curBenefit1 = args.SA;
        break;
    case 70:
        row.nAge2 = plus(a, c);
        row.curSA = args.SA;
        break;
    case 71:
    case 100:
        row.nAge2 = plus(a, ChartSeries1.nOverSAYear);
        row.curSA = args.SA;
        break;
    case 75:
        row.nAge2 = plus(a, p);
        row.curBenefit1 = args.SA;
        break;
    case 84:
        // The end age is one year short of the paying term (age 40, term 10 gives 49), and the
        // term is also kept in its own column.
        row.nAge2 = plus(a, std::int64_t{p} - 1);
        row.nPayingTerm = p;
        row.curSA = args.SA;
        break;
    case 86:
        row.nAge2 = 55;
        row.nAge3 = 69;
        row.nAge4 = 70;
        // nAge5 is set only for an entry age under 4.
        if (a < 4) {
            row.nAge5 = 4;
        }
        row.curSA = args.SA;
        break;
    case 101:
        row.nAge2 = plus(a, p);
        row.curSA = args.SA;
        break;
    case 104:
        row.nAge2 = plus(a, p);
        row.nAge4 = 70;
        row.curSA = args.SA;
        row.curBenefit1 = args.AnnualPremium * p;
        // The sum assured, as a double, grows by 5% for each year from the entry age to 69: age 39
        // gives 30 × 0.05 + 1 = 2.5 times the sum assured.
        row.curBenefit2 = args.SA.toDouble() * (checkedInt16(69 - std::int64_t{a}) * 0.05 + 1);
        break;
    case 105:
        row.nAge2 = plus(a, p);
        row.nAge3 = checkedInt16(args.AnnuityAge);
        row.curSA = args.SA;
        break;
    case 200:
        row.nAge2 = plus(a, p);
        row.curBenefit1 = args.SA;
        row.curBenefit2 = args.ExtraTerm;
        break;
    default:
        return std::nullopt;
    }
    return row;
}

void SaveBenefitChartData(IllustrationArgs args)
{
    // Every value is computed before the record is added, so a failure
    // leaves no half-written row.
    const std::optional<BenefitChartRow> row = MakeBenefitChartRow(args);
    if (!row) {
        return;
    }
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM tbBenefitChart"), investDb(), CursorType::Dynamic, LockType::Optimistic);
    rs.addNew();
    rs.setField(QStringLiteral("nAge1"), Value(row->nAge1));
    setOptional(rs, "nAge2", row->nAge2);
    setOptional(rs, "nAge3", row->nAge3);
    setOptional(rs, "nAge4", row->nAge4);
    setOptional(rs, "nAge5", row->nAge5);
    setOptional(rs, "nPayingTerm", row->nPayingTerm);
    setOptional(rs, "curSA", row->curSA);
    setOptional(rs, "curDeathBenefit", row->curDeathBenefit);
    setOptional(rs, "curBenefit1", row->curBenefit1);
    // curBenefit2 is a double, not a Currency, so no setOptional overload takes it and it is set
    // here.
    if (row->curBenefit2) {
        rs.setField(QStringLiteral("curBenefit2"), Value(*row->curBenefit2));
    }
    rs.update();
}

}  // namespace corvane

// Protection and annuity plans QU_PRO01/02 and QU_ANN01/02 (products 3, 16,
// 20, 22) on their wide cash-value rows.
#include "illustration/cash_value_row_plans.h"

#include "core/connections.h"
#include "illustration/family_design.h"
#include "illustration/shared_rules.h"
#include "platform/base/error.h"
#include "platform/base/rounding.h"
#include "platform/db/recordset.h"

#include <QStringList>

namespace corvane {

namespace {

const QString kSource = QStringLiteral("SaveBenefitTableData");

// A year column "YR" + j (j in plain decimals, so "YR05" is no year column).
std::optional<int> yearOfColumn(const QString& name)
{
    if (name.size() < 3 || !name.startsWith(QStringLiteral("YR"), Qt::CaseInsensitive) || name.at(2) == u'0') {
        return std::nullopt;
    }
    bool ok = false;
    const int year = name.mid(2).toInt(&ok);
    // toInt takes a sign or blanks; a year column has digits only.
    for (int i = 2; ok && i < name.size(); ++i) {
        ok = name.at(i).isDigit() && name.at(i).unicode() < 128;
    }
    return ok ? std::optional<int>(year) : std::nullopt;
}

QString keyValueText(const Value& value)
{
    return value.type() == FieldType::Text ? QStringLiteral("'%1'").arg(value.toString()) : value.toString();
}

std::int16_t coverAgeOf(const IllustrationArgs& args)
{
    return checkedInt16(-std::int64_t{args.CoverTerm});  // cover up to age N is written -N
}

struct PlanDesign {
    std::int16_t productId;
    bool singlePremium;  // one paying year; Freq / Term 'SING'
};

constexpr PlanDesign kProtectionPlans[] = {
    {3, false},
    {16, true},
};
constexpr PlanDesign kAnnuityPlans[] = {
    {20, false},
    {22, true},
};

// Premium columns of these plans: the premium of the year in every row, the
// premiums paid so far only while they are payable.
void premiumColumns(BenefitRow& row, int policyYear, int payingYears, Currency annualPremium)
{
    row.curTermPremium = annualPremium;
    row.curYearPremium = policyYear <= payingYears ? annualPremium * policyYear : Currency();
}

}  // namespace

QString wideTermKey(std::int16_t termCode)
{
    if (termCode < 0) {
        return QStringLiteral("至") + QString::number(checkedInt16(-std::int64_t{termCode}));
    }
    return QString::number(termCode);
}

WideCashValueRow WideCashValueRow::load(const QString& table, const std::vector<Key>& keys)
{
    WideCashValueRow row;
    row.m_table = table;
    QStringList where;
    QStringList keyText;
    std::vector<Value> params;
    for (const Key& key : keys) {
        where << QStringLiteral("%1=?").arg(QLatin1String(key.column));
        keyText << QStringLiteral("%1=%2").arg(QLatin1String(key.column), keyValueText(key.value));
        params.push_back(key.value);
    }
    row.m_keyText = keyText.join(QStringLiteral(" AND "));
    // The keys are unique; the order only settles which row a damaged table gives.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid")
                            .arg(table, where.join(QStringLiteral(" AND ")));
    Recordset rs;
    rs.open(sql, bulkLoad(), CursorType::ForwardOnly, LockType::ReadOnly, params);
    if (rs.eof()) {
        return row;
    }
    row.m_found = true;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        if (const std::optional<int> year = yearOfColumn(rs.fieldName(c))) {
            const Value v = rs.field(c);
            row.m_years.emplace(*year, v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()));
        }
    }
    return row;
}

double WideCashValueRow::factor(int policyYear) const
{
    if (!m_found) {
        throw Error(ErrorNumber::NoCurrentRecord, kSource,
                    QStringLiteral("%1 中没有 %2 的记录").arg(m_table, m_keyText));
    }
    const auto it = m_years.find(policyYear);
    if (it == m_years.end()) {
        throw Error(ErrorNumber::ItemNotFound, kSource,
                    QStringLiteral("%1 中没有列 YR%2 (%3)").arg(m_table).arg(policyYear).arg(m_keyText));
    }
    if (!it->second) {
        throw Error(ErrorNumber::InvalidNull, kSource,
                    QStringLiteral("无效使用 Null: %1 中 YR%2 为空 (%3)").arg(m_table).arg(policyYear).arg(m_keyText));
    }
    return *it->second;
}

void illustrateProtectionPlan(const IllustrationArgs& args, BenefitRowSink& sink)
{
    const PlanDesign& design = familyDesign(kProtectionPlans, args.ProductID, QStringLiteral("保障计划"));
    const std::int16_t coverAge = coverAgeOf(args);
    const int rows = checkedInt16(std::int64_t{coverAge} - args.Age);
    // The single-premium plan takes its benefit period from the chosen term.
    const std::int16_t termCode = design.singlePremium ? args.ExtraTerm : args.PayingTerm;
    const WideCashValueRow cashValues = WideCashValueRow::load(
        QStringLiteral("tbCashValue_QU_PRO"), {{"age", Value(args.Age)},
                                               {"nGender", Value(args.Gender)},
                                               {"Freq", Value(design.singlePremium ? "SING" : "YEAR")},
                                               {"Term", Value(wideTermKey(termCode))}});
    const int benefitYear = payingYears(termCode, args.Age);  // E: half the SA paid, then 1.5 × SA on death
    const int payingYearCount = design.singlePremium ? 1 : benefitYear;
    sink.begin();

    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        premiumColumns(row, j, payingYearCount, args.AnnualPremium);
        // Twice the sum assured, graded for young children, until the benefit year.
        Currency death;
        switch (a) {
        case 1:
            death = Currency::fromDouble(args.SA * 0.8);
            break;
        case 2:
            death = Currency::fromDouble(args.SA * 1.2);
            break;
        case 3:
            death = Currency::fromDouble(args.SA * 1.6);
            break;
        default:
            death = j < benefitYear ? args.SA * 2 : Currency::fromDouble(args.SA * 1.5);
            break;
        }
        row.curDeathBenefit = minorsCap(death, a);
        row.curMaturityBenefit = a == coverAge ? Currency::fromDouble(args.SA * 1.5) : Currency();
        const double survivalBenefit = j == benefitYear ? args.SA * 0.5 : 0.0;
        row.curAnnuity = Currency::fromDouble(Round(survivalBenefit, 1));
        // The row of age 75 pays 1.5 × SA and reads no year column.
        const double factor = a == coverAge ? 1500.0 : cashValues.factor(j);
        row.curCashValue = cashValueRule(args.SA, factor);
        sink.add(row);
    }
}

void illustrateAnnuityPlan(const IllustrationArgs& args, BenefitRowSink& sink)
{
    const PlanDesign& design = familyDesign(kAnnuityPlans, args.ProductID, QStringLiteral("年金计划"));
    const std::int16_t coverAge = coverAgeOf(args);
    const int rows = checkedInt16(std::int64_t{coverAge} - args.Age);
    const WideCashValueRow cashValues = WideCashValueRow::load(
        QStringLiteral("tbCashValue_QU_ANN"),
        {{"age", Value(args.Age)},
         {"nGender", Value(args.Gender)},
         {"Term", Value(design.singlePremium ? QStringLiteral("SING") : wideTermKey(args.PayingTerm))}});
    const int payingYearCount = design.singlePremium ? 1 : payingYears(args.PayingTerm, args.Age);
    sink.begin();

    constexpr int firstAnnuityAge = 60;
    double annuityTotal = 0.0;
    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        premiumColumns(row, j, payingYearCount, args.AnnualPremium);
        // The row of age 75 pays the sum assured and reads no year column.
        const double factor = a == coverAge ? 1000.0 : cashValues.factor(j);
        const Currency cashValue = cashValueRule(args.SA, factor);
        row.curCashValue = cashValue;
        row.curDeathBenefit = minorsCap(cashValue < args.SA ? args.SA : cashValue, a);
        row.curMaturityBenefit = a == coverAge ? args.SA : Currency();
        // 12 % of SA at 60, rising each year by 5 % of that first amount.
        const double annuity =
            a >= firstAnnuityAge && a < coverAge ? (args.SA * 0.12) * ((a - firstAnnuityAge) * 0.05 + 1.0) : 0.0;
        annuityTotal += annuity;
        row.curAnnuity = Currency::fromDouble(Round(annuityTotal, 1));
        sink.add(row);
    }
}

}  // namespace corvane

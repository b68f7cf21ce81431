#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace corvane {

// One key column of a rate table and its value for this proposal.
struct RateKey {
    const char* column;
    std::int16_t value;
};

// The rows of one rate-table key, by policy year: a single query for the whole
// illustration (keys as bound parameters), then a lookup per year. A year the
// key has no row for is error 3021, as reading a filtered-out row would be.
// Should a year have more than one row, the first stored is the one read
// (the query is ordered by the year column, then rowid).
class YearlyRates {
public:
    static YearlyRates load(const QString& table, const QString& yearColumn, const QStringList& valueColumns,
                            std::initializer_list<RateKey> keys);

    // Value of the value column at `column` in the row of `year`; empty for Null.
    std::optional<double> value(int year, int column) const;
    // Null counts as 0.
    double valueOrZero(int year, int column) const;
    // Null is error 94.
    double required(int year, int column) const;

    const QString& table() const { return m_table; }

private:
    const std::vector<std::optional<double>>& row(int year) const;

    QString m_table;
    QString m_yearColumn;
    QStringList m_columns;
    QString m_keyText;  // "ppp=20 AND sex=1 AND age=40", for messages
    std::map<int, std::vector<std::optional<double>>> m_rows;
};

// A dividend scale tbDividend_<code>: by duration (policy years elapsed) the
// reserve rv, the valuation net premium vnp and the cash value cv.
class DividendScale {
public:
    static DividendScale load(const QString& table, std::initializer_list<RateKey> keys);
    // The usual key of one insured: ppp (the paying-term key), sex and age.
    static DividendScale load(const QString& table, std::int16_t ppp, std::int16_t sex, std::int16_t age);

    double cv(int duration) const { return m_rates.valueOrZero(duration, 2); }   // Null counts as 0
    double vnp(int duration) const { return m_rates.valueOrZero(duration, 1); }  // Null counts as 0
    double rv(int duration) const { return m_rates.required(duration, 0); }     // Null fails

private:
    explicit DividendScale(YearlyRates rates) : m_rates(std::move(rates)) {}
    YearlyRates m_rates;
};

// A cash-value table of the factor form tbCashValue_<code>: curFactor by
// nDurationInforce (the policy year); keys nEntryAge, nGender, nTerm for most.
class CashValueFactors {
public:
    static CashValueFactors load(const QString& table, std::initializer_list<RateKey> keys);

    double factor(int policyYear) const { return m_rates.valueOrZero(policyYear, 0); }  // Null counts as 0

private:
    explicit CashValueFactors(YearlyRates rates) : m_rates(std::move(rates)) {}
    YearlyRates m_rates;
};

// The yearly interest rate at which a product's survival benefits left with
// the insurer accumulate (tbProductInterestRate), as a fraction; 0 when the
// product has no row.
float readInterestRate(std::int16_t productId);

}  // namespace corvane

#pragma once

#include "platform/db/connection.h"

#include <QString>

#include <functional>
#include <optional>

namespace corvane::test {

// One row of a dividend scale; an empty value is stored as Null.
struct ScaleRow {
    std::optional<double> rv;
    std::optional<double> vnp;
    std::optional<double> cv;
};
using ScaleFormula = std::function<ScaleRow(int duration)>;

// The fixture scale, simple enough to follow by hand: cv = 10·d, rv = 20·d and
// vnp = 12.5 (per 1000, or per 10000 for ED_CBS01).
ScaleRow linearScale(int duration);

// The factor of a policy year of a cash-value table; an empty one is stored as Null.
using FactorFormula = std::function<std::optional<double>(int year)>;
// step · j in policy year j.
FactorFormula factorsPerYear(double step);

// The key columns of a cash-value table of the factor form that differ between tables.
struct FactorColumns {
    QString entryAge = QStringLiteral("nEntryAge");
    QString year = QStringLiteral("nDurationInforce");
};

// Writes formula-made rate rows into the rate database of a program folder
// (which the program itself opens read only).
class RateFixture {
public:
    RateFixture(const QString& bulkLoadFile, const QString& password);

    // Rows of durations 0 to lastDuration for one key of a tbDividend_ table.
    void addScale(const QString& table, int ppp, int sex, int age, int lastDuration,
                  const ScaleFormula& formula = linearScale);
    // The same for tbDividend_ED_WYS01, keyed also by the annuity start age.
    void addPensionScale(int age, int sex, int ppp, int annuityAge, int lastDuration,
                         const ScaleFormula& formula = linearScale);
    void setInterestRate(int productId, double rate);
    // Factor rows (curFactor) of policy years 1 to lastYear for one key of a
    // cash-value table of the factor form: entry age, nGender 1 and nTerm.
    void addFactors(const QString& table, int age, int term, int lastYear, const FactorFormula& factor,
                    const FactorColumns& columns = {});
    // The rates of a product whose cash values come from a factor table keyed
    // like its dividend scale (entry age, gender 1, the paying term):
    // tbDividend_<code> of durations 0 to rows − 1 and tbCashValue_<code> with
    // the factors 5·j per 1000 of years 1 to cashValueYears (all rows when negative).
    void addScaleAndFactors(const QString& code, int age, int payingTerm, int rows, int cashValueYears = -1,
                            const ScaleFormula& formula = linearScale);

    Connection& db() { return m_db; }

private:
    Connection m_db;
};

}  // namespace corvane::test

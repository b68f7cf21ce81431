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

    Connection& db() { return m_db; }

private:
    Connection m_db;
};

}  // namespace corvane::test

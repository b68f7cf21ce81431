#pragma once

#include "platform/base/currency.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

// One policy year of tbBenefitTable as plain values. A column a product does
// not write stays empty and is left unset (Null) in the stored row.
struct BenefitRow {
    std::int16_t nYear = 0;
    std::int16_t nAge = 0;
    std::optional<Currency> curSA;
    std::optional<Currency> curTermPremium;
    std::optional<Currency> curYearPremium;
    std::optional<Currency> curDeathBenefit;
    std::optional<Currency> curCashValue;
    std::optional<Currency> curMaturityBenefit;
    std::optional<Currency> curAnnuity;
    std::optional<Currency> curDividend1;
    std::optional<Currency> curDividend2;
    std::optional<Currency> curDividend3;
    std::optional<Currency> curSumDividend1;
    std::optional<Currency> curSumDividend2;
    std::optional<Currency> curSumDividend3;
};

// Where a family's year loop puts its rows, one at a time, so that the rows
// of the years before a failure are kept.
class BenefitRowSink {
public:
    virtual ~BenefitRowSink() = default;
    // Called once, after the rate tables are read and before the first row.
    virtual void begin() {}
    virtual void add(const BenefitRow& row) = 0;
};

// Keeps the rows in memory (tests, tools).
class CollectedBenefitRows : public BenefitRowSink {
public:
    void add(const BenefitRow& row) override { rows.push_back(row); }
    std::vector<BenefitRow> rows;
};

}  // namespace corvane

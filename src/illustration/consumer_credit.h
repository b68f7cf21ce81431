#pragma once

#include "illustration/illustration_args.h"
#include "platform/base/currency.h"
#include "platform/db/recordset.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

// One policy year of tbBenefitTable_DE_LC as plain values. nAge2 (a second
// insured person) is never written. The death benefit and the cash value stay
// empty (Null) when their rate factor is Null.
struct ConsumerCreditRow {
    std::int16_t nYear = 0;
    std::int16_t nAge1 = 0;
    Currency curSA;
    Currency curTermPremium;
    Currency curYearPremium;
    std::optional<Currency> curDeathBenefit;
    std::optional<Currency> curCashValue;
};

// Where the consumer-credit year loop puts its rows, one at a time.
class ConsumerCreditRowSink {
public:
    virtual ~ConsumerCreditRowSink() = default;
    // Called once, after the rate tables are read and before the first row.
    virtual void begin() {}
    virtual void add(const ConsumerCreditRow& row) = 0;
};

// Keeps the rows in memory (tests, tools).
class CollectedConsumerCreditRows : public ConsumerCreditRowSink {
public:
    void add(const ConsumerCreditRow& row) override { rows.push_back(row); }
    std::vector<ConsumerCreditRow> rows;
};

// Stores the rows in tbBenefitTable_DE_LC of the working database, each at once.
class ConsumerCreditTableWriter : public ConsumerCreditRowSink {
public:
    void begin() override;
    void add(const ConsumerCreditRow& row) override;

private:
    Recordset m_table;
};

// Consumer-credit decreasing term, products 7 (DE_LCS01, regular premiums) and
// 17 (DE_LCS02, single premium): one row per year of the cover, the death
// benefit from the claim-rate scale of the cover term, the cash value from
// the product's factors (0 in the last year). No chart series.
void illustrateConsumerCredit(const IllustrationArgs& args, ConsumerCreditRowSink& sink);

// The same, stored in tbBenefitTable_DE_LC.
void saveConsumerCreditTable(const IllustrationArgs& args);

}  // namespace corvane

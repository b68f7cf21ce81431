#pragma once

#include "core/connections.h"
#include "illustration/benefit_row.h"
#include "illustration/illustration_args.h"
#include "illustration/rate_fixture.h"
#include "platform/base/error.h"
#include "platform/db/recordset.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace corvane::test {

// A fresh program folder whose rate database the test fills with formula-made
// rows, with the three connections open.
class IllustrationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    RateFixture& rates() { return *m_rates; }
    // The rows of tbBenefitTable as stored, in the order they were added.
    std::vector<BenefitRow> storedRows() const;

    TempProgramFolder folder;

private:
    std::unique_ptr<RateFixture> m_rates;
};

// Arguments of a proposal, by name.
IllustrationArgs proposal(std::int16_t productId, std::int16_t age, std::int16_t payingTerm, std::int32_t sa,
                          std::int32_t annualPremium, std::int16_t gender = 1);
// The same with the cover term as the form passes it (N years, -N to age N).
IllustrationArgs coveredProposal(std::int16_t productId, std::int16_t age, std::int16_t coverTerm,
                                 std::int16_t payingTerm, std::int32_t sa = 100000, std::int32_t annualPremium = 5000);

// The error SaveBenefitTableData raises for the proposal (a test failure when it raises none).
Error errorOf(const IllustrationArgs& args);

// An exact amount from its decimal text ("102.5").
Currency money(const char* text);

// Makes every later commit of the database that has added a row to `table`
// fail: such a row adds one that a deferred foreign key refuses (trigger
// trRefusedCommit).
void refuseCommitsAfterRowsOf(Connection& db, const QString& table);

// A currency column of the current row; empty when it is Null.
std::optional<Currency> amountOrNull(const Recordset& rs, const char* column);

}  // namespace corvane::test

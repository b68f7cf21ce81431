#pragma once

#include "core/connections.h"
#include "illustration/benefit_row.h"
#include "illustration/illustration_args.h"
#include "illustration/rate_fixture.h"
#include "platform/base/error.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

#include <memory>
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

}  // namespace corvane::test

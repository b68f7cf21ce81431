#pragma once

#include "illustration/illustration_args.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

namespace corvane::test {

// A copy of the staged sample program folder with its three databases open
// and the catalog built: proposals are illustrated with the real rates and
// written to the copy's working database.
class SampleProposalTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The nine values the general form would pass for a plan of the product
    // with the term chosen in its paying-term list: the catalog cover term (or
    // the chosen term where the cover follows it), the paying term as the form
    // passes it, the premium rated for the sum assured, annuity age 60 for 105
    // (65 from entry age 60).
    // For union 200 the member 71 amount is `sa` and the daily allowance of
    // member 101 is `allowance`.
    IllustrationArgs plan(std::int16_t productId, std::int16_t age, std::int16_t chosenTerm, std::int32_t sa,
                          std::int16_t allowance = 100) const;
    // Empties the working tables, writes the illustration and the chart row.
    void illustrate(const IllustrationArgs& args) const;

    QTemporaryDir dir;
};

}  // namespace corvane::test

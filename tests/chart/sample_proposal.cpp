/*
 * Stages a temporary copy of the sample program folder for each test, builds illustration
 * arguments the way the general form would, and writes a proposal's benefit table and chart data
 * into the copy's working tables. plan takes the product from the catalog, sets its sum assured,
 * then rates its premium; for union 200 it also writes each member's premium into
 * UnionMemberPremium slots 1 and 2. illustrate then writes the table and chart from those
 * arguments.
 */
#include "sample_proposal.h"

#include "chart/benefit_chart_data.h"
#include "core/catalog.h"
#include "core/working_tables.h"
#include "illustration/benefit_table_engine.h"
#include "illustration/union_members.h"
#include "support/sample_program_folder.h"

namespace corvane::test {

void SampleProposalTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(copySampleProgramFolder(dir.path())) << "stage the sample program folder first (target corvane_stage)";
    ASSERT_TRUE(openSampleProgramFolder(dir.path()));
}

void SampleProposalTest::TearDown()
{
    closeSampleProgramFolder();
}

IllustrationArgs SampleProposalTest::plan(std::int16_t productId, std::int16_t age, std::int16_t chosenTerm,
                                          std::int32_t sa, std::int16_t allowance) const
{
    IllustrationArgs args;
    args.Gender = 1;
    args.Age = age;
    args.ProductID = productId;
    args.PayingTerm = chosenTerm;
    args.SA = Currency(sa);
    if (productId == 200) {
        // Member 71 with the union's paying term, member 101 with its allowance.
        Product* member71 = GetProductByID(71);
        Product* member101 = GetProductByID(101);
        // The sum assured goes on each member product before AnnualPremium is called on it; both
        // members are rated with the union's chosen term and annuity age 0.
        member71->SA = Currency(sa);
        member101->SA = Currency(allowance);
        const Currency p71 = member71->AnnualPremium(age, 1, chosenTerm, 0);
        const Currency p101 = member101->AnnualPremium(age, 1, chosenTerm, 0);
        UnionMemberPremium(1) = p71;
        UnionMemberPremium(2) = p101;
        // The union premium is the members' sum, e.g. 1200 and 300 give 1500.
        args.AnnualPremium = p71 + p101;
        args.ExtraTerm = allowance;
        return args;
    }
    Product* product = GetProductByID(productId);
    product->SA = args.SA;
    const int cover = product->CoverTerm.toInt();
    // A catalog cover term of 10000 takes the chosen term: with chosen term 20 it gives 20, while
    // a catalog 30 stays 30.
    args.CoverTerm = static_cast<std::int16_t>(cover == 10000 ? chosenTerm : cover);
    // The paying term as the form passes it: single premiums as -1, and five
    // years less than chosen for 48 and 49.
    switch (productId) {
    case 17:
    case 22:
    case 42:
    case 47:
    case 64:
        args.PayingTerm = -1;
        break;
    case 48:
    case 49:
        // 20 becomes 15, -60 becomes -55, and 0 becomes 5.
        args.PayingTerm = static_cast<std::int16_t>(chosenTerm > 0 ? chosenTerm - 5 : chosenTerm + 5);
        break;
    default:
        break;
    }
    if (productId == 16 || productId == 64) {
        args.ExtraTerm = chosenTerm;
    }
    if (productId == 105) {
        // The form offers a man of 60 only the annuity age 65.
        args.AnnuityAge = age < 60 ? 60 : 65;
    }
    // Rated with the chosen term, not the adjusted args.PayingTerm.
    args.AnnualPremium = product->AnnualPremium(age, 1, chosenTerm, static_cast<std::int16_t>(args.AnnuityAge));
    return args;
}

void SampleProposalTest::illustrate(const IllustrationArgs& args) const
{
    // Emptied first so rows from an earlier illustration in the same test do not mix in.
    ClearWorkingTables();
    SaveBenefitTableData(args);
    SaveBenefitChartData(args);
}

}  // namespace corvane::test

#pragma once

#include "platform/base/currency.h"

#include <array>
#include <cstdint>

namespace corvane {

// The year-by-year illustration of product 107 (ED_CVD01, a participating
// endowment, with its critical-illness rider CVD01) as a pure calculation:
// the arguments and the rate rows go in, the rows of tbBenefitTable1 come out.
// Reading the rate tables and storing the rows is cvd_product_store's job.

// The arguments of SaveCVDProductBenefitTableData, by their meaning for this product.
struct CvdProductArgs {
    std::int16_t Gender = 0;
    std::int16_t Age = 0;         // entry age; the row of year i has attained age Age + i
    std::int16_t CoverTerm = 0;   // accepted and not used
    std::int16_t PayingTerm = 0;  // paying years (5 or 10)
    Currency SA;                  // sum assured of the main plan
    // The yearly CVD01 rider premium as a whole number. 32 bits: a rider
    // premium of 32,768 or more is legal input and must not overflow.
    std::int32_t RiderTermPremium = 0;
    Currency AnnualPremium;        // annual premium of the main plan
    std::int16_t CoverYears = 0;  // cover period (10 or 15): the number of rows
};

// The annual (sum-assured bonus) and terminal dividend rates of one scenario.
struct CvdScenarioRates {
    Currency annualRate;
    Currency terminalRate;
};

// Scenario 1 (low), 2 (middle), 3 (high), in this order.
using CvdDividendRates = std::array<CvdScenarioRates, 3>;

// The rate-table values one policy year i needs.
struct CvdYearFactors {
    Currency riderSaRate;  // curRider_SA of the rider table at duration i - 1, per 100 of rider premium
    double mainCv = 0.0;   // cv of the dividend table at duration i, per 1000 of SA
    double riderCv = 0.0;  // cv of the rider table at duration i, per 100 of rider premium
};

// The nine columns of one dividend scenario (their names end in 1, 2 or 3).
struct CvdScenarioColumns {
    Currency curAMCashReceives;       // cash receipt of the scenario; 0 in the last year
    Currency curDividend;             // sum-assured bonus of the year
    Currency curSumDividend;          // bonuses so far, this year's included
    Currency curEndDividend;          // terminal bonus
    Currency curValueTermPremium;     // effective sum assured: SA + bonuses so far
    Currency curAMAccumulationLives;  // cash receipts left at 3 %
    Currency curCashValue;            // cash value of plan and rider
    Currency curDeathBenefit;
    Currency curMaturityBenefit;      // last year only
};

// One row of tbBenefitTable1.
struct CvdBenefitRow {
    std::int16_t nYear = 0;
    std::int16_t nAge = 0;
    Currency curSA;
    Currency curTermPremium;
    Currency curBasicSA;
    Currency curYearPremium;
    Currency curAMCashReceives;
    Currency curAMAccumulationLives;
    Currency curMaturityBenefit;
    Currency curCashValue;
    Currency curDeathBenefit;
    Currency curSudDeathBenefit1;
    Currency curSudDeathBenefit2;
    Currency curSudDeathBenefit3;
    // Computed as a double and taken to four decimals, as the currency column stores it.
    Currency curDreadDiseaseInsurance;
    std::array<CvdScenarioColumns, 3> scenario;  // low, middle, high
};

// The year loop of one illustration. Years are computed in ascending order,
// one call of nextYear() each, because every year carries the accumulations
// of the year before; a new illustration starts with a new object.
class CvdProductCalc {
public:
    CvdProductCalc(const CvdProductArgs& args, const CvdDividendRates& rates);

    // Rows of the illustration: CoverYears, none when it is below 1.
    int years() const;
    // The policy year the next call of nextYear() computes (1 at the start).
    int nextYearNumber() const { return m_year + 1; }
    bool done() const { return m_year >= years(); }

    // The row of the next policy year. Errors: 6 on an overflow of the amounts
    // or of a 16-bit year or age, 11 when SA is 0 (the scenario amounts are
    // proportions of it), 5 when every year is already computed.
    CvdBenefitRow nextYear(const CvdYearFactors& factors);

private:
    struct ScenarioState {
        Currency bonuses;       // B: sum-assured bonuses so far (no interest)
        Currency accumulation;  // A: cash receipts left with the insurer
        Currency maturity;      // M: set in the last year
    };

    // One scenario of year i: updates its running values and gives its columns.
    CvdScenarioColumns scenarioStep(const CvdScenarioRates& rates, ScenarioState& state, int year,
                                    const CvdBenefitRow& row, Currency receipt, const CvdYearFactors& factors) const;

    CvdProductArgs m_args;
    CvdDividendRates m_rates;
    int m_year = 0;
    Currency m_accumulation;  // guaranteed cash receipts left at 3 %
    std::array<ScenarioState, 3> m_state{};
};

}  // namespace corvane

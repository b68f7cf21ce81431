#pragma once

#include "platform/base/currency.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace corvane {

// A rider of the catalog: general riders 1 to 9 and the personal-accident
// package riders 101 to 105. The fields keep their catalog names; afterwards
// only SA (sum assured, units or plan number) and the no-rate flag change.
//
// The premium members are defined by the rating library (corvane_rating).
class Rider {
public:
    std::int16_t SubType = 0;
    bool ShortTermLife = false;
    Currency SA;                       // sum assured, units or plan number being rated
    QString ShortName;
    QString ResourceName;              // rider code, the suffix of most rider rate tables
    QString PrintName;
    std::vector<double> PremiumRate;   // rates by occupation class 1-4; empty for most riders
    std::int16_t Plan = 0;
    std::int16_t OccupationType = 0;   // occupation class for PremiumRate
    std::int16_t MinDays = 0;
    std::int16_t MinAge = 0;
    std::int16_t MaxAge = 0;
    std::int16_t ID = 0;
    QString DisplayName;
    std::int16_t CoverTerm = 0;        // term code; descriptive only

    // Rating (corvane_rating).
    // True when the last GetAnnualPremium / GetPA_AnnualPremium found no rate or failed.
    bool NoPremium() const { return NoPremiumFlag; }
    // Rates nothing: always 0.
    double GetCVDAnnualPremium(std::int16_t OCCorType, std::int16_t nInsurantAge, std::int16_t nInsurantGender,
                               std::int16_t nPayingTerm, Currency curCVD01SA) const;
    // Annual premium of a general rider (1 to 8) for SA.
    double GetAnnualPremium(std::int16_t OCCorType, std::int16_t nInsurantAge, std::int16_t nInsurantGender,
                            std::int16_t nPayingTerm);
    // Annual premium of a package rider (101 to 105) for SA.
    double GetPA_AnnualPremium(std::int16_t OCCorType, std::int16_t nInsurantAge, std::int16_t nInsurantGender,
                               std::int16_t nPayingTerm);

private:
    double GetOccupationRate() const;

    bool NoPremiumFlag = false;
};

}  // namespace corvane

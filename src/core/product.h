#pragma once

#include "platform/base/currency.h"
#include "platform/base/entry_math.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace corvane {

using FactorList = std::vector<double>;

// A main product of the catalog. The fields are the product's properties and
// keep their catalog names; the catalog builders set them once after sign-in
// and afterwards only SA changes (the entry forms write it before rating).
//
// The rating members (AnnualPremium, TermPremium) are defined by the rating
// library: code that calls them links corvane_rating.
class Product {
public:
    bool LongTermLife = false;       // the personal-accident package may be added
    Currency SA;                     // sum assured of the proposal being rated
    std::int16_t AnnuityTerm = 0;    // guaranteed annuity years, 0 for none
    std::int16_t DoubleAnnuityAge = 0;
    CodeList CRs;                    // rider IDs that may be added, catalog order
    FactorList PremFreqFactor;       // factor i belongs to PremFreq[i]
    CodeList PremFreq;               // premium frequency codes, list order
    CodeList PayingTerm;             // paying-term codes, list order
    std::int16_t ID = 0;
    std::int16_t MinDays = 0;        // minimum age in days; counts only when MinAge is 0
    std::int16_t MaxAge = 0;
    std::int16_t MinAge = 0;
    QString ResourceName;            // product code
    QString ShortName;
    QString PrintName;
    QString DisplayName;
    QString PackageName;             // printed instead of PrintName when not empty
    QString CoverTerm;               // decimal text of a term code; "10000" = the chosen term

    // SA times the paying term in currency arithmetic (Error 6 on overflow).
    Currency MainSA(std::int16_t PayingTerm) const;
    // Always 0, whatever it is given.
    std::int16_t CRAdded(const CodeList& CRs) const;
    // True when CRID is one of the allowed riders.
    bool CanCR(std::int16_t CRID) const;

    // Rating (corvane_rating).
    // Annual premium for the current SA; 0 when the rate tables have no row.
    Currency AnnualPremium(std::int16_t nInsurantAge, std::int16_t nGender, std::int16_t nPayingTerm,
                           std::int16_t nAnn_age) const;
    // Premium of one payment at a frequency: annual premium x factor + 0.0000001,
    // rounded to one decimal (halves to even); 0 for a frequency not offered.
    Currency TermPremium(Currency curAnnualPremium, std::int16_t nPremFreq) const;

private:
    double GetPremFreqFactor(std::int16_t nPremFreq) const;
};

}  // namespace corvane

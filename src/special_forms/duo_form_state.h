#pragma once

#include "special_forms/duo_benefit_rows.h"

#include <cstdint>

namespace corvane {

// The two-product form's state of its last accepted rating. The row builder,
// the grid and the store read these fields, never the boxes.
struct DuoFormState {
    std::int16_t nCouponOption = CouponOption::TakeInCash;
    std::int16_t nDuoAge = 0;
    std::int16_t nDuoGender = 0;
    std::int16_t nDuoProductID = 0;
    std::int16_t nDuoPayingTerm = 0;
    Currency curDuoSA;
    Currency curDuoPremium;
    BenTableRowList BenTableRows;
    // The last rating ran to its end: rated, within the limits and with its
    // rows built. Printing needs it, so that a refused or failed rating is
    // never printed with the rows of an earlier one.
    bool bRatingValid = false;

    DuoRating rating() const
    {
        return {nDuoProductID, nDuoAge, nDuoGender, nDuoPayingTerm, curDuoSA, curDuoPremium};
    }
    // Takes an accepted rating; a refused one never reaches the state.
    void accept(const DuoRating& accepted)
    {
        nDuoProductID = accepted.productID;
        nDuoAge = accepted.age;
        nDuoGender = accepted.gender;
        nDuoPayingTerm = accepted.payingTerm;
        curDuoSA = accepted.SA;
        curDuoPremium = accepted.premium;
    }
};

}  // namespace corvane

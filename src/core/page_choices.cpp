/*
 * Holds the page-selection flags as program-wide globals. Their initial values match what
 * InitPageChoices restores: every page chosen and the dialog unconfirmed.
 */
#include "core/page_choices.h"

namespace corvane {

bool CoverPageChosen = true;
bool HeadTitlePageChosen = true;
bool BenefitPageChosen = true;
bool BenefitTablePageChosen = true;
bool BenefitChartPageChosen = true;
bool RiderBenefitPageChosen = true;
bool FeedbackPageChosen = true;
bool PagesConfirmed = false;
std::int16_t PagesProductID = 0;

void InitPageChoices()
{
    CoverPageChosen = true;
    HeadTitlePageChosen = true;
    BenefitPageChosen = true;
    BenefitTablePageChosen = true;
    BenefitChartPageChosen = true;
    RiderBenefitPageChosen = true;
    FeedbackPageChosen = true;
    // PagesProductID is not reset here, so a reset keeps the product the dialog last asked about.
    PagesConfirmed = false;
}

}  // namespace corvane

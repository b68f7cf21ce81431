#pragma once

#include <cstdint>

namespace corvane {

// The pages of the proposal document the agent chose in the page dialog.
// They start all chosen at every start of the program (InitPageChoices); the
// page dialog and the document drivers read and write them.
extern bool CoverPageChosen;
extern bool HeadTitlePageChosen;
extern bool BenefitPageChosen;
extern bool BenefitTablePageChosen;
extern bool BenefitChartPageChosen;
extern bool RiderBenefitPageChosen;
extern bool FeedbackPageChosen;
// The page dialog was left with "继续(&P)".
extern bool PagesConfirmed;
// The product the page dialog asks about.
extern std::int16_t PagesProductID;

// The seven page flags := true, PagesConfirmed := false.
void InitPageChoices();

}  // namespace corvane

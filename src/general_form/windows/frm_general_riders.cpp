// The calls of frmGeneral into its rider frame and personal-accident package.
#include "general_form/windows/frm_general.h"
#include "general_form/windows/pa_package.h"
#include "general_form/windows/rider_frame.h"

namespace corvane {

// Each of these members only forwards to the rider frame or the accident package and adds no logic
// of its own, so a change in behaviour belongs in those classes; both m_riderFrame and m_paPackage
// are dereferenced without a check and must exist before any call.
void frmGeneral::SetRiderTags() { m_riderFrame->SetRiderTags(); }
void frmGeneral::SetPARiderTags() { m_paPackage->SetPARiderTags(); }
void frmGeneral::FillRiderCombos() { m_riderFrame->FillRiderCombos(); }
void frmGeneral::FillPAHCYClasses() { m_paPackage->FillPAHCYClasses(); }
void frmGeneral::FillPARiderCombos() { m_paPackage->FillPARiderCombos(); }
void frmGeneral::ClearRiders() { m_riderFrame->ClearRiders(); }
void frmGeneral::DisableRiders() { m_riderFrame->DisableRiders(); }
void frmGeneral::SetRiderAvailability() { m_riderFrame->SetRiderAvailability(); }
void frmGeneral::SetWPAvailability() { m_riderFrame->SetWPAvailability(); }
void frmGeneral::SetRiderEnabledByTerm() { m_riderFrame->SetRiderEnabledByTerm(); }
// The rider ID passes through unchanged; MainPlanAmounts::CalcTotals calls this with 7 before it
// sums the premium boxes.
void frmGeneral::CalcRiderPremium(std::int16_t riderID) { m_riderFrame->CalcRiderPremium(riderID); }
void frmGeneral::ClearPAHCY() { m_paPackage->ClearPAHCY(); }
void frmGeneral::ClearPAPackage() { m_paPackage->ClearPAPackage(); }
void frmGeneral::EnablePAFrame(bool enabled) { m_paPackage->EnablePAFrame(enabled); }
void frmGeneral::SetPARiderAvailability() { m_paPackage->SetPARiderAvailability(); }
// txtSA_LostFocus reads this to decide whether the combined minor death-benefit limit applies to
// the main amount.
bool frmGeneral::IsPAHCYComplete() const { return m_paPackage->IsPAHCYComplete(); }

}  // namespace corvane

#include "general_form/windows/rider_frame.h"

// Bodies follow; the declarations are what the form calls.
namespace corvane {
RiderFrame::RiderFrame(frmGeneral& form) : m_form(form) {}


void RiderFrame::SetRiderTags()
{
}

void RiderFrame::FillRiderCombos()
{
}

void RiderFrame::ClearRider(std::int16_t)
{
}

void RiderFrame::ClearRiders()
{
}

void RiderFrame::EnableRider(std::int16_t, bool)
{
}

void RiderFrame::DisableRiders()
{
}

void RiderFrame::SetRiderAvailability()
{
}

void RiderFrame::SetWPAvailability()
{
}

void RiderFrame::SetAMRCABAvailability(std::int16_t)
{
}

void RiderFrame::RememberRiderEnabled()
{
}

void RiderFrame::SetRiderEnabledByTerm()
{
}

void RiderFrame::FillCIDPTypes(std::int16_t, std::int16_t)
{
}

void RiderFrame::SetWPTerm()
{
}

bool RiderFrame::HasCIDPCap() const
{
    return false;
}

bool RiderFrame::GetRider(std::int16_t, Rider*&) const
{
    return false;
}

void RiderFrame::CalcRiderPremium(std::int16_t)
{
}

bool RiderFrame::CheckRiderQuota(std::int16_t, Currency)
{
    return false;
}

void RiderFrame::CheckDailyAllowanceCap()
{
}

const RiderFrame::Row* RiderFrame::row(std::int16_t) const
{
    return nullptr;
}

RiderFrame::Row* RiderFrame::findRow(std::int16_t)
{
    return nullptr;
}

void RiderFrame::connectHandlers()
{
}

void RiderFrame::riderBox_Click(Row&, bool)
{
}

void RiderFrame::list_LostFocus(Row&)
{
}

void RiderFrame::amountBox_LostFocus(Row&)
{
}

void RiderFrame::cmbCABSA_LostFocus()
{
}

void RiderFrame::cmbAMRPlan_LostFocus()
{
}

void RiderFrame::txtCVD01TermPremium_GotFocus()
{
}

void RiderFrame::Cmb_SecurityPer_Changed()
{
}

void RiderFrame::rateByTable(Row&, Rider&)
{
}

void RiderFrame::rateWP(Rider&)
{
}

void RiderFrame::rateFE111(Rider&)
{
}

void RiderFrame::rateCVD01()
{
}

}  // namespace corvane

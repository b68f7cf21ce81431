#include "general_form/windows/pa_package.h"

// Bodies follow; the declarations are what the form calls.
namespace corvane {
PAPackage::PAPackage(frmGeneral& form) : m_form(form) {}


void PAPackage::SetPARiderTags()
{
}

void PAPackage::FillPAHCYClasses()
{
}

void PAPackage::FillPARiderCombos()
{
}

void PAPackage::ClearPARider(std::int16_t)
{
}

void PAPackage::ClearPARiders()
{
}

void PAPackage::EnablePARider(std::int16_t, bool)
{
}

void PAPackage::DisablePARiders()
{
}

bool PAPackage::IsPAHCYComplete() const
{
    return false;
}

bool PAPackage::IsPAMainComplete() const
{
    return false;
}

bool PAPackage::IsPARiderComplete(std::int16_t) const
{
    return false;
}

bool PAPackage::GetPAProduct(Product*&) const
{
    return false;
}

void PAPackage::GetPATerms(std::int16_t&, std::int16_t&) const
{
}

void PAPackage::CalcPAHCYPremium()
{
}

void PAPackage::CalcPARiderPremium(std::int16_t)
{
}

bool PAPackage::CheckPARiderQuota(std::int16_t, Currency)
{
    return false;
}

void PAPackage::SetPARiderAvailability()
{
}

void PAPackage::SetPACABAMRAvailability(std::int16_t)
{
}

void PAPackage::EnablePAFrame(bool)
{
}

void PAPackage::FillPA_HMCUnits(bool)
{
}

bool PAPackage::ConfirmCancelPAHCY()
{
    return false;
}

void PAPackage::ClearPAHCY()
{
}

void PAPackage::ClearPAPackage()
{
}

const PAPackage::Row* PAPackage::row(std::int16_t) const
{
    return nullptr;
}

PAPackage::Row* PAPackage::findRow(std::int16_t)
{
    return nullptr;
}

void PAPackage::connectHandlers()
{
}

void PAPackage::chkPAHCY_Click(bool)
{
}

void PAPackage::chkPAHCY_GotFocus()
{
}

void PAPackage::chkPAHCY_LostFocus()
{
}

void PAPackage::cmbPAHCYOCC_LostFocus()
{
}

void PAPackage::txtPAHCYSA_LostFocus()
{
}

void PAPackage::riderBox_Click(Row&, bool)
{
}

void PAPackage::occupation_LostFocus(Row&)
{
}

void PAPackage::amount_LostFocus(Row&)
{
}

void PAPackage::chkPA_HMCSocialInsurance_Click(bool)
{
}

void PAPackage::refuseMainCoverAmount()
{
}

void PAPackage::switchOffPA_AMR()
{
}

}  // namespace corvane

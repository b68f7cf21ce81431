/*
 * Builds the rider benefit page's list of codes from the form. General riders 1 to 9 come first in
 * ID order, then package riders 101 to 105, and each code takes the variant that GetBenefitVariant
 * reads from the insured's age and a check box.
 */
#include "general_form/windows/rider_benefit_texts.h"

#include "general_form/rider_benefit_texts.h"
#include "general_form/windows/frm_general.h"
#include "general_form/windows/proposal_store_rows.h"
#include "ui_frm_general.h"

#include <QCheckBox>

namespace corvane {

std::int16_t GetBenefitVariant(const frmGeneral& form, std::int16_t riderID)
{
    if (riderID == 7) {
        return IsAdultForWaiver(form) ? AdultWaiverVariant : std::int16_t{0};
    }
    if (riderID == 105) {
        return form.ui->chkPA_HMCSocialInsurance->isChecked() ? SocialInsuranceVariant : std::int16_t{0};
    }
    return 0;
}

QStringList RiderBenefitCodes(const frmGeneral& form)
{
    QStringList codes;
    for (std::int16_t id = 1; id <= 9; ++id) {
        if (IsRiderComplete(form, id)) {
            codes << GetRiderCode(id, GetBenefitVariant(form, id));
        }
    }
    for (std::int16_t id = 101; id <= 105; ++id) {
        // Package IDs 101 to 103 pair with general IDs 1 to 3 by subtracting 100. With rider 2
        // complete, 102 is left out; 104 and 105 are never left out.
        const bool twinChosen = id <= 103 && IsRiderComplete(form, static_cast<std::int16_t>(id - 100));
        if (IsPARiderComplete(form, id) && !twinChosen) {
            codes << GetPARiderCode(id, GetBenefitVariant(form, id));
        }
    }
    return codes;
}

}  // namespace corvane

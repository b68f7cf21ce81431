#pragma once

namespace corvane {

class frmGeneral;

// The money of the main plan on frmGeneral: the sum-assured box with its
// clean-ups, per-product steps and limits, the rating of the main product,
// and the totals of the whole proposal and of the package.
class MainPlanAmounts {
public:
    explicit MainPlanAmounts(frmGeneral& form);
    MainPlanAmounts(const MainPlanAmounts&) = delete;
    MainPlanAmounts& operator=(const MainPlanAmounts&) = delete;

    bool IsMainPlanComplete() const;
    void ClearMainPlanAmounts();
    void CalcMainPremium();
    void CalcTotals();
    void CalcPATotal();
    void CheckMinorLimit();
    void txtSA_LostFocus();

private:
    void connectHandlers();
    void disableAMRRow();

    frmGeneral& m_form;
};

}  // namespace corvane

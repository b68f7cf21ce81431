#pragma once

#include "platform/base/currency.h"
#include "platform/ui/window_services.h"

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
    // Refuses ("您输入的内容非法", amounts cleared) an amount whose premium or
    // totals a currency cannot hold; the plan is then no longer complete.
    void CalcMainPremium();
    void CalcTotals();
    void CalcPATotal();
    // The totals after a reset of the main plan or of the package: the reset
    // "0" while no cover is priced, else the sum of what the boxes still hold.
    void ShowTotalsAfterReset();
    void CheckMinorLimit();
    void txtSA_LostFocus();

private:
    void connectHandlers();
    // CalcMainPremium; false when it refused the amount.
    bool rateOrRefuse();
    // The rating itself, which throws when a premium or total overflows.
    void rateMainPlan();
    void disableAMRRow();
    Currency planPremium() const;
    Currency packagePremium() const;

    frmGeneral& m_form;
    // Last, so that the handlers go before anything they use.
    HandlerScope m_scope;
};

}  // namespace corvane

#pragma once

#include "rating/main_limits.h"
#include "special_forms/duo_form_state.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmDuoProposal;
}

namespace corvane {

class DuoCouponEditor;
class frmMain;

// The two-product proposal (Pellawin or Galdor for one insured person): rates
// on every relevant change, shows the year-by-year rows in the benefit grid,
// lets the agent type drawings under 自设领取 and prints the proposal.
class frmDuoProposal : public QDialog {
    Q_OBJECT
public:
    explicit frmDuoProposal(QWidget* parent = nullptr);
    ~frmDuoProposal() override;

    // The main menu's two-product button: hides the menu, shows the form
    // modally and maximised, then shows the menu again after "退出(&X)" or
    // Esc, or ends the program after the close box.
    static void openFromMenu(frmMain& menu);

    const DuoFormState& state() const { return m_state; }
    // Closing the window ends the program (the close box); "退出(&X)" clears it.
    bool endsOnClose() const { return m_bEndOnClose; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Entry side.
    void FillDuoProductList();
    void FillPayingTermList();
    void RecheckPayingTerms();
    void SetCouponOptions();
    void Recalculate();
    bool rateTheBoxes();
    bool tellOncePerRefusal(const DuoRating& refusal, const std::function<bool(const AskAgain&)>& check,
                            bool forgetOnPass, bool takeBackAmount);
    bool checkMinimum(const DuoRating& rating);
    bool checkMinorCap(DuoRating rating);
    void showPremium(const QString& text);
    void clearShownRating();
    bool amountNotEntered() const;
    void buildAndShowRows();
    void ResizeBenefitGrid();
    void selectCouponOption(int index);
    void redraw();
    void resetAmount();

    void txtAge_Change();
    void txtAge_LostFocus();
    void cmbGender_LostFocus();
    void cmbProduct_DropDown();
    void cmbProduct_LostFocus();
    void cmbPayingTerm_DropDown();
    void cmbPayingTerm_LostFocus();
    void txtAmount_LostFocus();
    void optCoupon_Click(int index);
    void cmdExit_Click();

    // Save and print.
    void cmdSave_Click();
    bool CheckAgentNo();
    bool CheckInputComplete();

    std::unique_ptr<Ui::frmDuoProposal> ui;
    DuoFormState m_state;
    DuoCouponEditor* m_editor = nullptr;
    bool m_bEndOnClose = true;
    // The plan whose minimum or minors' cap the agent was last told about; a
    // change of any input it reads, or an amount typed anew, makes it worth telling again.
    std::optional<DuoRating> m_refusedRating;
    // The plan the main-product minimum refused while the boxes still show
    // it: a print is refused for its amount.
    std::optional<DuoRating> m_refusedMinimum;
};

}  // namespace corvane

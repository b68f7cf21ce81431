#pragma once

#include "platform/base/currency.h"
#include "platform/ui/window_services.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace corvane {

class Product;
class frmGeneral;

// The one-year personal-accident package of frmGeneral ("PA 主险"): its main
// cover (catalog product 24, paid once a year) and the five package riders
// 101 PA_ADD, 102 PA_CAB, 103 PA_AMR, 104 PA_HDB, 105 PA_HMC, with their
// lists, tags, clearing, enabling, rating and limits.
//
// Like the rider frame it keeps no values: the frame's controls are the
// state. frmGeneral creates one PAPackage right after setupUi, before its
// load sequence; the constructor connects the frame's handlers.
class PAPackage {
public:
    // One package rider row. `amount` is the PA_ADD amount box, `units` the
    // unit or plan list of the other riders.
    struct Row {
        std::int16_t id = 0;
        QCheckBox* check = nullptr;
        QComboBox* occupation = nullptr;
        QLineEdit* amount = nullptr;
        QComboBox* units = nullptr;
        QLineEdit* premium = nullptr;
        bool asksMinDays = false;
    };

    explicit PAPackage(frmGeneral& form);
    PAPackage(const PAPackage&) = delete;
    PAPackage& operator=(const PAPackage&) = delete;

    // Load.
    void SetPARiderTags();
    void FillPAHCYClasses();
    void FillPARiderCombos();

    // Clear and enable routines of the package riders; an ID outside 101 to 105 does nothing.
    void ClearPARider(std::int16_t riderID);
    void ClearPARiders();
    void EnablePARider(std::int16_t riderID, bool enabled);
    void DisablePARiders();

    // State of the package.
    bool IsPAHCYComplete() const;           // main cover ticked, class chosen, amount above 0
    bool IsPAMainComplete() const;          // a main product chosen and a main cover amount other than 0
    bool IsPARiderComplete(std::int16_t riderID) const;
    bool GetPAProduct(Product*& product) const;
    void GetPATerms(std::int16_t& coverTerm, std::int16_t& payingTerm) const;
    std::int16_t GetPA_HDBUnits() const;
    std::int16_t GetPA_HMCUnits() const;

    // Rating and limits.
    void CalcPAHCYPremium();
    void CalcPARiderPremium(std::int16_t riderID);
    bool CheckPARiderQuota(std::int16_t riderID, Currency amount);
    // Takes back, with the limit's message, the amount of each ticked rider
    // that the main plan or the main cover no longer allows.
    void RecheckPARiders();

    // Availability and clearing.
    void SetPARiderAvailability();
    void SetPACABAMRAvailability(std::int16_t clickedRiderID);
    void EnablePAFrame(bool enabled);
    void FillPA_HMCUnits(bool socialInsurance);
    bool ConfirmCancelPAHCY();
    // Clears the package and re-totals. Clears started by the program (a new
    // product, terms or person) never ask the agent anything.
    void ClearPAHCY();
    void ClearPAPackage();

    // The row of a package rider ID, null for any other ID.
    const Row* row(std::int16_t riderID) const;

private:
    Row* findRow(std::int16_t riderID);
    void connectHandlers();

    // Reactions.
    void chkPAHCY_Click(bool ticked);
    void chkPAHCY_GotFocus();
    void chkPAHCY_LostFocus();
    void cmbPAHCYOCC_LostFocus();
    void txtPAHCYSA_LostFocus();
    void riderBox_Click(Row& row, bool ticked);
    void occupation_LostFocus(Row& row);
    void amount_LostFocus(Row& row);
    void chkPA_HMCSocialInsurance_Click(bool ticked);

    void refuseMainCoverAmount();
    // Runs the checks of a rider's amount, units or plan, each showing its
    // message when it refuses; false when one refused.
    bool checkRiderAmount(const Row& row);
    static Currency riderAmount(const Row& row);
    // A refused rider keeps its box and class; its amount or units go.
    static void resetRiderAmount(Row& row);
    void switchOffPA_AMR();

    frmGeneral& m_form;
    std::array<Row, 5> m_rows;
    bool m_clearingPAHCY = false;       // ClearPAHCY is unticking the main cover itself
    int m_pahcyFocusValue = -1;         // chkPAHCY's value when it got the focus
    // Last, so that the handlers go before anything they use.
    HandlerScope m_scope;
};

}  // namespace corvane

#pragma once

#include "core/catalog.h"
#include "platform/base/currency.h"
#include "platform/ui/window_services.h"

#include <QList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class frmGeneral;
}

class QLineEdit;

namespace corvane {

class MainPlanAmounts;
class PAPackage;
class PartyFields;
class ProductLists;
class RiderFrame;
class frmMain;

// The entry form of general-product (mode 1) and joint-product (mode 2)
// proposals: the parties, the main plan with its lists and amounts, the rider
// frame, the personal-accident package and the generation button.
//
// The controls are the state of the form: every rating starts again from what
// the boxes and lists show. The form itself is a thin shell; the parties, the
// main-plan lists and the main-plan amounts each live in their own class, and
// the procedures below are the names the rest of the form and the pipeline
// call them by.
class frmGeneral : public QWidget {
    Q_OBJECT
public:
    explicit frmGeneral(QWidget* parent = nullptr);
    ~frmGeneral() override;
    frmGeneral(const frmGeneral&) = delete;
    frmGeneral& operator=(const frmGeneral&) = delete;

    // The open form, or nullptr.
    static frmGeneral* instance();
    // The main menu's opener: loads the form in the ProposalMode the menu has
    // just set, or only brings an open form to the front.
    static frmGeneral* showForm();
    // Registers showForm as the opener of the menu's two proposal buttons.
    static void registerWithMainMenu();

    Ui::frmGeneral* ui;

    // The proposal mode the form was loaded in (1 general, 2 joint). It is
    // read once: a menu click while the form is open must not mix the product
    // list of one mode with the layout of the other.
    std::int16_t mode() const { return m_mode; }

    // Shell and parties.
    void InitControls();
    void SetCaptionAndLayout();
    void ShowBizmanFields(bool visible);
    void ResetPlanLists();
    void RememberSelection();
    bool SelectionChanged() const;
    // GeneralProducts in mode 1, JointProducts in mode 2, else nullptr.
    const ProductList* GetProductCollection() const;
    void StoreInsuredForReport();
    // Minimum age in days: 0 the chosen main product, 1-9 a general rider,
    // 101-105 a package rider. False when the agent declines to go on.
    bool CheckMinDays(std::int16_t riderID);
    // The boxes of the parties' names (owner, insured, second insured, salesman).
    QList<QLineEdit*> nameBoxes() const;

    // Main-plan lists.
    void FillProductList();
    void FillPremFreqAndPayingTerm();
    void FillPayingTerms();
    void AddPremFreqItem(std::int16_t code);
    void AddPayingTermItem(std::int16_t code);
    void SetProductLabels();
    void SetSecurityPer();
    void EnablePAByProduct();
    bool CheckAnnuityAgeByGender();
    // False (product untouched) when no product is chosen.
    bool GetSelectedProduct(Product*& product) const;
    // The chosen frequency code, 0 when none is chosen.
    std::int16_t GetPremFreq() const;
    // Cover and paying term codes of the plan; untouched when no product is chosen.
    void GetTerms(std::int16_t& coverTerm, std::int16_t& payingTerm) const;
    // What the rider and package limit rules weigh a rider's amount against:
    // the chosen main product, the insured's age, the main amount as those
    // rules count it, and the accident package's cover and premium (zero
    // while the package is not ticked).
    struct RiderLimitBasis {
        Product* product = nullptr;
        std::int16_t age = 0;
        Currency mainBase;
        Currency packageSA;
        Currency packagePremium;
    };
    // Nothing when no product is chosen.
    std::optional<RiderLimitBasis> riderLimitBasis() const;

    // Main-plan amounts.
    bool IsMainPlanComplete() const;
    void ClearMainPlanAmounts();
    void CalcMainPremium();
    void CalcTotals();
    void CalcPATotal();
    // "0" totals while no cover is priced, else the totals of the boxes.
    void ShowTotalsAfterReset();
    void CheckMinorLimit();
    // The sum-assured check that leaving txtSA runs (also run by the annuity-age list).
    void txtSA_LostFocus();

    // The rider frame and the personal-accident package (they live as long as the form).
    RiderFrame& riderFrame() const { return *m_riderFrame; }
    PAPackage& paPackage() const { return *m_paPackage; }

    // The rider frame and the personal-accident package, by the names the
    // rest of the form calls them (frm_general_riders.cpp forwards them).
    void SetRiderTags();
    void SetPARiderTags();
    void FillRiderCombos();
    void FillPAHCYClasses();
    void FillPARiderCombos();
    void ClearRiders();
    void DisableRiders();
    void SetRiderAvailability();
    void SetWPAvailability();
    void SetRiderEnabledByTerm();
    void CalcRiderPremium(std::int16_t riderID);
    void ClearPAHCY();
    void ClearPAPackage();
    void EnablePAFrame(bool enabled);
    void SetPARiderAvailability();
    bool IsPAHCYComplete() const;

    // "生成计划书(&P)": checks, stores, prints and opens the proposal
    // (proposal_pipeline.cpp).
    void GenerateProposal();

    // The annual premium of the main plan as last rated.
    Currency MainAnnualPremium;
    // The next sum-assured check runs although the amount did not change.
    bool ForceSACheck = false;

    // Values of the parties as the form reads them.
    std::int16_t insurantAge() const;   // whole years of txtInsurantAge, 0 when empty
    std::int16_t insurant2Age() const;
    std::int16_t ownerAge() const;
    std::int16_t genderCode() const;    // insured's GenderCode, 0 when none is chosen

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void connectShell();
    void cmdReturn_Click();

    std::int16_t m_mode = 0;
    bool m_endOnClose = false;
    bool m_centred = false;
    std::unique_ptr<RiderFrame> m_riderFrame;
    std::unique_ptr<PAPackage> m_paPackage;
    std::unique_ptr<PartyFields> m_parties;
    std::unique_ptr<ProductLists> m_lists;
    std::unique_ptr<MainPlanAmounts> m_amounts;
    // Last, so that the handlers go before anything they use.
    HandlerScope m_scope;
};

}  // namespace corvane

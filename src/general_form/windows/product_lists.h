#pragma once

#include "platform/ui/window_services.h"

#include <cstdint>

class QLabel;
class QWidget;

namespace corvane {

class Product;
class frmGeneral;

// The lists of the main-plan row of frmGeneral: the main product, the
// premium frequency, the paying term and the fourth list of two products
// (annuity start age of 105, cover period of 107); the row's layout per
// product; what a choice in any of them empties, refills and re-rates.
class ProductLists {
public:
    explicit ProductLists(frmGeneral& form);
    ProductLists(const ProductLists&) = delete;
    ProductLists& operator=(const ProductLists&) = delete;

    void FillProductList();
    void FillPremFreqAndPayingTerm();
    void FillPayingTerms();
    void AddPremFreqItem(std::int16_t code);
    void AddPayingTermItem(std::int16_t code);
    void SetProductLabels();
    void SetSecurityPer();
    void EnablePAByProduct();
    bool CheckAnnuityAgeByGender();
    bool GetSelectedProduct(Product*& product) const;
    std::int16_t GetPremFreq() const;
    void GetTerms(std::int16_t& coverTerm, std::int16_t& payingTerm) const;
    // The annuity start age chosen in CmbAnn_Age, 0 when none is chosen.
    std::int16_t annuityStartAge() const;

    // The row's layouts (positions in twips, as the form measures them).
    enum class RowLayout { Default, AnnuityAge, SecurityPeriod };
    void applyRowLayout(RowLayout layout);

private:
    void connectHandlers();
    void cmbProduct_LostFocus();
    void planList_LostFocus(bool payingTermList);
    void CmbAnn_Age_GotFocus();
    void CmbAnn_Age_LostFocus();
    // The annuity-age test of product 105; true when the insured was refused.
    bool refuseAnnuityAge();
    void fillAnnuityAges();
    // Places a label right-aligned before the control it names, no further
    // left than freeFrom (pixels); answers where the next free room starts.
    static int placeLabelBefore(QLabel* label, int leftTwips, QWidget* control, int freeFrom);

    frmGeneral& m_form;
    std::int16_t m_annuityAgeOnFocus = 0;
    RowLayout m_rowLayout = RowLayout::Default;
    // Last, so that the handlers go before anything they use.
    HandlerScope m_scope;
};

}  // namespace corvane

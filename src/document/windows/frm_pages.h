#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;

namespace Ui {
class frmPages;
}

namespace corvane {

// The page dialog: the seven pages of the proposal document as check boxes,
// ticked by default after the seller (agency or agent, AgentNo) and the
// product (PagesProductID); it refuses the chart and rider pages of a product
// without them and leaves the choice in the page choices and PagesConfirmed.
// A driver sets AgentNo and PagesProductID before creating it, may change
// the chart and rider boxes after, and shows it modally.
class frmPages : public QDialog {
    Q_OBJECT
public:
    // The agent or agency number of the proposal; kept after the dialog closes.
    static QString AgentNo;

    explicit frmPages(QWidget* owner = nullptr);
    ~frmPages() override;

    QCheckBox* chkBenefitChart() const;
    QCheckBox* chkRiderBenefit() const;

    // The default ticks from AgentNo and PagesProductID.
    void SetDefaultPages();
    // Each page flag := its box is ticked.
    void StorePageFlags();
    // Stores the flags; false, after its message, when no page is ticked.
    bool ValidatePageChoice();

private:
    void chkBenefitChart_Click(bool ticked);
    void chkRiderBenefit_Click(bool ticked);
    void cmdProcess_Click();
    void cmdCancel_Click();

    std::unique_ptr<Ui::frmPages> ui;
};

}  // namespace corvane

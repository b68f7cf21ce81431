#pragma once

#include "platform/base/currency.h"
#include "platform/base/written_file.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class frmMerge;
}

namespace corvane {

class Product;
class ProductUnion;
class ProposalWriter;
struct UnionProposal;

// The entry window of a product-combination proposal: owner, insured, one
// union of the catalog with one frequency and paying term, an amount per
// member row, agent and salesman. Its button checks, stores and prints the
// proposal (frm_merge_generate.cpp).
class frmMerge : public QWidget {
    Q_OBJECT
public:
    explicit frmMerge(QWidget* parent = nullptr);
    ~frmMerge() override;

    // Shows the one window (creating it when needed) and brings it to the front.
    static frmMerge* showMergeForm();

    // The whole generation road of "生成计划书(&P)".
    void GenerateUnionProposal();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Start and lists.
    void InitMergeForm();
    void InitMergeList();
    void ShowMergeBizmanFields(bool visible);
    void FillProductUnionList();
    void ClearProductUnions();
    void ClearPlan();
    void ClearRowInputs();
    void RememberInsurantDOB();
    bool IsInsurantDOBChanged() const;
    void LoadProductUnion(std::int16_t unionID);
    void FillMergeList(std::int16_t unionID);
    void FillFreqAndTermLists();
    void RememberListKeys();
    bool AreListKeysChanged() const;

    // Rating.
    void RecalculateAllPremiums();
    void UpdatePremiumTotals();
    void CalculateRowPremium(int row);
    bool GetRowProduct(int row, Product*& product) const;
    void SyncSelectedRow(int row, bool intoRow);
    void SetRowCaptions(int row);

    // Checks for the generation.
    bool CheckPersonInput();
    bool AreAllSAEntered() const;
    bool IsPlanComplete() const;
    bool GetSelectedProductUnion(ProductUnion*& productUnion) const;

    // Events.
    void txtOwner_LostFocus();
    void txtOwnerDOB_LostFocus();
    void cmbOwnerGender_LostFocus();
    void txtInsurantDOB_LostFocus();
    void cmbInsurantGender_LostFocus();
    void cmbProductUnion_LostFocus();
    void cmbFreqOrTerm_LostFocus();
    void txtSA_GotFocus();
    void txtSA_LostFocus();
    void lvwMerge_RowClick(int row);
    void txtAgentNo_LostFocus();
    void cmdAgent_Click();
    void cmdReturn_Click();

    // Generation (frm_merge_generate.cpp).
    // Asks for the pages, then takes the working database with `writer` for
    // the store; the caller finishes it once the proposal is printed.
    bool CheckAndSavePlan(ProposalWriter& writer);
    bool CheckUnionMinDays();
    UnionProposal ReadProposal() const;
    // The page dialog; its answer is left in PagesConfirmed.
    void AskForUnionPages();
    // Builds and exports the pages chosen: the proposal as written, or none
    // when no pages were chosen (a cancelled dialog) or the print failed.
    std::optional<WrittenFile> PrintUnionProposal();

    // Values of the boxes.
    int selectedRow() const;  // 1-based, -1 when none
    int rowCount() const;
    std::int16_t insurantAge() const;
    std::int16_t insurantGender() const;  // GenderCode, 0 when none chosen
    std::int16_t premFreqCode() const;
    std::int16_t payingTermCode() const;
    Currency rowAmount(int row) const;
    Currency rowPremium(int row) const;
    QDateTime dateKey(const QString& text) const;

    std::unique_ptr<Ui::frmMerge> ui;
    bool bEndOnClose = true;
    int nEditRow = -1;
    bool bNoPendingSA = true;
    Currency curRowAnnualPremium;
    QDateTime dtUnionListDOB;
    QDateTime dtListKeyDOB;
    int nListKeyGender = -1;
    int nListKeyUnionID = -1;
    bool bBroker = false;
    bool m_shown = false;
    bool m_syncingRow = false;
    bool m_amountRefused = false;  // the amount box's last leaving refused its amount
};

}  // namespace corvane

// The field events of the product-combination form and the checks of the
// person fields and the plan before a proposal is generated.
#include "core/agent_records.h"
#include "core/catalog.h"
#include "core/windows/printable_name.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/free_text.h"
#include "platform/base/messages.h"
#include "platform/base/text_values.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/window_services.h"
#include "rating/main_limits.h"
#include "special_forms/merge_rows.h"
#include "special_forms/windows/frm_merge.h"
#include "special_forms/windows/frm_merge_helpers.h"
#include "ui_frm_merge.h"

namespace corvane {

using namespace merge_form;

// ---- Checks for the generation ---------------------------------------------

bool frmMerge::CheckPersonInput()
{
    // The names are judged as they are stored: only what the free-text rule keeps.
    for (QLineEdit* box : {ui->txtOwner, ui->txtInsurant}) {
        // The cleaned, trimmed names are written back into the boxes, so the checks below and the
        // stored proposal see the same text.
        box->setText(cleanFreeText(box->text()).trimmed());
    }
    ui->txtAgentNo->setText(ui->txtAgentNo->text().trimmed());
    // A date counts as given only when parseDate accepts it, and a gender only when its index is
    // not -1.
    if (ui->txtOwner->text().isEmpty() || ui->txtInsurant->text().isEmpty() ||
        !parseDate(ui->txtOwnerDOB->text()) || !parseDate(ui->txtInsurantDOB->text()) ||
        ui->cmbOwnerGender->currentIndex() < 0 || ui->cmbInsurantGender->currentIndex() < 0) {
        MsgBox(QStringLiteral("资料不全，请重新输入！"), QStringLiteral("警告"));
        ui->txtOwner->setFocus();
        return false;
    }
    // The owner's age is read from the age box that txtOwnerDOB_LostFocus fills; for example, "17"
    // gives 17, which is below 18 and refused.
    if (GetIntegerPart(Val(ui->txtOwnerAge->text())) < 18) {
        MsgBox(QStringLiteral("投保人年龄不得低于 18 周岁！"), QStringLiteral("警告"));
        ui->txtOwnerDOB->setFocus();
        return false;
    }
    return true;
}

bool frmMerge::AreAllSAEntered() const
{
    for (int row = 1; row <= rowCount(); ++row) {
        // A row whose amount equals an empty Currency counts as not entered.
        if (rowAmount(row) == Currency()) {
            return false;
        }
    }
    return true;
}

bool frmMerge::IsPlanComplete() const
{
    ProductUnion* productUnion = nullptr;
    if (!GetSelectedProductUnion(productUnion) || ui->cmbPremFreq->currentIndex() < 0 ||
        ui->cmbPayingTerm->currentIndex() < 0) {
        return false;
    }
    return AreAllSAEntered();
}

bool frmMerge::GetSelectedProductUnion(ProductUnion*& productUnion) const
{
    if (ui->cmbProductUnion->currentIndex() < 0) {
        return false;
    }
    // The list item's code is looked up among the unions; an unknown code gives null and so false.
    productUnion = GetProductUnionByID(itemCode(ui->cmbProductUnion));
    return productUnion != nullptr;
}

// ---- Events ----------------------------------------------------------------

void frmMerge::txtOwner_LostFocus()
{
    ui->txtOwner->setText(ui->txtOwner->text().trimmed());
    // A name that cannot print is asked for again before the insured takes it on.
    if (!checkNamePrints(ui->txtOwner)) {
        return;
    }
    // The insured takes the owner's name only while the insured's box is still empty.
    if (ui->txtInsurant->text().trimmed().isEmpty()) {
        ui->txtInsurant->setText(ui->txtOwner->text());
    }
}

// A wrong owner's date is told as the insured's is before it goes; an empty
// box has nothing to tell (the generation asks for the date).
void frmMerge::txtOwnerDOB_LostFocus()
{
    const QDate today = Clock::today();
    if (ui->txtOwnerDOB->text().trimmed().isEmpty()) {
        ui->txtOwnerDOB->clear();
        ui->txtOwnerAge->clear();
        return;
    }
    const std::optional<QDate> date = parseDate(ui->txtOwnerDOB->text());
    if (!date) {
        ShowDateFormatError(ui->txtOwnerDOB, ui->txtOwnerAge);
        return;
    }
    // A future date is refused; unlike the insured's date, there is no upper age limit here.
    if (*date > today) {
        ShowRuleError(ui->txtOwnerDOB, ui->txtOwnerAge);
        return;
    }
    ui->txtOwnerDOB->setText(formatDate(*date));
    ui->txtOwnerAge->setText(QString::number(GetFullYears(*date, today)));
    // An empty insured's date takes the owner's date and age, and the union list is refilled for
    // that insured.
    if (ui->txtInsurantDOB->text().trimmed().isEmpty()) {
        ui->txtInsurantDOB->setText(ui->txtOwnerDOB->text());
        ui->txtInsurantAge->setText(ui->txtOwnerAge->text());
        FillProductUnionList();
    }
}

void frmMerge::cmbOwnerGender_LostFocus()
{
    // The insured takes the owner's gender only while none is chosen, and the union list is then
    // refilled.
    if (ui->cmbOwnerGender->currentIndex() >= 0 && ui->cmbInsurantGender->currentIndex() < 0) {
        ui->cmbInsurantGender->setCurrentIndex(ui->cmbOwnerGender->currentIndex());
        FillProductUnionList();
    }
}

void frmMerge::txtInsurantDOB_LostFocus()
{
    if (IsValueIntact()) {
        return;
    }
    const QDate today = Clock::today();
    const std::optional<QDate> date = parseDate(ui->txtInsurantDOB->text());
    if (!date) {
        ShowDateFormatError(ui->txtInsurantDOB, ui->txtInsurantAge);
        ClearProductUnions();
        return;
    }
    // A future date or more than 100 full years is refused; the unions are cleared because they
    // depend on the insured.
    if (*date > today || GetFullYears(*date, today) > 100) {
        ShowRuleError(ui->txtInsurantDOB, ui->txtInsurantAge);
        ClearProductUnions();
        return;
    }
    ui->txtInsurantDOB->setText(formatDate(*date));
    ui->txtInsurantAge->setText(QString::number(GetFullYears(*date, today)));
    FillProductUnionList();
}

void frmMerge::cmbInsurantGender_LostFocus()
{
    if (!IsValueIntact()) {
        FillProductUnionList();
    }
}

void frmMerge::cmbProductUnion_LostFocus()
{
    if (IsValueIntact()) {
        return;
    }
    // A union refused by CheckUnionMinDays is unselected; otherwise the old plan is cleared before
    // the new union's rows are loaded.
    if (!CheckUnionMinDays()) {
        ClearComboSelection(ui->cmbProductUnion);
        return;
    }
    ClearPlan();
    ProductUnion* productUnion = nullptr;
    if (GetSelectedProductUnion(productUnion)) {
        LoadProductUnion(productUnion->ID);
    }
}

void frmMerge::cmbFreqOrTerm_LostFocus()
{
    if (!IsValueIntact()) {
        // A new frequency or paying term re-rates every row before the totals are updated.
        RecalculateAllPremiums();
        UpdatePremiumTotals();
    }
}

void frmMerge::txtSA_GotFocus()
{
    RememberFocusValue(ui->txtSA, FocusKind::Amount);
    SelectAllText();
    const int row = selectedRow();
    // The row is remembered on entry, because the selection can change before the box is left.
    nEditRow = row;
    // An edit is marked pending only when a row is selected.
    bNoPendingSA = row < 1;
}

void frmMerge::txtSA_LostFocus()
{
    // The pending mark is cleared first, so a later call from a row click does not run this step a
    // second time.
    bNoPendingSA = true;
    CheckNumberRange(ui->txtSA, FocusKind::Amount);
    if (IsValueIntact()) {
        return;
    }
    // Without a frequency, a term or a valid row, the amount cannot be rated, so the box is
    // emptied.
    if (ui->cmbPremFreq->currentIndex() < 0 || ui->cmbPayingTerm->currentIndex() < 0 || nEditRow < 1 ||
        nEditRow > rowCount()) {
        ui->txtSA->clear();
        return;
    }
    FixNonNegativeNumber(ui->txtSA);
    FixTwoDecimals(ui->txtSA);
    // The product ID sits in the row's first column under UserRole; nEditRow is 1-based, hence the
    // -1.
    const auto id =
        static_cast<std::int16_t>(ui->lvwMerge->topLevelItem(nEditRow - 1)->data(0, Qt::UserRole).toInt());
    // For the daily-allowance product, the typed amount is replaced by GetDailyAllowance's value;
    // with no value, a message is shown and the row's stored amount goes back into the box.
    if (id == kDailyAllowanceProductID) {
        const std::optional<std::int32_t> allowance = GetDailyAllowance(Val(ui->txtSA->text()));
        if (!allowance) {
            MsgBox(DailyAllowanceLimitMessage(), DailyAllowanceLimitTitle);
            SyncSelectedRow(nEditRow, false);
            return;
        }
        ui->txtSA->setText(QString::number(*allowance));
    }
    const Currency amount = currencyOf(ui->txtSA->text());
    // A limit's message that asks for another amount sends the agent back to the box.
    const AskAgain askAgain = askAgainIn(ui->txtSA);
    // The minors' cap is checked first; the main-product limit needs the row's premium, which
    // CalculateRowPremium leaves in curRowAnnualPremium.
    if (!checkMinorSALimitAndTell(insurantGender(), insurantAge(), id, payingTermCode(), amount, askAgain)) {
        SyncSelectedRow(nEditRow, false);
        return;
    }
    CalculateRowPremium(nEditRow);
    if (!CheckMainSALimit(insurantAge(), id, amount, curRowAnnualPremium, askAgain)) {
        // The row's amount comes back into the box, selected for the amount
        // the message asks for.
        SyncSelectedRow(nEditRow, false);
        // This mark tells lvwMerge_RowClick to keep the refused row current.
        m_amountRefused = true;
        return;
    }
    // Once the amount is accepted, the box's value is written into the row and the totals are
    // updated.
    SyncSelectedRow(nEditRow, true);
    UpdatePremiumTotals();
}

void frmMerge::lvwMerge_RowClick(int row)
{
    guarded([this, row] {
        // The amount box's own leaving step runs before the row changes. A
        // refused amount keeps its row: the agent is sent back to it.
        const int editedRow = nEditRow;
        m_amountRefused = false;
        flushFocusEvents();
        // If the edit is still pending after the focus events are flushed, its leaving step has
        // not run, so it is run here.
        if (!bNoPendingSA) {
            txtSA_LostFocus();
        }
        if (m_amountRefused && editedRow >= 1 && editedRow <= rowCount()) {
            // The row is moved back under m_syncingRow, so the item-change handler does not treat
            // the move as a new click.
            m_syncingRow = true;
            ui->lvwMerge->setCurrentItem(ui->lvwMerge->topLevelItem(editedRow - 1));
            m_syncingRow = false;
            return;
        }
        // Otherwise the chosen row's values are loaded into the boxes.
        SyncSelectedRow(row, false);
    });
}

void frmMerge::txtAgentNo_LostFocus()
{
    const QString number = ui->txtAgentNo->text().trimmed();
    try {
        // The salesman fields open only for a valid number that belongs to a broker and not to an
        // agent.
        if (IsValidAgentNo(number) && !AgentExists(number) && BrokerExists(number)) {
            ShowMergeBizmanFields(true);
            ui->txtBizman->setFocus();
            return;
        }
    } catch (const Error& failure) {
        // Shown when the proposal is generated; leaving the box stays quiet.
        logFailure(QStringLiteral("txtAgentNo_LostFocus"), failure);
    }
    // A failed lookup also ends here, so the fields are hidden and emptied.
    ShowMergeBizmanFields(false);
}

}  // namespace corvane

// Rating of the product-combination form: the premium of each member row,
// the totals, and the boxes of the selected row.
#include "core/catalog.h"
#include "core/term_texts.h"
#include "platform/base/text_values.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_services.h"
#include "rating/main_limits.h"
#include "special_forms/merge_rows.h"
#include "special_forms/windows/frm_merge.h"
#include "special_forms/windows/frm_merge_helpers.h"
#include "ui_frm_merge.h"

namespace corvane {

using namespace merge_form;

void frmMerge::RecalculateAllPremiums()
{
    if (ui->cmbPremFreq->currentIndex() < 0 || ui->cmbPayingTerm->currentIndex() < 0) {
        return;
    }
    const std::int16_t age = insurantAge();
    const std::int16_t gender = insurantGender();
    // Every row is re-rated, also after one that fails its limit: a row left
    // with the premium of the old frequency or term would be printed wrongly.
    for (int row = 1; row <= rowCount(); ++row) {
        const Currency amount = rowAmount(row);
        if (amount <= Currency()) {
            continue;
        }
        QTreeWidgetItem* item = ui->lvwMerge->topLevelItem(row - 1);
        const auto id = static_cast<std::int16_t>(item->data(0, Qt::UserRole).toInt());
        Product* product = GetProductByID(id);
        if (product == nullptr) {
            continue;
        }
        const MemberPremium premium = RateMember(*product, amount, age, gender, payingTermCode(), premFreqCode());
        item->setText(kPremiumColumn, FormatAmount(premium.term));
        // The minimum's message asks for another amount: the amount box shows
        // the refused row and takes the agent back.
        const AskAgain askAgain = [this, item](const QString& text, const QString& title) {
            m_syncingRow = true;
            ui->lvwMerge->setCurrentItem(item);
            m_syncingRow = false;
            refuseAndAskAgain(ui->txtSA, text, title);
        };
        if (!CheckMainSALimit(age, id, product->SA, premium.annual, askAgain)) {
            item->setText(kAmountColumn, QStringLiteral("0.00"));
            item->setText(kPremiumColumn, QStringLiteral("0.00"));
        }
    }
    if (const int row = selectedRow(); row > 0) {
        SyncSelectedRow(row, false);
    }
}

void frmMerge::UpdatePremiumTotals()
{
    Currency current;
    for (int row = 1; row <= rowCount(); ++row) {
        current += rowPremium(row);
    }
    ui->txtFirstTermPremium->setText(FormatAmount(current));
    // A single premium counts once, as everywhere else a yearly premium is formed.
    ui->txtYearlyPremium->setText(ui->cmbPremFreq->currentIndex() < 0
                                      ? QString()
                                      : FormatAmount(GetYearlyPremium(current, premFreqCode())));
}

void frmMerge::CalculateRowPremium(int row)
{
    Product* product = nullptr;
    if (!GetRowProduct(row, product)) {
        ClearRowInputs();
        return;
    }
    const MemberPremium premium = RateMember(*product, currencyOf(ui->txtSA->text()), insurantAge(), insurantGender(),
                                             payingTermCode(), premFreqCode());
    curRowAnnualPremium = premium.annual;
    ui->txtTermPremium->setText(FormatAmount(premium.term));
}

bool frmMerge::GetRowProduct(int row, Product*& product) const
{
    if (row < 1 || row > rowCount()) {
        return false;
    }
    product = GetProductByID(static_cast<std::int16_t>(ui->lvwMerge->topLevelItem(row - 1)->data(0, Qt::UserRole).toInt()));
    return product != nullptr;
}

void frmMerge::SyncSelectedRow(int row, bool intoRow)
{
    if (row < 1 || row > rowCount()) {
        return;
    }
    QTreeWidgetItem* item = ui->lvwMerge->topLevelItem(row - 1);
    if (intoRow) {
        item->setText(kAmountColumn, FormatAmount(currencyOf(ui->txtSA->text())));
        item->setText(kPremiumColumn, FormatAmount(currencyOf(ui->txtTermPremium->text())));
    } else {
        ui->txtSA->setText(PlainAmount(rowAmount(row)));
        ui->txtTermPremium->setText(item->text(kPremiumColumn));
    }
    SetRowCaptions(row);
}

void frmMerge::SetRowCaptions(int row)
{
    // Without a row (the plan cleared) the captions and the amount box go back
    // to the plain sum assured: a moved allowance caption over an empty grid
    // names an amount no row has.
    const auto id = row >= 1 && row <= rowCount()
                        ? static_cast<std::int16_t>(ui->lvwMerge->topLevelItem(row - 1)->data(0, Qt::UserRole).toInt())
                        : std::int16_t{0};
    ui->lblPayingTerm->setText(PayingTermCaption(id));
    const bool allowance = id == kDailyAllowanceProductID;
    ui->lblSA->setText(allowance ? QStringLiteral("每日住院医疗津贴") : QStringLiteral("保额"));
    ui->txtSA->move(twipsToPixels(allowance ? 1800 : 960), ui->txtSA->y());
}

int frmMerge::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = ui->lvwMerge->selectedItems();
    return selected.isEmpty() ? -1 : ui->lvwMerge->indexOfTopLevelItem(selected.first()) + 1;
}

int frmMerge::rowCount() const
{
    return ui->lvwMerge->topLevelItemCount();
}

std::int16_t frmMerge::insurantAge() const
{
    return static_cast<std::int16_t>(GetIntegerPart(Val(ui->txtInsurantAge->text())));
}

std::int16_t frmMerge::insurantGender() const
{
    return static_cast<std::int16_t>(ui->cmbInsurantGender->currentIndex() + 1);
}

std::int16_t frmMerge::premFreqCode() const
{
    return itemCode(ui->cmbPremFreq);
}

std::int16_t frmMerge::payingTermCode() const
{
    return itemCode(ui->cmbPayingTerm);
}

Currency frmMerge::rowAmount(int row) const
{
    return currencyOf(ui->lvwMerge->topLevelItem(row - 1)->text(kAmountColumn));
}

Currency frmMerge::rowPremium(int row) const
{
    return currencyOf(ui->lvwMerge->topLevelItem(row - 1)->text(kPremiumColumn));
}

}  // namespace corvane

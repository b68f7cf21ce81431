// The lists of the product-combination form: the unions open to the
// insured, their members, frequencies and paying terms, and when to refill them.
#include "core/catalog.h"
#include "core/term_texts.h"
#include "platform/base/clock.h"
#include "platform/base/text_values.h"
#include "rating/main_limits.h"
#include "special_forms/merge_rows.h"
#include "special_forms/windows/frm_merge.h"
#include "special_forms/windows/frm_merge_helpers.h"
#include "ui_frm_merge.h"

namespace corvane {

using namespace merge_form;

// The union list and the whole plan are emptied first. The list stays empty when no gender is
// chosen, the birth date is unreadable, or the date lies after today; in that case the remembered
// date is left unchanged. Otherwise every union eligible at the insurant's age is added and none
// is selected.
void frmMerge::FillProductUnionList()
{
    ClearProductUnions();
    const std::optional<QDate> dob = parseDate(ui->txtInsurantDOB->text());
    if (ui->cmbInsurantGender->currentIndex() < 0 || !dob || *dob > Clock::today()) {
        return;
    }
    const std::int16_t age = insurantAge();
    QComboBox* list = ui->cmbProductUnion;
    for (const auto& productUnion : ProductUnions()) {
        if (!IsUnionEligible(*productUnion, age)) {
            continue;
        }
        // The list keeps its entries sorted by text.
        int at = 0;
        // Using <= puts a new entry after equal texts, so duplicates keep catalog order. For
        // example, inserting "B" into ["A", "C"] stops at index 1.
        while (at < list->count() && list->itemText(at) <= productUnion->DisplayName) {
            ++at;
        }
        list->insertItem(at, productUnion->DisplayName, static_cast<int>(productUnion->ID));
    }
    list->setCurrentIndex(-1);
    RememberInsurantDOB();
}

void frmMerge::ClearProductUnions()
{
    ClearPlan();
    ui->cmbProductUnion->clear();
}

void frmMerge::ClearPlan()
{
    // The flag is up while items vanish, so code reading it can tell these selection changes apart
    // from the agent's own.
    m_syncingRow = true;
    ui->lvwMerge->clear();
    m_syncingRow = false;
    ui->txtYearlyPremium->setText(QStringLiteral("0"));
    ui->txtFirstTermPremium->setText(QStringLiteral("0"));
    ClearRowInputs();
    ui->cmbPayingTerm->clear();
    ui->cmbPremFreq->clear();
}

void frmMerge::ClearRowInputs()
{
    ui->txtTermPremium->setText(QStringLiteral("0"));
    ui->txtSA->setText(QStringLiteral("0"));
    SetRowCaptions(0);
}

// A readable date becomes its midnight. An unreadable one becomes 01:01:01, which no midnight key
// can equal, so it never matches a stored readable date.
QDateTime frmMerge::dateKey(const QString& text) const
{
    if (const std::optional<QDate> date = parseDate(text)) {
        return QDateTime(*date, QTime(0, 0));
    }
    // No typed birth date equals this one.
    return QDateTime(QDate(2000, 1, 1), QTime(1, 1, 1));
}

void frmMerge::RememberInsurantDOB()
{
    dtUnionListDOB = dateKey(ui->txtInsurantDOB->text());
}

bool frmMerge::IsInsurantDOBChanged() const
{
    const std::optional<QDate> date = parseDate(ui->txtInsurantDOB->text());
    // An unreadable box always counts as changed, even when the stored key came from an unreadable
    // box too.
    return !date || dateKey(ui->txtInsurantDOB->text()) != dtUnionListDOB;
}

// The frequency and term lists are filled before the members. The first row is then selected with
// the flag up, and its zero amount and premium are copied into the row boxes.
void frmMerge::LoadProductUnion(std::int16_t unionID)
{
    FillFreqAndTermLists();
    FillMergeList(unionID);
    if (rowCount() > 0) {
        m_syncingRow = true;
        ui->lvwMerge->setCurrentItem(ui->lvwMerge->topLevelItem(0));
        ui->lvwMerge->scrollToItem(ui->lvwMerge->topLevelItem(0));
        m_syncingRow = false;
        SyncSelectedRow(1, false);
    }
}

// The members are read from 1 to GetProductCount, and each starts with an amount and premium of
// 0.00. An unknown union ID leaves the list empty.
void frmMerge::FillMergeList(std::int16_t unionID)
{
    m_syncingRow = true;
    ui->lvwMerge->clear();
    if (const ProductUnion* productUnion = GetProductUnionByID(unionID)) {
        const std::int16_t count = productUnion->GetProductCount();
        for (std::int16_t i = 1; i <= count; ++i) {
            const Product* member = productUnion->GetProduct(i);
            auto* item = new QTreeWidgetItem({member->DisplayName, QStringLiteral("0.00"), QStringLiteral("0.00")});
            item->setData(0, Qt::UserRole, static_cast<int>(member->ID));
            item->setTextAlignment(kAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(kPremiumColumn, Qt::AlignRight | Qt::AlignVCenter);
            ui->lvwMerge->addTopLevelItem(item);
        }
    }
    m_syncingRow = false;
}

// Frequencies come from the union alone, while paying terms depend on the union and the insurant's
// age. With no union selected, both lists stay empty and the keys are not remembered.
void frmMerge::FillFreqAndTermLists()
{
    ui->cmbPremFreq->clear();
    ui->cmbPayingTerm->clear();
    const std::int16_t age = insurantAge();
    ProductUnion* productUnion = nullptr;
    if (!GetSelectedProductUnion(productUnion)) {
        return;
    }
    for (const std::int16_t code : productUnion->PremFreq()) {
        ui->cmbPremFreq->addItem(GetPremFreqText(code), static_cast<int>(code));
    }
    for (const std::int16_t code : GetUnionPayingTerms(*productUnion, age)) {
        ui->cmbPayingTerm->addItem(GetTermText(code), static_cast<int>(code));
    }
    ui->cmbPremFreq->setCurrentIndex(-1);
    ui->cmbPayingTerm->setCurrentIndex(-1);
    RememberListKeys();
}

void frmMerge::RememberListKeys()
{
    dtListKeyDOB = dateKey(ui->txtInsurantDOB->text());
    nListKeyGender = ui->cmbInsurantGender->currentIndex();
    ProductUnion* productUnion = nullptr;
    // -1 stands for no union selected.
    nListKeyUnionID = GetSelectedProductUnion(productUnion) ? productUnion->ID : -1;
}

// Returns true when the birth date is unreadable or differs from its key, when the gender index
// differs, or when no union or a different union is now selected.
bool frmMerge::AreListKeysChanged() const
{
    if (!parseDate(ui->txtInsurantDOB->text()) || dateKey(ui->txtInsurantDOB->text()) != dtListKeyDOB ||
        ui->cmbInsurantGender->currentIndex() != nListKeyGender) {
        return true;
    }
    ProductUnion* productUnion = nullptr;
    return !GetSelectedProductUnion(productUnion) || productUnion->ID != nListKeyUnionID;
}

}  // namespace corvane

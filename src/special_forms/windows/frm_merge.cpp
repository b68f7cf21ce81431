#include "special_forms/windows/frm_merge.h"

#include "core/agent_records.h"
#include "core/catalog.h"
#include "core/term_texts.h"
#include "core/windows/frm_agent.h"
#include "core/windows/frm_main.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/messages.h"
#include "platform/base/text_values.h"
#include "platform/ui/drop_down_combo_box.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/program_end.h"
#include "platform/ui/program_version.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_services.h"
#include "rating/main_limits.h"
#include "special_forms/merge_rows.h"
#include "ui_frm_merge.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPointer>

namespace corvane {

namespace {

QPointer<frmMerge> g_mergeForm;

constexpr int kAmountColumn = 1;
constexpr int kPremiumColumn = 2;

// Drop-down and list events are not focus events: an error escaping them is
// shown like one escaping any other handler.
template <typename F>
void guarded(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        MsgBox(QStringLiteral("%1(%2)").arg(ShownReason(e)).arg(e.number()), QStringLiteral("错误"));
    }
}

Currency currencyOf(const QString& text)
{
    return Currency::fromDouble(Val(text));
}

std::int16_t itemCode(const QComboBox* combo)
{
    return static_cast<std::int16_t>(combo->currentData().toInt());
}

}  // namespace

frmMerge::frmMerge(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmMerge>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
    useEnterAsTab(this);

    for (QLineEdit* box : {ui->txtOwner, ui->txtOwnerDOB, ui->txtInsurant, ui->txtAgentNo}) {
        onGotFocus(box, [] { SelectAllText(); });
    }
    onGotFocus(ui->txtInsurantDOB, [this] {
        RememberFocusValue(ui->txtInsurantDOB, FocusKind::Date);
        SelectAllText();
    });
    for (QComboBox* list : {static_cast<QComboBox*>(ui->cmbInsurantGender), static_cast<QComboBox*>(ui->cmbProductUnion),
                            static_cast<QComboBox*>(ui->cmbPremFreq), static_cast<QComboBox*>(ui->cmbPayingTerm)}) {
        onGotFocus(list, [list] { RememberFocusValue(list, FocusKind::ListPosition); });
    }
    onGotFocus(ui->txtSA, [this] { txtSA_GotFocus(); });

    onLostFocus(ui->txtOwner, [this] { txtOwner_LostFocus(); });
    onLostFocus(ui->txtOwnerDOB, [this] { txtOwnerDOB_LostFocus(); });
    onLostFocus(ui->cmbOwnerGender, [this] { cmbOwnerGender_LostFocus(); });
    onLostFocus(ui->txtInsurantDOB, [this] { txtInsurantDOB_LostFocus(); });
    onLostFocus(ui->cmbInsurantGender, [this] { cmbInsurantGender_LostFocus(); });
    onLostFocus(ui->cmbProductUnion, [this] { cmbProductUnion_LostFocus(); });
    onLostFocus(ui->cmbPremFreq, [this] { cmbFreqOrTerm_LostFocus(); });
    onLostFocus(ui->cmbPayingTerm, [this] { cmbFreqOrTerm_LostFocus(); });
    onLostFocus(ui->txtSA, [this] { txtSA_LostFocus(); });
    onLostFocus(ui->txtAgentNo, [this] { txtAgentNo_LostFocus(); });

    onDropDown(ui->cmbProductUnion, [this] {
        guarded([this] {
            if (IsInsurantDOBChanged()) {
                FillProductUnionList();
            }
        });
    });
    for (DropDownComboBox* list : {ui->cmbPremFreq, ui->cmbPayingTerm}) {
        onDropDown(list, [this] {
            guarded([this] {
                if (AreListKeysChanged()) {
                    FillFreqAndTermLists();
                }
            });
        });
    }
    // A row chosen with the mouse or the keyboard loads its values into the boxes.
    connect(ui->lvwMerge, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_syncingRow && item != nullptr) {
            lvwMerge_RowClick(ui->lvwMerge->indexOfTopLevelItem(item) + 1);
        }
    });
    connect(ui->lvwMerge, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (!m_syncingRow && item != nullptr) {
            lvwMerge_RowClick(ui->lvwMerge->indexOfTopLevelItem(item) + 1);
        }
    });

    onClick(ui->cmdAgent, [this] { cmdAgent_Click(); });
    onClick(ui->cmdProcess, [this] { GenerateUnionProposal(); });
    onClick(ui->cmdReturn, [this] { cmdReturn_Click(); });

    InitMergeForm();
    RememberInsurantDOB();
    RememberListKeys();
    bNoPendingSA = true;
}

frmMerge::~frmMerge() = default;

frmMerge* frmMerge::showMergeForm()
{
    if (!g_mergeForm) {
        g_mergeForm = new frmMerge();
    }
    frmMerge* form = g_mergeForm;
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

void frmMerge::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        centreOnScreen(*this);
    }
}

void frmMerge::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && bEndOnClose) {
        EndProgram();
    }
}

// ---- Start and lists ------------------------------------------------------

void frmMerge::InitMergeForm()
{
    setWindowTitle(windowTitle() + QStringLiteral(" (") + versionNumberText() + QStringLiteral(")"));
    for (QComboBox* gender : {ui->cmbOwnerGender, ui->cmbInsurantGender}) {
        gender->clear();
        gender->addItems({QStringLiteral("男"), QStringLiteral("女")});
        gender->setCurrentIndex(-1);
    }
    ShowMergeBizmanFields(false);
    InitMergeList();
    ClearProductUnions();
}

void frmMerge::InitMergeList()
{
    QTreeWidget* list = ui->lvwMerge;
    list->clear();
    list->setColumnCount(3);
    list->setHeaderLabels({QStringLiteral("主险名称"), QStringLiteral("保额"), QStringLiteral("保费")});
    list->setColumnWidth(0, twipsToPixels(7000));
    list->setColumnWidth(kAmountColumn, twipsToPixels(1200));
    list->setColumnWidth(kPremiumColumn, twipsToPixels(1200));
    list->headerItem()->setTextAlignment(kAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
    list->headerItem()->setTextAlignment(kPremiumColumn, Qt::AlignRight | Qt::AlignVCenter);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->header()->setStretchLastSection(false);
}

void frmMerge::ShowMergeBizmanFields(bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->lblBizman), static_cast<QWidget*>(ui->txtBizman),
                       static_cast<QWidget*>(ui->lblBizmanMobile), static_cast<QWidget*>(ui->txtBizmanMobile)}) {
        w->setVisible(visible);
    }
    if (!visible) {
        ui->txtBizman->clear();
        ui->txtBizmanMobile->clear();
    }
}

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
}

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
    return !date || dateKey(ui->txtInsurantDOB->text()) != dtUnionListDOB;
}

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
    nListKeyUnionID = GetSelectedProductUnion(productUnion) ? productUnion->ID : -1;
}

bool frmMerge::AreListKeysChanged() const
{
    if (!parseDate(ui->txtInsurantDOB->text()) || dateKey(ui->txtInsurantDOB->text()) != dtListKeyDOB ||
        ui->cmbInsurantGender->currentIndex() != nListKeyGender) {
        return true;
    }
    ProductUnion* productUnion = nullptr;
    return !GetSelectedProductUnion(productUnion) || productUnion->ID != nListKeyUnionID;
}

// ---- Rating ----------------------------------------------------------------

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
        if (!CheckMainSALimit(age, id, product->SA, premium.annual)) {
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
    if (row < 1 || row > rowCount()) {
        return;
    }
    const auto id = static_cast<std::int16_t>(ui->lvwMerge->topLevelItem(row - 1)->data(0, Qt::UserRole).toInt());
    ui->lblPayingTerm->setText(PayingTermCaption(id));
    const bool allowance = id == kDailyAllowanceProductID;
    ui->lblSA->setText(allowance ? QStringLiteral("每日住院医疗津贴") : QStringLiteral("保额"));
    ui->txtSA->move(twipsToPixels(allowance ? 1800 : 960), ui->txtSA->y());
}

// ---- Checks for the generation ---------------------------------------------

bool frmMerge::CheckPersonInput()
{
    for (QLineEdit* box : {ui->txtOwner, ui->txtInsurant, ui->txtAgentNo}) {
        box->setText(box->text().trimmed());
    }
    if (ui->txtOwner->text().isEmpty() || ui->txtInsurant->text().isEmpty() ||
        !parseDate(ui->txtOwnerDOB->text()) || !parseDate(ui->txtInsurantDOB->text()) ||
        ui->cmbOwnerGender->currentIndex() < 0 || ui->cmbInsurantGender->currentIndex() < 0) {
        MsgBox(QStringLiteral("资料不全，请重新输入！"), QStringLiteral("警告"));
        ui->txtOwner->setFocus();
        return false;
    }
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
    productUnion = GetProductUnionByID(itemCode(ui->cmbProductUnion));
    return productUnion != nullptr;
}

// ---- Events ----------------------------------------------------------------

void frmMerge::txtOwner_LostFocus()
{
    ui->txtOwner->setText(ui->txtOwner->text().trimmed());
    if (ui->txtInsurant->text().trimmed().isEmpty()) {
        ui->txtInsurant->setText(ui->txtOwner->text());
    }
}

void frmMerge::txtOwnerDOB_LostFocus()
{
    const QDate today = Clock::today();
    const std::optional<QDate> date = parseDate(ui->txtOwnerDOB->text());
    if (!date || *date > today) {
        ui->txtOwnerDOB->clear();
        ui->txtOwnerAge->clear();
        return;
    }
    ui->txtOwnerDOB->setText(formatDate(*date));
    ui->txtOwnerAge->setText(QString::number(GetFullYears(*date, today)));
    if (ui->txtInsurantDOB->text().trimmed().isEmpty()) {
        ui->txtInsurantDOB->setText(ui->txtOwnerDOB->text());
        ui->txtInsurantAge->setText(ui->txtOwnerAge->text());
        FillProductUnionList();
    }
}

void frmMerge::cmbOwnerGender_LostFocus()
{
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
        RecalculateAllPremiums();
        UpdatePremiumTotals();
    }
}

void frmMerge::txtSA_GotFocus()
{
    RememberFocusValue(ui->txtSA, FocusKind::Amount);
    SelectAllText();
    const int row = selectedRow();
    nEditRow = row;
    bNoPendingSA = row < 1;
}

void frmMerge::txtSA_LostFocus()
{
    bNoPendingSA = true;
    CheckNumberRange(ui->txtSA, FocusKind::Amount);
    if (IsValueIntact()) {
        return;
    }
    if (ui->cmbPremFreq->currentIndex() < 0 || ui->cmbPayingTerm->currentIndex() < 0 || nEditRow < 1 ||
        nEditRow > rowCount()) {
        ui->txtSA->clear();
        return;
    }
    FixNonNegativeNumber(ui->txtSA);
    FixTwoDecimals(ui->txtSA);
    const auto id =
        static_cast<std::int16_t>(ui->lvwMerge->topLevelItem(nEditRow - 1)->data(0, Qt::UserRole).toInt());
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
    if (!CheckMinorSALimit(insurantGender(), insurantAge(), id, payingTermCode(), amount)) {
        SyncSelectedRow(nEditRow, false);
        return;
    }
    CalculateRowPremium(nEditRow);
    if (!CheckMainSALimit(insurantAge(), id, amount, curRowAnnualPremium)) {
        SyncSelectedRow(nEditRow, false);
        return;
    }
    SyncSelectedRow(nEditRow, true);
    UpdatePremiumTotals();
}

void frmMerge::lvwMerge_RowClick(int row)
{
    guarded([this, row] {
        // The amount box's own leaving step runs before the row changes.
        flushFocusEvents();
        if (!bNoPendingSA) {
            txtSA_LostFocus();
        }
        SyncSelectedRow(row, false);
    });
}

void frmMerge::txtAgentNo_LostFocus()
{
    const QString number = ui->txtAgentNo->text().trimmed();
    try {
        if (IsValidAgentNo(number) && !AgentExists(number) && BrokerExists(number)) {
            ShowMergeBizmanFields(true);
            ui->txtBizman->setFocus();
            return;
        }
    } catch (const Error& failure) {
        // Shown when the proposal is generated; leaving the box stays quiet.
        logFailure(QStringLiteral("txtAgentNo_LostFocus"), failure);
    }
    ShowMergeBizmanFields(false);
}

void frmMerge::cmdAgent_Click()
{
    const QString number = ui->txtAgentNo->text().trimmed();
    CurrentAgentNo = IsValidAgentNo(number) ? number : QString();
    {
        frmAgent editor(this);
        editor.exec();
    }
    if (!CurrentAgentNo.isEmpty()) {
        ui->txtAgentNo->setText(CurrentAgentNo);
    }
    ui->txtAgentNo->setFocus();
}

void frmMerge::cmdReturn_Click()
{
    bEndOnClose = false;
    close();
    ShowMainMenu(MenuButton::Merge);
}

// ---- Values of the boxes ---------------------------------------------------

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

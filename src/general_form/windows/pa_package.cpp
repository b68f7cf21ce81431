/*
 * Builds and drives the one-year accident package on frmGeneral. The constructor maps the five
 * package rider IDs to their rows of controls, and every routine finds a row by its ID through
 * findRow. The load calls tag the rows and fill their lists, the clear and enable routines reset
 * or switch rows, and the completeness tests read only the controls. Rating writes each premium
 * into its row's box and then re-totals the package and the form through frmGeneral. The limits
 * read the form's riderLimitBasis and MainAnnualPremium. m_clearingPAHCY lets ClearPAHCY untick
 * the main cover without its click reaction asking the agent.
 */
#include "general_form/windows/pa_package.h"

#include "core/catalog.h"
#include "general_form/rider_figures.h"
#include "general_form/windows/frm_general.h"
#include "general_form/windows/rider_entry.h"
#include "general_form/windows/rider_frame.h"
#include "platform/base/messages.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/window_services.h"
#include "rating/rider_limits.h"
#include "ui_frm_general.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace corvane {

namespace {

constexpr std::int16_t kPAProductID = 24;
// The loops in this file run from kPA_ADD to kPA_HMC by ID, so the five rider IDs must stay
// consecutive.
constexpr std::int16_t kPA_ADD = 101, kPA_CAB = 102, kPA_AMR = 103, kPA_HDB = 104, kPA_HMC = 105;

}  // namespace

PAPackage::PAPackage(frmGeneral& form) : m_form(form)
{
    Ui::frmGeneral& ui = *m_form.ui;
    // Only PA_ADD has an amount box; the other rows have a unit or plan list. asksMinDays makes
    // riderBox_Click run CheckMinDays for every row except PA_ADD.
    m_rows = {{
        {kPA_ADD, ui.chkPA_ADD, ui.cmbPA_ADDOCC, ui.txtPA_ADDSA, nullptr, ui.txtPA_ADDTermPremium, false},
        {kPA_CAB, ui.chkPA_CAB, ui.cmbPA_CABOCC, nullptr, ui.cmbPA_CABSA, ui.txtPA_CABTermPremium, true},
        {kPA_AMR, ui.chkPA_AMR, ui.cmbPA_AMROCC, nullptr, ui.cmbPA_AMRPLAN, ui.txtPA_AMRTermPremium, true},
        {kPA_HDB, ui.chkPA_HDB, ui.cmbPA_HDBOCC, nullptr, ui.cmbPA_HDBSA, ui.txtPA_HDBTermPremium, true},
        {kPA_HMC, ui.chkPA_HMC, ui.cmbPA_HMCOCC, nullptr, ui.cmbPA_HMCSA, ui.txtPA_HMCTermPremium, true},
    }};
    // The handlers capture references to elements of m_rows, so the rows must be filled first and
    // the object must never be copied or moved.
    connectHandlers();
}

void PAPackage::connectHandlers()
{
    Ui::frmGeneral& ui = *m_form.ui;
    QObject::connect(ui.chkPAHCY, &QCheckBox::toggled, m_scope.context(),
                     [this](bool ticked) { runReaction([&] { chkPAHCY_Click(ticked); }); });
    m_scope.onGotFocus(ui.chkPAHCY, [this] { chkPAHCY_GotFocus(); });
    m_scope.onLostFocus(ui.chkPAHCY, [this] { chkPAHCY_LostFocus(); });
    m_scope.onGotFocus(ui.cmbPAHCYOCC, [&ui] { RememberFocusValue(ui.cmbPAHCYOCC, FocusKind::ListPosition); });
    m_scope.onLostFocus(ui.cmbPAHCYOCC, [this] { cmbPAHCYOCC_LostFocus(); });
    m_scope.onGotFocus(ui.txtPAHCYSA, [&ui] { SelectAllText(ui.txtPAHCYSA); });
    m_scope.onLostFocus(ui.txtPAHCYSA, [this] { txtPAHCYSA_LostFocus(); });
    for (Row& row : m_rows) {
        QObject::connect(row.check, &QCheckBox::toggled, m_scope.context(),
                         [this, &row](bool ticked) { runReaction([&] { riderBox_Click(row, ticked); }); });
        m_scope.onGotFocus(row.occupation, [&row] { RememberFocusValue(row.occupation, FocusKind::ListPosition); });
        m_scope.onLostFocus(row.occupation, [this, &row] { occupation_LostFocus(row); });
        // A row's lost-focus check goes on its amount box, or on its list when it has no amount
        // box.
        QWidget* amount = row.amount != nullptr ? static_cast<QWidget*>(row.amount) : row.units;
        m_scope.onLostFocus(amount, [this, &row] { amount_LostFocus(row); });
    }
    // Only PA_ADD's amount box selects its text on entry.
    m_scope.onGotFocus(ui.txtPA_ADDSA, [&ui] { SelectAllText(ui.txtPA_ADDSA); });
    QObject::connect(ui.chkPA_HMCSocialInsurance, &QCheckBox::toggled, m_scope.context(),
                     [this](bool ticked) { runReaction([&] { chkPA_HMCSocialInsurance_Click(ticked); }); });
}

PAPackage::Row* PAPackage::findRow(std::int16_t riderID)
{
    for (Row& row : m_rows) {
        if (row.id == riderID) {
            return &row;
        }
    }
    return nullptr;
}

const PAPackage::Row* PAPackage::row(std::int16_t riderID) const
{
    // This reuses the non-const lookup; the row it returns is handed out as const.
    return const_cast<PAPackage*>(this)->findRow(riderID);
}

void PAPackage::SetPARiderTags()
{
    for (Row& row : m_rows) {
        setRiderTag(row.check, row.id);
    }
}

void PAPackage::FillPAHCYClasses()
{
    fillList(m_form.ui->cmbPAHCYOCC, occupationClassItems());
}

void PAPackage::FillPARiderCombos()
{
    Ui::frmGeneral& ui = *m_form.ui;
    for (const Row& row : m_rows) {
        fillList(row.occupation, occupationClassItems());
    }
    // CAB and HDB take 8 units here; the HMC list is filled by FillPA_HMCUnits, which takes the
    // social-insurance box into account.
    fillList(ui.cmbPA_CABSA, unitItems(8));
    fillList(ui.cmbPA_HDBSA, unitItems(8));
    fillList(ui.cmbPA_AMRPLAN, planItems());
}

void PAPackage::ClearPARider(std::int16_t riderID)
{
    Row* row = findRow(riderID);
    if (row == nullptr) {
        return;
    }
    // Unticking a ticked box runs its click reaction first, nested.
    row->check->setChecked(false);
    if (riderID == kPA_HMC) {
        m_form.ui->chkPA_HMCSocialInsurance->setChecked(false);
    }
    // A selection index of -1 leaves the class list, and the unit list where there is one, with
    // nothing selected.
    row->occupation->setCurrentIndex(-1);
    if (row->units != nullptr) {
        row->units->setCurrentIndex(-1);
    }
    if (row->amount != nullptr) {
        row->amount->clear();
    }
    row->premium->setText(QStringLiteral("0"));
}

void PAPackage::ClearPARiders()
{
    for (std::int16_t id = kPA_ADD; id <= kPA_HMC; ++id) {
        ClearPARider(id);
    }
}

void PAPackage::EnablePARider(std::int16_t riderID, bool enabled)
{
    Row* row = findRow(riderID);
    if (row == nullptr) {
        return;
    }
    row->check->setEnabled(enabled);
    if (riderID == kPA_HMC) {
        m_form.ui->chkPA_HMCSocialInsurance->setEnabled(enabled);
    }
    row->occupation->setEnabled(enabled);
    (row->amount != nullptr ? static_cast<QWidget*>(row->amount) : row->units)->setEnabled(enabled);
}

void PAPackage::DisablePARiders()
{
    for (std::int16_t id = kPA_ADD; id <= kPA_HMC; ++id) {
        EnablePARider(id, false);
    }
}

bool PAPackage::IsPAHCYComplete() const
{
    const Ui::frmGeneral& ui = *m_form.ui;
    return ui.chkPAHCY->isChecked() && ui.cmbPAHCYOCC->currentIndex() >= 0 && amountIn(ui.txtPAHCYSA) > Currency();
}

bool PAPackage::IsPAMainComplete() const
{
    const Ui::frmGeneral& ui = *m_form.ui;
    // This tests the package's own cover amount, not the main plan's amount, together with a
    // chosen main product.
    return ui.cmbProduct->currentIndex() >= 0 && amountIn(ui.txtPAHCYSA) != Currency();
}

bool PAPackage::IsPARiderComplete(std::int16_t riderID) const
{
    const Row* r = row(riderID);
    if (r == nullptr || !r->check->isChecked() || r->occupation->currentIndex() < 0) {
        return false;
    }
    // PA_ADD needs an amount above zero; every other rider needs a selection in its unit or plan
    // list.
    return r->amount != nullptr ? amountIn(r->amount) > Currency() : r->units->currentIndex() >= 0;
}

bool PAPackage::GetPAProduct(Product*& product) const
{
    product = GetProductByID(kPAProductID);
    return product != nullptr;
}

void PAPackage::GetPATerms(std::int16_t& coverTerm, std::int16_t& payingTerm) const
{
    // The package cover is always rated as one year of cover paid once.
    coverTerm = 1;
    payingTerm = 1;
}

std::int16_t PAPackage::GetPA_HDBUnits() const
{
    // An incomplete rider counts as 0 units, so the minors' rule in checkRiderAmount ignores it.
    return IsPARiderComplete(kPA_HDB) ? chosenUnits(m_form.ui->cmbPA_HDBSA) : std::int16_t{0};
}

std::int16_t PAPackage::GetPA_HMCUnits() const
{
    return IsPARiderComplete(kPA_HMC) ? chosenUnits(m_form.ui->cmbPA_HMCSA) : std::int16_t{0};
}

void PAPackage::CalcPAHCYPremium()
{
    Ui::frmGeneral& ui = *m_form.ui;
    const std::int16_t occupation = chosenPosition(ui.cmbPAHCYOCC);
    const Currency amount = amountIn(ui.txtPAHCYSA);
    // When the box is unticked, the class is at position 0, or the amount is at or below zero,
    // only the amount box is cleared; the package total is recomputed in every case.
    if (ui.chkPAHCY->isChecked() && occupation != 0 && amount > Currency()) {
        ui.txtPAHCYTermPremium->setText(plainNumber(PAHCYPremium(occupation, amount)));
    } else {
        ui.txtPAHCYSA->clear();
    }
    m_form.CalcPATotal();
}

void PAPackage::CalcPARiderPremium(std::int16_t riderID)
{
    Ui::frmGeneral& ui = *m_form.ui;
    // Without a main product and a package amount, the rider is cleared instead of priced.
    if (!IsPAMainComplete()) {
        ClearPARider(riderID);
        return;
    }
    const std::int16_t age = m_form.insurantAge();
    Product* product = nullptr;
    if (!m_form.GetSelectedProduct(product)) {
        return;
    }
    // When no frequency is chosen and the list has items, the first item is selected so that the
    // totals below have a frequency.
    if (ui.cmbPremFreq->currentIndex() < 0 && ui.cmbPremFreq->count() > 0) {
        ui.cmbPremFreq->setCurrentIndex(0);
    }
    Rider* rider = nullptr;
    Row* r = findRow(riderID);
    if (!m_form.riderFrame().GetRider(riderID, rider) || r == nullptr) {
        return;
    }
    if (IsPARiderComplete(riderID)) {
        std::int16_t occupation = chosenPosition(r->occupation);
        std::int16_t ratingAge = age;
        // PA_ADD is rated on its amount with age 0. PA_AMR is rated on its plan position. HMC adds
        // 600 to the class when social insurance is ticked, so class 2 becomes 602. The others are
        // rated on their units.
        switch (riderID) {
        case kPA_ADD:
            rider->SA = amountIn(r->amount);
            ratingAge = 0;
            break;
        case kPA_AMR:
            rider->SA = Currency(chosenPosition(r->units));
            break;
        case kPA_HMC:
            rider->SA = Currency(chosenUnits(r->units));
            if (ui.chkPA_HMCSocialInsurance->isChecked()) {
                occupation = static_cast<std::int16_t>(occupation + 600);
            }
            break;
        default:
            rider->SA = Currency(chosenUnits(r->units));
            break;
        }
        // The term and paying term are both 1, the same fixed terms that GetPATerms reports.
        const double annual = rider->GetPA_AnnualPremium(occupation, ratingAge, 1, 1);
        r->premium->setText(plainNumber(Currency::fromDouble(annual)));
    } else {
        r->premium->setText(QStringLiteral("0"));
    }
    // Whichever rider was just rated, the daily-allowance cap is checked whenever HDB carries a
    // premium.
    if (figureIn(ui.txtPA_HDBTermPremium) != Currency()) {
        m_form.riderFrame().CheckDailyAllowanceCap();
    }
    m_form.CalcPATotal();
    m_form.CalcTotals();
}

bool PAPackage::CheckPARiderQuota(std::int16_t riderID, Currency amount)
{
    const auto basis = m_form.riderLimitBasis();
    // When there is no limit basis, every amount is refused.
    if (!basis) {
        return false;
    }
    // When the main product is the package product itself, its premium counts as zero for the
    // limit. Only HMC's limit reads its class; every other rider uses level 1.
    const Currency mainPremium = basis->product->ID == kPAProductID ? Currency() : m_form.MainAnnualPremium;
    const std::int16_t level = riderID == kPA_HMC ? chosenPosition(m_form.ui->cmbPA_HMCOCC) : std::int16_t{1};
    return CheckPAHCYRiderSALimit(basis->age, basis->product->ID, basis->mainBase, mainPremium, riderID,
                                  basis->packageSA, basis->packagePremium, amount, level);
}

void PAPackage::SetPARiderAvailability()
{
    Ui::frmGeneral& ui = *m_form.ui;
    // Every rider is cleared and disabled first, so the checks below only ever switch riders on.
    ClearPARiders();
    DisablePARiders();
    Product* packageProduct = nullptr;
    GetPAProduct(packageProduct);
    const std::int16_t age = m_form.insurantAge();
    // With gender code 0, the riders stay cleared and disabled.
    if (m_form.genderCode() == 0) {
        return;
    }
    for (std::int16_t id = kPA_ADD; id <= kPA_HMC; ++id) {
        // Ages 0 to 60 enable all five riders, and minors then lose ADD and AMR. For example, age
        // 10 leaves CAB, HDB and HMC enabled, while age 61 enables none.
        if (0 <= age && age <= 60) {
            EnablePARider(id, true);
            if (age < 18) {
                EnablePARider(kPA_ADD, false);
                EnablePARider(kPA_AMR, false);
            }
        }
    }
    FillPA_HMCUnits(ui.chkPA_HMCSocialInsurance->isChecked());
    Product* product = nullptr;
    // The frame follows the selected product's LongTermLife flag. With no selected product it
    // follows the package product's flag, and it is enabled when the package product cannot be
    // found.
    if (m_form.GetSelectedProduct(product)) {
        EnablePAFrame(product->LongTermLife);
    } else {
        EnablePAFrame(packageProduct == nullptr || packageProduct->LongTermLife);
    }
    m_form.riderFrame().RememberRiderEnabled();
}

void PAPackage::SetPACABAMRAvailability(std::int16_t clickedRiderID)
{
    // CAB and AMR exclude each other: the other one is always cleared, and it is disabled while
    // the clicked one is ticked.
    const std::int16_t other = clickedRiderID == kPA_CAB ? kPA_AMR : kPA_CAB;
    ClearPARider(other);
    // findRow is dereferenced without a check, so this may only be called with 102 or 103.
    if (findRow(clickedRiderID)->check->isChecked()) {
        EnablePARider(other, false);
        return;
    }
    Product* product = nullptr;
    if (!m_form.GetSelectedProduct(product)) {
        return;
    }
    const Rider* rider = GetPARiderByID(other);
    if (rider == nullptr) {
        return;
    }
    const std::int16_t age = m_form.insurantAge();
    // At age 0 the rider needs MinAge 0 and enough days since birth. For example, with MinDays 30
    // a child born 20 days ago keeps the other rider disabled. At other ages the age must lie
    // within MinAge to MaxAge.
    const bool allowed = age == 0 ? rider->MinAge == 0 && daysSinceBirth(m_form.ui->txtInsurantDOB) >= rider->MinDays
                                  : rider->MinAge <= age && age <= rider->MaxAge;
    if (allowed) {
        EnablePARider(other, true);
    }
}

void PAPackage::EnablePAFrame(bool enabled)
{
    Ui::frmGeneral& ui = *m_form.ui;
    ui.chkPAHCY->setEnabled(enabled);
    ui.cmbPAHCYOCC->setEnabled(enabled);
    ui.txtPAHCYSA->setEnabled(enabled);
    for (Row& row : m_rows) {
        // Every package control, including the premium boxes, takes the same state.
        row.check->setEnabled(enabled);
        row.occupation->setEnabled(enabled);
        (row.amount != nullptr ? static_cast<QWidget*>(row.amount) : row.units)->setEnabled(enabled);
        row.premium->setEnabled(enabled);
    }
}

void PAPackage::FillPA_HMCUnits(bool socialInsurance)
{
    // With social insurance the HMC unit list offers 8 units; without it, 5.
    fillList(m_form.ui->cmbPA_HMCSA, unitItems(socialInsurance ? 8 : 5));
}

bool PAPackage::ConfirmCancelPAHCY()
{
    bool anyComplete = false;
    for (std::int16_t id = kPA_ADD; id <= kPA_HMC; ++id) {
        anyComplete = anyComplete || IsPARiderComplete(id);
    }
    // When no rider is complete there is nothing to lose, so the cancel goes ahead without asking.
    if (!anyComplete) {
        return true;
    }
    const MsgResult answer =
        MsgBox(QStringLiteral("PA主险已经添加附加险，选择取消PA主险,将同时取消所属的PA附加险。\r\n\r\n确实要取消？"),
               QStringLiteral("确认"), MsgButtons::YesNo);
    // Any answer other than Yes keeps the package; Yes clears every rider before the caller clears
    // the cover.
    if (answer != MsgResult::Yes) {
        return false;
    }
    ClearPARiders();
    return true;
}

void PAPackage::ClearPAHCY()
{
    Ui::frmGeneral& ui = *m_form.ui;
    // A clear of the program's own never asks the agent about the riders.
    const bool wasClearing = m_clearingPAHCY;
    // The previous flag is restored afterwards, so a nested clear leaves the outer clear's state
    // as it was.
    m_clearingPAHCY = true;
    // Unticking runs the click reaction at once; it sees the flag and skips the confirmation.
    ui.chkPAHCY->setChecked(false);
    ui.txtPAHCYSA->clear();
    ui.txtPAHCYTermPremium->setText(QStringLiteral("0"));
    ClearPARiders();
    m_clearingPAHCY = wasClearing;
    // The package total is shown apart from the form totals: both follow the clear.
    m_form.CalcPATotal();
    m_form.CalcTotals();
}

void PAPackage::ClearPAPackage()
{
    Ui::frmGeneral& ui = *m_form.ui;
    ClearPARiders();
    ui.txtSumPATermPremium->setText(QStringLiteral("0"));
    ui.txtPAHCYTermPremium->setText(QStringLiteral("0"));
    // Unlike ClearPAHCY, which empties the amount box, this writes the reset text into it.
    ui.txtPAHCYSA->setText(QStringLiteral("0"));
    // Rider clears may have totalled the main cover before its premium went.
    m_form.ShowTotalsAfterReset();
}

}  // namespace corvane

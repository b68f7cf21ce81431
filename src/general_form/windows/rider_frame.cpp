/*
 * Wires the nine general rider rows of frmGeneral to their handlers and decides which rows are
 * enabled for the chosen product, the persons' ages and the paying term. The constructor builds
 * m_rows in ID order and connects toggle and focus handlers that hold references into it; these
 * stay valid because the array lives inside the frame, which cannot be copied. An availability
 * pass clears and disables every row, enables the rows that the product and the catalog age limits
 * allow, and stores the CI, DP and WP result so that SetRiderEnabledByTerm can restore it. Ticks
 * and focus changes end in CalcRiderPremium, which rates from the controls each time.
 */
#include "general_form/windows/rider_frame.h"

#include "core/catalog.h"
#include "general_form/rider_figures.h"
#include "general_form/windows/frm_general.h"
#include "general_form/windows/pa_package.h"
#include "general_form/windows/rider_entry.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/window_services.h"
#include "rating/plan_rules.h"
#include "ui_frm_general.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <initializer_list>

namespace corvane {

namespace {

constexpr std::int16_t kADD = 1, kCAB = 2, kAMR = 3, kCI = 4, kDP = 5, kWP = 7, kFE111 = 8, kCVD01 = 9;

bool isOneOf(std::int16_t id, std::initializer_list<std::int16_t> ids)
{
    for (std::int16_t candidate : ids) {
        if (candidate == id) {
            return true;
        }
    }
    return false;
}

}  // namespace

RiderFrame::RiderFrame(frmGeneral& form) : m_form(form)
{
    Ui::frmGeneral& ui = *m_form.ui;
    // The rows are in ID order 1 to 9. CAB and AMR carry their amount as a units list instead of a
    // box, and only CI, DP, WDI and WP ask about the minimum age in days when ticked.
    m_rows = {{
        {kADD, ui.chkADD, ui.cmbADDOCC, ui.txtADDSA, nullptr, ui.txtADDTermPremium, false},
        {kCAB, ui.chkCAB, ui.cmbCABOCC, nullptr, ui.cmbCABSA, ui.txtCABTermPremium, false},
        {kAMR, ui.chkAMR, ui.cmbAMROCC, nullptr, ui.cmbAMRPlan, ui.txtAMRTermPremium, false},
        {kCI, ui.chkCI, ui.cmbCIType, ui.txtCISA, nullptr, ui.txtCITermPremium, true},
        {kDP, ui.chkDP, ui.cmbDPType, ui.txtDPSA, nullptr, ui.txtDPTermPremium, true},
        {6, ui.chkWDI, nullptr, ui.txtWDISA, nullptr, ui.txtWDITermPremium, true},
        {kWP, ui.chkWP, ui.cmbWPOCC, ui.txtWPTerm, nullptr, ui.txtWPTermPremium, true},
        {kFE111, ui.chkFE111, nullptr, ui.txtFE111SA, nullptr, ui.txtFE111TermPremium, false},
        {kCVD01, ui.chkCVD01, nullptr, ui.txtCVD01SA, nullptr, ui.txtCVD01TermPremium, false},
    }};
    // The CVD01 premium is a yearly amount in whole yuan: up to 12 digits,
    // plain or full-width as an input method types them, blanks after a digit
    // allowed ("6 0000" is read as 60000).
    ui.txtCVD01TermPremium->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(?:[0-9\\x{FF10}-\\x{FF19}][ \\x{3000}]*){0,12}")), ui.txtCVD01TermPremium));
    // Runs only after m_rows is filled, since each handler keeps a reference to its row.
    connectHandlers();
}

void RiderFrame::connectHandlers()
{
    Ui::frmGeneral& ui = *m_form.ui;
    for (Row& row : m_rows) {
        // runReaction shows any error the reaction raises to the agent, so it does not leave the
        // toggle signal.
        QObject::connect(row.check, &QCheckBox::toggled, m_scope.context(), [this, &row](bool ticked) {
            runReaction([&] { riderBox_Click(row, ticked); });
        });
        if (row.list != nullptr) {
            // Every row with a list rates again when that list loses focus; the WDI, FE111 and
            // CVD01 rows have no list.
            m_scope.onLostFocus(row.list, [this, &row] { list_LostFocus(row); });
        }
    }
    // Only these rows have an amount the agent types. The WP term and the FE111 amount are filled
    // by the program, and CAB and AMR take their amount from units lists that have their own
    // handlers below.
    for (std::int16_t id : {kADD, kCI, kDP, std::int16_t{6}, kCVD01}) {
        Row& row = *findRow(id);
        // CVD01's sum assured follows from the premium the agent types.
        QLineEdit* typed = id == kCVD01 ? row.premium : row.amount;
        m_scope.onLostFocus(typed, [this, &row] { amountBox_LostFocus(row); });
    }
    for (QLineEdit* box : {ui.txtADDSA, ui.txtCISA, ui.txtDPSA, ui.txtWDISA}) {
        m_scope.onGotFocus(box, [box] { SelectAllText(box); });
    }
    m_scope.onGotFocus(ui.txtCVD01TermPremium, [this] { txtCVD01TermPremium_GotFocus(); });
    m_scope.onLostFocus(ui.cmbCABSA, [this] { cmbCABSA_LostFocus(); });
    m_scope.onLostFocus(ui.cmbAMRPlan, [this] { cmbAMRPlan_LostFocus(); });
    // The index at focus time is kept so that the lost-focus handler rates CVD01 again only when
    // the agent picks another period.
    m_scope.onGotFocus(ui.Cmb_SecurityPer,
                       [this] { m_securityPerFocusIndex = m_form.ui->Cmb_SecurityPer->currentIndex(); });
    m_scope.onLostFocus(ui.Cmb_SecurityPer, [this] { Cmb_SecurityPer_LostFocus(); });
}

RiderFrame::Row* RiderFrame::findRow(std::int16_t riderID)
{
    for (Row& row : m_rows) {
        if (row.id == riderID) {
            return &row;
        }
    }
    return nullptr;
}

const RiderFrame::Row* RiderFrame::row(std::int16_t riderID) const
{
    // The cast lets the const lookup reuse findRow; the row is handed back as const.
    return const_cast<RiderFrame*>(this)->findRow(riderID);
}

void RiderFrame::SetRiderTags()
{
    for (Row& row : m_rows) {
        setRiderTag(row.check, row.id);
    }
}

void RiderFrame::FillRiderCombos()
{
    Ui::frmGeneral& ui = *m_form.ui;
    for (QComboBox* list : {ui.cmbADDOCC, ui.cmbCABOCC, ui.cmbAMROCC}) {
        fillList(list, occupationClassItems());
    }
    // The waiver's class list is filled once per form, never emptied.
    fillList(ui.cmbWPOCC, occupationClassItems(), false);
    fillList(ui.cmbCABSA, unitItems(8));
    fillList(ui.cmbAMRPlan, planItems());
    ui.cmbCIType->clear();
    // The codes 800 and 900 go into the item data, where rateByTable reads them with chosenCode.
    // The shown texts come from GetCoverTypeText for CI and from GetCoverTypeName for DP.
    ui.cmbCIType->addItem(GetCoverTypeText(800), 800);
    ui.cmbCIType->addItem(GetCoverTypeText(900), 900);
    ui.cmbCIType->setCurrentIndex(-1);
    ui.cmbDPType->clear();
    ui.cmbDPType->addItem(GetCoverTypeName(800), 800);
    ui.cmbDPType->addItem(GetCoverTypeName(900), 900);
    ui.cmbDPType->setCurrentIndex(-1);
}

void RiderFrame::ClearRider(std::int16_t riderID)
{
    Row* row = findRow(riderID);
    if (row == nullptr) {
        return;
    }
    // Unticking a ticked box runs its click reaction first, nested.
    row->check->setChecked(false);
    if (row->list != nullptr) {
        row->list->setCurrentIndex(-1);
    }
    if (row->units != nullptr) {
        row->units->setCurrentIndex(-1);
    }
    if (row->amount != nullptr) {
        // FE111 and CVD01 show a computed sum assured, reset to 0.
        row->amount->setText(riderID == kFE111 || riderID == kCVD01 ? QStringLiteral("0") : QString());
    }
    // The premium box ends as 0, never empty, so figureIn adds nothing for this rider to the
    // waiver's sum.
    row->premium->setText(QStringLiteral("0"));
}

void RiderFrame::ClearRiders()
{
    for (std::int16_t id = 1; id <= 9; ++id) {
        ClearRider(id);
    }
}

void RiderFrame::EnableRider(std::int16_t riderID, bool enabled)
{
    Row* row = findRow(riderID);
    if (row == nullptr) {
        return;
    }
    row->check->setEnabled(enabled);
    if (row->list != nullptr) {
        row->list->setEnabled(enabled);
    }
    if (row->units != nullptr) {
        row->units->setEnabled(enabled);
    }
    // The waiver term and FE111's sum assured are the program's: they keep their state.
    if (row->amount != nullptr && riderID != kWP && riderID != kFE111) {
        row->amount->setEnabled(enabled);
    }
}

void RiderFrame::DisableRiders()
{
    for (std::int16_t id = 1; id <= 9; ++id) {
        EnableRider(id, false);
    }
}

void RiderFrame::SetRiderAvailability()
{
    // Every row starts cleared and disabled. With no product or no gender code the pass ends here,
    // and the three availability flags keep their earlier values.
    ClearRiders();
    DisableRiders();
    Product* product = nullptr;
    if (!m_form.GetSelectedProduct(product) || m_form.genderCode() == 0) {
        return;
    }
    for (std::int16_t id = 1; id <= 9; ++id) {
        // Product 24 takes no general rider. A rider that the product cannot carry is skipped,
        // which also skips refilling its CI or DP list.
        if (product->ID == 24 || !product->CanCR(id)) {
            continue;
        }
        // The waiver goes by the owner's age and every other rider by the insured's. With a
        // catalog range of 18 to 60, an insured aged 61 leaves the row disabled.
        const std::int16_t age = id == kWP ? m_form.ownerAge() : m_form.insurantAge();
        const Rider* rider = GetRiderByID(id);
        // FE111 is further limited to gender code 2.
        if (rider != nullptr && rider->MinAge <= age && age <= rider->MaxAge &&
            (id != kFE111 || m_form.genderCode() == 2)) {
            EnableRider(id, true);
        }
        // Refills the CI or DP option list even when the row stays disabled; for other IDs it does
        // nothing.
        FillCIDPTypes(id, product->ID);
    }
    RememberRiderEnabled();
}

void RiderFrame::FillCIDPTypes(std::int16_t riderID, std::int16_t productID)
{
    Ui::frmGeneral& ui = *m_form.ui;
    if (riderID == kCI) {
        ui.cmbCIType->clear();
        // The options depend on the product: product 41 offers both codes for CI and product 3
        // only 800. A product in neither set leaves the list empty, so rateByTable finds no option
        // and shows 0.
        if (isOneOf(productID, {3, 7, 8, 20, 40, 41, 48, 49, 53, 66, 70, 71, 84, 100, 102, 105, 107})) {
            ui.cmbCIType->addItem(GetCoverTypeText(800), 800);
        }
        if (isOneOf(productID, {41, 53, 71, 100})) {
            ui.cmbCIType->addItem(GetCoverTypeText(900), 900);
        }
        ui.cmbCIType->setCurrentIndex(-1);
    } else if (riderID == kDP) {
        ui.cmbDPType->clear();
        if (isOneOf(productID, {3, 7, 8, 20, 40, 48, 49, 66, 84, 86, 104, 105})) {
            ui.cmbDPType->addItem(GetCoverTypeName(800), 800);
        }
        if (isOneOf(productID, {5, 6, 41, 53, 71, 100})) {
            ui.cmbDPType->addItem(GetCoverTypeName(900), 900);
        }
        ui.cmbDPType->setCurrentIndex(-1);
    }
}

void RiderFrame::SetWPAvailability()
{
    Product* product = nullptr;
    if (!m_form.GetSelectedProduct(product)) {
        ClearRider(kWP);
        EnableRider(kWP, false);
        return;
    }
    ClearRider(kWP);
    const Rider* rider = GetRiderByID(kWP);
    const std::int16_t owner = m_form.ownerAge();
    // Gender and the minimum-days rule play no part here, and WPAvailable is not updated.
    EnableRider(kWP, product->CanCR(kWP) && rider != nullptr && rider->MinAge <= owner && owner <= rider->MaxAge);
}

void RiderFrame::SetWPTerm()
{
    Ui::frmGeneral& ui = *m_form.ui;
    Product* product = nullptr;
    // Without a ticked waiver, the owner's age, a paying term or a product, the term is emptied,
    // and rateWP then shows 0.
    if (!ui.chkWP->isChecked() || ui.txtOwnerAge->text().isEmpty() || ui.cmbPayingTerm->currentIndex() < 0 ||
        !m_form.GetSelectedProduct(product)) {
        ui.txtWPTerm->clear();
        return;
    }
    std::int16_t cover = 0;
    std::int16_t pay = 0;
    m_form.GetTerms(cover, pay);
    // pay is the main plan's paying term from GetTerms. When WaiverTerm gives no term, the box is
    // emptied with the same effect.
    const std::optional<std::int16_t> term = WaiverTerm(m_form.ownerAge(), m_form.insurantAge(), pay);
    ui.txtWPTerm->setText(term ? QString::number(*term) : QString());
}

void RiderFrame::SetAMRCABAvailability(std::int16_t clickedRiderID)
{
    // CAB and AMR exclude each other: the other rider is cleared on every click and stays disabled
    // while the clicked one is ticked. clickedRiderID must be 2 or 3, because findRow's result is
    // used without a null test.
    const std::int16_t other = clickedRiderID == kCAB ? kAMR : kCAB;
    ClearRider(other);
    if (findRow(clickedRiderID)->check->isChecked()) {
        EnableRider(other, false);
        return;
    }
    Product* product = nullptr;
    if (!m_form.GetSelectedProduct(product) || !product->CanCR(other)) {
        return;
    }
    const Rider* rider = GetRiderByID(other);
    if (rider == nullptr) {
        return;
    }
    const std::int16_t age = m_form.insurantAge();
    // An insured of age 0 goes by days instead of years, and only when the rider's minimum age is
    // 0. For example, an insured born 10 days ago counts 11 by daysSinceBirth, so with MinDays 30
    // the rider stays disabled.
    const bool byYears = age != 0 && rider->MinAge <= age && age <= rider->MaxAge;
    const bool byDays =
        age == 0 && rider->MinAge == 0 && daysSinceBirth(m_form.ui->txtInsurantDOB) >= rider->MinDays;
    if (byYears || byDays) {
        EnableRider(other, true);
    }
}

void RiderFrame::RememberRiderEnabled()
{
    CIAvailable = m_form.ui->chkCI->isEnabled();
    DPAvailable = m_form.ui->chkDP->isEnabled();
    WPAvailable = m_form.ui->chkWP->isEnabled();
}

void RiderFrame::SetRiderEnabledByTerm()
{
    // Without a chosen paying term, or with a negative term from GetTerms, the enabled state stays
    // as it is.
    if (m_form.ui->cmbPayingTerm->currentIndex() < 0) {
        return;
    }
    std::int16_t cover = 0;
    std::int16_t pay = 0;
    m_form.GetTerms(cover, pay);
    if (pay < 0) {
        return;
    }
    // With pay 3, CI and DP are disabled and WP is enabled if WPAvailable is set; pay 2 disables
    // all three; pay 5 restores each one from its flag. A ticked box that is disabled here stays
    // ticked.
    if (pay <= 4) {
        EnableRider(kCI, false);
        EnableRider(kDP, false);
    } else {
        EnableRider(kCI, CIAvailable);
        EnableRider(kDP, DPAvailable);
    }
    EnableRider(kWP, pay > 2 && WPAvailable);
}

bool RiderFrame::HasCIDPCap() const
{
    Product* product = nullptr;
    // Products 48, 53, 71, 84, 86 and 100 answer true, and amountBox_LostFocus then gives CI and
    // DP the 200000 limit.
    return m_form.GetSelectedProduct(product) && isOneOf(product->ID, {48, 53, 71, 84, 86, 100});
}

bool RiderFrame::GetRider(std::int16_t riderID, Rider*& rider) const
{
    rider = GetRiderByID(riderID);
    return rider != nullptr;
}

void RiderFrame::riderBox_Click(Row& row, bool ticked)
{
    // The ID comes from the box's tag rather than from the row. Before SetRiderTags the tag reads
    // 0, and ClearRider(0) does nothing.
    const std::int16_t id = riderTag(row.check);
    if (!ticked) {
        // ClearRider unticks a box that is already unticked, which emits no second toggle.
        ClearRider(id);
    } else if (!m_form.IsMainPlanComplete() || (row.asksMinDays && !m_form.CheckMinDays(id))) {
        // Unticking runs this reaction again, nested, and clears the rider.
        row.check->setChecked(false);
    }
    // The switch runs whether the box ended ticked or not. An untick therefore rates the row to 0,
    // and a refused tick runs the switch twice: once nested and once here.
    switch (id) {
    case kCAB:
    case kAMR:
        CalcRiderPremium(id);
        SetAMRCABAvailability(id);
        break;
    case kWP:
        // The waiver is not rated here: SetWPTerm fills or empties its term, and CalcTotals rates
        // it.
        SetWPTerm();
        m_form.CalcTotals();
        break;
    default:
        CalcRiderPremium(id);
        break;
    }
}

void RiderFrame::list_LostFocus(Row& row)
{
    switch (row.id) {
    case kCI:
    case kDP:
        // CI and DP rate even with nothing chosen, which sets their premium to 0; the other rows
        // wait for a choice.
        CalcRiderPremium(riderTag(row.check));
        break;
    case kWP:
        // A change of the waiver's class reaches its premium only through CalcTotals.
        if (row.list->currentIndex() >= 0) {
            m_form.CalcTotals();
        }
        break;
    default:
        if (row.list->currentIndex() >= 0) {
            CalcRiderPremium(row.id);
        }
        break;
    }
}

}  // namespace corvane

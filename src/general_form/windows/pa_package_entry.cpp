// The accident package's reactions to the agent's entries (PAPackage).

#include "core/catalog.h"
#include "general_form/windows/frm_general.h"
#include "general_form/windows/pa_package.h"
#include "general_form/windows/rider_entry.h"
#include "platform/base/messages.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/window_services.h"
#include "rating/main_limits.h"
#include "rating/rider_limits.h"
#include "rating/rider_rules.h"
#include "ui_frm_general.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace corvane {

namespace {

constexpr std::int16_t kPAProductID = 24;
constexpr std::int16_t kPA_ADD = 101, kPA_CAB = 102, kPA_AMR = 103, kPA_HDB = 104, kPA_HMC = 105;

}  // namespace

void PAPackage::chkPAHCY_Click(bool ticked)
{
    Ui::frmGeneral& ui = *m_form.ui;
    if (!ticked && !m_clearingPAHCY) {
        if (ConfirmCancelPAHCY()) {
            ClearPAHCY();
        } else {
            // The agent keeps the package: nothing is cleared and the box stays ticked.
            const QSignalBlocker keep(ui.chkPAHCY);
            ui.chkPAHCY->setChecked(true);
        }
    }
    CalcPAHCYPremium();
}

void PAPackage::chkPAHCY_GotFocus()
{
    m_pahcyFocusValue = m_form.ui->chkPAHCY->isChecked() ? 1 : 0;
}

void PAPackage::chkPAHCY_LostFocus()
{
    Ui::frmGeneral& ui = *m_form.ui;
    const int value = ui.chkPAHCY->isChecked() ? 1 : 0;
    if (value == m_pahcyFocusValue) {
        return;
    }
    m_pahcyFocusValue = value;
    if (m_form.CheckMinDays(0)) {
        ClearPARiders();
        SetPARiderAvailability();
    } else {
        ClearComboSelection(ui.cmbProduct);
    }
}

void PAPackage::cmbPAHCYOCC_LostFocus()
{
    if (!IsValueIntact()) {
        CalcPAHCYPremium();
        // The class sets the cover's premium, which some riders' limits read.
        if (IsPAHCYComplete()) {
            RecheckPARiders();
        }
        // The form totals hold the package premium too.
        m_form.CalcTotals();
    }
}

void PAPackage::switchOffPA_AMR()
{
    Ui::frmGeneral& ui = *m_form.ui;
    for (QWidget* control : std::initializer_list<QWidget*>{ui.chkPA_AMR, ui.lblPAAMROCC, ui.cmbPA_AMROCC, ui.Label3,
                                                             ui.cmbPA_AMRPLAN, ui.lblPAAMRTermPremium,
                                                             ui.txtPA_AMRTermPremium}) {
        control->setEnabled(false);
    }
}

void PAPackage::refuseMainCoverAmount()
{
    // A refused amount takes the package riders with it, and both totals follow.
    Ui::frmGeneral& ui = *m_form.ui;
    ClearPARiders();
    ui.txtPAHCYSA->clear();
    ui.txtPAHCYTermPremium->setText(QStringLiteral("0"));
    m_form.CalcPATotal();
    m_form.CalcTotals();
}

void PAPackage::txtPAHCYSA_LostFocus()
{
    Ui::frmGeneral& ui = *m_form.ui;
    CheckNumberRange(ui.txtPAHCYSA, FocusKind::Amount);
    if (ui.cmbPAHCYOCC->currentIndex() < 0 || !ui.chkPAHCY->isChecked() || !IsPAMainComplete()) {
        // An amount of 0 or no number leaves a package that cannot take
        // riders: riders ticked before go with it, as with any refusal.
        bool ridersTicked = false;
        for (const Row& row : m_rows) {
            ridersTicked = ridersTicked || row.check->isChecked();
        }
        if (ridersTicked) {
            refuseMainCoverAmount();
            return;
        }
        ui.txtPAHCYSA->clear();
        ui.txtPAHCYTermPremium->setText(QStringLiteral("0"));
        m_form.CalcPATotal();
        m_form.CalcTotals();
        return;
    }
    FixNonNegativeNumber(ui.txtPAHCYSA);
    FixTwoDecimals(ui.txtPAHCYSA);

    const std::int16_t gender = m_form.genderCode();
    const std::int16_t age = m_form.insurantAge();
    Product* product = nullptr;
    if (!m_form.GetSelectedProduct(product)) {
        return;
    }
    const std::int16_t productID = product->ID;
    std::int16_t cover = 0;
    std::int16_t pay = 0;
    m_form.GetTerms(cover, pay);
    const Currency coverSA = amountIn(ui.txtPAHCYSA);

    switchOffPA_AMR();

    // The main sum assured of the minors' tests: the form's own amount.
    Currency mainSA = amountIn(ui.txtSA);
    if (productID == 102) {
        mainSA = Currency::fromDouble(mainSA.toDouble() / 2.0);
    }
    if (age < 18) {
        Currency cap;
        switch (productID) {
        case 48:
        case 53:
        case 71:
        case 86:
        case 100:
            cap = Currency(100000);
            break;
        case 105:
            cap = Currency(50000);
            break;
        case 84:
            mainSA = Currency::fromDouble(mainSA.toDouble() * pay * 1.1);
            cap = Currency(100000);
            break;
        default:
            break;
        }
        if (cap != Currency() && mainSA + coverSA > cap) {
            MsgBox(QStringLiteral("超过未成年人最大限制"));
            m_form.ClearMainPlanAmounts();
            ClearPAPackage();
            return;
        }
        EnablePARider(kPA_ADD, false);
        EnablePARider(kPA_AMR, false);
        ui.chkPA_HMCSocialInsurance->setEnabled(false);
    }
    // A limit's message that asks for another amount sends the agent back to the emptied box.
    const AskAgain askAgain = askAgainIn(ui.txtPAHCYSA);
    if (!checkMinorSALimitAndTell(gender, age, kPAProductID, 1, coverSA, askAgain)) {
        refuseMainCoverAmount();
        return;
    }
    CalcPAHCYPremium();
    if (!CheckMainSALimit(age, kPAProductID, coverSA, figureIn(ui.txtPAHCYTermPremium), askAgain)) {
        refuseMainCoverAmount();
        return;
    }
    MinorLimitArgs args;
    args.ProductID = productID;
    args.Gender = gender;
    args.Age = age;
    args.MainSA = mainSA;
    args.PayingTerm = pay;
    args.PAHCYSA = coverSA;
    args.FromPAHCYBox = true;
    if (!CheckMinorDeathBenefitLimit(args, askAgain)) {
        refuseMainCoverAmount();
        return;
    }
    RecheckPARiders();
    m_form.CalcTotals();
}

// The package riders' limits follow the main plan's amount and premium and
// the main cover's: a rider accepted under larger ones may no longer fit, and
// it must not stay (and print) beyond its limit. It is refused as its own
// check refuses it: the limit's message, its amount taken back, its premium
// and the totals recomputed.
void PAPackage::RecheckPARiders()
{
    for (Row& row : m_rows) {
        if (!IsPARiderComplete(row.id)) {
            continue;
        }
        if (!CheckPARiderQuota(row.id, riderAmount(row))) {
            resetRiderAmount(row);
            CalcPARiderPremium(row.id);
        }
    }
}

void PAPackage::resetRiderAmount(Row& row)
{
    if (row.amount != nullptr) {
        row.amount->clear();
    } else {
        ClearComboSelection(row.units);
    }
}

void PAPackage::riderBox_Click(Row& row, bool ticked)
{
    const std::int16_t id = riderTag(row.check);
    if (!ticked) {
        ClearPARider(id);
    } else if (!IsPAMainComplete() || !CheckPAHCYRiderAllowed(id, IsPAHCYComplete()) ||
               (row.asksMinDays && !m_form.CheckMinDays(id))) {
        // Unticking runs this reaction again, nested, and clears the rider.
        row.check->setChecked(false);
    }
    CalcPARiderPremium(id);
    if (id == kPA_CAB || id == kPA_AMR) {
        SetPACABAMRAvailability(id);
    }
}

// A rider's limit may read its class (HMC's does): a new class is checked as
// a new amount is, so that its premium never stands beside units it refuses.
void PAPackage::occupation_LostFocus(Row& row)
{
    if (row.occupation->currentIndex() < 0) {
        return;
    }
    if (!IsValueIntact() && IsPARiderComplete(row.id) && !checkRiderAmount(row)) {
        resetRiderAmount(row);
    }
    CalcPARiderPremium(row.id);
}

// What a rider's limit measures: PA_ADD's amount, PA_AMR's plan, the others' units.
Currency PAPackage::riderAmount(const Row& row)
{
    switch (row.id) {
    case kPA_ADD:
        return amountIn(row.amount);
    case kPA_AMR:
        return Currency(chosenPosition(row.units));
    default:
        return Currency(chosenUnits(row.units));
    }
}

bool PAPackage::checkRiderAmount(const Row& row)
{
    const Ui::frmGeneral& ui = *m_form.ui;
    const Currency amount = riderAmount(row);
    const bool countsPoints = row.id == kPA_CAB || row.id == kPA_AMR || row.id == kPA_HDB;
    const bool minorsRule = row.id == kPA_CAB || row.id == kPA_HDB || row.id == kPA_HMC;
    bool accepted = CheckPARiderQuota(row.id, amount);
    if (accepted && countsPoints) {
        accepted = CheckPAHCYAccidentMedicalPoints(chosenUnits(ui.cmbPA_CABSA), chosenPosition(ui.cmbPA_AMRPLAN),
                                                   chosenUnits(ui.cmbPA_HDBSA));
    }
    if (accepted && minorsRule) {
        const std::int16_t otherUnits =
            row.id == kPA_HDB ? GetPA_HMCUnits() : row.id == kPA_HMC ? GetPA_HDBUnits() : std::int16_t{0};
        accepted = CheckMinorPAHCYRiderSA(row.id, m_form.insurantAge(), amount, Currency(),
                                          Currency(otherUnits));
        if (!accepted) {
            MsgBox(QStringLiteral("不符合附加险保额限制规则"), QStringLiteral("警告"));
        }
    }
    return accepted;
}

void PAPackage::amount_LostFocus(Row& row)
{
    if (row.amount != nullptr) {
        CheckNumberRange(row.amount, FocusKind::Amount);
    }
    const bool ready = IsPAMainComplete() && row.check->isChecked() && row.occupation->currentIndex() >= 0 &&
                       (row.id != kPA_AMR || row.units->currentIndex() >= 0);
    if (!ready) {
        resetRiderAmount(row);
        row.premium->setText(QStringLiteral("0"));
        return;
    }
    if (row.amount != nullptr) {
        FixNonNegativeNumber(row.amount);
        FixTwoDecimals(row.amount);
    }

    if (!checkRiderAmount(row)) {
        resetRiderAmount(row);
    }
    CalcPARiderPremium(row.id);
    if (row.id == kPA_ADD) {
        CalcPAHCYPremium();
    }
}

void PAPackage::chkPA_HMCSocialInsurance_Click(bool ticked)
{
    FillPA_HMCUnits(ticked);
    CalcPARiderPremium(kPA_HMC);
}

}  // namespace corvane

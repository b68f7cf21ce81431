/*
 * Drives the main plan's sum assured on frmGeneral. When the amount box loses focus,
 * txtSA_LostFocus cleans the text, applies the unit rule and the product-75 switches, runs the
 * minor limits and the main limit, and rates the plan through rateOrRefuse; at the end it rechecks
 * the package riders. rateMainPlan writes the term premium box and the form's MainAnnualPremium.
 * CalcTotals then sums the plan boxes and the package boxes into the two total boxes. Each refusal
 * goes through ClearMainPlanAmounts, which clears the riders and the main boxes but leaves the
 * package priced.
 */
#include "general_form/windows/main_plan_amounts.h"

#include "core/proposal_mode.h"
#include "general_form/main_plan_rules.h"
#include "general_form/windows/frm_general.h"
#include "general_form/windows/pa_package.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/base/rounding.h"
#include "platform/base/text_values.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/window_services.h"
#include "rating/main_limits.h"
#include "rating/plan_rules.h"
#include "rating/premium_rating.h"
#include "ui_frm_general.h"

namespace corvane {

namespace {

// The text written into every amount, premium and total box when it is reset.
const QString kZero = QStringLiteral("0");

}  // namespace

MainPlanAmounts::MainPlanAmounts(frmGeneral& form) : m_form(form)
{
    // Connecting in the constructor means the form's ui must already be set up, because ui->txtSA
    // is read here.
    connectHandlers();
}

void MainPlanAmounts::connectHandlers()
{
    QLineEdit* sa = m_form.ui->txtSA;
    // The value is remembered on entry so that the IsValueIntact test in txtSA_LostFocus can skip
    // re-rating an unchanged amount; all the text is then selected so that typing replaces it.
    m_scope.onGotFocus(sa, [sa] {
        RememberFocusValue(sa, FocusKind::Amount);
        SelectAllText(sa);
    });
    m_scope.onLostFocus(sa, [this] { txtSA_LostFocus(); });
}

bool MainPlanAmounts::IsMainPlanComplete() const
{
    const Ui::frmGeneral* ui = m_form.ui;
    // All three lists must have a selection and the amount must differ from a default Currency; a
    // negative amount still passes this test, unlike the above-zero test of IsPAHCYComplete.
    return ui->cmbProduct->currentIndex() >= 0 && ui->cmbPremFreq->currentIndex() >= 0 &&
           ui->cmbPayingTerm->currentIndex() >= 0 && currencyOfText(ui->txtSA->text()) != Currency();
}

void MainPlanAmounts::ClearMainPlanAmounts()
{
    // The riders are cleared before the main boxes are zeroed, because their premiums were rated
    // against the main amount that is being reset here.
    m_form.ClearRiders();
    Ui::frmGeneral* ui = m_form.ui;
    ui->txtYearlyPremium->setText(kZero);
    ui->txtSumTermPremium->setText(kZero);
    ui->txtTermPremium->setText(kZero);
    ui->txtSA->setText(kZero);
    // The package is a cover of its own and stays priced: the totals keep counting it.
    ShowTotalsAfterReset();
}

void MainPlanAmounts::disableAMRRow()
{
    Ui::frmGeneral* ui = m_form.ui;
    for (QWidget* control : {static_cast<QWidget*>(ui->chkAMR), static_cast<QWidget*>(ui->lblAMROCC),
                             static_cast<QWidget*>(ui->cmbAMROCC), static_cast<QWidget*>(ui->lblAMRPlan),
                             static_cast<QWidget*>(ui->cmbAMRPlan), static_cast<QWidget*>(ui->lblAMRTermPremium),
                             static_cast<QWidget*>(ui->txtAMRTermPremium)}) {
        // Each of the seven controls of the AMR rider row is switched off.
        control->setEnabled(false);
    }
}

void MainPlanAmounts::txtSA_LostFocus()
{
    Ui::frmGeneral* ui = m_form.ui;
    // The range check runs on every lost focus, before any of the early returns below.
    CheckNumberRange(ui->txtSA, FocusKind::Amount);
    // ForceSACheck is a one-shot flag: only this pass skips the unchanged-value shortcut, and it
    // is cleared so that the next lost focus behaves normally again.
    if (m_form.ForceSACheck) {
        m_form.ForceSACheck = false;
    } else if (IsValueIntact() && IsNumeric(ui->txtSA->text())) {
        // Text that is no number reads as 0 like a reset box, but must not
        // stay on screen as if it were an amount: it is always cleaned.
        return;
    }
    // The text is normalised before it is read back as currency and before any rule sees it.
    FixNonNegativeNumber(ui->txtSA);
    FixTwoDecimals(ui->txtSA);
    // For example, with no paying term chosen, the amount and the whole main plan are reset
    // instead of rated.
    if (!IsMainPlanComplete()) {
        ClearMainPlanAmounts();
        return;
    }

    Product* product = nullptr;
    if (!m_form.GetSelectedProduct(product)) {
        ClearMainPlanAmounts();
        return;
    }
    const std::int16_t gender = m_form.genderCode();
    const std::int16_t age = m_form.insurantAge();
    std::int16_t coverTerm = 0;
    std::int16_t payingTerm = 0;
    m_form.GetTerms(coverTerm, payingTerm);
    Currency sa = currencyOfText(ui->txtSA->text());

    // The AMR row is switched off for every amount that reaches this point, and nothing below
    // turns it back on.
    disableAMRRow();
    // The box is rewritten whenever the rule changes the amount. This happens before the refusal
    // check, so a refused amount is replaced first and then cleared.
    const UnitRuleResult unit = applyUnitRule(product->ID, sa);
    if (unit.amount != sa) {
        sa = unit.amount;
        ui->txtSA->setText(sa.toString(0));  // every step leaves whole yuan
    }
    if (unit.refused) {
        MsgBox(dailyAllowanceMessage(), DailyAllowanceTitle);
        ClearMainPlanAmounts();
        return;
    }
    // Product 75 only. An amount of exactly 300000 switches off both CAB and AMR at any age. Any
    // other amount enables CAB for ages 18 and up, and for minors switches off only AMR. For
    // example, age 10 and 200000 leaves CAB as it was and disables AMR.
    if (product->ID == 75) {
        if (sa == Currency(300000)) {
            ui->chkCAB->setEnabled(false);
            ui->chkAMR->setEnabled(false);
        } else if (age >= 18) {
            ui->chkCAB->setEnabled(true);
        } else {
            ui->chkAMR->setEnabled(false);
        }
    }

    // A limit's message that asks for another amount sends the agent back to this box.
    const AskAgain askAgain = askAgainIn(ui->txtSA);
    if (!checkMinorSALimitAndTell(gender, age, product->ID, payingTerm, sa, askAgain)) {
        ClearMainPlanAmounts();
        return;
    }
    // Riders priced on the previous amount go before the new rating. When rateOrRefuse refuses, it
    // has already cleared everything, so a plain return is enough.
    m_form.ClearRiders();
    if (!rateOrRefuse()) return;
    // This limit must run after the rating, because it reads the MainAnnualPremium that
    // rateMainPlan has just stored.
    if (!CheckMainSALimit(age, product->ID, sa, m_form.MainAnnualPremium, askAgain)) {
        ClearMainPlanAmounts();
        return;
    }
    // The combined main-plus-package limit runs only when the package's main cover is complete.
    // FromPAHCYBox false marks the main amount box as the source of the check.
    if (m_form.IsPAHCYComplete()) {
        MinorLimitArgs args;
        args.ProductID = product->ID;
        args.Gender = gender;
        args.Age = age;
        args.MainSA = sa;
        args.PayingTerm = payingTerm;
        args.PAHCYSA = currencyOfText(ui->txtPAHCYSA->text());
        args.FromPAHCYBox = false;
        if (!CheckMinorDeathBenefitLimit(args, askAgain)) {
            ClearMainPlanAmounts();
            return;
        }
    }
    // The minors' total cap can clear both the main plan and the package.
    if (age < 18) CheckMinorLimit();
    // The package riders' limits read the main amount and premium just accepted.
    if (IsMainPlanComplete()) m_form.paPackage().RecheckPARiders();
}

void MainPlanAmounts::CalcMainPremium()
{
    // The accepted or refused result is not needed by callers of this entry point.
    rateOrRefuse();
}

bool MainPlanAmounts::rateOrRefuse()
{
    try {
        rateMainPlan();
        return true;
    } catch (const Error& e) {
        // Only an overflow is turned into a refusal; every other error goes on to the caller
        // unchanged.
        if (e.number() != ErrorNumber::Overflow) throw;
        // A premium or total that a currency cannot hold comes from an amount
        // as much out of range as one that overflows when typed: it is
        // refused the same way, never left beside the premium of the last amount.
        MsgBox(QStringLiteral("您输入的内容非法"), QStringLiteral("错误"));
        ClearMainPlanAmounts();
        return false;
    }
}

void MainPlanAmounts::rateMainPlan()
{
    Ui::frmGeneral* ui = m_form.ui;
    // When the plan is incomplete, all three main boxes are zeroed and no totals are computed.
    if (!IsMainPlanComplete()) {
        ui->txtTermPremium->setText(kZero);
        ui->txtSumTermPremium->setText(kZero);
        ui->txtYearlyPremium->setText(kZero);
        return;
    }
    Product* product = nullptr;
    const Currency sa = currencyOfText(ui->txtSA->text());
    // When no product is found or the amount is zero, only the term premium is zeroed, and the
    // totals are recomputed from whatever the rider and package boxes still hold.
    if (!m_form.GetSelectedProduct(product) || sa == Currency()) {
        ui->txtTermPremium->setText(kZero);
        CalcTotals();
        return;
    }
    // The amount is stored on the catalog's product object itself, so later reads of product->SA
    // see this value.
    product->SA = sa;

    std::int16_t age = m_form.insurantAge();
    const std::int16_t gender = m_form.genderCode();
    const auto premFreq = static_cast<std::int16_t>(ui->cmbPremFreq->currentData().toInt());
    const auto payingTerm = static_cast<std::int16_t>(ui->cmbPayingTerm->currentData().toInt());
    // The annuity age is used only for product 105. The typed value is clamped to the int16 range
    // before truncation, so "70.8" gives 70 and "-5" gives 0.
    const std::int16_t annuityAge = product->ID == 105 ? static_cast<std::int16_t>(GetIntegerPart(
                                                             std::clamp(Val(ui->CmbAnn_Age->currentText()), 0.0, 32767.0)))
                                                       : std::int16_t{0};
    if (m_form.mode() == ProposalModes::Joint) {
        // The joint age is measured from the man's age.
        const std::int16_t age2 = m_form.insurant2Age();
        // Gender code 1 takes the first insurant as the man; any other code takes the second.
        age = gender == 1 ? GetJointAge(age, age2) : GetJointAge(age2, age);
    }

    Currency annual = product->AnnualPremium(age, gender, payingTerm, annuityAge);
    if (product->ID == 86) {
        // The built-in critical-illness part is rated on half the sum assured.
        annual += Currency::fromDouble(
            CalcProductAnnualPremium(186, sa * 0.5, age, gender, payingTerm, annuityAge, true));
    }
    // The term premium follows the annual premium and the frequency code taken from the list's
    // item data.
    const Currency term = product->TermPremium(annual, premFreq);
    // For product 102, a term premium of 1234.50 is shown as "123.45", and the annual premium is
    // divided the same way before it is stored.
    if (product->ID == 102) {
        // Product 102 is rated per ten units and shown per unit.
        ui->txtTermPremium->setText(FormatNum(term.toDouble() / 10.0, 2));
        annual = Currency::fromDouble(annual.toDouble() / 10.0);
    } else {
        ui->txtTermPremium->setText(premiumText(term));
    }
    // The stored annual premium is read by CheckMainSALimit and by PAPackage::CheckPARiderQuota.
    m_form.MainAnnualPremium = annual;
    CalcTotals();
}

void MainPlanAmounts::CalcTotals()
{
    m_form.CalcRiderPremium(7);  // the waiver premium depends on all the others
    Ui::frmGeneral* ui = m_form.ui;
    // With no premium frequency chosen there is no period to total, so both total boxes show the
    // reset text.
    if (ui->cmbPremFreq->currentIndex() < 0) {
        ui->txtSumTermPremium->setText(kZero);
        ui->txtYearlyPremium->setText(kZero);
        return;
    }
    const Currency plan = planPremium();
    const Currency package = packagePremium();
    // The total boxes combine the plan premium and the package premium, using the form's premium
    // frequency.
    const ProposalTotals totals = proposalTotals(plan, package, m_form.GetPremFreq());
    ui->txtSumTermPremium->setText(premiumText(totals.termTotal));
    ui->txtYearlyPremium->setText(premiumText(totals.yearlyTotal));
}

void MainPlanAmounts::CalcPATotal()
{
    Ui::frmGeneral* ui = m_form.ui;
    if (ui->cmbPremFreq->currentIndex() < 0) {
        ui->txtSumPATermPremium->setText(kZero);
        return;
    }
    const Currency package = packagePremium();
    // The package total box shows the plain sum of the six package premium boxes.
    ui->txtSumPATermPremium->setText(premiumText(package));
}

void MainPlanAmounts::ShowTotalsAfterReset()
{
    // When nothing is priced, the totals are reset directly, which avoids the rider-7 re-rating
    // that CalcTotals would run.
    if (planPremium() == Currency() && packagePremium() == Currency()) {
        Ui::frmGeneral* ui = m_form.ui;
        ui->txtYearlyPremium->setText(kZero);
        ui->txtSumTermPremium->setText(kZero);
        return;
    }
    CalcTotals();
}

Currency MainPlanAmounts::planPremium() const
{
    const Ui::frmGeneral* ui = m_form.ui;
    // The main premium box plus nine rider premium boxes.
    return sumOfBoxValues({ui->txtTermPremium->text(), ui->txtADDTermPremium->text(), ui->txtCABTermPremium->text(),
                           ui->txtAMRTermPremium->text(), ui->txtCITermPremium->text(), ui->txtDPTermPremium->text(),
                           ui->txtWDITermPremium->text(), ui->txtWPTermPremium->text(),
                           ui->txtFE111TermPremium->text(), ui->txtCVD01TermPremium->text()});
}

Currency MainPlanAmounts::packagePremium() const
{
    const Ui::frmGeneral* ui = m_form.ui;
    // The package's main cover premium box plus its five rider premium boxes.
    return sumOfBoxValues({ui->txtPAHCYTermPremium->text(), ui->txtPA_ADDTermPremium->text(),
                           ui->txtPA_CABTermPremium->text(), ui->txtPA_AMRTermPremium->text(),
                           ui->txtPA_HDBTermPremium->text(), ui->txtPA_HMCTermPremium->text()});
}

void MainPlanAmounts::CheckMinorLimit()
{
    Ui::frmGeneral* ui = m_form.ui;
    // With an empty package amount there is no combined total to test.
    if (ui->txtPAHCYSA->text().isEmpty()) return;
    Product* product = nullptr;
    if (!m_form.GetSelectedProduct(product)) return;
    // No cap is returned for products that have no minors' total limit, and then nothing is
    // checked.
    const std::optional<Currency> cap = minorTotalCap(product->ID);
    if (!cap) return;
    const Currency total = currencyOfText(ui->txtSA->text()) + currencyOfText(ui->txtPAHCYSA->text());
    // For example, a cap of 100000 with a main amount of 80000 and a package amount of 30000 gives
    // 110000, so both the main plan and the package are cleared.
    if (total > *cap) {
        MsgBox(QStringLiteral("超过未成年人限制"));
        ClearMainPlanAmounts();
        m_form.ClearPAPackage();
    }
}

}  // namespace corvane

// Rating of the general riders and their amount limits (RiderFrame).

#include "general_form/rider_figures.h"
#include "general_form/windows/frm_general.h"
#include "general_form/windows/pa_package.h"
#include "general_form/windows/rider_entry.h"
#include "general_form/windows/rider_frame.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/base/rounding.h"
#include "platform/base/text_values.h"
#include "platform/ui/entry_helpers.h"
#include "rating/rider_limits.h"
#include "rating/rider_rules.h"
#include "ui_frm_general.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace corvane {

namespace {

constexpr std::int16_t kCAB = 2, kAMR = 3, kCI = 4, kDP = 5, kWDI = 6, kWP = 7, kFE111 = 8, kCVD01 = 9;

const QString kRiderLimitMessage = QStringLiteral("不符合附加险保额限制规则");
const QString kRiderLimitTitle = QStringLiteral("警告");

// A premium of one payment as the premium boxes show it: plus 0.0000001,
// rounded to one decimal, halves to even.
Currency onePaymentPremium(double premium)
{
    // The tiny addition tips exact halves upward: 12.25 becomes 12.2500001 and rounds to 12.3, not
    // to the even 12.2. A value such as 1234.5678 gives 1234.6.
    return Currency::fromDouble(Round(premium + 0.0000001, 1));
}

}  // namespace

void RiderFrame::CalcRiderPremium(std::int16_t riderID)
{
    // An incomplete main plan clears the rider. Its untick runs the click reaction, which calls
    // back here and clears again without a further toggle.
    if (!m_form.IsMainPlanComplete()) {
        ClearRider(riderID);
        return;
    }
    Product* product = nullptr;
    // Without a product, or further on without a catalog rider, the boxes are left untouched
    // rather than zeroed.
    if (!m_form.GetSelectedProduct(product)) {
        return;
    }
    Rider* rider = nullptr;
    if (!GetRider(riderID, rider)) {
        return;
    }
    switch (riderID) {
    case kWP:
        rateWP(*rider);
        break;
    case kFE111:
        rateFE111(*rider);
        break;
    case kCVD01:
        rateCVD01();
        break;
    default:
        // An ID without a row is not rated, though the allowance check and the totals below still
        // run.
        if (Row* row = findRow(riderID)) {
            rateByTable(*row, *rider);
        }
        break;
    }
    // Every rating checks the combined daily allowance, which may clear CAB, AMR and package
    // riders before the totals run.
    CheckDailyAllowanceCap();
    // The totals rate the waiver first; rating it must not call them back.
    if (riderID != kWP) {
        m_form.CalcTotals();
    }
}

void RiderFrame::rateByTable(Row& row, Rider& rider)
{
    Product* product = nullptr;
    m_form.GetSelectedProduct(product);
    std::int16_t cover = 0;
    std::int16_t pay = 0;
    m_form.GetTerms(cover, pay);
    const std::int16_t age = m_form.insurantAge();
    const std::int16_t gender = m_form.genderCode();
    const std::int16_t option = row.list != nullptr ? chosenPosition(row.list) : std::int16_t{0};
    // An unticked row, or a row whose list has no choice, shows 0. WDI has no list, so its option
    // stays 0 and passes this test.
    if (!row.check->isChecked() || (row.list != nullptr && option == 0)) {
        row.premium->setText(QStringLiteral("0"));
        return;
    }

    double annual = 0.0;
    switch (row.id) {
    // ADD is rated by class only: age 0, gender 1 and paying term 1, with the typed amount as SA.
    // An empty or non-positive amount shows 0.
    case 1: {
        const Currency amount = amountIn(row.amount);
        if (amount <= Currency()) {
            row.premium->setText(QStringLiteral("0"));
            return;
        }
        // rider.SA is set on the object that GetRider handed out, and the rating reads it from
        // there.
        rider.SA = amount;
        annual = rider.GetAnnualPremium(option, 0, 1, 1);
        break;
    }
    case kCAB:
    case kAMR:
        if (row.units->currentIndex() < 0) {
            row.premium->setText(QStringLiteral("0"));
            return;
        }
        // CAB's SA is the unit count shown (the entry "3" gives 3); AMR's SA is the plan position
        // (the second plan gives 2).
        rider.SA = Currency(row.id == kCAB ? chosenUnits(row.units) : chosenPosition(row.units));
        annual = rider.GetAnnualPremium(option, age, 1, 1);
        break;
    case kCI:
    case kDP:
        rider.SA = amountIn(row.amount);
        // CI and DP pass the option code, 800 or 900, rather than its position, together with the
        // main plan's paying term.
        annual = rider.GetAnnualPremium(chosenCode(row.list), age, gender, pay);
        break;
    case kWDI:
        rider.SA = amountIn(row.amount);
        // WDI has no option list and always uses table 1.
        annual = rider.GetAnnualPremium(1, age, gender, pay);
        break;
    default:
        // WP, FE111 and CVD01 are dispatched before this point, so the default leaves the premium
        // box untouched.
        return;
    }

    const Currency annualPremium = Currency::fromDouble(annual);
    // NoPremium is asked after the annual rating. A CI or DP with no rate for the paying term is
    // cleared with a message, and ClearRider's untick then rates it again to 0.
    if ((row.id == kCI || row.id == kDP) && rider.NoPremium()) {
        MsgBox(QStringLiteral("无相应缴费期限的费率，禁选该附加险"), QStringLiteral("消息"));
        ClearRider(row.id);
        return;
    }
    // TermPremium turns the annual amount into one payment at the form's frequency before the
    // one-decimal rounding.
    const Currency term = product->TermPremium(annualPremium, m_form.GetPremFreq());
    row.premium->setText(plainNumber(onePaymentPremium(term.toDouble())));
}

void RiderFrame::rateWP(Rider& rider)
{
    Ui::frmGeneral& ui = *m_form.ui;
    const std::int16_t occupation = chosenPosition(ui.cmbWPOCC);
    if (!ui.chkWP->isChecked() || occupation == 0 || ui.txtWPTerm->text().isEmpty()) {
        ui.txtWPTermPremium->setText(QStringLiteral("0"));
        return;
    }
    // An adult insured takes the adult waiver table, a minor the payor's.
    const std::int16_t table = (m_form.insurantAge() >= 18 ? 200 : 100) + occupation;
    // The rating uses the owner's age and the waiver term from txtWPTerm, not the main plan's
    // paying term.
    const Currency rate = Currency::fromDouble(
        rider.GetAnnualPremium(table, m_form.ownerAge(), m_form.genderCode(), wholeIn(ui.txtWPTerm)));
    // The waived premium: main plan and riders paid with it, one payment each.
    Currency waived;
    // CVD01 and the waiver itself are left out of the sum. figureIn reads each premium whole, so a
    // main premium beyond the typed range still counts in full.
    for (const QLineEdit* box : {ui.txtTermPremium, ui.txtADDTermPremium, ui.txtCABTermPremium,
                                 ui.txtAMRTermPremium, ui.txtCITermPremium, ui.txtDPTermPremium,
                                 ui.txtWDITermPremium, ui.txtFE111TermPremium}) {
        waived += figureIn(box);
    }
    // The rate is per 100 of waived premium: a rate of 1.5 on a waived 2000 gives 30.
    ui.txtWPTermPremium->setText(plainNumber(onePaymentPremium(rate.toDouble() * waived.toDouble() / 100.0)));
}

void RiderFrame::rateFE111(Rider& rider)
{
    Ui::frmGeneral& ui = *m_form.ui;
    if (!ui.chkFE111->isChecked()) {
        ui.txtFE111TermPremium->setText(QStringLiteral("0"));
        return;
    }
    Product* product = nullptr;
    m_form.GetSelectedProduct(product);
    std::int16_t cover = 0;
    std::int16_t pay = 0;
    m_form.GetTerms(cover, pay);
    // A fifth of the sum assured the form shows (the catalog's shared figure
    // may belong to another rating).
    ui.txtFE111SA->setText(plainNumber(onePaymentPremium(amountIn(ui.txtSA).toDouble() * 0.2)));
    // The fifth of the SA is rounded to one decimal like a premium (a main SA of 100000 gives
    // 20000). The rating then reads the SA back from the box, so it uses exactly the figure shown.
    rider.SA = figureIn(ui.txtFE111SA);
    // Uses table 1 with gender code 2, the only gender for which the availability pass enables
    // FE111.
    const Currency annual = Currency::fromDouble(rider.GetAnnualPremium(1, m_form.insurantAge(), 2, pay));
    const Currency term = product->TermPremium(annual, m_form.GetPremFreq());
    ui.txtFE111TermPremium->setText(plainNumber(onePaymentPremium(term.toDouble())));
}

void RiderFrame::rateCVD01()
{
    Ui::frmGeneral& ui = *m_form.ui;
    const auto zeroBoth = [&ui] {
        ui.txtCVD01TermPremium->setText(QStringLiteral("0"));
        ui.txtCVD01SA->setText(QStringLiteral("0"));
    };
    // When the box is unticked or has no positive premium, only the SA is zeroed; the typed
    // premium stays.
    if (!ui.chkCVD01->isChecked() || Val(ui.txtCVD01TermPremium->text()) <= 0) {
        ui.txtCVD01SA->setText(QStringLiteral("0"));
        return;
    }
    const std::optional<std::int32_t> premium = whole32Of(ui.txtCVD01TermPremium->text());
    if (!premium) {
        MsgBox(QStringLiteral("您输入的内容非法"), QStringLiteral("错误"));
        zeroBoth();
        return;
    }
    // Premiums go in steps of 100: 6050 is refused and both boxes are zeroed, while 6000 passes.
    if (*premium % 100 != 0) {
        MsgBox(QStringLiteral("保费必须按100元递增"));
        zeroBoth();
        return;
    }
    std::int16_t cover = 0;
    std::int16_t pay = 0;
    m_form.GetTerms(cover, pay);
    const std::int16_t age = m_form.insurantAge();
    // A period text that is no number reads as 0 and goes to the lookup as 0.
    const auto period = whole32Of(ui.Cmb_SecurityPer->currentText()).value_or(0);
    Currency perHundred;
    try {
        perHundred = CVD01SumAssuredPer100(age, m_form.genderCode(), static_cast<std::int16_t>(period), pay);
    } catch (const Error& error) {
        MsgBox(QStringLiteral("无法读取附加Cavendry重大疾病保险的费率：") + ShownReason(error),
               QStringLiteral("错误"));
        zeroBoth();
        return;
    }
    // The SA is the per-hundred figure times the premium over 100: 250 per hundred on a 6000
    // premium gives 15000.
    const Currency sumAssured = Currency::fromDouble(perHundred.toDouble() * *premium / 100.0);
    ui.txtCVD01SA->setText(plainNumber(sumAssured));
    // The SA is shown before the caps are tested. An insured aged 18 or under is held to 300000
    // and others to 800000; going over either cap shows the message and then zeroes both boxes.
    if (age <= 18) {
        if (sumAssured > Currency(300000)) {
            MsgBox(QStringLiteral("未成年人；保额超过30万限制"));
            zeroBoth();
        }
    } else if (sumAssured > Currency(800000)) {
        MsgBox(QStringLiteral("保额超过80万限制"));
        zeroBoth();
    }
}

bool RiderFrame::CheckRiderQuota(std::int16_t riderID, Currency amount)
{
    // Without a limit basis from the form the quota fails, and callers then clear the amount.
    const auto basis = m_form.riderLimitBasis();
    if (!basis) {
        return false;
    }
    return CheckRiderSALimit(basis->age, basis->product->ID, riderID, basis->mainBase, m_form.MainAnnualPremium,
                             basis->packageSA, basis->packagePremium, amount, 1);
}

void RiderFrame::CheckDailyAllowanceCap()
{
    Ui::frmGeneral& ui = *m_form.ui;
    Currency allowance;
    if (ui.chkCAB->isChecked()) {
        // Each CAB or HDB unit counts 25, and each AMR plan point counts 25 only when that AMR
        // shows a premium. For example, 4 CAB units and 2 HDB units give 150.
        allowance += Currency(25) * chosenUnits(ui.cmbCABSA);
    }
    if (ui.chkPA_CAB->isChecked()) {
        allowance += Currency(25) * chosenUnits(ui.cmbPA_CABSA);
    }
    if (ui.chkAMR->isChecked() && figureIn(ui.txtAMRTermPremium) != Currency()) {
        allowance += Currency(25) * AMRPlanPoints(chosenPosition(ui.cmbAMRPlan));
    }
    if (ui.chkPA_AMR->isChecked() && figureIn(ui.txtPA_AMRTermPremium) != Currency()) {
        allowance += Currency(25) * AMRPlanPoints(chosenPosition(ui.cmbPA_AMRPLAN));
    }
    if (ui.chkPA_HDB->isChecked()) {
        allowance += Currency(25) * chosenUnits(ui.cmbPA_HDBSA);
    }
    Product* product = nullptr;
    // For product 75 a thousandth of the main SA is added: an SA of 100000 adds 100.
    if (m_form.GetSelectedProduct(product) && product->ID == 75) {
        allowance += Currency::fromDouble(amountIn(ui.txtSA).toDouble() / 1000.0);
    }
    // At or below DailyAllowanceCap nothing changes. Above it, the message is shown and CAB, AMR
    // and package riders 102 to 104 are cleared.
    if (allowance <= DailyAllowanceCap()) {
        return;
    }
    MsgBox(QStringLiteral("疾病及意外每日住院津贴（HDB、CAB、AMR、VL）累积最高承保金额为300元/天\r\n"));
    ClearRider(kCAB);
    ClearRider(kAMR);
    PAPackage& package = m_form.paPackage();
    package.ClearPARider(102);
    package.ClearPARider(103);
    package.ClearPARider(104);
}

void RiderFrame::txtCVD01TermPremium_GotFocus()
{
    QLineEdit* box = m_form.ui->txtCVD01TermPremium;
    SelectAllText(box);
    const std::optional<std::int32_t> premium = whole32Of(box->text());
    // This is only a warning: the premium stays as typed until rateCVD01 checks it.
    if (premium && *premium % 100 != 0) {
        MsgBox(QStringLiteral("保费必按100元递增"));
    }
}

void RiderFrame::amountBox_LostFocus(Row& row)
{
    Ui::frmGeneral& ui = *m_form.ui;
    QLineEdit* box = row.id == kCVD01 ? ui.txtCVD01TermPremium : row.amount;
    // An empty box reads 0 and passes; only a number beyond the 32-bit range is refused.
    if (row.id == kCVD01) {
        // The CVD01 premium is a 32-bit whole number.
        if (!whole32Of(box->text())) {
            MsgBox(QStringLiteral("您输入的内容非法"), QStringLiteral("错误"));
            box->clear();
        }
    } else {
        // Other amount boxes go through the shared range check before anything else.
        CheckNumberRange(box, FocusKind::Amount);
    }
    const std::int16_t id = riderTag(row.check);
    // Without a complete main plan, a ticked box and, where the row has a list, a chosen entry,
    // the typed amount is dropped and the premium set to 0.
    const bool ready =
        m_form.IsMainPlanComplete() && row.check->isChecked() && (row.list == nullptr || row.list->currentIndex() >= 0);
    if (!ready) {
        if (row.id == kCVD01) {
            ui.txtCVD01SA->clear();
            ui.txtCVD01TermPremium->setText(QStringLiteral("0"));
        } else {
            box->clear();
            row.premium->setText(QStringLiteral("0"));
        }
        return;
    }
    // The box is normalised before it is read, so the quota checks and the rating see the same
    // amount.
    FixNonNegativeNumber(box);
    FixTwoDecimals(box);
    const Currency amount = amountIn(box);
    if (row.id != kCVD01) {
        // A failed quota clears the box without a message from this code. ADD skips the minor
        // check, and CVD01 skips both checks, since its caps are applied in rateCVD01.
        if (!CheckRiderQuota(row.id, amount)) {
            box->clear();
        } else if (row.id != 1) {
            // CI and DP of a capped product pass 200000 as the limit; WDI and the riders of other
            // products pass 0.
            const Currency limit = row.id != kWDI && HasCIDPCap() ? Currency(200000) : Currency();
            if (!CheckMinorRiderSA(row.id, m_form.insurantAge(), amount, limit)) {
                MsgBox(kRiderLimitMessage, kRiderLimitTitle);
                box->clear();
            }
        }
    }
    // Rates even after a clear, when the amount reads 0; ADD, for one, then shows a premium of 0.
    CalcRiderPremium(id);
}

void RiderFrame::cmbCABSA_LostFocus()
{
    Ui::frmGeneral& ui = *m_form.ui;
    const std::int16_t id = riderTag(ui.chkCAB);
    if (!m_form.IsMainPlanComplete() || !ui.chkCAB->isChecked() || ui.cmbCABOCC->currentIndex() < 0) {
        ClearComboSelection(ui.cmbCABSA);
        ui.txtCABTermPremium->setText(QStringLiteral("0"));
        return;
    }
    const std::int16_t units = chosenUnits(ui.cmbCABSA);
    // The units must pass the quota and then the accident-medical points check shared with the AMR
    // plan and the package HDB units. Only a failed minor check shows the limit message.
    if (CheckRiderQuota(kCAB, Currency(units)) &&
        CheckAccidentMedicalPoints(units, chosenPosition(ui.cmbAMRPlan), chosenUnits(ui.cmbPA_HDBSA))) {
        if (CheckMinorRiderSA(kCAB, m_form.insurantAge(), Currency(units), Currency())) {
            CalcRiderPremium(id);
            return;
        }
        MsgBox(kRiderLimitMessage, kRiderLimitTitle);
    }
    // With the units dropped, rateByTable finds no choice and shows 0.
    ClearComboSelection(ui.cmbCABSA);
    CalcRiderPremium(id);
}

void RiderFrame::cmbAMRPlan_LostFocus()
{
    Ui::frmGeneral& ui = *m_form.ui;
    const std::int16_t id = riderTag(ui.chkAMR);
    if (!m_form.IsMainPlanComplete() || ui.cmbAMRPlan->currentIndex() < 0 || ui.cmbAMROCC->currentIndex() < 0 ||
        !ui.chkAMR->isChecked()) {
        ClearComboSelection(ui.cmbAMRPlan);
        ui.txtAMRTermPremium->setText(QStringLiteral("0"));
        return;
    }
    const std::int16_t plan = chosenPosition(ui.cmbAMRPlan);
    // AMR has no minor check. A failed quota or points check drops the plan, and the rating then
    // shows 0.
    if (!CheckRiderQuota(kAMR, Currency(plan)) ||
        !CheckAccidentMedicalPoints(chosenUnits(ui.cmbCABSA), plan, chosenUnits(ui.cmbPA_HDBSA))) {
        ClearComboSelection(ui.cmbAMRPlan);
    }
    CalcRiderPremium(id);
}

void RiderFrame::Cmb_SecurityPer_LostFocus()
{
    // The CVD01 sum assured depends on the cover period: another period the
    // agent chooses re-rates it and applies its caps again. A refill of the
    // list by a new paying term is no such choice: that change clears the rider.
    if (m_form.ui->Cmb_SecurityPer->currentIndex() != m_securityPerFocusIndex && m_form.ui->chkCVD01->isChecked()) {
        CalcRiderPremium(kCVD01);
    }
}

}  // namespace corvane

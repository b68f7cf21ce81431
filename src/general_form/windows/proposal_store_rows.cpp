/*
 * Answers the proposal store's questions by rider number: riders 1 to 9 read the form's own boxes
 * and lists, and riders 101 to 105 are asked of the package. Each question that takes a rider
 * number answers zero or false for a number outside its cases instead of failing. The converters
 * at the end throw an Error of TypeMismatch that quotes the text when it is not a number or not a
 * date.
 */
#include "general_form/windows/proposal_store_rows.h"

#include "general_form/rider_figures.h"
#include "general_form/windows/frm_general.h"
#include "general_form/windows/pa_package.h"
#include "general_form/windows/rider_entry.h"
#include "general_form/windows/rider_frame.h"
#include "platform/base/error.h"
#include "platform/base/rounding.h"
#include "platform/base/text_values.h"
#include "ui_frm_general.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace corvane {

namespace {

// The rider type code for which the CI and DP riders take the plan's paying term as their cover
// term.
constexpr std::int16_t kTermCover = 800;

// Index -1 means nothing is chosen.
bool chosen(const QComboBox* list)
{
    return list->currentIndex() >= 0;
}

// Only an amount above zero counts, so a zero amount leaves the rider incomplete.
bool positive(const QLineEdit* box)
{
    return amountIn(box) > Currency();
}

// Keeps only the paying code of the plan's terms.
std::int16_t planPayingCode(const frmGeneral& form)
{
    std::int16_t cover = 0;
    std::int16_t paying = 0;
    form.GetTerms(cover, paying);
    return paying;
}

bool isGeneralRider(std::int16_t id)
{
    return id >= 1 && id <= 9;
}

bool isPackageRider(std::int16_t id)
{
    return id >= 101 && id <= 105;
}

Error notANumber(const QString& text)
{
    return Error(ErrorNumber::TypeMismatch, QStringLiteral("ProposalStore"),
                 QStringLiteral("“%1”不是数字").arg(text));
}

}  // namespace

// A rider is complete when it is ticked and its listed fields are chosen or positive. Rider 8
// needs only its tick, and any number outside 1 to 9 is never complete.
bool IsRiderComplete(const frmGeneral& form, std::int16_t riderID)
{
    const Ui::frmGeneral& ui = *form.ui;
    switch (riderID) {
    case 1: return ui.chkADD->isChecked() && chosen(ui.cmbADDOCC) && positive(ui.txtADDSA);
    case 2: return ui.chkCAB->isChecked() && chosen(ui.cmbCABOCC) && chosen(ui.cmbCABSA);
    case 3: return ui.chkAMR->isChecked() && chosen(ui.cmbAMROCC) && chosen(ui.cmbAMRPlan);
    case 4:
        return ui.chkCI->isChecked() && chosen(ui.cmbCIType) && positive(ui.txtCISA) && positive(ui.txtCITermPremium);
    case 5:
        return ui.chkDP->isChecked() && chosen(ui.cmbDPType) && positive(ui.txtDPSA) && positive(ui.txtDPTermPremium);
    case 6: return ui.chkWDI->isChecked() && positive(ui.txtWDISA);
    case 7: return ui.chkWP->isChecked() && chosen(ui.cmbWPOCC) && positive(ui.txtWPTerm);
    case 8: return ui.chkFE111->isChecked();
    case 9: return ui.chkCVD01->isChecked() && positive(ui.txtCVD01SA) && positive(ui.txtCVD01TermPremium);
    default: return false;
    }
}

bool IsPARiderComplete(const frmGeneral& form, std::int16_t riderID)
{
    // Numbers outside 101 to 105 are refused before the package is asked.
    return isPackageRider(riderID) && form.paPackage().IsPARiderComplete(riderID);
}

Currency GetRiderTermPremium(const frmGeneral& form, std::int16_t riderID)
{
    if (!isGeneralRider(riderID)) {
        return Currency();
    }
    // The row lookup is reached only for 1 to 9, so riderFrame().row never sees another number.
    return figureIn(form.riderFrame().row(riderID)->premium);
}

Currency GetPARiderTermPremium(const frmGeneral& form, std::int16_t riderID)
{
    if (!isPackageRider(riderID)) {
        return Currency();
    }
    return figureIn(form.paPackage().row(riderID)->premium);
}

Currency GetRiderSA(const frmGeneral& form, std::int16_t riderID)
{
    const Ui::frmGeneral& ui = *form.ui;
    switch (riderID) {
    case 1: return amountIn(ui.txtADDSA);
    case 2: return Currency(chosenUnits(ui.cmbCABSA));
    // Rider 3's amount is the point count of the plan at the chosen list position.
    case 3: return Currency(AMRPlanPoints(chosenPosition(ui.cmbAMRPlan)));
    case 4: return amountIn(ui.txtCISA);
    case 5: return amountIn(ui.txtDPSA);
    case 6: return amountIn(ui.txtWDISA);
    // Rider 8's amount is a fifth of the main sum assured: 100,000 gives 20,000.
    case 8: return Currency::fromDouble(amountIn(ui.txtSA) * 0.2);
    case 9: return amountIn(ui.txtCVD01SA);
    default: return Currency();  // the waiver rider has no amount of its own
    }
}

Currency GetPARiderSA(const frmGeneral& form, std::int16_t riderID)
{
    const Ui::frmGeneral& ui = *form.ui;
    switch (riderID) {
    case 101: return amountIn(ui.txtPA_ADDSA);
    case 102: return Currency(chosenUnits(ui.cmbPA_CABSA));
    case 103: return Currency(AMRPlanPoints(chosenPosition(ui.cmbPA_AMRPLAN)));
    case 104: return Currency(chosenUnits(ui.cmbPA_HDBSA));
    case 105: return Currency(chosenUnits(ui.cmbPA_HMCSA));
    default: return Currency();
    }
}

std::int16_t GetRiderCoverTerm(const frmGeneral& form, std::int16_t riderID)
{
    const Ui::frmGeneral& ui = *form.ui;
    switch (riderID) {
    case 1:
    case 2:
    case 3: return 1;
    // CI and DP follow the plan's paying term only for type 800; any other type answers 0.
    case 4: return chosenCode(ui.cmbCIType) == kTermCover ? planPayingCode(form) : std::int16_t{0};
    case 5: return chosenCode(ui.cmbDPType) == kTermCover ? planPayingCode(form) : std::int16_t{0};
    case 6: return 0;
    case 7: return wholeIn(ui.txtWPTerm);
    // Riders 8 and 9 answer fixed negative codes, which the store passes to GetTermText like any
    // other code.
    case 8: return -70;
    case 9: return -75;
    default: return 0;
    }
}

std::int16_t GetPARiderCoverTerm(const frmGeneral&, std::int16_t riderID)
{
    return isPackageRider(riderID) ? std::int16_t{1} : std::int16_t{0};
}

std::int16_t GetRiderPayingTerm(const frmGeneral& form, std::int16_t riderID)
{
    switch (riderID) {
    case 1:
    case 2:
    case 3: return 1;
    // The waiver rider pays for as many years as its term box holds, the same as its cover term.
    case 7: return wholeIn(form.ui->txtWPTerm);
    case 4:
    case 5:
    case 6:
    case 8:
    // These riders pay over the plan's paying term.
    case 9: return planPayingCode(form);
    default: return 0;
    }
}

std::int16_t GetPARiderPayingTerm(const frmGeneral&, std::int16_t riderID)
{
    return isPackageRider(riderID) ? std::int16_t{1} : std::int16_t{0};
}

bool IsAdultForWaiver(const frmGeneral& form)
{
    // An insured of 18 counts as adult; at 17 the child name is used.
    return wholeIn(form.ui->txtInsurantAge) >= 18;
}

QString GetWPPrintName(const frmGeneral& form)
{
    return IsAdultForWaiver(form) ? QStringLiteral("附加豁免保险费健康保险(成人型)")
                                  : QStringLiteral("附加豁免保险费健康保险(儿童型)");
}

Currency currencyValueOf(const QLineEdit* box)
{
    // The text is tested before Val reads it, so non-numeric text raises an Error quoting it
    // instead of yielding a value.
    if (!IsNumeric(box->text())) {
        throw notANumber(box->text());
    }
    return Currency::fromDouble(Val(box->text()));
}

std::int16_t wholeNumberOf(const QString& text)
{
    if (!IsNumeric(text)) {
        throw notANumber(text);
    }
    return toInt16(Val(text));
}

std::int32_t wholeNumber32Of(const QString& text)
{
    if (!IsNumeric(text)) {
        throw notANumber(text);
    }
    return toInt32(Val(text));
}

QDate dateValueOf(const QLineEdit* box)
{
    // The text is trimmed before parsing, while the error quotes it as typed.
    const std::optional<QDate> date = parseDate(box->text().trimmed());
    if (!date) {
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("ProposalStore"),
                    QStringLiteral("“%1”不是日期").arg(box->text()));
    }
    return *date;
}

}  // namespace corvane

/*
 * Drives frmGeneral's generate-proposal action from its checks to the opened document.
 * ValidateAndSavePlan runs the party, agent, plan, minimum-days and product 107 rider-premium
 * checks in that order and stops at the first refusal. Only then does it ask for the pages, take
 * the working database through m_writer, store what ReadProposal gathers and commit.
 * GenerateProposal then prints the chosen pages and opens them, and shows any error that escapes
 * as a message box.
 */
#include "general_form/windows/proposal_pipeline.h"

#include "core/agent_records.h"
#include "core/catalog.h"
#include "core/proposal_mode.h"
#include "core/term_texts.h"
#include "core/windows/document_opening.h"
#include "document/proposal_globals.h"
#include "document/windows/print_proposal.h"
#include "general_form/windows/frm_general.h"
#include "general_form/windows/proposal_store.h"
#include "general_form/windows/proposal_store_rows.h"
#include "general_form/windows/rider_benefit_texts.h"
#include "general_form/windows/rider_entry.h"
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/free_text.h"
#include "platform/base/messages.h"
#include "platform/base/text_values.h"
#include "platform/ui/entry_helpers.h"
#include "rating/plan_rules.h"
#include "ui_frm_general.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace corvane {

namespace {

const QString kWarning = QStringLiteral("警告");
constexpr std::int16_t kMinimumOwnerAge = 18;

// Shows the refusal and moves the focus when a widget is given. It always answers false, so a
// check can end with return warn(...).
bool warn(const QString& text, QWidget* focusTo)
{
    MsgBox(text, kWarning);
    if (focusTo != nullptr) {
        focusTo->setFocus();
    }
    return false;
}

void trimInPlace(QLineEdit* box)
{
    box->setText(box->text().trimmed());
}

// A name is judged as it would be stored: a box that holds only what the
// free-text rule drops holds no name.
void cleanInPlace(QLineEdit* box)
{
    box->setText(cleanFreeText(box->text()).trimmed());
}

// A box counts as empty when it holds no text, or text that Val reads as zero.
bool emptyOrZero(const QLineEdit* box)
{
    return box->text().isEmpty() || Val(box->text()) == 0.0;
}

}  // namespace

void frmGeneral::GenerateProposal()
{
    ProposalPipeline(*this).GenerateProposal();
}

ProposalPipeline::ProposalPipeline(frmGeneral& form) : m_form(form) {}

void ProposalPipeline::GenerateProposal()
{
    try {
        // The joint flag is set before any check runs, so it follows this click's mode even when a
        // check refuses.
        JointInsured = m_form.mode() == ProposalModes::Joint;
        if (!ValidateAndSavePlan()) {
            return;
        }
        Product* product = nullptr;
        m_form.GetSelectedProduct(product);
        // Only product 105 carries an annuity age into printing; every other product passes 0. A
        // non-numeric list text makes wholeNumberOf throw an Error, which the first handler below
        // catches.
        const std::int16_t annuityAge =
            product->ID == 105 ? wholeNumberOf(m_form.ui->CmbAnn_Age->currentText()) : std::int16_t{0};
        // When AskForPages answered false, the proposal stays stored but nothing is printed or
        // opened.
        if (m_pagesChosen) {
            if (const std::optional<WrittenFile> printed = PrintChosenPages(&m_form, product->ID, annuityAge)) {
                OpenProposal(&m_form, *printed, [this] { m_writer.finish(); });
            }
        }
        // Reached on every path past the store, whether or not pages were printed; OpenProposal is
        // also handed a callback that calls finish.
        m_writer.finish();
    } catch (const Error& error) {
        // Errors from the readers and from printing arrive here. An Error shows its own number;
        // any other standard exception is numbered as InvalidArgument, with its what() text read
        // as local 8-bit.
        MsgBox(QString::number(error.number()) + QStringLiteral(": ") + error.reason(), QStringLiteral("错误"));
    } catch (const std::exception& error) {
        MsgBox(QString::number(ErrorNumber::InvalidArgument) + QStringLiteral(": ") +
                   QString::fromLocal8Bit(error.what()),
               QStringLiteral("错误"));
    }
}

bool ProposalPipeline::ValidateAndSavePlan()
{
    Ui::frmGeneral& ui = *m_form.ui;
    if (!CheckPartyData() || !checkAgent()) {
        return false;
    }
    trimInPlace(ui.txtBizmanMobile);
    if (!checkPlan()) {
        return false;
    }
    // A refusal of the minimum-age-in-days test also empties the product choice, so the plan must
    // be chosen again.
    if (!m_form.CheckMinDays(0)) {
        ClearComboSelection(ui.cmbProduct);
        return false;
    }
    // Checked before the working tables are emptied: a refused proposal
    // leaves the previous one whole.
    if (!checkCVD01Premium()) {
        return false;
    }
    // The pages are asked before the working database is taken: the dialog
    // waits for the agent, and a colleague printing from the same folder
    // meanwhile must not be turned away. A cancelled dialog still stores.
    Product* product = nullptr;
    m_form.GetSelectedProduct(product);
    m_pagesChosen = AskForPages(&m_form, product->ID);
    try {
        if (!m_writer.take()) {
            return false;
        }
        // ReadProposal runs inside the try. A box that holds no number throws before
        // StoreGeneralProposal is called, and commit is then skipped.
        StoreGeneralProposal(ReadProposal());
        m_writer.commit();
    } catch (const std::exception& failure) {
        logFailure(QStringLiteral("ValidateAndSavePlan"), failure);
        MsgBox(saveFailedText(failure), QStringLiteral("错误"));
        return false;
    }
    return true;
}

bool ProposalPipeline::CheckPartyData()
{
    Ui::frmGeneral& ui = *m_form.ui;
    cleanInPlace(ui.txtOwner);
    cleanInPlace(ui.txtInsurant);
    // The agent number is trimmed here, ahead of checkAgent, which validates the trimmed text.
    trimInPlace(ui.txtAgentNo);
    // Any missing field sends the focus to the owner's name, whichever field was at fault; a
    // gender list with no choice has index -1.
    if (ui.txtOwner->text().isEmpty() || ui.txtInsurant->text().isEmpty() || !parseDate(ui.txtOwnerDOB->text()) ||
        !parseDate(ui.txtInsurantDOB->text()) || ui.cmbInsurantGender->currentIndex() < 0 ||
        ui.cmbOwnerGender->currentIndex() < 0) {
        return warn(QStringLiteral("资料不全，请重新输入！"), ui.txtOwner);
    }
    // The owner age box is read as a whole number: an age of 17 is refused, with the focus on the
    // owner's date of birth.
    if (wholeIn(ui.txtOwnerAge) < kMinimumOwnerAge) {
        return warn(QStringLiteral("投保人年龄不得低于 ") + QString::number(kMinimumOwnerAge) +
                        QStringLiteral(" 周岁！"),
                    ui.txtOwnerDOB);
    }
    return true;
}

bool ProposalPipeline::checkAgent()
{
    Ui::frmGeneral& ui = *m_form.ui;
    const QString number = ui.txtAgentNo->text();
    if (!IsValidAgentNo(number)) {
        return warn(number.isEmpty() ? QStringLiteral("请输入代理人工号！")
                                     : QStringLiteral("代理人工号非法或资料不全，请重新输入或完善代理人信息！"),
                    ui.txtAgentNo);
    }
    bool broker = false;
    try {
        // Broker numbers skip the registration lookup. If either lookup fails,
        // ShowAgentLookupFailure reports it and the check refuses.
        broker = IsBroker(number);
        if (!broker && !AgentExists(number)) {
            return warn(QStringLiteral("代理人信息未登记"), ui.txtAgentNo);
        }
    } catch (const Error& failure) {
        ShowAgentLookupFailure(QStringLiteral("checkAgent"), failure);
        ui.txtAgentNo->setFocus();
        return false;
    }
    if (broker && ui.txtBizman->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("请输入业务员姓名！"), kWarning);
        m_form.ShowBizmanFields(true);
        ui.txtBizman->setFocus();
        return false;
    }
    return true;
}

bool ProposalPipeline::checkPlan()
{
    // A plan is complete only as a whole: the accident plan (24) by its
    // package, every other product by its own lists and amount.
    Product* product = nullptr;
    // Parsed as (selected && id == 24) ? package test : main-plan test, so with no product
    // selected the main-plan test decides.
    const bool complete = m_form.GetSelectedProduct(product) && product->ID == 24 ? m_form.IsPAHCYComplete()
                                                                                    : m_form.IsMainPlanComplete();
    if (!complete) {
        return warn(QStringLiteral("计划不全，请重新输入！"), m_form.ui->cmbProduct);
    }
    return true;
}

bool ProposalPipeline::checkCVD01Premium()
{
    Product* product = nullptr;
    if (!m_form.GetSelectedProduct(product) || product->ID != 107) {
        return true;
    }
    const Ui::frmGeneral& ui = *m_form.ui;
    if (emptyOrZero(ui.txtCVD01TermPremium) || emptyOrZero(ui.txtCVD01SA)) {
        return warn(QStringLiteral("请输入“附加Cavendry重大疾病保险“的保费 ！"), nullptr);
    }
    const std::optional<std::int32_t> premium = whole32Of(ui.txtCVD01TermPremium->text());
    // A premium that whole32Of cannot read, or that is not a multiple of 100, is refused: 250
    // fails and 300 passes.
    if (!premium || *premium % 100 != 0) {
        return warn(QStringLiteral("输入“附加Cavendry重大疾病保险”的保费必须不小于100，且为100的倍数！"), nullptr);
    }
    return true;
}

IllustrationArgs ProposalPipeline::BenefitTableArgs()
{
    Ui::frmGeneral& ui = *m_form.ui;
    Product* product = nullptr;
    m_form.GetSelectedProduct(product);
    const std::int16_t id = product != nullptr ? product->ID : std::int16_t{0};
    if (id == 24) {
        // The accident plan's amount is its package's; the form shows it too.
        ui.txtSA->setText(plainNumber(amountIn(ui.txtPAHCYSA)));
    }
    IllustrationArgs args;
    args.Gender = m_form.genderCode();
    args.Age = wholeIn(ui.txtInsurantAge);
    if (m_form.mode() == ProposalModes::Joint) {
        // The joint age is measured from the man's age.
        const std::int16_t second = wholeIn(ui.txtInsurant2Age);
        // When genderCode is 1, the first insured's age goes first; otherwise the second insured's
        // does. For example, ages 40 and 38 with code 2 call GetJointAge(38, 40).
        args.Age = args.Gender == 1 ? GetJointAge(args.Age, second) : GetJointAge(second, args.Age);
    }
    args.ProductID = id;
    m_form.GetTerms(args.CoverTerm, args.PayingTerm);
    args.SA = amountIn(ui.txtSA);
    args.AnnualPremium = GetYearlyPremium(figureIn(ui.txtTermPremium), m_form.GetPremFreq());
    if (id == 105) {
        args.AnnuityAge = wholeNumberOf(ui.CmbAnn_Age->currentText());
    } else if (id == 107) {
        // The rider's premium travels at 32 bits: 32,768 and more is a valid premium.
        args.AnnuityAge = wholeNumber32Of(ui.txtCVD01TermPremium->text());
        // The security-period value is clamped to the 16-bit range before the cast, so an
        // oversized value becomes 32767 instead of an out-of-range conversion.
        args.ExtraTerm = static_cast<std::int16_t>(std::clamp(Val(ui.Cmb_SecurityPer->currentText()), -32768.0, 32767.0));
    } else if (id == 64 || id == 16) {
        // Products 64 and 16 pass the paying-term list's own code as the extra term, beside the
        // code that GetTerms gives.
        args.ExtraTerm = chosenCode(ui.cmbPayingTerm);
    }
    return args;
}

IllustrationArgs ProposalPipeline::BenefitChartArgs()
{
    Ui::frmGeneral& ui = *m_form.ui;
    Product* product = nullptr;
    m_form.GetSelectedProduct(product);
    const std::int16_t id = product != nullptr ? product->ID : std::int16_t{0};
    IllustrationArgs args;
    args.Gender = m_form.genderCode();
    args.Age = wholeIn(ui.txtInsurantAge);  // the first insured's own age, also in a joint proposal
    args.ProductID = id;
    m_form.GetTerms(args.CoverTerm, args.PayingTerm);
    args.SA = amountIn(ui.txtSA);
    const Currency termPremium = figureIn(ui.txtTermPremium);
    // For product 61 the box premium is taken as annual unchanged, while the table arguments
    // convert it for every product.
    args.AnnualPremium = id == 61 ? termPremium : GetYearlyPremium(termPremium, m_form.GetPremFreq());
    if (id == 105) {
        args.AnnuityAge = wholeNumberOf(ui.CmbAnn_Age->currentText());
    } else if (id == 64 || id == 16) {
        args.ExtraTerm = chosenCode(ui.cmbPayingTerm);
    }
    return args;
}

GeneralProposalRecord ProposalPipeline::ReadProposal()
{
    GeneralProposalRecord record;
    // The table's values first: for product 24 they set the sum-assured box
    // that the chart reads.
    record.tableArgs = BenefitTableArgs();
    record.chartArgs = BenefitChartArgs();
    record.baseInfo = ReadBaseInfo(m_form);
    record.planDetail = ReadPlanDetail(m_form);
    record.riderBenefitCodes = RiderBenefitCodes(m_form);
    return record;
}

}  // namespace corvane

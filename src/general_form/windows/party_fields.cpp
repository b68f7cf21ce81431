/*
 * Keeps the party boxes of frmGeneral in step with each other and with the product lists.
 * Lost-focus handlers tidy the owner's and insureds' names, dates of birth and genders, copy the
 * owner's values into an empty insured box, work out ages, and call back into the form to refill
 * or reset the plan lists. The agent number decides whether the salesman boxes show, and the agent
 * button passes the number to frmAgent and back through the global CurrentAgentNo.
 * RememberSelection and SelectionChanged keep a snapshot of insured date, gender and product for
 * the lists' refill decision, and CheckMinDays asks about age limits counted in days.
 */
#include "general_form/windows/party_fields.h"

#include "core/agent_records.h"
#include "core/catalog.h"
#include "core/proposal_mode.h"
#include "core/windows/frm_agent.h"
#include "core/windows/printable_name.h"
#include "document/proposal_globals.h"
#include "general_form/windows/frm_general.h"
#include "platform/base/clock.h"
#include "platform/base/entry_math.h"
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/free_text.h"
#include "platform/base/messages.h"
#include "platform/base/text_values.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/window_services.h"
#include "ui_frm_general.h"

namespace corvane {

namespace {

std::optional<QDate> dateIn(const QLineEdit* box)
{
    return parseDate(box->text());
}

InsurantInfo insurantFrom(const QLineEdit* name, const QLineEdit* dob, const QComboBox* gender, const QLineEdit* age)
{
    InsurantInfo info;
    // Stored under the free-text rule, as the names of tbBaseInfo are.
    info.sName = cleanFreeText(name->text()).trimmed();
    // A box with no readable date is stored as a null QDate.
    info.dtDOB = dateIn(dob).value_or(QDate());
    // List position 0 is stored as gender 1 and position 1 as 2; with nothing chosen (-1) the
    // stored gender is 0.
    info.nGender = static_cast<std::int16_t>(gender->currentIndex() + 1);
    // The typed age is clamped to the int16 range before its fraction is dropped, so "40000" is
    // stored as 32767 instead of wrapping.
    info.nAge = static_cast<std::int16_t>(GetIntegerPart(std::clamp(Val(age->text()), -32768.0, 32767.0)));
    return info;
}

}  // namespace

PartyFields::PartyFields(frmGeneral& form) : m_form(form)
{
    connectHandlers();
}

void PartyFields::connectHandlers()
{
    Ui::frmGeneral* ui = m_form.ui;
    // The name and agent boxes select their whole text on entry, so typing replaces it.
    for (QLineEdit* box : {ui->txtOwner, ui->txtInsurant, ui->txtAgentNo}) {
        m_scope.onGotFocus(box, [box] { SelectAllText(box); });
    }
    // Date boxes also record their value on entry, which pairs with the IsValueIntact checks in
    // the date handlers below.
    for (QLineEdit* box : {ui->txtOwnerDOB, ui->txtInsurantDOB, ui->txtInsurant2DOB}) {
        m_scope.onGotFocus(box, [box] {
            RememberFocusValue(box, FocusKind::Date);
            SelectAllText(box);
        });
    }
    // The insured's gender records its list position the same way, for the IsValueIntact check in
    // cmbInsurantGender_LostFocus.
    m_scope.onGotFocus(ui->cmbInsurantGender,
                       [ui] { RememberFocusValue(ui->cmbInsurantGender, FocusKind::ListPosition); });

    m_scope.onLostFocus(ui->txtOwner, [this] { txtOwner_LostFocus(); });
    for (QLineEdit* box : nameBoxes()) {
        if (box != ui->txtOwner) {  // checked by its own handler, before the insured takes it on
            m_scope.onLostFocus(box, [box] { checkNamePrints(box); });
        }
    }
    m_scope.onLostFocus(ui->txtOwnerDOB, [this] { txtOwnerDOB_LostFocus(); });
    // Both insured date boxes share one handler, each paired with its own age box.
    m_scope.onLostFocus(ui->txtInsurantDOB,
                        [this, ui] { insuredDOB_LostFocus(ui->txtInsurantDOB, ui->txtInsurantAge); });
    m_scope.onLostFocus(ui->txtInsurant2DOB,
                        [this, ui] { insuredDOB_LostFocus(ui->txtInsurant2DOB, ui->txtInsurant2Age); });
    m_scope.onLostFocus(ui->cmbOwnerGender, [this] { cmbOwnerGender_LostFocus(); });
    m_scope.onLostFocus(ui->cmbInsurantGender, [this] { cmbInsurantGender_LostFocus(); });
    m_scope.onLostFocus(ui->txtAgentNo, [this] { txtAgentNo_LostFocus(); });
    m_scope.onClick(ui->cmdAgent, [this] { cmdAgent_Click(); });
}

void PartyFields::ShowBizmanFields(bool visible)
{
    Ui::frmGeneral* ui = m_form.ui;
    ui->lblBizman->setVisible(visible);
    ui->txtBizman->setVisible(visible);
    ui->lblBizmanMobile->setVisible(visible);
    ui->txtBizmanMobile->setVisible(visible);
    // Hiding the boxes also empties them, so a salesman typed for a broker number does not stay
    // once the number changes.
    if (!visible) {
        ui->txtBizman->clear();
        ui->txtBizmanMobile->clear();
    }
}

void PartyFields::txtOwner_LostFocus()
{
    Ui::frmGeneral* ui = m_form.ui;
    // The trimmed text is written back before the check, so the insured receives it trimmed as
    // well.
    ui->txtOwner->setText(ui->txtOwner->text().trimmed());
    // A name that cannot print is asked for again before it is taken on
    // as the insured's.
    if (!checkNamePrints(ui->txtOwner)) {
        return;
    }
    // The owner's name goes only into an empty insured box; a name already typed there is kept.
    if (ui->txtInsurant->text().trimmed().isEmpty()) {
        ui->txtInsurant->setText(ui->txtOwner->text());
    }
}

void PartyFields::txtOwnerDOB_LostFocus()
{
    if (IsValueIntact()) return;
    Ui::frmGeneral* ui = m_form.ui;
    const std::optional<QDate> dob = dateIn(ui->txtOwnerDOB);
    // An unreadable date, or one after today, clears both the date and the age.
    if (!dob || *dob > Clock::today()) {
        // The owner's date is checked for real only at generation: no message here.
        ui->txtOwnerDOB->clear();
        ui->txtOwnerAge->clear();
    } else {
        ui->txtOwnerDOB->setText(formatDate(*dob));
        // The date is rewritten through formatDate and the age is its full years up to today.
        ui->txtOwnerAge->setText(QString::number(GetFullYears(*dob, Clock::today())));
        // The insured inherits the owner's date and age only while its own date box is empty, and
        // the product list is then refilled for that age.
        if (ui->txtInsurantDOB->text().trimmed().isEmpty()) {
            ui->txtInsurantDOB->setText(ui->txtOwnerDOB->text());
            ui->txtInsurantAge->setText(ui->txtOwnerAge->text());
            m_form.FillProductList();
        }
    }
    // These run whether the date was kept or cleared.
    m_form.SetWPAvailability();
    m_form.CalcTotals();
}

void PartyFields::insuredDOB_LostFocus(QLineEdit* dateBox, QLineEdit* ageBox)
{
    if (IsValueIntact()) return;
    const std::optional<QDate> dob = dateIn(dateBox);
    if (!dob) {
        // Each refusal resets the plan lists, since a product chosen for an earlier age may no
        // longer fit.
        ShowDateFormatError(dateBox, ageBox);
        m_form.ResetPlanLists();
        return;
    }
    if (*dob > Clock::today()) {
        ShowRuleError(dateBox, ageBox);
        m_form.ResetPlanLists();
        return;
    }
    dateBox->setText(formatDate(*dob));
    const std::int16_t age = GetFullYears(*dob, Clock::today());
    // The age is shown before the limit check, so a refused age of 101 stays visible next to the
    // error.
    ageBox->setText(QString::number(age));
    if (age > 100) {
        ShowRuleError(dateBox, ageBox);
        m_form.ResetPlanLists();
        return;
    }
    m_form.FillProductList();
}

void PartyFields::setSecondGender()
{
    Ui::frmGeneral* ui = m_form.ui;
    const int first = ui->cmbInsurantGender->currentIndex();
    // Position 0 becomes 1 and any other chosen position becomes 0; with no first gender the
    // second is cleared too.
    ui->cmbInsurant2Gender->setCurrentIndex(first < 0 ? -1 : (first == 0 ? 1 : 0));
}

void PartyFields::cmbOwnerGender_LostFocus()
{
    Ui::frmGeneral* ui = m_form.ui;
    // Acts only when the owner has a gender and the insured has none, so an insured gender chosen
    // by hand is never overwritten.
    if (ui->cmbOwnerGender->currentIndex() < 0 || ui->cmbInsurantGender->currentIndex() >= 0) return;
    ui->cmbInsurantGender->setCurrentIndex(ui->cmbOwnerGender->currentIndex());
    if (m_form.mode() == ProposalModes::Joint) setSecondGender();
    m_form.FillProductList();
}

void PartyFields::cmbInsurantGender_LostFocus()
{
    if (IsValueIntact()) return;
    if (m_form.mode() == ProposalModes::Joint) setSecondGender();
    m_form.FillProductList();
}

void PartyFields::txtAgentNo_LostFocus()
{
    Ui::frmGeneral* ui = m_form.ui;
    const QString number = ui->txtAgentNo->text().trimmed();
    try {
        // The salesman boxes show only for a well-formed number that is not an agent but is a
        // broker, and focus then moves to the salesman name.
        if (IsValidAgentNo(number) && !AgentExists(number) && BrokerExists(number)) {
            ShowBizmanFields(true);
            ui->txtBizman->setFocus();
            return;
        }
    } catch (const Error& failure) {
        // Shown when the proposal is generated; leaving the box stays quiet.
        logFailure(QStringLiteral("txtAgentNo_LostFocus"), failure);
    }
    // Reached for every other number and after a failed lookup, so the boxes are hidden and
    // emptied.
    ShowBizmanFields(false);
}

void PartyFields::cmdAgent_Click()
{
    Ui::frmGeneral* ui = m_form.ui;
    const QString number = ui->txtAgentNo->text().trimmed();
    // An invalid typed number is handed to frmAgent as empty.
    CurrentAgentNo = IsValidAgentNo(number) ? number : QString();
    {
        // The inner block ends the dialog before the global is read back.
        frmAgent editor(&m_form);
        editor.exec();
    }
    // When the dialog leaves the global empty, the box keeps what was typed.
    if (!CurrentAgentNo.isEmpty()) {
        ui->txtAgentNo->setText(CurrentAgentNo);
    }
    ui->txtAgentNo->setFocus();
}

QList<QLineEdit*> PartyFields::nameBoxes() const
{
    Ui::frmGeneral* ui = m_form.ui;
    return {ui->txtOwner, ui->txtInsurant, ui->txtInsurant2, ui->txtBizman};
}

void PartyFields::RememberSelection()
{
    Ui::frmGeneral* ui = m_form.ui;
    // A date that does not parse is kept as an empty optional, which SelectionChanged never counts
    // as unchanged.
    m_lastInsurantDOB = dateIn(ui->txtInsurantDOB);
    m_lastInsurantGender = ui->cmbInsurantGender->currentIndex();
    // The product is remembered by the ID in its item data, -1 when none is chosen.
    m_lastProductID = ui->cmbProduct->currentIndex() < 0 ? -1 : ui->cmbProduct->currentData().toInt();
}

bool PartyFields::SelectionChanged() const
{
    Ui::frmGeneral* ui = m_form.ui;
    const std::optional<QDate> dob = dateIn(ui->txtInsurantDOB);
    // A missing date or product always counts as a change, so the lists refill until the insured
    // and product are complete.
    if (!dob || dob != m_lastInsurantDOB) return true;
    if (ui->cmbInsurantGender->currentIndex() != m_lastInsurantGender) return true;
    if (ui->cmbProduct->currentIndex() < 0) return true;
    return ui->cmbProduct->currentData().toInt() != m_lastProductID;
}

void PartyFields::StoreInsuredForReport()
{
    // Only a joint proposal fills Insurant1 and Insurant2.
    if (m_form.mode() != ProposalModes::Joint) return;
    Ui::frmGeneral* ui = m_form.ui;
    Insurant1 = insurantFrom(ui->txtInsurant, ui->txtInsurantDOB, ui->cmbInsurantGender, ui->txtInsurantAge);
    Insurant2 = insurantFrom(ui->txtInsurant2, ui->txtInsurant2DOB, ui->cmbInsurant2Gender, ui->txtInsurant2Age);
}

bool PartyFields::CheckMinDays(std::int16_t riderID)
{
    Ui::frmGeneral* ui = m_form.ui;
    // An age of one year or more passes at once; only an insured under a year old has days
    // counted.
    if (GetIntegerPart(Val(ui->txtInsurantAge->text())) > 0) return true;

    int limit = 0;
    // Rider ID 0 stands for the main product; an unknown product or rider, or a limit of 0 or
    // less, passes.
    if (riderID == 0) {
        Product* product = nullptr;
        if (!m_form.GetSelectedProduct(product)) return true;
        limit = product->MinDays;
    } else {
        const Rider* rider = GetRiderByID(riderID);
        if (!rider) return true;
        limit = rider->MinDays;
    }
    if (limit <= 0) return true;

    // With no date of birth there are no days to count: not eligible, and
    // nothing to ask the agent about.
    const std::optional<QDate> dob = dateIn(ui->txtInsurantDOB);
    if (!dob) return false;
    // Example: born yesterday gives daysTo 1, so 2 days; against a limit of 30 the agent is asked.
    const qint64 days = dob->daysTo(Clock::today()) + 1;  // the day of birth is day 1
    if (days >= limit) return true;

    const QString text = QStringLiteral("被保险人的当前年龄（天数）不满足该") +
                         (riderID == 0 ? QStringLiteral("保险计划") : QStringLiteral("附加险")) +
                         QStringLiteral("的最小投保年龄（天数）要求！\r\n您可以继续生成计划书。\r\n\r\n继续？");
    // Only a Yes answer lets the plan go on; No returns false to the caller.
    return MsgBox(text, QStringLiteral("年龄受限"), MsgButtons::YesNo) == MsgResult::Yes;
}

}  // namespace corvane

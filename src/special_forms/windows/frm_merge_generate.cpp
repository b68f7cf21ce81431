// The generation road of the product-combination form: checks, the store of
// the proposal and its own document assembly.
#include "core/agent_records.h"
#include "core/catalog.h"
#include "core/page_choices.h"
#include "core/proposal_writer.h"
#include "core/windows/document_opening.h"
#include "document/proposal_globals.h"
#include "platform/base/app_paths.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/messages.h"
#include "platform/base/text_values.h"
#include "platform/ui/entry_helpers.h"
#include "special_forms/union_document.h"
#include "special_forms/union_min_days.h"
#include "special_forms/union_proposal.h"
#include "special_forms/windows/frm_merge.h"
#include "special_forms/windows/union_page_dialog.h"
#include "ui_frm_merge.h"

#include <QCoreApplication>

namespace corvane {

namespace {

const QString kWarning = QStringLiteral("警告");
const QString kErrorTitle = QStringLiteral("错误");

// Every generation passes this same file name, under the user data folder, to BuildUnionDocument.
QString proposalFile()
{
    return userDataPath() + QStringLiteral("VESTRAPIS.pdf");
}

}  // namespace

// The steps run in order: check and store through one ProposalWriter, print, then open the printed
// file. The writer's finish is handed to OpenProposal as a callback, and it is also called once
// OpenProposal returns or when nothing was printed. An Error escaping any step is shown as
// "number: reason"; any other std::exception is shown with its what() text decoded from the local
// 8-bit encoding.
void frmMerge::GenerateUnionProposal()
{
    try {
        // Cleared at the start of every generation, so no value left by an earlier run reaches
        // this one.
        JointInsured = false;
        ProposalWriter writer;
        // A refused or failed store has had its message; the writer rolls
        // back what is left of it on its way out, without a word more.
        if (!CheckAndSavePlan(writer)) {
            return;
        }
        // Nothing is printed or opened when no union is selected, when the page dialog left
        // PagesConfirmed false, or when building failed after showing its own message.
        if (const std::optional<WrittenFile> printed = PrintUnionProposal()) {
            OpenProposal(this, *printed, [&writer] { writer.finish(); });
        }
        writer.finish();
    } catch (const Error& e) {
        MsgBox(QString::number(e.number()) + QStringLiteral(": ") + ShownReason(e), kErrorTitle);
    } catch (const std::exception& e) {
        MsgBox(QString::fromLocal8Bit(e.what()), kErrorTitle);
    }
}

// The checks run in this order: person input, agent number, agent lookup, salesperson name, plan
// completeness, minimum days. The first one that fails returns false, and most of them focus the
// box to correct. Only after all of them pass are the pages asked for, the writer taken, the
// proposal stored and committed. True means the commit went through.
bool frmMerge::CheckAndSavePlan(ProposalWriter& writer)
{
    if (!CheckPersonInput()) {
        return false;
    }
    // An empty number gets the "please enter" message; any other invalid number gets the "invalid
    // or incomplete" one.
    const QString number = ui->txtAgentNo->text().trimmed();
    if (!IsValidAgentNo(number)) {
        MsgBox(number.isEmpty() ? QStringLiteral("请输入代理人工号！")
                                : QStringLiteral("代理人工号非法或资料不全，请重新输入或完善代理人信息！"),
               kWarning);
        ui->txtAgentNo->setFocus();
        return false;
    }
    try {
        // bBroker stays set on the form, and PrintUnionProposal later passes it to
        // BuildUnionDocument. A broker skips the registration check but must give a salesperson
        // name.
        bBroker = IsBroker(number);
        if (!bBroker && !AgentExists(number)) {
            MsgBox(QStringLiteral("代理人信息未登记"), kWarning);
            ui->txtAgentNo->setFocus();
            return false;
        }
    } catch (const Error& failure) {
        // A failed lookup is treated like an unregistered agent: the message is shown and the
        // store is refused.
        ShowAgentLookupFailure(QStringLiteral("CheckAndSavePlan"), failure);
        ui->txtAgentNo->setFocus();
        return false;
    }
    if (bBroker && ui->txtBizman->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("请输入业务员姓名！"), kWarning);
        ShowMergeBizmanFields(true);
        ui->txtBizman->setFocus();
        return false;
    }
    // The mobile box is trimmed in place and is not checked any further.
    ui->txtBizmanMobile->setText(ui->txtBizmanMobile->text().trimmed());
    if (!IsPlanComplete()) {
        MsgBox(QStringLiteral("计划不全，请重新输入！"), kWarning);
        ui->cmbProductUnion->setFocus();
        return false;
    }
    if (!CheckUnionMinDays()) {
        // The union selection is cleared, so the agent has to pick a combination again.
        ClearComboSelection(ui->cmbProductUnion);
        return false;
    }
    AskForUnionPages();
    try {
        // A refused take returns false without showing a message here.
        if (!writer.take()) {
            return false;
        }
        // The proposal is read from the boxes at this moment. If StoreUnionProposal or commit
        // throws, the failure is logged, the save-failed text is shown, and false is returned.
        StoreUnionProposal(ReadProposal());
        writer.commit();
    } catch (const Error& failure) {
        logFailure(QStringLiteral("StoreUnionProposal"), failure);
        MsgBox(saveFailedText(failure), kErrorTitle);
        return false;
    }
    return true;
}

// The selected union, the age, the birth date and today's date go to the free function of the same
// name. An unreadable birth date is passed as a null QDate.
bool frmMerge::CheckUnionMinDays()
{
    ProductUnion* productUnion = nullptr;
    GetSelectedProductUnion(productUnion);
    const std::optional<QDate> dob = parseDate(ui->txtInsurantDOB->text());
    return corvane::CheckUnionMinDays(productUnion, insurantAge(), dob.value_or(QDate()), Clock::today());
}

// Gender codes are the combo index plus one, so the first entry is 1. Rows are numbered from 1 and
// map to list item row - 1. Each member's product ID is read from column 0's UserRole data, where
// FillMergeList stored it. productUnion stays at its default when nothing is selected.
UnionProposal frmMerge::ReadProposal() const
{
    UnionProposal proposal;
    proposal.owner = ui->txtOwner->text();
    proposal.ownerDOB = parseDate(ui->txtOwnerDOB->text()).value_or(QDate());
    proposal.ownerGender = static_cast<std::int16_t>(ui->cmbOwnerGender->currentIndex() + 1);
    proposal.ownerAge = static_cast<std::int16_t>(GetIntegerPart(Val(ui->txtOwnerAge->text())));
    proposal.insurant = ui->txtInsurant->text();
    proposal.insurantDOB = parseDate(ui->txtInsurantDOB->text()).value_or(QDate());
    proposal.insurantGender = insurantGender();
    proposal.insurantAge = insurantAge();
    ProductUnion* productUnion = nullptr;
    if (GetSelectedProductUnion(productUnion)) {
        proposal.productUnion = productUnion;
    }
    proposal.premFreq = premFreqCode();
    proposal.payingTerm = payingTermCode();
    proposal.firstTermPremium = Currency::fromDouble(Val(ui->txtFirstTermPremium->text()));
    proposal.yearlyPremium = Currency::fromDouble(Val(ui->txtYearlyPremium->text()));
    proposal.agentNo = ui->txtAgentNo->text().trimmed();
    proposal.bizman = ui->txtBizman->text().trimmed();
    proposal.bizmanMobile = ui->txtBizmanMobile->text().trimmed();
    for (int row = 1; row <= rowCount(); ++row) {
        UnionMemberRow member;
        member.productID =
            static_cast<std::int16_t>(ui->lvwMerge->topLevelItem(row - 1)->data(0, Qt::UserRole).toInt());
        member.amount = rowAmount(row);
        member.premium = rowPremium(row);
        proposal.rows.push_back(member);
    }
    proposal.today = Clock::today();
    return proposal;
}

void frmMerge::AskForUnionPages()
{
    // Asked before the working database is taken: the dialog waits for the
    // agent, and a colleague printing from the same folder meanwhile must not
    // be turned away. A cancelled dialog still stores.
    PagesConfirmed = false;
    // PagesConfirmed was set false first, so a confirmation from an earlier generation never
    // carries over to this one.
    ProductUnion* productUnion = nullptr;
    if (!GetSelectedProductUnion(productUnion)) {
        return;
    }
    try {
        // The product ID is recorded before the dialog opens, and it stays set even if the dialog
        // throws.
        PagesProductID = productUnion->ID;
        ShowUnionPageDialog(this, ui->txtAgentNo->text());
    } catch (const Error& e) {
        PagesConfirmed = false;
        MsgBox(ShownReason(e), kErrorTitle);
    } catch (const std::exception& e) {
        PagesConfirmed = false;
        MsgBox(QString::fromLocal8Bit(e.what()), kErrorTitle);
    }
}

std::optional<WrittenFile> frmMerge::PrintUnionProposal()
{
    ProductUnion* productUnion = nullptr;
    if (!GetSelectedProductUnion(productUnion) || !PagesConfirmed) {
        return std::nullopt;
    }
    bool busy = false;
    try {
        // Pending events are handled before the form is marked busy.
        QCoreApplication::processEvents();
        BeginBusy(this);
        // busy is set only after BeginBusy has returned, so each catch calls EndBusy only for a
        // busy state that was actually begun.
        busy = true;
        WrittenFile printed = BuildUnionDocument(productUnion->ID, bBroker, proposalFile());
        EndBusy(this);
        return printed;
    } catch (const Error& e) {
        if (busy) {
            EndBusy(this);
        }
        MsgBox(ShownReason(e), kErrorTitle);
        return std::nullopt;
    } catch (const std::exception& e) {
        // Not one of ours (memory, the toolkit): the form must not stay busy.
        if (busy) {
            EndBusy(this);
        }
        MsgBox(QString::fromLocal8Bit(e.what()), kErrorTitle);
        return std::nullopt;
    }
}

}  // namespace corvane

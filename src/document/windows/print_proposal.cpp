#include "document/windows/print_proposal.h"

#include "core/page_choices.h"
#include "document/page_builders.h"
#include "document/proposal_document.h"
#include "document/proposal_globals.h"
#include "document/windows/frm_pages.h"
#include "platform/base/app_paths.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/ui/entry_helpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <optional>

namespace corvane {

namespace {

QString agentNumberOf(QWidget* entryForm)
{
    const auto* box = entryForm ? entryForm->findChild<QLineEdit*>(QStringLiteral("txtAgentNo")) : nullptr;
    if (!box) {
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("PrintProposal"),
                    QStringLiteral("录入窗口没有代理人工号（txtAgentNo），无法生成计划书。"));
    }
    return box->text();
}

// Shows the page dialog; true when the user went on with at least one page.
bool askForPages(QWidget* entryForm, std::int16_t productId)
{
    frmPages::AgentNo = agentNumberOf(entryForm);
    PagesProductID = productId;
    frmPages dialog(entryForm);
    if (DuoProposal) {
        // A two-product proposal has neither chart nor rider page.
        for (QCheckBox* box : {dialog.chkBenefitChart(), dialog.chkRiderBenefit()}) {
            box->setChecked(false);
            box->setEnabled(false);
        }
    }
    if (productId == 107) {
        // No chart for this product; its riders may be ticked again.
        dialog.chkBenefitChart()->setChecked(false);
        dialog.chkBenefitChart()->setEnabled(false);
        dialog.chkRiderBenefit()->setChecked(false);
    }
    dialog.exec();
    return PagesConfirmed;
}

WrittenFile buildAndExport(std::int16_t productId, std::int16_t annuityAge, const ProposalPageBuilders& builders)
{
    // Page reports live only while their pages are appended; the document is
    // released when this returns, normally or by an error.
    report::Report document;
    BuildProposalPages(document, productId, annuityAge, builders);
    DrawPageHeaders(document.pages(), !CoverPageChosen);
    // This road always prints the insurer's contact lines, also for an agency.
    DrawPageFooters(document.pages(), false, !CoverPageChosen);
    return ExportPDF(document, userDataPath() + QStringLiteral("VESTRAPIS.pdf"));
}

}  // namespace

std::optional<WrittenFile> PrintProposal(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge)
{
    return PrintProposal(entryForm, productId, annuityAge, ProposalPageBuilders::standard());
}

std::optional<WrittenFile> PrintProposal(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge,
                                         const ProposalPageBuilders& builders)
{
    if (!AskForPages(entryForm, productId)) {
        DuoProposal = false;
        return std::nullopt;
    }
    return PrintChosenPages(entryForm, productId, annuityAge, builders);
}

bool AskForPages(QWidget* entryForm, std::int16_t productId)
{
    try {
        return askForPages(entryForm, productId);
    } catch (const Error& error) {
        MsgBox(ShownReason(error), QStringLiteral("错误"));
    } catch (const std::exception& error) {
        MsgBox(QString::fromLocal8Bit(error.what()), QStringLiteral("错误"));
    } catch (...) {
        MsgBox(QStringLiteral("生成计划书时发生未知错误。"), QStringLiteral("错误"));
    }
    return false;
}

std::optional<WrittenFile> PrintChosenPages(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge)
{
    return PrintChosenPages(entryForm, productId, annuityAge, ProposalPageBuilders::standard());
}

std::optional<WrittenFile> PrintChosenPages(QWidget* entryForm, std::int16_t productId, std::int16_t annuityAge,
                                            const ProposalPageBuilders& builders)
{
    bool busy = false;
    std::optional<WrittenFile> printed;
    std::optional<QString> failure;
    try {
        QCoreApplication::processEvents();
        BeginBusy(entryForm);
        busy = true;
        printed = buildAndExport(productId, annuityAge, builders);
    } catch (const Error& error) {
        failure = ShownReason(error);
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failure = QStringLiteral("生成计划书时发生未知错误。");
    }
    if (busy) {
        EndBusy(entryForm);
    }
    if (failure) {
        // The document and its page reports are released by now; the form is usable again.
        printed.reset();
        MsgBox(*failure, QStringLiteral("错误"));
    }
    DuoProposal = false;
    return printed;
}

}  // namespace corvane

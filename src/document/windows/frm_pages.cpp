/*
 * The page dialog's behaviour: the constructor builds the UI, wires both buttons, clears
 * PagesConfirmed, applies the default ticks and only then connects the chart and rider handlers.
 * Defaults come from the static AgentNo and PagesProductID, so both must be set before
 * construction. Process stores the flags through ValidatePageChoice and accepts only when a page
 * is ticked; Cancel clears PagesConfirmed and rejects.
 */
#include "document/windows/frm_pages.h"

#include "core/agent_records.h"
#include "core/page_choices.h"
#include "document/page_builders.h"
#include "platform/base/messages.h"
#include "platform/ui/window_services.h"
#include "ui_frm_pages.h"

namespace corvane {

QString frmPages::AgentNo;

frmPages::frmPages(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::frmPages>())
{
    ui->setupUi(this);
    // Left only through its two buttons (Esc is the cancel button).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The dialog keeps the size the designer gave it.
    setFixedSize(size());
    setCancelButton(this, ui->cmdCancel);
    onClick(ui->cmdProcess, [this] { cmdProcess_Click(); });
    onClick(ui->cmdCancel, [this] { cmdCancel_Click(); });

    // Cleared at each creation so a confirmation from an earlier dialog does not carry over.
    PagesConfirmed = false;
    SetDefaultPages();
    // Connected after the defaults, which never tick a box its rule refuses.
    connect(ui->chkBenefitChart, &QCheckBox::toggled, this, [this](bool ticked) { chkBenefitChart_Click(ticked); });
    connect(ui->chkRiderBenefit, &QCheckBox::toggled, this, [this](bool ticked) { chkRiderBenefit_Click(ticked); });
}

frmPages::~frmPages() = default;

QCheckBox* frmPages::chkBenefitChart() const
{
    return ui->chkBenefitChart;
}

QCheckBox* frmPages::chkRiderBenefit() const
{
    return ui->chkRiderBenefit;
}

void frmPages::SetDefaultPages()
{
    // Head title, chart and feedback pages are ticked by default only for an agency number.
    const bool agency = IsBroker(AgentNo);
    ui->chkCoverPage->setChecked(true);
    ui->chkHeadTitle->setChecked(agency);
    ui->chkBenefit->setChecked(true);
    ui->chkBenefitTable->setChecked(true);
    // The chart needs both an agency and a product that has a chart.
    ui->chkBenefitChart->setChecked(agency && HasBenefitChart(PagesProductID));
    ui->chkRiderBenefit->setChecked(HasRiders(PagesProductID));
    ui->chkFeedback->setChecked(agency);
}

void frmPages::StorePageFlags()
{
    CoverPageChosen = ui->chkCoverPage->isChecked();
    HeadTitlePageChosen = ui->chkHeadTitle->isChecked();
    BenefitPageChosen = ui->chkBenefit->isChecked();
    BenefitTablePageChosen = ui->chkBenefitTable->isChecked();
    BenefitChartPageChosen = ui->chkBenefitChart->isChecked();
    RiderBenefitPageChosen = ui->chkRiderBenefit->isChecked();
    FeedbackPageChosen = ui->chkFeedback->isChecked();
}

bool frmPages::ValidatePageChoice()
{
    // The flags are stored even when no page is ticked, so the choices always reflect the boxes.
    StorePageFlags();
    if (CoverPageChosen || HeadTitlePageChosen || BenefitPageChosen || BenefitTablePageChosen ||
        BenefitChartPageChosen || RiderBenefitPageChosen || FeedbackPageChosen) {
        return true;
    }
    MsgBox(QStringLiteral("您未选择任何页面！"), QStringLiteral("消息"), MsgButtons::Ok, MsgIcon::Information);
    return false;
}

void frmPages::chkBenefitChart_Click(bool ticked)
{
    if (ticked && !HasBenefitChart(PagesProductID)) {
        MsgBox(QStringLiteral("该产品目前未提供保险利益图！"), QStringLiteral("消息"), MsgButtons::Ok,
               MsgIcon::Information);
        // Unticking re-enters this handler with ticked false, which does nothing.
        ui->chkBenefitChart->setChecked(false);
    }
}

void frmPages::chkRiderBenefit_Click(bool ticked)
{
    if (ticked && !HasRiders(PagesProductID)) {
        MsgBox(QStringLiteral("该产品无附加险！"), QStringLiteral("消息"), MsgButtons::Ok, MsgIcon::Information);
        ui->chkRiderBenefit->setChecked(false);
    }
}

void frmPages::cmdProcess_Click()
{
    if (!ValidatePageChoice()) {
        return;  // the dialog stays open
    }
    // Set before accept so the caller reads true once exec returns.
    PagesConfirmed = true;
    accept();
}

void frmPages::cmdCancel_Click()
{
    PagesConfirmed = false;
    reject();
}

}  // namespace corvane

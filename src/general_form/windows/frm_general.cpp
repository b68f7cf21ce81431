/*
 * Builds the general and joint proposal entry window as a thin shell. The constructor creates the
 * rider-frame, package, parties, product-list and main-plan-amount helpers, wires the return and
 * generate buttons, and then loads the mode the menu has set. Most public procedures forward
 * straight to one helper, so the rest of the form and the pipeline reach the helpers through this
 * class. One open instance is tracked in a guarded pointer: showForm creates it on demand, and
 * closing either returns to the menu or ends the program.
 */
#include "general_form/windows/frm_general.h"

#include "core/proposal_mode.h"
#include "core/windows/frm_main.h"
#include "general_form/rider_figures.h"
#include "general_form/windows/main_plan_amounts.h"
#include "general_form/windows/pa_package.h"
#include "general_form/windows/party_fields.h"
#include "general_form/windows/product_lists.h"
#include "general_form/windows/rider_entry.h"
#include "general_form/windows/rider_frame.h"
#include "platform/base/entry_math.h"
#include "platform/base/text_values.h"
#include "platform/ui/program_end.h"
#include "platform/ui/program_version.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_services.h"
#include "ui_frm_general.h"

#include <QCloseEvent>
#include <QPointer>

#include <algorithm>

namespace corvane {

namespace {

// QPointer turns null once the widget is deleted, and closeEvent clears it earlier still, so
// showForm never raises a closing form.
QPointer<frmGeneral> g_form;

// Tops of the blocks by mode, in twips. In mode 2 the second insured's row
// pushes every block below it down by its own height.
struct BlockTops {
    int product;
    int rider;
    int package;
    int foot;
    int formHeight;
};
constexpr int kInsurant2Top = 840;
constexpr int kRiderFrameHeight = 3720;
constexpr BlockTops kGeneralLayout{900, 1740, 5490, 8075, 9015};
constexpr int kInsurant2Height = 360;
// In joint mode every block below the second insured moves down 360 twips: product goes from 900
// to 1260, and form height from 9015 to 9375.
constexpr BlockTops kJointLayout{1260, 2100, 5490 + kInsurant2Height, 8075 + kInsurant2Height,
                                 9015 + kInsurant2Height};

void moveTop(QWidget* widget, int twips)
{
    widget->move(widget->x(), twipsToPixels(twips));
}

std::int16_t wholeYears(const QString& text)
{
    // Val's reading is clamped to the int16 range before the integer part is taken, so the cast
    // cannot overflow; 99999 reads as 32767.
    return static_cast<std::int16_t>(GetIntegerPart(std::clamp(Val(text), -32768.0, 32767.0)));
}

}  // namespace

frmGeneral::frmGeneral(QWidget* parent) : QWidget(parent), ui(new Ui::frmGeneral)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The rider frame and the package find their rows among the controls and
    // connect their own handlers; they must exist before the load fills them.
    m_riderFrame = std::make_unique<RiderFrame>(*this);
    m_paPackage = std::make_unique<PAPackage>(*this);
    // These helpers must exist before load, which reaches them through the forwarding procedures.
    m_parties = std::make_unique<PartyFields>(*this);
    m_lists = std::make_unique<ProductLists>(*this);
    m_amounts = std::make_unique<MainPlanAmounts>(*this);
    connectShell();
    load();
}

frmGeneral::~frmGeneral()
{
    delete ui;
}

frmGeneral* frmGeneral::instance()
{
    return g_form;
}

frmGeneral* frmGeneral::showForm()
{
    // A form that is closing has already cleared g_form, so a fresh one is created instead.
    if (!g_form) {
        g_form = new frmGeneral();
    }
    bringToFront(*g_form);
    return g_form;
}

void frmGeneral::registerWithMainMenu()
{
    // The opener ignores the main window and goes through showForm, so a second click only raises
    // the open form.
    setMenuWindowOpener(MenuWindow::General, [](frmMain&) { showForm(); });
}

void frmGeneral::connectShell()
{
    useEnterAsTab(this);
    m_scope.onClick(ui->cmdReturn, [this] { cmdReturn_Click(); });
    // Generation pipeline wiring (proposal_pipeline.cpp).
    m_scope.onClick(ui->cmdProcess, [this] { GenerateProposal(); });
}

void frmGeneral::load()
{
    m_mode = ProposalMode;
    // Closing ends the program unless cmdReturn clears this flag first.
    m_endOnClose = true;
    SetCaptionAndLayout();
    InitControls();
    SetRiderTags();
    RememberSelection();
    SetPARiderTags();
}

void frmGeneral::SetCaptionAndLayout()
{
    const bool joint = m_mode == ProposalModes::Joint;
    // Any mode other than general or joint leaves the designed caption, positions and size
    // untouched.
    if (m_mode != ProposalModes::General && !joint) return;  // any other mode keeps the design
    setWindowTitle((joint ? QStringLiteral("Corvane保险计划书系统 - 联合型产品")
                          : QStringLiteral("Corvane保险计划书系统 - 通用型产品")) +
                   QStringLiteral(" (") + versionNumberText() + QStringLiteral(")"));
    const BlockTops& tops = joint ? kJointLayout : kGeneralLayout;
    moveTop(ui->picInsurant2, kInsurant2Top);
    ui->picInsurant2->setVisible(joint);
    moveTop(ui->picProduct, tops.product);
    // The rider frame is given its fixed height of 3720 twips as well as its top.
    ui->frameRider->setGeometry(ui->frameRider->x(), twipsToPixels(tops.rider), ui->frameRider->width(),
                                twipsToPixels(kRiderFrameHeight));
    moveTop(ui->framePA, tops.package);
    moveTop(ui->picFoot, tops.foot);
    // Only the height follows the layout; the designed width is kept, and the fixed size stops the
    // user from resizing.
    setFixedSize(width(), twipsToPixels(tops.formHeight));
}

void frmGeneral::InitControls()
{
    for (QComboBox* list : {ui->cmbOwnerGender, ui->cmbInsurantGender, ui->cmbInsurant2Gender}) {
        list->clear();
        list->addItem(QStringLiteral("男"));
        list->addItem(QStringLiteral("女"));
        // Index -1 leaves each gender list without a choice, which genderCode reads as 0.
        list->setCurrentIndex(-1);
    }
    m_lists->applyRowLayout(ProductLists::RowLayout::Default);
    ShowBizmanFields(false);
    FillRiderCombos();
    FillPAHCYClasses();
    EnablePAFrame(false);
    ResetPlanLists();
    FillPARiderCombos();
}

void frmGeneral::ShowBizmanFields(bool visible)
{
    m_parties->ShowBizmanFields(visible);
}

void frmGeneral::ResetPlanLists()
{
    ui->cmbPayingTerm->clear();
    ui->cmbPremFreq->clear();
    ui->cmbProduct->clear();
    ClearRiders();
    DisableRiders();
    ClearPAHCY();
    EnablePAFrame(false);
    ClearMainPlanAmounts();
}

void frmGeneral::RememberSelection()
{
    m_parties->RememberSelection();
}

bool frmGeneral::SelectionChanged() const
{
    return m_parties->SelectionChanged();
}

const ProductList* frmGeneral::GetProductCollection() const
{
    if (m_mode == ProposalModes::General) return &GeneralProducts();
    if (m_mode == ProposalModes::Joint) return &JointProducts();
    return nullptr;
}

void frmGeneral::StoreInsuredForReport()
{
    m_parties->StoreInsuredForReport();
}

bool frmGeneral::CheckMinDays(std::int16_t riderID)
{
    return m_parties->CheckMinDays(riderID);
}

QList<QLineEdit*> frmGeneral::nameBoxes() const
{
    return m_parties->nameBoxes();
}

void frmGeneral::FillProductList() { m_lists->FillProductList(); }
void frmGeneral::FillPremFreqAndPayingTerm() { m_lists->FillPremFreqAndPayingTerm(); }
void frmGeneral::FillPayingTerms() { m_lists->FillPayingTerms(); }
void frmGeneral::AddPremFreqItem(std::int16_t code) { m_lists->AddPremFreqItem(code); }
void frmGeneral::AddPayingTermItem(std::int16_t code) { m_lists->AddPayingTermItem(code); }
void frmGeneral::SetProductLabels() { m_lists->SetProductLabels(); }
void frmGeneral::SetSecurityPer() { m_lists->SetSecurityPer(); }
void frmGeneral::EnablePAByProduct() { m_lists->EnablePAByProduct(); }
bool frmGeneral::CheckAnnuityAgeByGender() { return m_lists->CheckAnnuityAgeByGender(); }
bool frmGeneral::GetSelectedProduct(Product*& product) const { return m_lists->GetSelectedProduct(product); }
std::int16_t frmGeneral::GetPremFreq() const { return m_lists->GetPremFreq(); }
void frmGeneral::GetTerms(std::int16_t& coverTerm, std::int16_t& payingTerm) const
{
    m_lists->GetTerms(coverTerm, payingTerm);
}

std::optional<frmGeneral::RiderLimitBasis> frmGeneral::riderLimitBasis() const
{
    RiderLimitBasis basis;
    basis.age = insurantAge();
    // Without a product there is nothing to weigh against, so the age just read is dropped.
    if (!GetSelectedProduct(basis.product)) {
        return std::nullopt;
    }
    std::int16_t cover = 0;
    std::int16_t pay = 0;
    GetTerms(cover, pay);
    // The paying list's chosen code drives product 84's multiplier, while the cover code from
    // GetTerms drives product 49's factor.
    basis.mainBase = RiderLimitBase(basis.product->ID, amountIn(ui->txtSA), chosenCode(ui->cmbPayingTerm), cover,
                                    basis.age);
    // With the package unticked, packageSA and packagePremium stay at their default zero.
    if (ui->chkPAHCY->isChecked()) {
        basis.packageSA = amountIn(ui->txtPAHCYSA);
        basis.packagePremium = figureIn(ui->txtPAHCYTermPremium);
    }
    return basis;
}

bool frmGeneral::IsMainPlanComplete() const { return m_amounts->IsMainPlanComplete(); }
void frmGeneral::ClearMainPlanAmounts() { m_amounts->ClearMainPlanAmounts(); }
void frmGeneral::CalcMainPremium() { m_amounts->CalcMainPremium(); }
void frmGeneral::CalcTotals() { m_amounts->CalcTotals(); }
void frmGeneral::CalcPATotal() { m_amounts->CalcPATotal(); }
void frmGeneral::ShowTotalsAfterReset() { m_amounts->ShowTotalsAfterReset(); }
void frmGeneral::CheckMinorLimit() { m_amounts->CheckMinorLimit(); }
void frmGeneral::txtSA_LostFocus() { m_amounts->txtSA_LostFocus(); }

std::int16_t frmGeneral::insurantAge() const { return wholeYears(ui->txtInsurantAge->text()); }
std::int16_t frmGeneral::insurant2Age() const { return wholeYears(ui->txtInsurant2Age->text()); }
std::int16_t frmGeneral::ownerAge() const { return wholeYears(ui->txtOwnerAge->text()); }
std::int16_t frmGeneral::genderCode() const
{
    // Index 0 gives 1, index 1 gives 2, and no choice (-1) gives 0.
    return static_cast<std::int16_t>(ui->cmbInsurantGender->currentIndex() + 1);
}

void frmGeneral::cmdReturn_Click()
{
    // Clearing the flag stops closeEvent from ending the program; the menu button is chosen from
    // the mode before the form closes.
    m_endOnClose = false;
    const MenuButton button = m_mode == ProposalModes::Joint ? MenuButton::Joint : MenuButton::General;
    close();
    ShowMainMenu(button);
}

void frmGeneral::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centring happens only on the first show, so a later show keeps the position the user left.
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(*this);
    }
}

void frmGeneral::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // A refused close keeps the form registered and the program running.
    if (!event->isAccepted()) return;
    // The form is unloaded: the menu's next click loads a fresh one, even
    // before this one is deleted.
    if (g_form == this) g_form = nullptr;
    // The program ends only when the form is closed some way other than cmdReturn.
    if (m_endOnClose) EndProgram();
}

}  // namespace corvane

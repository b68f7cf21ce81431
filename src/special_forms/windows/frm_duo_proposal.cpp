#include "special_forms/windows/frm_duo_proposal.h"

#include "core/agent_records.h"
#include "core/catalog.h"
#include "core/proposal_writer.h"
#include "core/term_texts.h"
#include "core/windows/document_opening.h"
#include "core/windows/frm_main.h"
#include "core/windows/printable_name.h"
#include "document/proposal_globals.h"
#include "document/windows/print_proposal.h"
#include "platform/base/app_paths.h"
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/free_text.h"
#include "platform/base/messages.h"
#include "platform/base/rounding.h"
#include "platform/base/text_values.h"
#include "platform/ui/drop_down_combo_box.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/program_end.h"
#include "platform/ui/program_version.h"
#include "platform/ui/window_services.h"
#include "rating/main_limits.h"
#include "rating/plan_rules.h"
#include "special_forms/duo_benefit_grid_model.h"
#include "special_forms/duo_proposal_store.h"
#include "special_forms/windows/duo_coupon_editor.h"
#include "ui_frm_duo_proposal.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace corvane {

namespace {

const QString kWarning = QStringLiteral("警告");
constexpr std::int32_t kAmountUnit = 10000;  // the amount box is in units of 10,000 yuan

// A box's number as the other forms read it (thousands may be grouped);
// nullopt when the text is no number.
std::optional<double> typedNumber(const QString& text)
{
    if (!IsNumeric(text)) {
        return std::nullopt;
    }
    return Val(text);
}

// The number of a box as a 16-bit whole number (halves to even); nullopt
// when the text is no number. Error 6 when it does not fit.
std::optional<std::int16_t> wholeNumberOf(const QString& text)
{
    const std::optional<double> value = typedNumber(text);
    if (!value) {
        return std::nullopt;
    }
    return toInt16(*value);
}

// The amount box in yuan; nullopt when the text is no number. Error 6
// beyond the largest amount (leaving the box refuses it).
std::optional<Currency> amountInYuan(const QString& text)
{
    const std::optional<double> value = typedNumber(text);
    if (!value) {
        return std::nullopt;
    }
    return enteredAmount(*value, kAmountUnit);
}

std::int16_t itemCode(const QComboBox* combo)
{
    return static_cast<std::int16_t>(combo->currentData().toInt());
}

// Stands in for the message service while a refusal the agent has already
// been told about is checked again: nothing is shown, and nothing counts as
// shown, so a press that meets it goes on.
class ScopedSilence : public Messages {
public:
    ScopedSilence()
    {
        try {
            m_previous = &messages();
        } catch (const Error&) {
            m_previous = nullptr;  // no service to stand in for
        }
        setMessages(this);
    }
    ~ScopedSilence() override { setMessages(m_previous); }
    ScopedSilence(const ScopedSilence&) = delete;
    ScopedSilence& operator=(const ScopedSilence&) = delete;

    MsgResult show(const QString&, const QString&, MsgButtons buttons, MsgIcon) override
    {
        return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::No;
    }

private:
    Messages* m_previous = nullptr;
};

}  // namespace

frmDuoProposal::frmDuoProposal(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmDuoProposal>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    m_bEndOnClose = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->availableGeometry());
    }
    setWindowState(Qt::WindowMaximized);
    setWindowTitle(QStringLiteral("Corvane保险计划书系统 - Pellawin、Galdor (") + versionNumberText() +
                   QStringLiteral(")"));
    ui->txtRate->setText(QString::number(3.6) + QStringLiteral("%"));
    ui->txtAgentNo->setText(QStringLiteral("100005"));
    m_editor = new DuoCouponEditor(ui->grdBenTable, ui->txtUserCoupon, m_state);

    setCancelButton(this, ui->cmdExit);
    // Enter moves on like Tab in the entry boxes only: the grid and the
    // drawing editor take Enter themselves.
    for (QWidget* box : {static_cast<QWidget*>(ui->txtName), static_cast<QWidget*>(ui->txtAge),
                         static_cast<QWidget*>(ui->cmbGender), static_cast<QWidget*>(ui->cmbProduct),
                         static_cast<QWidget*>(ui->cmbPayingTerm), static_cast<QWidget*>(ui->txtAmount),
                         static_cast<QWidget*>(ui->txtAgentNo)}) {
        box->installEventFilter(this);
    }
    connect(ui->txtAge, &QLineEdit::textChanged, this, [this] { txtAge_Change(); });
    onLostFocus(ui->txtName, [this] { checkNamePrints(ui->txtName); });
    onLostFocus(ui->txtAge, [this] { txtAge_LostFocus(); });
    onLostFocus(ui->cmbGender, [this] { cmbGender_LostFocus(); });
    onDropDown(ui->cmbProduct, [this] { cmbProduct_DropDown(); });
    onLostFocus(ui->cmbProduct, [this] { cmbProduct_LostFocus(); });
    onDropDown(ui->cmbPayingTerm, [this] { cmbPayingTerm_DropDown(); });
    onLostFocus(ui->cmbPayingTerm, [this] { cmbPayingTerm_LostFocus(); });
    onLostFocus(ui->txtAmount, [this] { txtAmount_LostFocus(); });
    // An amount the agent types again is worth telling about again, even the refused one.
    connect(ui->txtAmount, &QLineEdit::textEdited, this, [this] { m_refusedRating.reset(); });
    const QList<QRadioButton*> options{ui->optCoupon0, ui->optCoupon1, ui->optCoupon2};
    for (int i = 0; i < options.size(); ++i) {
        onClick(options[i], [this, i] {
            // A click on the option already chosen keeps the drawings.
            if (i != m_state.nCouponOption) {
                optCoupon_Click(i);
            }
        });
    }
    onClick(ui->cmdSave, [this] { cmdSave_Click(); });
    onClick(ui->cmdExit, [this] { cmdExit_Click(); });

    m_state.nCouponOption = CouponOption::TakeInCash;
    selectCouponOption(CouponOption::TakeInCash);
    ui->cmbGender->addItem(QStringLiteral("男"));
    ui->cmbGender->addItem(QStringLiteral("女"));
    ui->cmbGender->setCurrentIndex(0);
    ResizeBenefitGrid();
    ui->grdBenTable->SetBenefitGridHeader(m_state.nCouponOption);
}

frmDuoProposal::~frmDuoProposal() = default;

void frmDuoProposal::openFromMenu(frmMain& menu)
{
    menu.hide();
    bool endProgram = true;
    {
        frmDuoProposal form;
        form.exec();
        endProgram = form.endsOnClose();
    }
    if (endProgram) {
        EndProgram();
    } else {
        ShowMainMenu(MenuButton::Duo);
    }
}

bool frmDuoProposal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched != ui->txtAgentNo) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // The boxes keep the caret where it is when tabbed into: only the
        // amount after a refused minimum selects its text, by code.
        auto* box = qobject_cast<QLineEdit*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (box != nullptr && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            static_cast<QObject*>(box)->event(event);
            box->deselect();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDuoProposal::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ResizeBenefitGrid();
}

// The frame takes the window less a margin; the grid fills the frame.
void frmDuoProposal::ResizeBenefitGrid()
{
    const int frameWidth = std::max(width() - 20, 200);
    const int frameHeight = std::max(height() - 120, 100);
    ui->frmBenTable->resize(frameWidth, frameHeight);
    ui->grdBenTable->setGeometry(5, 20, frameWidth - 10, frameHeight - 27);
}

void frmDuoProposal::FillDuoProductList()
{
    std::optional<std::int16_t> age;
    try {
        age = wholeNumberOf(ui->txtAge->text());
    } catch (const Error&) {
        return;
    }
    if (!age) {
        return;
    }
    m_state.nDuoAge = *age;
    const int remembered = ui->cmbProduct->currentIndex();
    ui->cmbProduct->clear();
    for (const auto& product : GeneralProducts()) {
        if ((product->ID == PellawinProductID || product->ID == GaldorProductID) && product->MinAge <= *age &&
            *age <= product->MaxAge) {
            ui->cmbProduct->addItem(product->ShortName, QVariant(static_cast<int>(product->ID)));
        }
    }
    // The position comes back, not the product.
    ui->cmbProduct->setCurrentIndex(remembered < ui->cmbProduct->count() ? remembered : -1);
}

void frmDuoProposal::FillPayingTermList()
{
    const int remembered = ui->cmbPayingTerm->currentIndex();
    ui->cmbPayingTerm->clear();
    if (ui->cmbProduct->currentIndex() < 0) {
        return;
    }
    m_state.nDuoProductID = itemCode(ui->cmbProduct);
    for (const std::int16_t code : GetAllowedPayingTerms(m_state.nDuoProductID, m_state.nDuoAge)) {
        ui->cmbPayingTerm->addItem(GetTermText(code), QVariant(static_cast<int>(code)));
    }
    ui->cmbPayingTerm->setCurrentIndex(remembered < ui->cmbPayingTerm->count() ? remembered : -1);
}

// A new age may no longer allow the chosen paying term: the list is made for
// that age, and a term it does not hold is no longer chosen.
void frmDuoProposal::RecheckPayingTerms()
{
    if (ui->cmbProduct->currentIndex() < 0 || ui->cmbPayingTerm->count() == 0) {
        return;
    }
    std::optional<std::int16_t> age;
    try {
        age = wholeNumberOf(ui->txtAge->text());
    } catch (const Error&) {
        return;
    }
    if (!age) {
        return;
    }
    const bool chosen = ui->cmbPayingTerm->currentIndex() >= 0;
    const std::int16_t code = itemCode(ui->cmbPayingTerm);
    ui->cmbPayingTerm->clear();
    for (const std::int16_t allowed : GetAllowedPayingTerms(itemCode(ui->cmbProduct), *age)) {
        ui->cmbPayingTerm->addItem(GetTermText(allowed), QVariant(static_cast<int>(allowed)));
    }
    ui->cmbPayingTerm->setCurrentIndex(chosen ? ui->cmbPayingTerm->findData(QVariant(static_cast<int>(code))) : -1);
}

void frmDuoProposal::SetCouponOptions()
{
    const bool galdor = itemCode(ui->cmbProduct) == GaldorProductID;
    if (galdor) {
        selectCouponOption(CouponOption::TakeInCash);
    }
    ui->optCoupon1->setEnabled(!galdor);
    ui->optCoupon2->setEnabled(!galdor);
}

// Selecting an option from code runs its click, as the user's click does.
void frmDuoProposal::selectCouponOption(int index)
{
    QRadioButton* buttons[] = {ui->optCoupon0, ui->optCoupon1, ui->optCoupon2};
    if (!buttons[index]->isChecked()) {
        buttons[index]->setChecked(true);
        optCoupon_Click(index);
    }
}

void frmDuoProposal::redraw()
{
    // The editor belongs to a row of the old grid.
    m_editor->discard();
    ui->grdBenTable->RedrawBenefitGrid(m_state.nCouponOption, m_state.curDuoPremium, m_state.BenTableRows);
}

void frmDuoProposal::Recalculate()
{
    if (amountNotEntered()) {
        // No amount yet: nothing to rate and nothing to tell.
        clearShownRating();
        return;
    }
    if (ui->txtAge->text().isEmpty() || ui->cmbPayingTerm->currentIndex() < 0 || ui->cmbProduct->currentIndex() < 0) {
        return;
    }
    // From here on the last rating is replaced; it counts only when it is accepted.
    m_state.bRatingValid = false;
    bool shown = false;
    try {
        shown = rateTheBoxes();
    } catch (const Error&) {
        // A text that is no number, a product missing from the catalog or a
        // rate table that cannot be read ends the rating without a message.
    }
    if (!shown) {
        // Whatever refused the plan, the last plan's premium and years must
        // not stay beside the boxes that no longer rate to them.
        clearShownRating();
    }
}

// Rates the plan in the boxes. The inputs are checked as read; the state
// takes them only once the rating is accepted, so a refused plan is never
// built or printed. True when the screen shows this plan's outcome: its
// rows, or the premium the minimum refused.
bool frmDuoProposal::rateTheBoxes()
{
    DuoRating rating;
    rating.productID = itemCode(ui->cmbProduct);
    const std::optional<std::int16_t> age = wholeNumberOf(ui->txtAge->text());
    if (!age) {
        return false;
    }
    rating.age = *age;
    rating.gender = static_cast<std::int16_t>(ui->cmbGender->currentIndex() + 1);
    rating.payingTerm = itemCode(ui->cmbPayingTerm);
    const std::optional<Currency> sa = amountInYuan(ui->txtAmount->text());
    if (!sa) {
        return false;
    }
    rating.SA = *sa;
    // The minors' cap holds whatever input changed last, not only the amount.
    if (!checkMinorCap(rating)) {
        return false;
    }
    Product* product = GetProductByID(rating.productID);
    if (product == nullptr) {
        return false;
    }
    product->SA = rating.SA;
    rating.premium = product->AnnualPremium(rating.age, rating.gender, rating.payingTerm, 0);
    showPremium(PlainAmountText(rating.premium));
    if (!checkMinimum(rating)) {
        // The refused plan's premium stays for the agent to see; the last
        // plan's rows go, since they no longer belong to what is shown.
        m_state.BenTableRows.clear();
        redraw();
        return true;
    }
    if (rating == m_state.rating() && !m_state.BenTableRows.empty()) {
        // The plan shown, rated again as the agent passes through its boxes:
        // its rows stay, with the drawings typed into them.
        m_state.bRatingValid = true;
        return true;
    }
    m_state.accept(rating);
    buildAndShowRows();
    m_state.bRatingValid = !m_state.BenTableRows.empty();
    return m_state.bRatingValid;
}

// Rows that cannot be built or shown to their end are shown as none: an
// earlier rating's grid left beside part of the new rows would let the
// drawing editor change years that the grid does not show.
void frmDuoProposal::buildAndShowRows()
{
    try {
        BuildBenefitRows(m_state.rating(), m_state.BenTableRows);
        redraw();
    } catch (const Error&) {
        m_state.BenTableRows.clear();
        redraw();
        throw;
    }
}

// A refused plan tells the agent and sends them to the amount box. The same
// plan refused again (one keystroke re-rates it from the box's change, its
// clean-up and its LostFocus; leaving the amount box unchanged rates it once
// more) tells them nothing new, and they stay free to go elsewhere. An amount
// the refusal takes back leaves the box as "not yet entered", ready to be
// typed over.
bool frmDuoProposal::tellOncePerRefusal(const DuoRating& refusal, const std::function<bool(const AskAgain&)>& check,
                                        bool forgetOnPass, bool takeBackAmount)
{
    const bool alreadyTold = m_refusedRating == refusal;
    std::optional<ScopedSilence> silent;
    if (alreadyTold) {
        silent.emplace();
    }
    const AskAgain askAgain =
        alreadyTold ? AskAgain([](const QString&, const QString&) {}) : askAgainIn(ui->txtAmount);
    if (check(askAgain)) {
        if (forgetOnPass) {
            m_refusedRating.reset();
        }
        return true;
    }
    m_refusedRating = refusal;
    if (takeBackAmount) {
        resetAmount();
    }
    return false;
}

bool frmDuoProposal::checkMinimum(const DuoRating& rating)
{
    const bool passed = tellOncePerRefusal(
        rating,
        [&](const AskAgain& askAgain) {
            return CheckMainSALimit(rating.age, rating.productID, rating.SA, rating.premium, askAgain);
        },
        true, false);
    m_refusedMinimum = passed ? std::nullopt : std::optional<DuoRating>(rating);
    return passed;
}

// The cap reads no gender and no premium, so another gender is the same
// refusal; a plan within the cap keeps what the minimum last refused. An
// amount over the cap is not kept in the box, as the other forms keep none:
// a box showing it beside no premium would look ready to print.
bool frmDuoProposal::checkMinorCap(DuoRating rating)
{
    rating.gender = 0;
    rating.premium = Currency();
    return tellOncePerRefusal(
        rating,
        [&](const AskAgain& askAgain) {
            return checkMinorSALimitAndTell(rating.gender, rating.age, rating.productID, rating.payingTerm, rating.SA,
                                            askAgain, AmountBoxUnit::TenThousandYuan);
        },
        false, true);
}

void frmDuoProposal::showPremium(const QString& text)
{
    ui->txtPremium->setText(text);
    ui->txtPremium->setCursorPosition(0);  // a figure wider than the box shows its leading digits
}

// An empty amount box, or one the program or the agent set to 0.
bool frmDuoProposal::amountNotEntered() const
{
    const std::optional<double> amount = typedNumber(ui->txtAmount->text());
    return ui->txtAmount->text().isEmpty() || (amount && *amount == 0.0);
}

// The screen shows no plan that could not be printed: no premium, no rows.
void frmDuoProposal::clearShownRating()
{
    m_refusedMinimum.reset();
    m_state.bRatingValid = false;
    showPremium(QString());
    m_state.BenTableRows.clear();
    redraw();
}

// The amount "0" means "not yet entered": the last rating leaves the screen with it.
void frmDuoProposal::resetAmount()
{
    ui->txtAmount->setText(QStringLiteral("0"));
    clearShownRating();
}

void frmDuoProposal::txtAge_Change()
{
    resetAmount();
    RecheckPayingTerms();
    Recalculate();
}

void frmDuoProposal::txtAge_LostFocus()
{
    FixNonNegativeInteger(ui->txtAge);
    FillDuoProductList();
    Recalculate();
}

// A box left unchanged re-rates only when the shown plan is not the rated
// one: after a refusal, going back to the rated gender brings its rating back.
void frmDuoProposal::cmbGender_LostFocus()
{
    if (m_state.nDuoGender != ui->cmbGender->currentIndex() + 1 || !m_state.bRatingValid) {
        Recalculate();
    }
}

void frmDuoProposal::cmbProduct_DropDown()
{
    if (ui->cmbProduct->count() == 0) {
        FillDuoProductList();
    }
    Recalculate();
}

// Only another product resets the amount: an agent passing through the list
// (by click or Tab) keeps the plan, its grid and the drawings typed into it.
void frmDuoProposal::cmbProduct_LostFocus()
{
    if (ui->cmbProduct->currentIndex() >= 0 && itemCode(ui->cmbProduct) != m_state.nDuoProductID) {
        resetAmount();
        SetCouponOptions();
        FillPayingTermList();
        Recalculate();
    }
}

void frmDuoProposal::cmbPayingTerm_DropDown()
{
    if (ui->cmbPayingTerm->count() == 0) {
        FillPayingTermList();
    }
}

void frmDuoProposal::cmbPayingTerm_LostFocus()
{
    if (ui->cmbPayingTerm->currentIndex() >= 0 &&
        (itemCode(ui->cmbPayingTerm) != m_state.nDuoPayingTerm || !m_state.bRatingValid)) {
        Recalculate();
    }
}

// The rating checks the minors' cap itself, on the boxes as they are now:
// the state holds the last accepted rating, whose age or term may be gone.
void frmDuoProposal::txtAmount_LostFocus()
{
    CheckAmountRange(ui->txtAmount, kAmountUnit);  // a refused amount is emptied, then reads as not entered
    FixNonNegativeNumber(ui->txtAmount);
    Recalculate();
}

void frmDuoProposal::optCoupon_Click(int index)
{
    m_editor->discard();
    m_state.nCouponOption = static_cast<std::int16_t>(index);
    if (!m_state.bRatingValid) {
        // No accepted rating: no rows to show under the new option.
        m_state.BenTableRows.clear();
    } else {
        try {
            BuildBenefitRows(m_state.rating(), m_state.BenTableRows);
        } catch (const Error&) {
            // The rows are incomplete: show none and do not print them.
            m_state.BenTableRows.clear();
            m_state.bRatingValid = false;
        }
    }
    redraw();
}

void frmDuoProposal::cmdExit_Click()
{
    m_bEndOnClose = false;
    done(QDialog::Rejected);
}

bool frmDuoProposal::CheckAgentNo()
{
    const QString number = ui->txtAgentNo->text();
    if (IsValidAgentNo(number)) {
        try {
            if (BrokerExists(number) || AgentExists(number)) {
                return true;
            }
            MsgBox(QStringLiteral("代理人信息未登记"), kWarning);
        } catch (const Error& failure) {
            ShowAgentLookupFailure(QStringLiteral("CheckAgentNo"), failure);
        }
    } else if (number.isEmpty()) {
        MsgBox(QStringLiteral("请输入代理人工号！"), kWarning);
    } else {
        MsgBox(QStringLiteral("代理人工号非法或资料不全，请重新输入或完善代理人信息！"), kWarning);
    }
    ui->txtAgentNo->setFocus();
    return false;
}

bool frmDuoProposal::CheckInputComplete()
{
    for (QLineEdit* box : {ui->txtName, ui->txtAge, ui->txtAmount, ui->txtAgentNo}) {
        // The name is judged as it is stored: only what the free-text rule keeps.
        const QString trimmed = (box == ui->txtName ? cleanFreeText(box->text()) : box->text()).trimmed();
        if (trimmed != box->text()) {
            box->setText(trimmed);
        }
    }
    const bool complete = m_state.curDuoPremium != Currency() && m_state.bRatingValid &&
                          !ui->txtAmount->text().isEmpty() && !ui->txtAge->text().isEmpty() &&
                          !ui->txtName->text().isEmpty() && ui->cmbGender->currentIndex() >= 0 &&
                          ui->cmbProduct->currentIndex() >= 0 && ui->cmbPayingTerm->currentIndex() >= 0;
    if (complete) {
        return true;
    }
    const bool onlyTheAmountRefused = m_refusedMinimum && !ui->txtName->text().isEmpty() &&
                                      !ui->txtAge->text().isEmpty() && ui->cmbGender->currentIndex() >= 0;
    if (onlyTheAmountRefused) {
        // Everything is entered but an amount the minimum refused: the
        // minimum says so again, and the agent goes back to the amount.
        const DuoRating& refused = *m_refusedMinimum;
        CheckMainSALimit(refused.age, refused.productID, refused.SA, refused.premium, askAgainIn(ui->txtAmount));
        return false;
    }
    MsgBox(QStringLiteral("资料不全，请重新输入！"), kWarning);
    ui->txtName->setFocus();
    return false;
}

void frmDuoProposal::cmdSave_Click()
{
    if (!CheckAgentNo() || !CheckInputComplete()) {
        return;
    }
    // The pages are asked before the working database is taken: the dialog
    // waits for the agent, and a colleague printing from the same folder
    // meanwhile must not be turned away. A cancelled dialog still stores.
    JointInsured = false;
    SetDuoProposal(true);
    SetDuoCouponOption(m_state.nCouponOption);
    const bool pagesChosen = AskForPages(this, m_state.nDuoProductID);
    ProposalWriter writer;
    try {
        if (!writer.take()) {
            SetDuoProposal(false);
            return;
        }
        DuoProposalEntry entry;
        entry.name = ui->txtName->text();
        entry.age = wholeNumberOf(ui->txtAge->text()).value_or(m_state.nDuoAge);
        entry.agentNo = ui->txtAgentNo->text();
        entry.rating = m_state.rating();
        entry.couponOption = m_state.nCouponOption;
        SaveDuoProposal(entry, m_state.BenTableRows);
        writer.commit();
    } catch (const Error& failure) {
        SetDuoProposal(false);
        logFailure(QStringLiteral("SaveDuoProposal"), failure);
        MsgBox(saveFailedText(failure), QStringLiteral("错误"), MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    if (!pagesChosen) {
        SetDuoProposal(false);
    } else if (const std::optional<WrittenFile> printed = PrintChosenPages(this, m_state.nDuoProductID, 0)) {
        OpenProposal(this, *printed, [&writer] { writer.finish(); });
    }
    writer.finish();
}

}  // namespace corvane

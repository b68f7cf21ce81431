/*
 * Builds and keeps the main-plan lists of frmGeneral: the products that fit the insured ages, the
 * premium frequencies and paying terms of the chosen product, and a fourth control shown for two
 * products (an annuity start age for 105, a cover period for 107). Control runs from
 * FillProductList, called as the parties change, through the product's lost focus, which refills
 * the frequency and term lists, sets captions and picks a row layout; a chosen paying term then
 * fills the cover periods, and leaving a plan list re-rates the main premium. m_rowLayout
 * remembers the current layout so a caption change can re-place the row, and placeLabelBefore
 * turns designed twips positions into pixels while keeping captions clear of their neighbours.
 */
#include "general_form/windows/product_lists.h"

#include "core/catalog.h"
#include "core/proposal_mode.h"
#include "core/term_texts.h"
#include "general_form/main_plan_rules.h"
#include "general_form/windows/frm_general.h"
#include "platform/base/clock.h"
#include "platform/base/entry_math.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/base/text_values.h"
#include "platform/ui/drop_down_combo_box.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_services.h"
#include "rating/main_limits.h"
#include "rating/plan_rules.h"
#include "ui_frm_general.h"

#include <QFontMetrics>

#include <algorithm>
#include <utility>
#include <vector>

namespace corvane {

namespace {

// The display name product 105 is recognised by in the product list.
const QString kAnnuityProductName = QStringLiteral("Wystan养老两全保险（分红型）");

void moveLeft(QWidget* control, int twips)
{
    // Only the horizontal position comes from the designed twips; the vertical one is kept.
    control->move(twipsToPixels(twips), control->y());
}

// The entry of an editable list whose number the agent typed ("６５" or
// "65" for the entry 65); -1 when none.
int typedEntry(const QComboBox* list)
{
    // findText matches the whole entry text by default, so "6" does not find the entry 65.
    return list->findText(plainNumberText(list->currentText()).trimmed());
}

bool hasValidDate(const QLineEdit* box)
{
    const std::optional<QDate> date = parseDate(box->text());
    // A date after today counts as invalid, as in the party date handlers.
    return date && *date <= Clock::today();
}

}  // namespace

ProductLists::ProductLists(frmGeneral& form) : m_form(form)
{
    // Typed text never becomes a new entry; typedEntry maps it onto an existing one instead.
    m_form.ui->CmbAnn_Age->setInsertPolicy(QComboBox::NoInsert);
    connectHandlers();
}

void ProductLists::connectHandlers()
{
    Ui::frmGeneral* ui = m_form.ui;
    for (QComboBox* list : {static_cast<QComboBox*>(ui->cmbProduct), static_cast<QComboBox*>(ui->cmbPremFreq),
                            static_cast<QComboBox*>(ui->cmbPayingTerm)}) {
        // The recorded positions pair with the IsValueIntact checks in the lost-focus handlers
        // below.
        m_scope.onGotFocus(list, [list] { RememberFocusValue(list, FocusKind::ListPosition); });
    }
    m_scope.onLostFocus(ui->cmbProduct, [this] { cmbProduct_LostFocus(); });
    for (DropDownComboBox* list : {ui->cmbPremFreq, ui->cmbPayingTerm}) {
        // Opening either list refills both only when the insured or product differ from the last
        // RememberSelection snapshot, so an earlier choice survives reopening.
        onDropDown(list, m_scope.context(), [this] {
            if (m_form.SelectionChanged()) FillPremFreqAndPayingTerm();
        });
    }
    m_scope.onLostFocus(ui->cmbPremFreq, [this] { planList_LostFocus(false); });
    m_scope.onLostFocus(ui->cmbPayingTerm, [this] { planList_LostFocus(true); });
    // Choosing a paying term, by hand or from code, offers product 107's cover periods.
    QObject::connect(ui->cmbPayingTerm, &QComboBox::currentIndexChanged, m_scope.context(), [this](int index) {
        if (index >= 0) SetSecurityPer();
    });
    m_scope.onGotFocus(ui->CmbAnn_Age, [this] { CmbAnn_Age_GotFocus(); });
    m_scope.onLostFocus(ui->CmbAnn_Age, [this] { CmbAnn_Age_LostFocus(); });
}

void ProductLists::FillProductList()
{
    // The plan lists are reset first, so every early return leaves them empty.
    m_form.ResetPlanLists();
    Ui::frmGeneral* ui = m_form.ui;
    const bool joint = m_form.mode() == ProposalModes::Joint;
    if (ui->cmbInsurantGender->currentIndex() < 0 || !hasValidDate(ui->txtInsurantDOB)) return;
    // A joint proposal needs a valid date for both insureds.
    if (joint && !hasValidDate(ui->txtInsurant2DOB)) return;

    const ProductList* products = m_form.GetProductCollection();
    if (!products) return;
    const int age1 = m_form.insurantAge();
    const int age2 = m_form.insurant2Age();
    std::vector<std::pair<QString, int>> entries;
    for (const auto& p : *products) {
        const bool fits1 = p->MinAge <= age1 && age1 <= p->MaxAge;
        const bool fits2 = p->MinAge <= age2 && age2 <= p->MaxAge;
        // In a joint proposal both ages must lie in the product's range: with range 0 to 60 and
        // ages 30 and 65 the product is left out, while a single proposal at age 30 keeps it.
        if (fits1 && (!joint || fits2)) entries.emplace_back(p->DisplayName, p->ID);
    }
    // Entries sort by name in QString::compare order; the stable sort keeps equal names in
    // collection order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
    // Signals stay blocked while filling, and the list ends with nothing chosen, so the agent must
    // pick a product.
    const QSignalBlocker quiet(ui->cmbProduct);
    for (const auto& [text, id] : entries) ui->cmbProduct->addItem(text, id);
    ui->cmbProduct->setCurrentIndex(-1);
}

void ProductLists::cmbProduct_LostFocus()
{
    if (IsValueIntact()) return;
    Ui::frmGeneral* ui = m_form.ui;
    // A failed days check, including a No answer, clears the product choice and leaves the other
    // lists as they were.
    if (!m_form.CheckMinDays(0)) {
        ClearComboSelection(ui->cmbProduct);
        return;
    }
    // Amounts for the previous product are cleared before its lists are rebuilt.
    m_form.ClearMainPlanAmounts();
    FillPremFreqAndPayingTerm();
    SetProductLabels();

    // Product 105 is recognised by its display name, 107 by the ID in the item data.
    if (ui->cmbProduct->currentIndex() >= 0 && ui->cmbProduct->currentText() == kAnnuityProductName) {
        if (refuseAnnuityAge()) {
            // Too old for the annuity ages of the gender: the plan goes, as after an invalid date.
            m_form.ResetPlanLists();
            applyRowLayout(RowLayout::Default);
            return;
        }
        applyRowLayout(RowLayout::AnnuityAge);
        fillAnnuityAges();
        // The terms were filled for the annuity age the list held from an
        // earlier choice of 105; with no age chosen now there are none.
        FillPayingTerms();
    } else if (ui->cmbProduct->currentIndex() >= 0 && ui->cmbProduct->currentData().toInt() == 107) {
        applyRowLayout(RowLayout::SecurityPeriod);
        SetSecurityPer();
    } else {
        applyRowLayout(RowLayout::Default);
    }
    // Riders and the personal-accident frame follow the product once the layout is set.
    m_form.SetRiderAvailability();
    EnablePAByProduct();
    m_form.SetPARiderAvailability();
}

void ProductLists::fillAnnuityAges()
{
    Ui::frmGeneral* ui = m_form.ui;
    const std::optional<QStringList> ages =
        annuityAgeChoices(static_cast<std::int16_t>(ui->cmbInsurantGender->currentIndex()), m_form.insurantAge());
    if (ages) {
        // When no ages come back the old entries stay, but nothing is chosen and the edit text is
        // emptied.
        ui->CmbAnn_Age->clear();
        ui->CmbAnn_Age->addItems(*ages);
    }
    ui->CmbAnn_Age->setCurrentIndex(-1);
    ui->CmbAnn_Age->setEditText(QString());
}

void ProductLists::FillPremFreqAndPayingTerm()
{
    Ui::frmGeneral* ui = m_form.ui;
    ui->cmbPremFreq->clear();
    ui->cmbPayingTerm->clear();
    ui->Cmb_SecurityPer->clear();
    Product* product = nullptr;
    // With no product chosen the three lists are left empty.
    if (!GetSelectedProduct(product)) return;

    for (const std::int16_t code : product->PremFreq) AddPremFreqItem(code);
    // A list takes its first entry as chosen by itself; only a single entry is.
    ui->cmbPremFreq->setCurrentIndex(ui->cmbPremFreq->count() == 1 ? 0 : -1);

    // Product 24 gets a single paying term with item data 0, and its frequency list is disabled.
    if (product->ID == 24) {
        const QSignalBlocker quiet(ui->cmbPayingTerm);
        ui->cmbPayingTerm->addItem(QStringLiteral("一年"), 0);
        ui->cmbPayingTerm->setCurrentIndex(-1);
        ui->lblPremFreq->setEnabled(false);
        ui->cmbPremFreq->setEnabled(false);
    } else {
        ui->lblPremFreq->setEnabled(true);
        ui->cmbPremFreq->setEnabled(true);
        FillPayingTerms();
    }
    // This runs outside any signal blocker, so a single term chosen here emits currentIndexChanged
    // and, for product 107, fills the cover periods at once.
    ui->cmbPayingTerm->setCurrentIndex(ui->cmbPayingTerm->count() == 1 ? 0 : -1);
    // The snapshot is taken after every refill, so the drop-down handlers do not refill again
    // until the insured or product changes.
    m_form.RememberSelection();
}

std::int16_t ProductLists::annuityStartAge() const
{
    const QComboBox* list = m_form.ui->CmbAnn_Age;
    // The editable list counts as chosen when its text is one of its entries.
    const int index = typedEntry(list);
    // 0 stands for no age chosen.
    if (index < 0) return 0;
    return static_cast<std::int16_t>(list->itemText(index).toInt());
}

void ProductLists::FillPayingTerms()
{
    Ui::frmGeneral* ui = m_form.ui;
    ui->cmbPayingTerm->clear();
    Product* product = nullptr;
    if (!GetSelectedProduct(product)) return;
    // The list would choose its first entry by itself while it fills; that is no choice.
    const QSignalBlocker quiet(ui->cmbPayingTerm);
    const std::int16_t age = m_form.insurantAge();
    std::int16_t annuityAge = 0;
    if (product->ID == 105) {
        annuityAge = annuityStartAge();
        // Product 105 offers no terms until an annuity start age is chosen.
        if (annuityAge == 0) return;
    }
    for (const std::int16_t code : GetAllowedPayingTerms(product->ID, age)) {
        // For 105 a term must end by the annuity age: at age 40 with annuity age 60, terms 10 and
        // 20 are kept and 25 is dropped, since 40 + 25 = 65.
        if (product->ID == 105 && age + code > annuityAge) continue;
        AddPayingTermItem(code);
    }
    // Still inside the blocker, so clearing the choice does not fill cover periods.
    ui->cmbPayingTerm->setCurrentIndex(-1);
}

void ProductLists::AddPremFreqItem(std::int16_t code)
{
    m_form.ui->cmbPremFreq->addItem(GetPremFreqText(code), code);
}

void ProductLists::AddPayingTermItem(std::int16_t code)
{
    m_form.ui->cmbPayingTerm->addItem(GetTermText(code), code);
}

int ProductLists::placeLabelBefore(QLabel* label, int leftTwips, QWidget* control, int freeFrom)
{
    constexpr int gap = 4;
    // Two pixels are added to the measured caption width.
    const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2;
    // A caption longer than the designed room takes free room on its left,
    // and pushes its control right only when there is none.
    const int left = std::max(freeFrom, std::min(twipsToPixels(leftTwips), control->x() - gap - textWidth));
    if (left + textWidth + gap > control->x()) control->move(left + textWidth + gap, control->y());
    label->setGeometry(left, label->y(), control->x() - gap - left, label->height());
    // The control's right edge plus the gap is where the next caption may start.
    return control->x() + control->width() + gap;
}

void ProductLists::SetProductLabels()
{
    Product* product = nullptr;
    if (!GetSelectedProduct(product)) return;
    Ui::frmGeneral* ui = m_form.ui;
    ui->lblPayingTerm->setText(payingTermCaption(product->ID));
    // The new caption may be wider, so the current layout is applied again.
    applyRowLayout(m_rowLayout);  // the caption's width may move it
    // Product 24 disables its paying term, amount and premium controls; every other product
    // enables them.
    const bool enabled = product->ID != 24;
    for (QWidget* control :
         {static_cast<QWidget*>(ui->lblPayingTerm), static_cast<QWidget*>(ui->cmbPayingTerm),
          static_cast<QWidget*>(ui->lblSA), static_cast<QWidget*>(ui->txtSA),
          static_cast<QWidget*>(ui->lblTermPremium), static_cast<QWidget*>(ui->txtTermPremium),
          static_cast<QWidget*>(ui->lblFirstTermPremium), static_cast<QWidget*>(ui->txtSumTermPremium),
          static_cast<QWidget*>(ui->lblYearlyPremium), static_cast<QWidget*>(ui->txtYearlyPremium)}) {
        control->setEnabled(enabled);
    }
    const bool dailyAllowance = product->ID == 101;
    ui->lblSA->setText(dailyAllowance ? QStringLiteral("每日住院医疗津贴") : QStringLiteral("保额"));
    // For product 101 the amount box moves right to the longer caption's designed place, and the
    // label is stretched to end 4 pixels before it.
    moveLeft(ui->txtSA, dailyAllowance ? 1800 : 960);
    ui->lblSA->resize(ui->txtSA->x() - 4 - ui->lblSA->x(), ui->lblSA->height());
}

void ProductLists::applyRowLayout(RowLayout layout)
{
    Ui::frmGeneral* ui = m_form.ui;
    // Stored so SetProductLabels can re-apply the same layout after a caption changes.
    m_rowLayout = layout;
    const bool wide = layout != RowLayout::Default;
    ui->LblWYSAnnuity->setVisible(wide);
    ui->CmbAnn_Age->setVisible(layout == RowLayout::AnnuityAge);
    ui->Cmb_SecurityPer->setVisible(layout == RowLayout::SecurityPeriod);
    // Captions may reach left only as far as 4 pixels past the product list.
    int freeFrom = ui->cmbProduct->x() + ui->cmbProduct->width() + 4;
    if (wide) {
        ui->LblWYSAnnuity->setText(layout == RowLayout::AnnuityAge ? QStringLiteral("年金领取年龄")
                                                                   : QStringLiteral("保障期限"));
        QWidget* fourth = layout == RowLayout::AnnuityAge ? static_cast<QWidget*>(ui->CmbAnn_Age)
                                                          : static_cast<QWidget*>(ui->Cmb_SecurityPer);
        // Both fourth controls are placed, though only one is visible.
        moveLeft(ui->CmbAnn_Age, 5795);
        moveLeft(ui->Cmb_SecurityPer, 5795);
        // The fourth control's caption is placed first, and freeFrom then runs on to the frequency
        // and term captions in turn.
        freeFrom = placeLabelBefore(ui->LblWYSAnnuity, 4700, fourth, freeFrom);
    }
    // Designed positions (twips); a control moves right only where a wider
    // neighbour would overlap it.
    moveLeft(ui->cmbPremFreq, wide ? 6770 : 5400);
    freeFrom = placeLabelBefore(ui->lblPremFreq, wide ? 6410 : 4920, ui->cmbPremFreq, freeFrom);
    moveLeft(ui->cmbPayingTerm, wide ? 9000 : 8880);
    placeLabelBefore(ui->lblPayingTerm, wide ? 8180 : 8040, ui->cmbPayingTerm, freeFrom);
}

void ProductLists::SetSecurityPer()
{
    Ui::frmGeneral* ui = m_form.ui;
    try {
        Product* product = nullptr;
        // Cover periods apply only to product 107 with a chosen paying term; otherwise the list is
        // left as it was.
        if (!GetSelectedProduct(product) || ui->cmbPayingTerm->currentIndex() < 0 || product->ID != 107) return;
        ui->Cmb_SecurityPer->clear();
        // The periods are looked up from the term's item data and shown with a year suffix.
        for (const std::int16_t years : securityPeriods(static_cast<std::int16_t>(ui->cmbPayingTerm->currentData().toInt()))) {
            ui->Cmb_SecurityPer->addItem(QString::number(years) + QStringLiteral("年"), years);
        }
        // The first period is chosen whenever there is one.
        if (ui->Cmb_SecurityPer->count() > 0) ui->Cmb_SecurityPer->setCurrentIndex(0);
    } catch (const Error& e) {
        // A failure is shown with its error number and reason instead of propagating.
        MsgBox(QStringLiteral("SetSecurityPer(") + QString::number(e.number()) + QStringLiteral(")") + ShownReason(e),
               QString(), MsgButtons::Ok, MsgIcon::Error);
    }
}

void ProductLists::EnablePAByProduct()
{
    // The personal-accident cover is cleared and its frame disabled before the product decides.
    m_form.ClearPAHCY();
    m_form.EnablePAFrame(false);
    Product* product = nullptr;
    if (GetSelectedProduct(product)) {
        // The frame is enabled only for long-term life products that are not single-premium.
        m_form.EnablePAFrame(product->LongTermLife && !IsSinglePremium(product->ID));
    }
}

bool ProductLists::refuseAnnuityAge()
{
    Ui::frmGeneral* ui = m_form.ui;
    const int age = m_form.insurantAge();
    // List position 0 uses the limit for 1; any other position uses the limit for 2.
    const bool male = ui->cmbInsurantGender->currentIndex() == 0;
    QString text;
    if (male && age > GetAnnuityMaxEntryAge(1)) {
        text = QStringLiteral("被保险人年龄 超出男性投保年龄");
    } else if (!male && age > GetAnnuityMaxEntryAge(2)) {
        text = QStringLiteral("被保险人年龄 超出女性投保年龄");
    } else {
        return false;
    }
    MsgBox(text);
    // A refused insured loses the date of birth and its age becomes 0, so the agent enters the
    // date again.
    ui->txtInsurantAge->setText(QStringLiteral("0"));
    ui->txtInsurantDOB->setText(QString());
    return true;
}

bool ProductLists::CheckAnnuityAgeByGender()
{
    refuseAnnuityAge();
    return true;
}

void ProductLists::planList_LostFocus(bool payingTermList)
{
    if (IsValueIntact()) return;
    EnablePAByProduct();
    m_form.SetRiderAvailability();
    m_form.SetPARiderAvailability();
    // Only the paying-term list sets riders by term.
    if (payingTermList) m_form.SetRiderEnabledByTerm();
    if (!m_form.IsMainPlanComplete()) return;

    Product* product = nullptr;
    if (!GetSelectedProduct(product)) return;
    // The amount is read as typed, before CalcMainPremium runs.
    const Currency sa = currencyOfText(m_form.ui->txtSA->text());
    m_form.CalcMainPremium();
    if (!m_form.IsMainPlanComplete()) return;  // the rating refused the amount
    // The re-rated amount is refused where it was typed: the agent goes back to it.
    if (!CheckMainSALimit(m_form.insurantAge(), product->ID, sa, m_form.MainAnnualPremium,
                          askAgainIn(m_form.ui->txtSA))) {
        m_form.ClearMainPlanAmounts();
    }
}

void ProductLists::CmbAnn_Age_GotFocus()
{
    // The age held on entry lets CmbAnn_Age_LostFocus see whether a new one was chosen.
    m_annuityAgeOnFocus = annuityStartAge();
}

void ProductLists::CmbAnn_Age_LostFocus()
{
    Ui::frmGeneral* ui = m_form.ui;
    // A typed entry text counts as choosing that entry, and shows as the entry.
    const int index = typedEntry(ui->CmbAnn_Age);
    if (index >= 0 && index != ui->CmbAnn_Age->currentIndex()) ui->CmbAnn_Age->setCurrentIndex(index);
    if (index >= 0 && ui->CmbAnn_Age->currentText() != ui->CmbAnn_Age->itemText(index)) {
        ui->CmbAnn_Age->setEditText(ui->CmbAnn_Age->itemText(index));
    }
    // Passing through the list without a new age keeps the plan as it is.
    if (annuityStartAge() == m_annuityAgeOnFocus) return;
    // A new age changes which terms fit, so the terms are refilled and the amount handler runs
    // with ForceSACheck set.
    FillPayingTerms();
    m_form.ForceSACheck = true;
    m_form.txtSA_LostFocus();
}

bool ProductLists::GetSelectedProduct(Product*& product) const
{
    const QComboBox* list = m_form.ui->cmbProduct;
    // On false the caller's pointer is left as it was.
    if (list->currentIndex() < 0) return false;
    Product* found = GetProductByID(static_cast<std::int16_t>(list->currentData().toInt()));
    if (!found) return false;
    product = found;
    return true;
}

std::int16_t ProductLists::GetPremFreq() const
{
    const QComboBox* list = m_form.ui->cmbPremFreq;
    // 0 when no frequency is chosen.
    return list->currentIndex() < 0 ? 0 : static_cast<std::int16_t>(list->currentData().toInt());
}

void ProductLists::GetTerms(std::int16_t& coverTerm, std::int16_t& payingTerm) const
{
    Product* product = nullptr;
    if (!GetSelectedProduct(product)) return;
    const QComboBox* list = m_form.ui->cmbPayingTerm;
    // With no term chosen, 0 goes to planCoverTerm and planPayingTerm; with no product the outputs
    // keep their values.
    const auto chosen = static_cast<std::int16_t>(list->currentIndex() < 0 ? 0 : list->currentData().toInt());
    coverTerm = planCoverTerm(product->CoverTerm, chosen);
    payingTerm = planPayingTerm(product->ID, chosen);
}

}  // namespace corvane

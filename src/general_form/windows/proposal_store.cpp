/*
 * Turns the form's boxes and lists into the two records the proposal store writes: the base-info
 * row and the plan detail. ReadPlanDetail numbers its lines through PlanLines: each newItem opens
 * the next item, and later riders may join the current item as further sub-lines. Lines come in a
 * fixed order: main plan, free or built-in cover, riders 1 to 9, the free accident cover of
 * product 107, then the package and its riders 101 to 105. The product text keys close the record.
 * Conversions throw before anything is returned, so a bad box yields no partial record.
 */
#include "general_form/windows/proposal_store.h"

#include "core/catalog.h"
#include "core/product_text_keys.h"
#include "core/proposal_mode.h"
#include "core/term_texts.h"
#include "general_form/windows/frm_general.h"
#include "general_form/windows/proposal_store_rows.h"
#include "general_form/windows/rider_frame.h"
#include "general_form/windows/rider_entry.h"
#include "rating/premium_rating.h"
#include "ui_frm_general.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace corvane {

namespace {

constexpr std::int16_t kPAProductID = 24;
const QString kOneYear = QStringLiteral("1 年");
const QString kYearly = QStringLiteral("年交");
const QString kGiven = QStringLiteral("赠送");

// Null when the form reports no selection; both readers turn that into an empty answer.
const Product* chosenProduct(const frmGeneral& form)
{
    Product* product = nullptr;
    return form.GetSelectedProduct(product) ? product : nullptr;
}

QString minDaysNote(const QString& printName, std::int16_t minDays)
{
    return printName + QStringLiteral("的最小投保年龄（天数）为") + QString::number(minDays) + QStringLiteral("天");
}

// Builds the plan lines item by item: a new item starts at sub-line 1.
class PlanLines {
public:
    // Pre-increments, so the first item is numbered 1, and item() is 0 until then.
    std::int16_t newItem() { return ++m_item; }
    std::int16_t item() const { return m_item; }

    void add(std::int16_t item, std::int16_t subItem, const QString& name, Currency sa, const QString& cover,
             const QString& paying, const QString& freq, Currency termPremium, Currency yearlyPremium)
    {
        m_lines.push_back({item, subItem, name, sa, cover, paying, freq, termPremium, yearlyPremium});
    }
    // An allowance sub-line: a name and an amount, nothing else.
    void addAllowance(std::int16_t item, std::int16_t subItem, const QString& name, Currency amount)
    {
        add(item, subItem, name, amount, QString(), QString(), QString(), Currency(), Currency());
    }
    std::vector<PlanDetailLine> take() { return std::move(m_lines); }

private:
    std::int16_t m_item = 0;
    std::vector<PlanDetailLine> m_lines;
};

}  // namespace

std::optional<BaseInfoRow> ReadBaseInfo(const frmGeneral& form)
{
    const Ui::frmGeneral& ui = *form.ui;
    std::int16_t coverCode = 0;
    std::int16_t payingCode = 0;
    form.GetTerms(coverCode, payingCode);
    const Product* product = chosenProduct(form);
    if (product == nullptr) {
        return std::nullopt;
    }
    BaseInfoRow v;
    v.sOwner = ui.txtOwner->text();
    v.dtOwnerDOB = dateValueOf(ui.txtOwnerDOB);
    // List positions become codes by adding one, so the first gender is stored as 1.
    v.nOwnerGender = static_cast<std::int16_t>(ui.cmbOwnerGender->currentIndex() + 1);
    v.nOwnerAge = wholeNumberOf(ui.txtOwnerAge->text());
    v.sInsurant = ui.txtInsurant->text();
    v.dtInsurantDOB = dateValueOf(ui.txtInsurantDOB);
    v.nInsurantGender = static_cast<std::int16_t>(ui.cmbInsurantGender->currentIndex() + 1);
    v.nInsurantAge = wholeNumberOf(ui.txtInsurantAge->text());
    // A product with a package name is stored under that name; otherwise under its print name.
    v.sPlan = product->PackageName.isEmpty() ? product->PrintName : product->PackageName;
    v.sPremFreq = ui.cmbPremFreq->currentIndex() >= 0 ? ui.cmbPremFreq->currentText() : QString();
    // Product 107 stores its cover term as the security-period list's text instead of a term
    // code's text.
    v.sCoverTerm = product->ID == 107 ? ui.Cmb_SecurityPer->currentText() : GetTermText(coverCode);
    v.sPayingTerm = GetTermText(payingCode);
    if (product->ID == kPAProductID) {
        // The accident plan is the package: its amount and yearly premium are the plan's.
        v.curSA = currencyValueOf(ui.txtPAHCYSA);
        v.curAnnualPremium = currencyValueOf(ui.txtPAHCYTermPremium);
    } else {
        v.curSA = amountIn(ui.txtSA);
        // Other products store the annual premium the form keeps in MainAnnualPremium, not a box
        // value.
        v.curAnnualPremium = form.MainAnnualPremium;
    }
    // currencyValueOf throws on non-numeric text, so a bad premium box ends the read before the
    // row is returned.
    v.curTermPremium = currencyValueOf(ui.txtTermPremium);
    v.curSumTermPremium = currencyValueOf(ui.txtSumTermPremium);
    v.curYearlyPremium = currencyValueOf(ui.txtYearlyPremium);
    v.sAgentNo = ui.txtAgentNo->text();
    v.sBizman = ui.txtBizman->text().trimmed();
    v.sBizmanMobile = ui.txtBizmanMobile->text().trimmed();
    return v;
}

std::optional<PlanDetailValues> ReadPlanDetail(frmGeneral& form)
{
    const Ui::frmGeneral& ui = *form.ui;
    const std::int16_t age = wholeIn(ui.txtInsurantAge);
    if (form.mode() == ProposalModes::Joint) {
        // The second insured's date is printed on the benefit page.
        dateValueOf(ui.txtInsurant2DOB);
        form.StoreInsuredForReport();
    }
    const Product* product = chosenProduct(form);
    if (product == nullptr) {
        return std::nullopt;
    }
    // Days since the insured's birth, compared further down with the MinDays of the product and of
    // each rider.
    const std::int64_t days = daysSinceBirth(ui.txtInsurantDOB);
    const std::int16_t freqCode = form.GetPremFreq();
    const QString freq = GetPremFreqText(freqCode);
    std::int16_t coverCode = 0;
    std::int16_t payingCode = 0;
    form.GetTerms(coverCode, payingCode);
    QString coverText = GetTermText(coverCode);
    QString payingText = GetTermText(payingCode);
    // Product 107 prints both terms as its lists show them; product 64 prints its paying term from
    // the list's own code instead of the code from GetTerms.
    if (product->ID == 107) {
        coverText = ui.Cmb_SecurityPer->currentText();
        payingText = ui.cmbPayingTerm->currentText();
    } else if (product->ID == 64) {
        payingText = GetTermText(chosenCode(ui.cmbPayingTerm));
    }
    // The form's own sum assured: the catalog's shared product may carry the
    // amount of an earlier rating.
    const Currency sa = amountIn(ui.txtSA);

    PlanDetailValues values;
    PlanLines lines;
    std::int16_t subItem = 0;

    // Products 75 and 86 show the premium of main and built-in cover together;
    // the built-in cover's own premium is rated again to split it.
    Currency builtInPremium;
    // Example for product 86 with a sum assured of 200,000: the built-in cover is rated at 100,000
    // under ID 186. The annual result is then passed through the product's TermPremium with the
    // frequency code.
    if (product->ID == 75 || product->ID == 86) {
        const std::int16_t rateID = product->ID == 75 ? 201 : 186;
        const double amount = product->ID == 75 ? sa.toDouble() : sa * 0.5;
        const Currency annual = Currency::fromDouble(
            CalcProductAnnualPremium(rateID, amount, age, form.genderCode(), payingCode, 0, true));
        builtInPremium = product->TermPremium(annual, freqCode);
    }

    // Product 24 has no main line; its figures appear only through the package lines below.
    if (product->ID != kPAProductID) {
        // The form's premium minus the built-in share: 1,200 with a built-in share of 300 gives a
        // main line of 900. For other products builtInPremium stays zero.
        const Currency main = currencyValueOf(ui.txtTermPremium) - builtInPremium;
        // subItem tracks the last sub-line of the current item, so a rider that joins it continues
        // at 2.
        subItem = 1;
        lines.add(lines.newItem(), subItem, product->PrintName, sa, coverText, payingText, freq, main,
                  GetYearlyPremium(main, freqCode));
    }
    // Product 102's free cover is its own item at three quarters of the sum assured, 150,000 for
    // 200,000, with no premium.
    if (product->ID == 102) {
        lines.add(lines.newItem(), 1, QStringLiteral("附加Corbusa长期意外伤害保险（每份）"),
                  Currency::fromDouble(sa * 0.75), QStringLiteral("最长至61周岁"), QString(), kGiven, Currency(),
                  Currency());
        subItem = 1;
    } else if (product->ID == 86) {
        lines.add(lines.newItem(), 1, QStringLiteral("附加Fennick重大疾病保险"), Currency::fromDouble(sa * 0.5),
                  coverText, payingText, freq, builtInPremium, GetYearlyPremium(builtInPremium, freqCode));
        subItem = 1;
    } else if (product->ID == 75) {
        lines.add(lines.newItem(), 1, QStringLiteral("附加Velmora长期疾病保险"), sa, coverText, payingText, freq,
                  builtInPremium, GetYearlyPremium(builtInPremium, freqCode));
        subItem = 1;
    }
    // A note is made only for products with no minimum age in years: MinDays 30 and an insured 20
    // days old add one note.
    if (product->MinAge == 0 && days < product->MinDays) {
        values.minDayNotes << minDaysNote(product->PrintName, product->MinDays);
    }

    for (std::int16_t id = 1; id <= 9 && product->ID != kPAProductID; ++id) {
        Rider* rider = nullptr;
        // A rider that is incomplete, or unknown to the rider frame, adds no line and no note.
        if (!IsRiderComplete(form, id) || !form.riderFrame().GetRider(id, rider)) {
            continue;
        }
        const Currency premium = GetRiderTermPremium(form, id);
        const Currency yearly = GetYearlyPremium(premium, freqCode);
        const QString cover = GetTermText(GetRiderCoverTerm(form, id));
        const QString paying = GetTermText(GetRiderPayingTerm(form, id));
        if (id == 2 || id == 3) {
            const std::int16_t item = lines.newItem();
            const Currency units = GetRiderSA(form, id);
            lines.add(item, 1, rider->PrintName, Currency(), cover, paying, freq, premium, yearly);
            // Allowances scale with the chosen units: 4 units give 100 a day and a maximum of
            // 4,000.
            lines.addAllowance(item, 2, QStringLiteral("  每日医疗津贴"), units * 25);
            lines.addAllowance(item, 3,
                               id == 2 ? QStringLiteral("  最高综合医疗津贴") : QStringLiteral("  最高住院医疗津贴"),
                               units * 1000);
            subItem = 3;
        } else if (id == 7) {
            // The waiver rider is named by the insured's age and carries no sum assured.
            lines.add(lines.newItem(), 1, GetWPPrintName(form), Currency(), cover, paying, freq, premium, yearly);
        } else if (id == 9) {
            // Rider 9 takes its figures from its own boxes and shows the same premium as both its
            // term and its yearly figure.
            const Currency cvdPremium = currencyValueOf(ui.txtCVD01TermPremium);
            lines.add(lines.newItem(), 1, QStringLiteral("附加Cavendry重大疾病保险"), amountIn(ui.txtCVD01SA),
                      ui.Cmb_SecurityPer->currentText(), paying, freq, cvdPremium, cvdPremium);
        } else {
            // ADD, CI, DP, WDI and FE111 join the item before them.
            lines.add(lines.item(), ++subItem, rider->PrintName, GetRiderSA(form, id), cover, paying, freq, premium,
                      yearly);
        }
        if (rider->MinAge == 0 && days < rider->MinDays) {
            values.minDayNotes << minDaysNote(rider->PrintName, rider->MinDays);
        }
    }

    if (product->ID == 107) {
        // Age 30 with a sum assured of 3,000,000 gets 2,500,000; under 18, or from 70, the cap is
        // 100,000.
        const Currency cap = age < 18 || age >= 70 ? Currency(100000) : Currency(2500000);
        lines.add(lines.newItem(), 1, QStringLiteral("附加意外伤害保险(B)"), std::min(sa, cap),
                  QStringLiteral(" 1 年"), QStringLiteral("-"), kGiven, Currency(), Currency());
    }
    // The package is tested whatever the main product, so any plan may carry it.
    const bool package = form.IsPAHCYComplete();
    if (package) {
        const Currency premium = currencyValueOf(ui.txtPAHCYTermPremium);
        lines.add(lines.newItem(), 1, QStringLiteral("Halcyra123意外伤害保险"), currencyValueOf(ui.txtPAHCYSA),
                  kOneYear, kOneYear, kYearly, premium, premium);
    }
    for (std::int16_t id = 101; id <= 105; ++id) {
        Rider* rider = nullptr;
        if (!IsPARiderComplete(form, id) || !form.riderFrame().GetRider(id, rider)) {
            continue;
        }
        // The package is paid once a year whatever the plan's frequency.
        const Currency premium = GetPARiderTermPremium(form, id);
        const Currency units = GetPARiderSA(form, id);
        const std::int16_t item = lines.newItem();
        // Rider 101 shows its units as the amount and has no allowance lines.
        if (id == 101) {
            lines.add(item, 1, rider->PrintName, units, kOneYear, kOneYear, kYearly, premium, premium);
            continue;
        }
        QString name = rider->PrintName;
        // Rider 105's name ends with its social-insurance choice.
        if (id == 105) {
            name += ui.chkPA_HMCSocialInsurance->isChecked() ? QStringLiteral("社保型") : QStringLiteral("非社保型");
        }
        lines.add(item, 1, name, Currency(), kOneYear, kOneYear, kYearly, premium, premium);
        if (id == 102 || id == 103) {
            lines.addAllowance(item, 2, QStringLiteral("  每日医疗津贴"), units * 25);
            lines.addAllowance(item, 3,
                               id == 102 ? QStringLiteral("  最高综合医疗津贴") : QStringLiteral("  最高住院医疗津贴"),
                               units * 1000);
        } else if (id == 104) {
            lines.addAllowance(item, 2, QStringLiteral("  每日医疗津贴"), units * 25);
        } else {
            // Only rider 105 reaches here; it gets one allowance of 1,000 per unit.
            lines.addAllowance(item, 2, QStringLiteral("  最高住院费用医疗津贴"), units * 1000);
        }
    }
    values.lines = lines.take();

    const std::int16_t id = product->ID;
    // Order matters: index 0 is the feature key and index 1 the advantage key, which the package
    // test below compares.
    values.productTexts = {
        {QStringLiteral("tbProductFeature"), GetProductFeatureKey(id)},
        {QStringLiteral("tbProductAdvantage"), GetProductAdvantageKey(id, age)},
        {QStringLiteral("tbProductExclusions"), GetProductExclusionsKey(id)},
        {QStringLiteral("tbProductDividendAndDistribution"), GetProductDividendAndDistributionKey(id)},
        {QStringLiteral("tbProductCollingoffPeriodSurrender"), GetProductCollingoffPeriodSurrenderKey(id)},
    };
    if (package) {
        // The package's texts follow the main product's, unless the main
        // product is the accident plan itself: its texts would print twice.
        const QString packageKey = QStringLiteral("PA_TRM03");
        if (values.productTexts[0].key != packageKey) {
            values.productTexts.push_back({QStringLiteral("tbProductFeature"), packageKey});
        }
        if (values.productTexts[1].key != packageKey) {
            values.productTexts.push_back({QStringLiteral("tbProductAdvantage"), packageKey});
        }
    }
    return values;
}

}  // namespace corvane

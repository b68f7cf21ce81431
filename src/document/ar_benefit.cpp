/*
 * Drives the benefit page's built-in design through its event handlers. The constructor loads the
 * layout and wires report start, the Detail, gf and ReportFooter format handlers, and report end.
 * reportStart attaches the subreport designs, and the later handlers cast and feed those same
 * designs, so the attachment has to come first. Which product texts get designs and rows depends
 * on plan(), which is read back from the txtDividend box that BuildBenefitPage fills before the
 * run. The group footer sizes itself from the count of minimum-age notes, and reportEnd drops
 * every subreport along with the rows it holds.
 */
#include "document/ar_benefit.h"

#include "document/benefit_page_rows.h"
#include "document/benefit_subreports.h"
#include "document/document_layouts.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace corvane {

namespace {

const QString kAnnuityPlan = QStringLiteral("Wystan养老两全保险（分红型）");
const QString kCavendryPlan = QStringLiteral("Cavendry两全保险计划 (分红型)");

const char* const kProductTextSubreports[] = {"srProductFeature", "srProductAdvantage", "srProductExclusions",
                                              "srProductDividendAndDistribution",
                                              "srProductCoolingoffPeridSurrender"};

// The subreport a control holds, as the design it was given at report start.
template <class Design>
Design& heldDesign(const report::Report& page, const char* control)
{
    // The cast is unchecked: the control must hold a report of type Design, attached in
    // reportStart, or the reference is invalid.
    return static_cast<Design&>(*page.subReport(QLatin1String(control)).report());
}

// Height of the group footer: the total row, then one line per note.
int groupFooterHeight(int notes)
{
    // Example: no notes gives 900, one note gives 1300, three notes give 1300 + 3 × 354 = 2362,
    // and the cap of ten gives 4840.
    if (notes == 0) {
        return 900;
    }
    if (notes == 1) {
        return 1300;
    }
    return 1300 + 354 * notes;
}

}  // namespace

arBenefit::arBenefit()
{
    loadLayout(builtInLayout("arBenefit.rpx"));
    setReportStartHandler([this] { reportStart(); });
    section(QStringLiteral("Detail")).setFormatHandler([this](report::Section&) { detailFormat(); });
    section(QStringLiteral("gf")).setFormatHandler([this](report::Section&) { groupFooterFormat(); });
    section(QStringLiteral("ReportFooter")).setFormatHandler([this](report::Section&) { reportFooterFormat(); });
    setReportEndHandler([this] { reportEnd(); });
}

bool arBenefit::isFullTextPlan(const QString& plan)
{
    // Matching is exact, so full-width versus half-width brackets or an extra space make a
    // different name; kCavendryPlan, for one, is spelled with half-width brackets and a space.
    static const QStringList kPlans = {
        QStringLiteral("Pellawin两全保险（分红型）"), QStringLiteral("Fennick重疾健康保险计划"),
        QStringLiteral("Dunmore终身寿险（分红型）"),  QStringLiteral("Lorvane两全保险（分红型）"),
        QStringLiteral("Corbusa两全保险（分红型）"),  QStringLiteral("Hestora两全保险（分红型）"),
        QStringLiteral("Galdor年金保险（分红型）"),   QStringLiteral("Nubrette少儿保险计划（分红型）"),
        kAnnuityPlan,                                 QStringLiteral("Serelle综合保险"),
        kCavendryPlan,
    };
    return kPlans.contains(plan);
}

QString arBenefit::plan() const
{
    return textBox(QStringLiteral("txtDividend")).text();
}

void arBenefit::reportStart()
{
    subReport(QStringLiteral("srPlanItem")).setReport(std::make_unique<arPlanItem>());
    subReport(QStringLiteral("srProductFeature")).setReport(std::make_unique<arProductFeature>());
    subReport(QStringLiteral("srProductAdvantage")).setReport(std::make_unique<arProductAdvantage>());
    // The three extra texts get designs only for full-text plans and are emptied otherwise;
    // reportFooterFormat tests the same predicate, so the two checks must stay in step.
    if (isFullTextPlan(plan())) {
        subReport(QStringLiteral("srProductExclusions")).setReport(std::make_unique<arProductExclusions>());
        subReport(QStringLiteral("srProductDividendAndDistribution"))
            .setReport(std::make_unique<arProductDividendAndDistribution>());
        subReport(QStringLiteral("srProductCoolingoffPeridSurrender"))
            .setReport(std::make_unique<arProductCoolingoffPeridSurrender>());
    } else {
        subReport(QStringLiteral("srProductExclusions")).setReport(nullptr);
        subReport(QStringLiteral("srProductDividendAndDistribution")).setReport(nullptr);
        subReport(QStringLiteral("srProductCoolingoffPeridSurrender")).setReport(nullptr);
    }
}

void arBenefit::detailFormat()
{
    // Each detail row is one distinct item number from dc; the plan-item subreport is handed that
    // item's lines, replacing the previous item's.
    const auto item = static_cast<std::int16_t>(field(QStringLiteral("nItem")).toInt());
    heldDesign<arPlanItem>(*this, "srPlanItem").setSourceRecordset(GetPlanDetailRecordset(item));
}

void arBenefit::groupFooterFormat()
{
    // Capped at ten because the layout has labels only up to lblMinDayRestriction10; with fifteen
    // notes, only the first ten print.
    const int notes = std::clamp<int>(GetMinDayRestrictionCount(), 0, 10);
    report::Section& footer = section(QStringLiteral("gf"));
    footer.setHeight(groupFooterHeight(notes));

    // All eleven labels are cleared first so that captions from an earlier group never carry over.
    for (int i = 0; i <= 10; ++i) {
        report::Label& note = label(QStringLiteral("lblMinDayRestriction%1").arg(i));
        note.setCaption(QString());
        note.setVisible(false);
    }

    report::Label& first = label(QStringLiteral("lblMinDayRestriction1"));
    // With no notes, only two plans print a fixed text and override the height; any other plan
    // keeps the bare 900 footer.
    if (notes == 0) {
        if (plan() == kAnnuityPlan) {
            first.setCaption(QStringLiteral("注: 本合同的年金给付开始日为被保险人年满 ") + QString::number(nAnnage) +
                             QStringLiteral(" 周岁后的首个保险合同周年日。"));
            first.setVisible(true);
            footer.setHeight(1300);
        } else if (plan() == kCavendryPlan) {
            const QStringList paragraphs = {
                QStringLiteral("1)Cavendry两全保险计划(分红型)是由Cavendry两全保险（分红型）和附加Cavendry重大疾病保险以及附加意外伤害保险（B）组成。"),
                QStringLiteral("2)附加意外伤害保险（B）的保险金额为主合同应交已交的保险费总和，此处显示的是首年度保险金额。"),
                QStringLiteral("3)同一被保险人享有的本附加险保险金额总和最大不超过250万元，在被保险人年满70周岁的保险合同周年日后保险金额总和最大不超过10万元。"),
                QStringLiteral("4)附加意外伤害保险（B）的保险期间为一年。在主合同有效期间，本附加险可自动免费续保。本附加合同的效力在主合同中止或终止时自动终止。"),
            };
            first.setCaption(paragraphs.join(QStringLiteral("\r\n\r\n")));
            first.setVisible(true);
            first.setTop(400);
            first.setHeight(2200);
            footer.setHeight(3500);
        }
    } else if (notes == 1) {
        report::Label& single = label(QStringLiteral("lblMinDayRestriction0"));
        // A lone note goes in label 0 without a number; numbered notes use labels 1 to 10, so
        // label 0 stays hidden whenever two or more print.
        single.setCaption(GetMinDayRestrictionItem(1));
        single.setVisible(true);
    } else {
        // Ten lines for up to ten notes: every note the proposal stored prints.
        for (int i = 1; i <= notes; ++i) {
            report::Label& note = label(QStringLiteral("lblMinDayRestriction%1").arg(i));
            // Each call reopens and walks tbMinDayRestriction, so n notes cost n queries.
            note.setCaption(QString::number(i) + QStringLiteral("： ") +
                            GetMinDayRestrictionItem(static_cast<std::int16_t>(i)));
            note.setVisible(true);
        }
    }
}

void arBenefit::reportFooterFormat()
{
    // Feature and advantage texts are fed for every plan; the rest are fed only where reportStart
    // attached designs.
    feedProductText("srProductFeature", GetProductFeatureRecordset());
    feedProductText("srProductAdvantage", GetProductAdvantageRecordset());
    if (isFullTextPlan(plan())) {
        feedProductText("srProductExclusions", GetProductExclusionsRecordset());
        feedProductText("srProductDividendAndDistribution", GetProductDividendAndDistributionRecordset());
        feedProductText("srProductCoolingoffPeridSurrender", GetProductCollingoffPeriodSurrenderRecordset());
    }
}

void arBenefit::feedProductText(const char* subreport, Recordset rows)
{
    report::SubReport& control = subReport(QLatin1String(subreport));
    if (rows.eof()) {
        // A text the proposal has no lines of prints nothing, not a bare title.
        control.setReport(nullptr);
        return;
    }
    // The cast assumes reportStart left an arProductText in the control; the guard in
    // reportFooterFormat keeps cleared controls from reaching here.
    static_cast<arProductText&>(*control.report()).setSourceRecordset(std::move(rows));
}

void arBenefit::reportEnd()
{
    // Releases the subreports and, with them, the rows handed to them.
    subReport(QStringLiteral("srPlanItem")).setReport(nullptr);
    // All five names are cleared, including those already emptied at start or by feedProductText.
    for (const char* name : kProductTextSubreports) {
        subReport(QLatin1String(name)).setReport(nullptr);
    }
}

}  // namespace corvane

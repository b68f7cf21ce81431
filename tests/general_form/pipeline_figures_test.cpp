// Figures of plans at the edge of what the boxes take, entered on the real
// form and stored by "生成计划书(&P)": every premium the plan has reaches the
// illustration, its chart and the printed table, never a blank or 0.
#include "pipeline_fixture.h"

#include "document/page_builders.h"
#include "platform/base/error.h"
#include "platform/report/report.h"
#include "rating/main_limits.h"

#include <cmath>
#include <map>
#include <optional>

namespace corvane::test {
namespace {

class PipelineFiguresTest : public PipelineTest {
protected:
    // Owner and insured alike, male, at the age; the product with its yearly
    // (or first) frequency and the given (or first) paying term, then the amount.
    void enterLargePlan(std::int16_t id, int age, int payingTerm, const QString& sa)
    {
        openForm();
        enterParties(0, dobForAge(age), dobForAge(std::max(age, 18)));
        messages.scriptAnswer(MsgResult::Yes);
        chooseProduct(id);
        if (id == 105) choose(ui().CmbAnn_Age, ui().CmbAnn_Age->count() - 1);  // the latest start: the longest term
        if (ui().cmbPremFreq->currentIndex() < 0) choose(ui().cmbPremFreq, std::max(0, ui().cmbPremFreq->findData(1)));
        if (payingTerm != 0) {
            chooseCode(ui().cmbPayingTerm, payingTerm);
        } else if (ui().cmbPayingTerm->currentIndex() < 0) {
            choose(ui().cmbPayingTerm, 0);
        }
        if (id == 24) {
            tickPackage(0, sa);  // the accident plan's amount is its package's
        } else {
            type(ui().txtSA, sa);
        }
        if (id == 107) {
            choose(ui().Cmb_SecurityPer, 0);
            click(ui().chkCVD01);
            type(ui().txtCVD01TermPremium, QStringLiteral("1000"));
        }
        type(ui().txtOwner, QStringLiteral("王先生"));
        type(ui().txtAgentNo, QStringLiteral("100001"));
    }
};

// The printed figure of a cell: grouping commas dropped; none when the cell
// is blank or no number.
std::optional<Currency> printedAmount(const report::PageItem& item)
{
    try {
        return Currency::fromString(QString(item.text).remove(u','));
    } catch (const Error&) {
        return std::nullopt;
    }
}

// The first printed cell of the control in the report, or nullptr.
const report::PageItem* firstCell(const report::Report& report, const char* control)
{
    for (int p = 0; p < report.pages().count(); ++p) {
        if (const report::PageItem* item = report.pages().page(p).findItem(QLatin1String(control))) return item;
    }
    return nullptr;
}

struct LargePlan {
    std::int16_t product;
    int age;         // -1: the product's oldest entry age
    int payingTerm;  // 0: the yearly frequency's first paying term
    QString sa;
};

// Plans whose premium passes the largest amount a box takes: the premium the
// form shows is the one illustrated, charted and printed in year 1, both as
// the year's premium and as the premiums paid so far.
TEST_F(PipelineFiguresTest, PremiumsBeyondTheLargestAmountReachThePrintedTable)
{
    std::vector<LargePlan> plans = {
        {84, 60, 5, QStringLiteral("880000000000")},
        {16, -1, 0, QStringLiteral("999999999999")},
        {64, -1, 0, QStringLiteral("454000000000")},
        {107, -1, 5, QStringLiteral("970000000000")},
    };
    // Every other product at its oldest entry age and the largest amount it
    // takes: its own upper limit where it has one (product 66 takes only
    // minors: their cap), else the boxes' bound.
    const std::map<std::int16_t, QString> ownLimit = {{66, GetMinorDeathBenefitLimit().toString(0)},
                                                      {75, QStringLiteral("300000")}, {86, QStringLiteral("1000000")},
                                                      {101, QStringLiteral("200")}, {104, QStringLiteral("500000")},
                                                      {107, QStringLiteral("999999999000")}};
    for (const auto& p : GeneralProducts()) {
        const auto own = ownLimit.find(p->ID);
        plans.push_back({p->ID, -1, 0, own != ownLimit.end() ? own->second : QStringLiteral("999999999999.99")});
    }
    copyReportFiles();
    for (const LargePlan& plan : plans) {
        const Product& product = *GetProductByID(plan.product);
        const int age = plan.age >= 0 ? plan.age : product.MaxAge;
        SCOPED_TRACE(testing::Message() << "product " << plan.product << " age " << age << " amount " << plan.sa.toStdString());
        closeAllWindows();
        enterLargePlan(plan.product, age, plan.payingTerm, plan.sa);
        EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
        messages.clear();
        generate();
        ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
        const Currency yearly = Currency::fromString(ui().txtYearlyPremium->text());
        ASSERT_GT(yearly, Currency());

        // Year 1 of the printed table: the year's premium and the premiums paid so far.
        report::Report table;
        BuildBenefitTablePage(table, plan.product);
        for (const char* cell : {"txtTermPremium", "txtYearPremium"}) {
            const report::PageItem* item = firstCell(table, cell);
            if (item == nullptr) continue;  // a table without the column, or no table
            const std::optional<Currency> printed = printedAmount(*item);
            ASSERT_TRUE(printed.has_value()) << cell << " prints \"" << item->text.toStdString() << "\"";
            // Whole-yuan columns round the premium to the yuan.
            EXPECT_LE(std::abs((*printed - yearly).toDouble()), 0.5) << cell << " " << item->text.toStdString();
        }
        // The chart's least death benefit is the plan's, never 0.
        report::Report chart;
        BuildBenefitChartPage(chart, plan.product);
        for (int p = 0; p < chart.pages().count(); ++p) {
            for (const report::PageItem& item : chart.pages().page(p).items()) {
                EXPECT_FALSE(item.text.contains(QStringLiteral("至少0.0元"))) << item.text.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace corvane::test

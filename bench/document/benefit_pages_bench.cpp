// The benefit page and the longest benefit table (106 policy years with three
// dividend scenarios), each built and exported as PDF.
#include "document/ar_benefit.h"
#include "document/page_builders.h"
#include "document/proposal_globals.h"
#include "platform/report/pdf_export.h"

#include "document_test_database.h"
#include "support/offscreen_benchmarks.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace corvane;
using corvane::test::DocumentTestDatabase;

namespace {

// The thirteen currency columns written into each benefit row. Column k gets 1000 × (k + 1) + 97 ×
// year with ".37" appended: for curSA (k = 0) in year 1 that is "1097.37".
const char* const kAmounts[] = {"curSA",           "curTermPremium",  "curYearPremium",  "curDeathBenefit",
                                "curCashValue",    "curMaturityBenefit", "curAnnuity",   "curDividend1",
                                "curDividend2",    "curDividend3",    "curSumDividend1", "curSumDividend2",
                                "curSumDividend3"};

// A proposal of product 86 (every row printed, dividend columns) for an
// insured of age 0: 106 policy years, a main cover and two riders, five texts.
std::unique_ptr<DocumentTestDatabase> longestProposal()
{
    // The returned pointer owns the test database, so its folder and rows stay for as long as the
    // benchmark holds it.
    auto db = std::make_unique<DocumentTestDatabase>();
    const QString reports = db->folder().path() + QStringLiteral("/Report");
    // The Report folder is created under the test folder and the layouts are copied into it;
    // QDir::Files limits the copy to regular files.
    QDir().mkpath(reports);
    const QDir source(QStringLiteral(CORVANE_SOURCE_DIR "/resources/report"));
    for (const QString& name : source.entryList({QStringLiteral("*.rpx")}, QDir::Files)) {
        QFile::copy(source.filePath(name), reports + QStringLiteral("/") + name);
    }
    // A single tbBaseInfo row, with the insured aged 0.
    DocumentTestDatabase::invest(
        QStringLiteral("INSERT INTO tbBaseInfo (sPlan, sOwner, dtOwnerDOB, nOwnerGender, nOwnerAge, sInsurant, "
                       "dtInsurantDOB, nInsurantGender, nInsurantAge, curSumTermPremium) VALUES "
                       "('Fennick重疾健康保险计划', '林国栋', '1980-06-18', 1, 46, '林晓', '2026-11-04', 1, 0, 5321.5)"));
    // Three plan lines, nItem 1 to 3, with the same amounts and a name carrying the item number.
    for (int item = 1; item <= 3; ++item) {
        DocumentTestDatabase::invest(
            QStringLiteral("INSERT INTO tbPlanDetail (nItem, nSubItem, sItem, curSA, sCoverTerm, sPayingTerm, "
                           "sPremFreq, curTermPremium, curYearlyPremium) VALUES (?, 1, ?, 100000, '至 80 周岁', "
                           "'20 年', '年交', 1773.83, 1773.83)"),
            {Value(item), Value(QStringLiteral("保障项目%1").arg(item))});
    }
    // Five text tables of six lines each; nType cycles 1, 2, 0 through line % 3.
    const char* const texts[] = {"tbProductFeature", "tbProductAdvantage", "tbProductExclusions",
                                 "tbProductDividendAndDistribution", "tbProductCollingoffPeriodSurrender"};
    for (const char* table : texts) {
        for (int line = 1; line <= 6; ++line) {
            DocumentTestDatabase::invest(
                QStringLiteral("INSERT INTO %1 (nLine, nType, sDetail) VALUES (?, ?, ?)").arg(QLatin1String(table)),
                {Value(line), Value(line % 3),
                 Value(QStringLiteral("本合同有效期内，被保险人因疾病或意外伤害身故，本公司按基本保险金额给付身故保险金。"))});
        }
    }
    // One transaction on InvestConnection covers the 106 year rows and is committed once after the
    // last of them.
    Transaction t(*InvestConnection);
    for (int year = 1; year <= 106; ++year) {
        QString columns = QStringLiteral("nYear, nAge");
        QString marks = QStringLiteral("?, ?");
        // nYear and nAge both take the year number.
        std::vector<Value> values{Value(year), Value(year)};
        for (int k = 0; k < static_cast<int>(std::size(kAmounts)); ++k) {
            columns += QStringLiteral(", ") + QLatin1String(kAmounts[k]);
            marks += QStringLiteral(", ?");
            // The last column in the last year gives 13000 + 10282 = 23282, stored as "23282.37".
            values.push_back(Value(Currency::fromString(QStringLiteral("%1.37").arg(1000 * (k + 1) + 97 * year))));
        }
        DocumentTestDatabase::invest(QStringLiteral("INSERT INTO tbBenefitTable (%1) VALUES (%2)").arg(columns, marks),
                                     values);
    }
    t.commit();
    return db;
}

// Times the benefit page of product 86 built and exported as PDF; the database is built once,
// before the loop.
void BM_BenefitPageBuiltAndExported(benchmark::State& state)
{
    const auto db = longestProposal();
    const QString pdf = db->folder().path() + QStringLiteral("/page.pdf");
    for (auto _ : state) {
        arBenefit page;
        // The result of BuildBenefitPage is not checked, so a page that failed to build is still
        // exported and timed.
        BuildBenefitPage(page, 86);
        report::exportPdf(page.pages(), pdf);
    }
}
BENCHMARK(BM_BenefitPageBuiltAndExported)->Unit(benchmark::kMillisecond);

void BM_LongestBenefitTableBuiltAndExported(benchmark::State& state)
{
    const auto db = longestProposal();
    const QString pdf = db->folder().path() + QStringLiteral("/table.pdf");
    for (auto _ : state) {
        report::Report table;
        // The table page of product 86 covers all 106 year rows of the proposal.
        BuildBenefitTablePage(table, 86);
        report::exportPdf(table.pages(), pdf);
    }
}
BENCHMARK(BM_LongestBenefitTableBuiltAndExported)->Unit(benchmark::kMillisecond);

// The share of the page model alone, without the PDF.
void BM_LongestBenefitTableBuilt(benchmark::State& state)
{
    const auto db = longestProposal();
    for (auto _ : state) {
        report::Report table;
        BuildBenefitTablePage(table, 86);
        // The page count goes through DoNotOptimize so the built table is not dropped as unused.
        benchmark::DoNotOptimize(table.pages().count());
    }
}
BENCHMARK(BM_LongestBenefitTableBuilt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return corvane::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}

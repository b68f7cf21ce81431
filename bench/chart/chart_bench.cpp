// The chart row and the chart page of union 200 for an insured of age 0 (the
// densest figure: its survival series spans ages 0 to 106), built and
// exported, on a copy of the staged sample program folder.
#include "chart/benefit_chart_data.h"
#include "core/catalog.h"
#include "core/connections.h"
#include "core/working_tables.h"
#include "document/page_builders.h"
#include "illustration/benefit_table_engine.h"
#include "illustration/union_members.h"
#include "platform/base/app_paths.h"
#include "platform/base/settings.h"
#include "platform/report/pdf_export.h"
#include "support/offscreen_benchmarks.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace corvane;

namespace {

// Sets up the sample program folder for the chart benchmarks. It copies the staged databases and
// the report layouts into a temporary folder and opens them there. It then rates union 200 for an
// insured of age 0 and saves its benefit table, so each benchmark starts from the same stored
// illustration. The copies are deleted with the QTemporaryDir member when the struct is destroyed.
struct SampleFolder {
    SampleFolder()
    {
        const QDir staged(QStringLiteral(CORVANE_PROGRAM_DIR));
        QDir(dir.path()).mkpath(QStringLiteral("Database"));
        QDir(dir.path()).mkpath(QStringLiteral("Report"));
        // Only files matching *.db are copied; the target folder is new, so no copy meets an
        // existing file.
        for (const QString& name : QDir(staged.filePath(QStringLiteral("Database"))).entryList({QStringLiteral("*.db")})) {
            QFile::copy(staged.filePath(QStringLiteral("Database/") + name), dir.filePath(QStringLiteral("Database/") + name));
        }
        const QDir layouts(QStringLiteral(CORVANE_SOURCE_DIR "/resources/report"));
        for (const QString& name : layouts.entryList({QStringLiteral("*.rpx")})) {
            QFile::copy(layouts.filePath(name), dir.filePath(QStringLiteral("Report/") + name));
        }
        // The program folder and the settings with the database password are set before
        // OpenDatabases is called, so the opening sees the copied folder and its password.
        setProgramFolder(dir.path());
        Settings settings;
        settings.databasePassword = QStringLiteral("corvane-sample-db");
        setCurrentSettings(settings);
        if (!OpenDatabases()) {
            throw std::runtime_error("the sample databases did not open");
        }
        InitProductCatalog();

        // Union 200: member 71 of 100000, member 101 with 200 yuan a day, 20 paying years.
        Product* p71 = GetProductByID(71);
        Product* p101 = GetProductByID(101);
        p71->SA = Currency(100000);
        p101->SA = Currency(200);
        // The union's annual premium is the sum of its two members' premiums, each stored in its
        // own UnionMemberPremium slot before the sum is taken.
        UnionMemberPremium(1) = p71->AnnualPremium(0, 1, 20, 0);
        UnionMemberPremium(2) = p101->AnnualPremium(0, 1, 20, 0);
        args.Gender = 1;
        args.Age = 0;
        args.ProductID = 200;
        args.PayingTerm = 20;
        args.SA = Currency(100000);
        args.AnnualPremium = UnionMemberPremium(1) + UnionMemberPremium(2);
        args.ExtraTerm = 200;
        // The working tables are cleared first, so the saved benefit rows are this proposal's
        // only.
        ClearWorkingTables();
        SaveBenefitTableData(args);
    }

    QTemporaryDir dir;
    IllustrationArgs args;
};

// Each iteration times the chart row written, the chart page built and the page exported as PDF.
void ChartRowAndPageOfUnion200(benchmark::State& state)
{
    SampleFolder folder;
    const QString pdf = folder.dir.filePath(QStringLiteral("chart.pdf"));
    for (auto _ : state) {
        // The chart table is emptied first, so each iteration saves into an empty table instead of
        // adding to the rows of the one before.
        investDb().execute(QStringLiteral("DELETE FROM tbBenefitChart"));
        SaveBenefitChartData(folder.args);
        report::Report page;
        // After SkipWithError the loop must be left, hence the break; no PDF is exported for a
        // page that was not built.
        if (!BuildBenefitChartPage(page, 200)) {
            state.SkipWithError("no chart page");
            break;
        }
        // The same file is overwritten on every iteration.
        report::exportPdf(page.pages(), pdf);
    }
}
BENCHMARK(ChartRowAndPageOfUnion200)->Unit(benchmark::kMillisecond);

// The shares: the row alone, and the page alone without the PDF.
void ChartRowOfUnion200(benchmark::State& state)
{
    SampleFolder folder;
    for (auto _ : state) {
        investDb().execute(QStringLiteral("DELETE FROM tbBenefitChart"));
        SaveBenefitChartData(folder.args);
    }
}
BENCHMARK(ChartRowOfUnion200)->Unit(benchmark::kMillisecond);

void ChartPageOfUnion200Built(benchmark::State& state)
{
    SampleFolder folder;
    // The chart rows are saved once, outside the timed loop, so only the page build is measured.
    SaveBenefitChartData(folder.args);
    for (auto _ : state) {
        report::Report page;
        BuildBenefitChartPage(page, 200);
        // DoNotOptimize on the page count keeps the built page from being discarded as unused.
        benchmark::DoNotOptimize(page.pages().count());
    }
}
BENCHMARK(ChartPageOfUnion200Built)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return corvane::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}

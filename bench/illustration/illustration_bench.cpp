// The longest illustration: product 71 from entry age 0, 106 rows with the
// dividends of three scenarios, its rates read from and its rows written to
// keyed databases through the data layer. Target: under 10 ms.
#include "core/connections.h"
#include "illustration/benefit_table_engine.h"
#include "illustration/families.h"
#include "illustration/rate_fixture.h"
#include "platform/base/settings.h"
#include "support/temp_program_folder.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

void BM_LongestIllustration(benchmark::State& state)
{
    test::TempProgramFolder folder;
    {
        test::RateFixture rates(folder.databaseFile(QStringLiteral("BulkLoad.db")), folder.password());
        rates.addScale(QStringLiteral("tbDividend_ED_PLW01"), 20, 1, 0, 106);
        rates.setInterestRate(71, 0.025);
    }
    Settings settings;
    settings.databasePassword = folder.password();
    setCurrentSettings(settings);
    if (!OpenDatabases()) {
        state.SkipWithError("cannot open the databases");
        return;
    }
    IllustrationArgs args;
    args.Gender = 1;
    args.Age = 0;
    args.ProductID = 71;
    args.PayingTerm = 20;
    args.SA = Currency(100000);
    args.AnnualPremium = Currency(3000);
    for (auto _ : state) {
        state.PauseTiming();
        investDb().execute(QStringLiteral("DELETE FROM tbBenefitTable"));
        state.ResumeTiming();
        SaveBenefitTableData(args);
    }
    state.SetItemsProcessed(state.iterations() * 106);
    CloseDatabases();
}
BENCHMARK(BM_LongestIllustration)->Unit(benchmark::kMillisecond);

// The same year loop with its rows kept in memory: the rate read and the
// arithmetic without the writes.
void BM_LongestIllustrationInMemory(benchmark::State& state)
{
    test::TempProgramFolder folder;
    {
        test::RateFixture rates(folder.databaseFile(QStringLiteral("BulkLoad.db")), folder.password());
        rates.addScale(QStringLiteral("tbDividend_ED_PLW01"), 20, 1, 0, 106);
        rates.setInterestRate(71, 0.025);
    }
    Settings settings;
    settings.databasePassword = folder.password();
    setCurrentSettings(settings);
    if (!OpenDatabases()) {
        state.SkipWithError("cannot open the databases");
        return;
    }
    IllustrationArgs args;
    args.Gender = 1;
    args.Age = 0;
    args.ProductID = 71;
    args.PayingTerm = 20;
    args.SA = Currency(100000);
    args.AnnualPremium = Currency(3000);
    for (auto _ : state) {
        CollectedBenefitRows rows;
        illustrateEvenYearEndowment(args, rows);
        benchmark::DoNotOptimize(rows.rows.data());
    }
    CloseDatabases();
}
BENCHMARK(BM_LongestIllustrationInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

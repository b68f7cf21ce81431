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

// A program folder with keyed databases holding the rates of the longest
// illustration, opened as the program's databases while it lives.
class LongestProposal {
public:
    explicit LongestProposal(benchmark::State& state) : m_folder(QStringLiteral("bench-password"))
    {
        {
            test::RateFixture rates(m_folder.databaseFile(QStringLiteral("BulkLoad.db")), m_folder.password());
            rates.addScale(QStringLiteral("tbDividend_ED_PLW01"), 20, 1, 0, 106);
            rates.setInterestRate(71, 0.025);
        }
        Settings settings;
        settings.databasePassword = m_folder.password();
        setCurrentSettings(settings);
        m_open = OpenDatabases();
        if (!m_open) {
            state.SkipWithError("cannot open the databases");
        }
        args.Gender = 1;
        args.Age = 0;
        args.ProductID = 71;
        args.PayingTerm = 20;
        args.SA = Currency(100000);
        args.AnnualPremium = Currency(3000);
    }
    ~LongestProposal() { CloseDatabases(); }
    LongestProposal(const LongestProposal&) = delete;
    LongestProposal& operator=(const LongestProposal&) = delete;

    bool open() const { return m_open; }

    IllustrationArgs args;

private:
    test::TempProgramFolder m_folder;
    bool m_open = false;
};

void BM_LongestIllustration(benchmark::State& state)
{
    LongestProposal proposal(state);
    if (!proposal.open()) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        investDb().execute(QStringLiteral("DELETE FROM tbBenefitTable"));
        state.ResumeTiming();
        SaveBenefitTableData(proposal.args);
    }
    state.SetItemsProcessed(state.iterations() * 106);
}
BENCHMARK(BM_LongestIllustration)->Unit(benchmark::kMillisecond);

// The same year loop with its rows kept in memory: the rate read and the
// arithmetic without the writes.
void BM_LongestIllustrationInMemory(benchmark::State& state)
{
    LongestProposal proposal(state);
    if (!proposal.open()) {
        return;
    }
    for (auto _ : state) {
        CollectedBenefitRows rows;
        illustrateEvenYearEndowment(proposal.args, rows);
        benchmark::DoNotOptimize(rows.rows.data());
    }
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

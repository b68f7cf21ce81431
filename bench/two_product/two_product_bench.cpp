// What a change of amount costs on the two-product form for the longest
// proposal (Pellawin from entry age 0: 106 policy years): the rows read from
// the rate database and the grid rebuilt, under the widest layout (自设领取,
// 14 columns). The rate database is a file on disk holding the proposal's rows.
#include "special_forms/duo_rate_fixture.h"  // tests/special_forms
#include "special_forms/windows/duo_benefit_grid.h"
#include "support/offscreen_benchmarks.h"
#include "support/temp_program_folder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

struct RateFolder {
    RateFolder()
    {
        BulkLoadConnection = std::make_unique<Connection>();
        BulkLoadConnection->open(folder.databaseFile(QStringLiteral("BulkLoad.db")), QString());
        test::addDuoRates(71, 0, 1, 20);
    }
    ~RateFolder() { BulkLoadConnection.reset(); }

    test::TempProgramFolder folder;
};

void BM_AmountChangeToRebuiltGrid(benchmark::State& state)
{
    RateFolder rates;
    DuoBenefitGrid grid;
    grid.resize(1200, 700);
    grid.show();
    BenTableRowList rows;
    int amount = 10;
    for (auto _ : state) {
        const DuoRating rating{71, 0, 1, 20, Currency(10000 * amount), Currency(300 * amount)};
        BuildBenefitRows(rating, rows);
        grid.RedrawBenefitGrid(CouponOption::UserDrawing, rating.premium, rows);
        amount = amount == 10 ? 11 : 10;
    }
    if (rows.size() != 106) {
        state.SkipWithError("wrong number of rows");
    }
}
BENCHMARK(BM_AmountChangeToRebuiltGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return corvane::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}

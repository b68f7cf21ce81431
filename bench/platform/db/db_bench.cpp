// Data-layer figures that rating and illustration rely on:
// a keyed single-row lookup (open, read one field, close) and one
// proposal's working-table rewrite (clear + 106 benefit rows in one transaction).
#include "core/connections.h"
#include "core/working_tables.h"
#include "platform/base/settings.h"
#include "platform/db/recordset.h"
#include "support/temp_program_folder.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

// Opens the program's databases in a temporary folder. It then fills tbPremRate_ED_PMB01 through a
// second, writable connection in one transaction: 66 ages × 2 genders × 4 terms = 528 rows. Each
// rate is 10 + 0.5 × age + term, so age 40 with term 20 gives 50.
struct Databases {
    Databases()
    {
        Settings s;
        s.databasePassword = folder.password();
        setCurrentSettings(s);
        OpenDatabases();
        Connection& db = *BulkLoadConnection;
        // Read-only in the program; fill through a second connection here.
        Connection writer;
        // The writer opens the same BulkLoad.db file with the same password.
        writer.open(folder.databaseFile("BulkLoad.db"), folder.password());
        Transaction t(writer);
        for (int age = 0; age <= 65; ++age) {
            for (int gender = 1; gender <= 2; ++gender) {
                for (int term : {5, 10, 15, 20}) {
                    writer.execute("INSERT INTO tbPremRate_ED_PMB01 (nAge, nGender, nPremTerm, curPremiumRate) "
                                   "VALUES (?, ?, ?, ?)",
                                   {Value(age), Value(gender), Value(term), Value(10.0 + age * 0.5 + term)});
                }
            }
        }
        t.commit();
        (void)db;
    }
    test::TempProgramFolder folder;
};

// The function-local static is built on the first call only, so both benchmarks share one folder
// and one set of rows, and these last until the program exits.
Databases& databases()
{
    static Databases d;
    return d;
}

void KeyedLookup(benchmark::State& state)
{
    // Called before the loop so the setup is not timed.
    databases();
    int age = 0;
    for (auto _ : state) {
        Recordset rs;
        // Gender 1 with a term of 20 exists for every age from 0 to 65, so each lookup finds one
        // row.
        rs.open("SELECT curPremiumRate FROM tbPremRate_ED_PMB01 WHERE nAge=? AND nGender=? AND nPremTerm=?",
                bulkLoad(), CursorType::ForwardOnly, LockType::ReadOnly, {Value(age), Value(1), Value(20)});
        benchmark::DoNotOptimize(rs["curPremiumRate"].toCurrency());
        rs.close();
        // Cycles through ages 0 to 65, so consecutive lookups read different rows.
        age = (age + 1) % 66;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(KeyedLookup);

void ClearAndWrite106Rows(benchmark::State& state)
{
    databases();
    for (auto _ : state) {
        // Each pass clears the working tables and writes 106 rows inside one transaction,
        // committed at the end of the pass.
        Transaction t(investDb());
        ClearWorkingTables();
        Recordset rs;
        // A dynamic cursor with optimistic locking is the one opened for adding rows with addNew
        // and update.
        rs.open("SELECT * FROM tbBenefitTable", investDb(), CursorType::Dynamic, LockType::Optimistic);
        for (int year = 1; year <= 106; ++year) {
            rs.addNew();
            rs.setField("nYear", Value(year));
            rs.setField("nAge", Value(year));
            rs.setField("curSA", Value(Currency(100000)));
            rs.setField("curYearPremium", Value(Currency::fromString("1234.5")));
            // Cash value rises by 1000.25 a year: year 106 gives 106026.5.
            rs.setField("curCashValue", Value(Currency::fromDouble(year * 1000.25)));
            rs.setField("curDeathBenefit", Value(Currency(100000)));
            rs.setField("curDividend1", Value(Currency::fromDouble(year * 1.5)));
            rs.setField("curDividend2", Value(Currency::fromDouble(year * 2.5)));
            rs.setField("curDividend3", Value(Currency::fromDouble(year * 3.5)));
            rs.update();
        }
        t.commit();
    }
}
BENCHMARK(ClearAndWrite106Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// What the general entry form asks on every changed value: the main product's
// annual and term premiums and five riders' premiums (and, in the second
// figure, the limit checks that follow), against a keyed rate database on
// disk holding full rate tables for those covers.
#include "core/catalog.h"
#include "core/connections.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "rating/main_limits.h"
#include "rating/rider_limits.h"
#include "support/temp_program_folder.h"

#include <benchmark/benchmark.h>

#include <array>

using namespace corvane;

namespace {

// Built only through rateFolder(), so every benchmark in the process shares one folder, one set of
// settings and one open set of databases. The constructor sets the settings with the folder's
// password, fills the rate tables, installs the recorded messages and only then calls
// OpenDatabases and InitProductCatalog, so the catalog is read from tables that already hold their
// rows. If OpenDatabases fails, the constructor throws, and the function-local static in
// rateFolder() is then built again on its next call.
struct RateFolder {
    RateFolder()
    {
        Settings s;
        s.databasePassword = folder.password();
        setCurrentSettings(s);
        fill();
        setMessages(&messages);
        if (!OpenDatabases()) {
            throw std::runtime_error("rate database did not open");
        }
        InitProductCatalog();
    }

    // Full tables for product 71 and the riders ADD, CAB, AMR, CI and WOP.
    void fill()
    {
        // A connection of its own writes straight into the folder's BulkLoad.db with the same
        // password. Every insert below runs inside the one transaction t, which is committed at
        // the end of fill.
        Connection writer;
        writer.open(folder.databaseFile("BulkLoad.db"), folder.password());
        Transaction t(writer);
        // Lists products 71, 84 and 100 in tbProductList, each with the same two trailing values
        // of 1.
        for (const int id : {71, 84, 100}) {
            writer.execute("INSERT INTO tbProductList VALUES (?, 1, 1)", {Value(id)});
        }
        // Row counts this loop writes: the dividend table gets 66 ages × 2 sexes × 10 payment
        // periods × 11 durations = 14520 rows, TCI 66 × 2 × 65 = 8580, CAB 66 × 4 × 8 = 2112 and
        // WOP 66 × 30 × 4 = 7920.
        for (int age = 0; age <= 65; ++age) {
            for (int sex = 1; sex <= 2; ++sex) {
                for (const int ppp : {5, 10, 15, 20, 25, 30, 50, 55, 60, 65}) {
                    for (int duration = 0; duration <= 10; ++duration) {
                        // The last value grows with age and falls with the payment period. For
                        // example, age 30 with ppp 20 gives 50 + 21 − 6 = 65.0.
                        writer.execute("INSERT INTO tbDividend_ED_PLW01 (age, sex, ppp, duration, rv, vnp, cv, gp) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                       {Value(age), Value(sex), Value(ppp), Value(duration), Value(duration * 10.0),
                                        Value(40.0), Value(duration * 8.0), Value(50.0 + age * 0.7 - ppp * 0.3)});
                    }
                }
                for (int years = 1; years <= 65; ++years) {
                    writer.execute("INSERT INTO tbPremRate_CR_TCI VALUES (?, ?, ?, ?)",
                                   {Value(age), Value(sex), Value(years), Value(1.0 + age * 0.05)});
                }
            }
            for (int cls = 10; cls <= 13; ++cls) {
                for (int units = 1; units <= 8; ++units) {
                    writer.execute("INSERT INTO tbPremRate_CR_CAB VALUES (?, ?, ?, ?)",
                                   {Value(age), Value(cls), Value(25.0 * units), Value(30.0 * units)});
                }
            }
            for (int years = 1; years <= 30; ++years) {
                for (int cls = 14; cls <= 17; ++cls) {
                    writer.execute("INSERT INTO tbPremRate_CR_WOP VALUES (?, ?, ?, ?)",
                                   {Value(age), Value(years), Value(cls), Value(0.5 + age * 0.01)});
                }
            }
        }
        // ADD and AMR do not depend on age, so they sit outside the age loop: 4 ADD rows and 4 × 4
        // = 16 AMR rows.
        for (int cls = 1; cls <= 4; ++cls) {
            writer.execute("INSERT INTO tbPremRate_CR_ADD VALUES (?, ?)", {Value(cls), Value(1.0 + cls)});
            for (int plan = 1; plan <= 4; ++plan) {
                writer.execute("INSERT INTO tbPremRate_CR_AMR VALUES (?, ?, ?)",
                               {Value(cls), Value(plan), Value(50.0 * plan)});
            }
        }
        t.commit();
    }

    test::TempProgramFolder folder;
    RecordingMessages messages;
};

// A function-local static is built on the first call from either benchmark. C++ guarantees that
// this initialisation happens only once, even when threads race. The object is not destroyed until
// the program ends.
RateFolder& rateFolder()
{
    static RateFolder f;
    return f;
}

// Both pointers come from the product catalog; a Plan only borrows them and does not own them.
struct Plan {
    Product* product;
    std::array<Rider*, 5> riders;
};

Plan plan()
{
    // Called for its side effect: the databases must be open and the catalog initialised before
    // GetProductByID and GetRiderByID look anything up.
    rateFolder();
    return {GetProductByID(71), {GetRiderByID(1), GetRiderByID(2), GetRiderByID(3), GetRiderByID(4), GetRiderByID(7)}};
}

// One re-rating as the form does it after a changed value.
Currency rateOnce(const Plan& p, std::int16_t age)
{
    // rateOnce writes SA on the shared product and on each rider, so the values left behind by one
    // call are what the next call, and the limit checks that follow it, read.
    p.product->SA = Currency(150000);
    const Currency annual = p.product->AnnualPremium(age, 1, 20, 0);
    Currency total = p.product->TermPremium(annual, 12);
    const std::array<const char*, 5> amounts{"150000", "4", "2", "100000", "0"};
    const std::array<std::int16_t, 5> types{1, 1, 1, 800, 201};
    for (std::size_t i = 0; i < p.riders.size(); ++i) {
        Rider* r = p.riders[i];
        r->SA = Currency::fromString(QString::fromLatin1(amounts[i]));
        // The rider with ID 1 is always rated at age 0; every other rider is rated at the
        // insured's age.
        const std::int16_t riderAge = r->ID == 1 ? 0 : age;
        const double premium = r->GetAnnualPremium(types[i], riderAge, 1, 20);
        // Each rider's annual premium is turned into a Currency and passed through the main
        // product's TermPremium with the same 12 as the main premium, then added to the total.
        total += p.product->TermPremium(Currency::fromDouble(premium), 12);
    }
    return total;
}

void RateMainProductAndFiveRiders(benchmark::State& state)
{
    const Plan p = plan();
    // The age cycles from 20 to 45 and back, 26 values, so the lookups hit different rows of the
    // rate tables rather than one cached row.
    std::int16_t age = 20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rateOnce(p, age));
        age = static_cast<std::int16_t>(age == 45 ? 20 : age + 1);
    }
    // A plan whose rates were all found.
    if (rateOnce(p, 30) == Currency() || p.riders[3]->NoPremium()) {
        state.SkipWithError("rates not found");
    }
}
BENCHMARK(RateMainProductAndFiveRiders)->Unit(benchmark::kMicrosecond);

// Does the same re-rating, then runs the main, minor and rider limit checks that follow a changed
// value.
void RateAndCheckLimits(benchmark::State& state)
{
    const Plan p = plan();
    std::int16_t age = 20;
    for (auto _ : state) {
        const Currency total = rateOnce(p, age);
        // The annual premium is computed again here because rateOnce returns only the total.
        const Currency annual = p.product->AnnualPremium(age, 1, 20, 0);
        // Each later check is written as call && kept, so every check still runs after an earlier
        // one has failed.
        bool kept = CheckMainSALimit(age, 71, p.product->SA, annual, askByMessageOnly);
        kept = CheckMinorSALimit(1, age, 71, 20, p.product->SA) && kept;
        for (Rider* r : p.riders) {
            kept = CheckRiderSALimit(age, 71, r->ID, p.product->SA, annual, Currency(), Currency(), r->SA, 1) && kept;
        }
        // DoNotOptimize keeps the compiler from dropping the rating and the checks as unused work.
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(kept);
        age = static_cast<std::int16_t>(age == 45 ? 20 : age + 1);
    }
}
BENCHMARK(RateAndCheckLimits)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main() from the benchmark library; no Qt application is created for this benchmark.
BENCHMARK_MAIN();

// The two-product rows on a copy of the staged sample rate database: every
// entry age, gender and paying term the form offers must rate above 0 and
// build its rows to the end of the cover, without a missing rate row.
#include "core/catalog.h"
#include "core/connections.h"
#include "platform/base/error.h"
#include "platform/db/connection.h"
#include "rating/plan_rules.h"
#include "special_forms/duo_benefit_rows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// The whole grid of offered proposals is swept in one test, so a single run reports every missing
// rate row together.
TEST(DuoSampleSweep, EveryOfferedProposalBuildsItsRows)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("BulkLoad.db"));
    // The staged database is only read by this copy; the rating below runs on the copy in the
    // temporary folder, opened read-only.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANE_PROGRAM_DIR "/Database/BulkLoad.db"), copy));
    BulkLoadConnection = std::make_unique<Connection>();
    BulkLoadConnection->open(copy, QStringLiteral("corvane-sample-db"), Connection::Mode::ReadOnly);
    // The catalog is filled only after BulkLoadConnection is open.
    InitGeneralProducts();

    // Failures are gathered rather than asserted one by one, so one bad age or term does not hide
    // the rest; at most the first 20 are printed at the end.
    QStringList failures;
    int built = 0;
    for (const std::int16_t id : {PellawinProductID, GaldorProductID}) {
        Product* product = GetProductByID(id);
        ASSERT_NE(product, nullptr) << id;
        // Every proposal rates the same amount of 100000.
        product->SA = Currency(100000);
        for (std::int16_t age = product->MinAge; age <= product->MaxAge; ++age) {
            for (const std::int16_t gender : {std::int16_t{1}, std::int16_t{2}}) {
                for (const std::int16_t term : GetAllowedPayingTerms(id, age)) {
                    const QString what = QStringLiteral("%1 age %2 gender %3 term %4").arg(id).arg(age).arg(gender).arg(term);
                    const Currency premium = product->AnnualPremium(age, gender, term, 0);
                    // A premium of 0 or less counts as missing rates, and no rows are built for
                    // it.
                    if (premium <= Currency()) {
                        failures << what + QStringLiteral(": no premium");
                        continue;
                    }
                    BenTableRowList rows;
                    try {
                        BuildBenefitRows({id, age, gender, term, product->SA, premium}, rows);
                    } catch (const Error& e) {
                        failures << what + QStringLiteral(": ") + e.description();
                        continue;
                    }
                    const int lastAge = id == PellawinProductID ? 106 : 75;
                    // One row per year from the entry age to the last age. For example, Pellawin
                    // entered at 30 gives 106 - 30 = 76 rows, the last at age 106. The size test
                    // comes first, so back() is reached only when the count already matches.
                    if (rows.size() != static_cast<std::size_t>(lastAge - age) || rows.back().age != lastAge ||
                        rows.back().cv < Currency()) {
                        failures << what + QStringLiteral(": rows end wrong");
                    }
                    // Counted whether or not the row check failed. The check on built at the end
                    // catches a sweep that found no product, age or term to rate.
                    ++built;
                }
            }
        }
    }
    clearProductCatalog();
    BulkLoadConnection.reset();
    EXPECT_TRUE(failures.isEmpty()) << failures.mid(0, 20).join(u'\n').toStdString();
    EXPECT_GT(built, 0);
}

}  // namespace

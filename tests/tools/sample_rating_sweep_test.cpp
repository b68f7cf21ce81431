// Runs the real premium rating, rider rating and benefit illustrations on a
// copy of the staged sample program folder: every catalog product must rate
// above 0 at its youngest and oldest entry age for both genders and every
// paying term offered there, every rider a main product may carry must rate
// above 0, and every illustrated product must write rows whose cash values
// never fall below 0 and whose last policy year is the end of the cover.
#include "core/catalog.h"
#include "core/connections.h"
#include "core/term_texts.h"
#include "core/working_tables.h"
#include "illustration/benefit_table_engine.h"
#include "illustration/family_registry.h"
#include "platform/base/app_paths.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/db/recordset.h"
#include "rating/plan_rules.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace corvane {
namespace {

const QString kProgramDir = QStringLiteral(CORVANE_PROGRAM_DIR);
const Currency kSA(100000);  // within every product's amount bounds and steps

bool among(std::initializer_list<int> ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The paying-term code the plan is rated and illustrated with for a code
// chosen in the paying-term list (as the general proposal form passes it).
std::int16_t planPayingTerm(int id, std::int16_t chosen)
{
    if (among({17, 22, 42, 47, 64}, id)) return -1;
    if (id == 24) return 1;
    if (id == 48 || id == 49) return static_cast<std::int16_t>(chosen > 0 ? chosen - 5 : chosen + 5);
    return chosen;
}

std::int16_t coverTerm(const Product& p, std::int16_t chosen)
{
    const int code = p.CoverTerm.toInt();
    return static_cast<std::int16_t>(code == 10000 ? chosen : code);
}

// Policy years of a cover code: N years, to age N, or whole life (to age
// 106; the single-premium whole life 42 to age 105).
int coverYears(int id, int code, int age)
{
    if (code == 0) return (id == 42 ? 105 : 106) - age;
    return code > 0 ? code : -code - age;
}

// Years of a term code at an age: N years, or to age N.
int years(int code, int age)
{
    return code >= 0 ? code : -code - age;
}

// Annuity start age of product 105 that the paying term ends by (men 60 or
// 65, women 50 or 55); none when the form would offer none.
std::optional<std::int16_t> annuityAge(int gender, int age, std::int16_t payingTerm)
{
    for (std::int16_t a : gender == 1 ? std::vector<std::int16_t>{60, 65} : std::vector<std::int16_t>{50, 55}) {
        if (age + payingTerm <= a) return a;
    }
    return std::nullopt;
}

// The illustration of a plan as the general proposal form asks for it, with
// the premium rated for the amount.
IllustrationArgs illustrationArgs(Product& p, std::int16_t age, std::int16_t gender, std::int16_t chosen, Currency sa)
{
    IllustrationArgs args;
    args.Gender = gender;
    args.Age = age;
    args.ProductID = p.ID;
    args.CoverTerm = coverTerm(p, chosen);
    args.PayingTerm = planPayingTerm(p.ID, chosen);
    args.SA = sa;
    p.SA = sa;
    const std::int16_t annAge = p.ID == 105 ? annuityAge(gender, age, chosen).value_or(0) : 0;
    args.AnnualPremium = p.AnnualPremium(age, gender, chosen, annAge);
    if (p.ID == 105) args.AnnuityAge = annAge;
    if (p.ID == 16 || p.ID == 64) args.ExtraTerm = chosen;
    if (p.ID == 107) {
        args.AnnuityAge = 1000;  // the rider premium only fills the premium columns
        args.ExtraTerm = static_cast<std::int16_t>(chosen == 5 ? 10 : 15);
    }
    return args;
}

class SampleRatingSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The illustration writes the working database: rate a copy, never the staged folder.
        const QDir source(kProgramDir + QStringLiteral("/Database"));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Database")));
        // Only the database files: other tests may have the staged databases open at the
        // same time, and their write-ahead logs come and go (the files hold every commit
        // once the generator has closed them).
        for (const QString& name : source.entryList({QStringLiteral("*.db")}, QDir::Files)) {
            ASSERT_TRUE(QFile::copy(source.filePath(name), m_dir.filePath(QStringLiteral("Database/") + name)))
                << name.toStdString();
        }
        setProgramFolder(m_dir.path());
        Settings settings;
        settings.databasePassword = QStringLiteral("corvane-sample-db");
        setCurrentSettings(settings);
        ASSERT_TRUE(OpenDatabases()) << m_messages.texts().join(u'\n').toStdString();
        InitProductCatalog();
        ASSERT_FALSE(GeneralProducts().empty());
    }
    void TearDown() override
    {
        clearProductCatalog();
        CloseDatabases();
    }

    QTemporaryDir m_dir;
    ScopedRecordingMessages m_messages;
    QStringList m_failures;

    void fail(const QString& what) { m_failures << what; }
    std::string report() const { return m_failures.mid(0, 30).join(u'\n').toStdString(); }
};

TEST_F(SampleRatingSweep, EveryProductRatesAtItsEntryAgeLimitsAndOfferedTerms)
{
    int rated = 0;
    for (const auto& p : GeneralProducts()) {
        p->SA = kSA;
        for (const std::int16_t age : {p->MinAge, p->MaxAge}) {
            for (const std::int16_t gender : {1, 2}) {
                for (const std::int16_t chosen : GetAllowedPayingTerms(p->ID, age)) {
                    std::int16_t annAge = 0;
                    if (p->ID == 105) {
                        const auto a = annuityAge(gender, age, chosen);
                        if (!a) continue;
                        annAge = *a;
                    }
                    ++rated;
                    const Currency premium = p->AnnualPremium(age, gender, chosen, annAge);
                    if (!(premium > Currency())) {
                        fail(QStringLiteral("product %1 age %2 gender %3 term %4: premium %5")
                                 .arg(p->ID).arg(age).arg(gender).arg(chosen).arg(premium.toString(2)));
                    }
                }
            }
        }
    }
    EXPECT_GT(rated, 0);
    EXPECT_TRUE(m_failures.empty()) << report();
}

// One rating of a rider: the occupation code or cover type it is rated with,
// its amount (sum assured, units or plan number) and the paying term of the
// main product. Rider 9 is left out: its premium comes with product 107's
// illustration, and its rating member rates nothing.
struct RiderCase {
    std::int16_t id;
    std::int16_t occupation;
    int amount;
    std::int16_t gender;
    std::int16_t payingTerm;
};

TEST_F(SampleRatingSweep, EveryRiderAMainProductCarriesRatesAtAMiddleAge)
{
    const RiderCase cases[] = {
        {1, 1, 100000, 1, 20},  {1, 4, 100000, 2, 20},  {2, 1, 2, 1, 20},     {3, 2, 1, 1, 20},
        {4, 800, 100000, 1, 20}, {4, 900, 100000, 2, 20}, {5, 800, 100000, 1, 20}, {5, 900, 100000, 2, 20},
        {6, 1, 100000, 1, 20},  {7, 201, 1000, 1, 20},  {7, 103, 1000, 2, 20}, {8, 1, 100000, 2, 20},
        {101, 1, 100000, 1, 1}, {102, 3, 2, 1, 1},      {103, 1, 1, 2, 1},     {104, 1, 2, 1, 1},
        {105, 1, 2, 1, 1},      {105, 601, 2, 2, 1},
    };
    const std::int16_t age = 40;
    int rated = 0;
    for (const auto& r : Riders()) {
        const bool carried = std::any_of(GeneralProducts().begin(), GeneralProducts().end(),
                                         [&](const auto& p) { return p->CanCR(r->ID); });
        if (!carried || r->ID == 9) continue;
        bool covered = false;
        for (const RiderCase& c : cases) {
            if (c.id != r->ID) continue;
            covered = true;
            ++rated;
            r->SA = Currency(c.amount);
            const double premium = r->ID > 100 ? r->GetPA_AnnualPremium(c.occupation, age, c.gender, c.payingTerm)
                                               : r->GetAnnualPremium(c.occupation, age, c.gender, c.payingTerm);
            if (!(premium > 0) || r->NoPremium()) {
                fail(QStringLiteral("rider %1 occupation %2 amount %3 gender %4: premium %5")
                         .arg(r->ID).arg(c.occupation).arg(c.amount).arg(c.gender).arg(premium));
            }
        }
        if (!covered) fail(QStringLiteral("rider %1 is carried but has no case").arg(r->ID));
    }
    EXPECT_GT(rated, 0);
    EXPECT_TRUE(m_failures.empty()) << report();
}

TEST_F(SampleRatingSweep, EveryIllustratedProductWritesSoundRows)
{
    int illustrated = 0;
    for (const auto& p : GeneralProducts()) {
        const IllustrationFamily* family = findIllustrationFamily(p->ID);
        if (family == nullptr) continue;
        const QString what = QStringLiteral("product %1 (%2)").arg(p->ID).arg(QLatin1String(family->name));
        const std::int16_t age = p->MinAge;
        const CodeList terms = GetAllowedPayingTerms(p->ID, age);
        if (terms.empty()) {
            fail(what + QStringLiteral(": no paying term at age %1").arg(age));
            continue;
        }
        const std::int16_t chosen = terms.front();
        IllustrationArgs args = illustrationArgs(*p, age, 1, chosen, kSA);
        if (p->ID == 24) {
            args.AnnuityAge = static_cast<std::int32_t>(args.AnnualPremium.toDouble());
            args.AnnualPremium = Currency();
        }
        ++illustrated;
        try {
            ClearWorkingTables();
            SaveBenefitTableData(args);
        } catch (const Error& e) {
            fail(what + QStringLiteral(": ") + QString::fromUtf8(e.what()));
            continue;
        }
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(family->table)), investDb());
        if (rs.eof()) {
            fail(what + QStringLiteral(": no rows"));
            continue;
        }
        if (QLatin1String(family->table) == QLatin1String("tbBenefitTable_PAHCY")) continue;  // a schedule, not years
        int lastYear = 0;
        for (; !rs.eof(); rs.moveNext()) {
            lastYear = rs.field(QStringLiteral("nYear")).toInt32();
            const Value cv = rs.field(QStringLiteral("curCashValue"));
            if (!cv.isNull() && cv.toCurrency() < Currency()) {
                fail(what + QStringLiteral(": cash value %1 in year %2").arg(cv.toCurrency().toString(2)).arg(lastYear));
            }
        }
        const int cover = p->ID == 107 ? args.ExtraTerm : coverYears(p->ID, args.CoverTerm, age);
        if (lastYear != cover) {
            fail(what + QStringLiteral(": last year %1, cover %2 (code %3, age %4)")
                            .arg(lastYear).arg(cover).arg(args.CoverTerm).arg(age));
        }
    }
    EXPECT_GT(illustrated, 0);
    EXPECT_TRUE(m_failures.empty()) << report();
}

// The largest amount a box takes is carried by every plan: rated at each
// product's youngest and oldest entry age, both genders and every paying term
// offered there, its premiums at every frequency and over the whole paying
// term, and its illustration; and by every rider whose premium scales with
// its amount, at the rider's age limits.
TEST_F(SampleRatingSweep, EveryPlanCarriesTheLargestAmount)
{
    investDb().execute(QStringLiteral("PRAGMA synchronous=OFF"));  // a scratch copy: no need to wait for the disk
    int carried = 0;
    for (const auto& p : GeneralProducts()) {
        // Product 101's amount is a daily allowance, refused above 200 by its own rule.
        const Currency amount = p->ID == 101 ? Currency(200) : kLargestAmount;
        for (const std::int16_t age : {p->MinAge, p->MaxAge}) {
            const CodeList terms = GetAllowedPayingTerms(p->ID, age);
            for (const std::int16_t gender : {1, 2}) {
                for (const std::int16_t chosen : terms) {
                    if (p->ID == 105 && !annuityAge(gender, age, chosen)) continue;
                    const QString what = QStringLiteral("product %1 age %2 gender %3 term %4")
                                             .arg(p->ID).arg(age).arg(gender).arg(chosen);
                    ++carried;
                    try {
                        const IllustrationArgs args = illustrationArgs(*p, age, gender, chosen, amount);
                        if (!(args.AnnualPremium > Currency())) fail(what + QStringLiteral(": no premium"));
                        const int payingYears = std::max(1, years(args.PayingTerm, age));
                        for (const std::int16_t freq : p->PremFreq) {
                            (void)(GetYearlyPremium(p->TermPremium(args.AnnualPremium, freq), freq) * payingYears);
                        }
                        (void)p->MainSA(args.PayingTerm);
                        if (findIllustrationFamily(p->ID) != nullptr) {
                            ClearWorkingTables();
                            SaveBenefitTableData(args);
                        }
                    } catch (const Error& e) {
                        fail(what + QStringLiteral(": ") + QString::fromUtf8(e.what()));
                    }
                }
            }
        }
    }
    for (const auto& r : Riders()) {
        if (!among({1, 4, 5, 6, 8, 101}, r->ID)) continue;  // the riders rated by their amount
        const std::int16_t occupation = among({4, 5}, r->ID) ? 800 : 1;
        for (const std::int16_t age : {r->MinAge, r->MaxAge}) {
            ++carried;
            r->SA = kLargestAmount;
            const std::int16_t payingTerm = r->ID > 100 ? 1 : age < 40 ? 20 : 10;
            try {
                const double premium = r->ID > 100 ? r->GetPA_AnnualPremium(occupation, age, 1, payingTerm)
                                                   : r->GetAnnualPremium(occupation, age, 1, payingTerm);
                (void)(Currency::fromDouble(premium) * payingTerm);
                if (!(premium > 0) || r->NoPremium()) fail(QStringLiteral("rider %1 age %2: no premium").arg(r->ID).arg(age));
            } catch (const Error& e) {
                fail(QStringLiteral("rider %1 age %2: ").arg(r->ID).arg(age) + QString::fromUtf8(e.what()));
            }
        }
    }
    EXPECT_GT(carried, 0);
    EXPECT_TRUE(m_failures.empty()) << report();
}

}  // namespace
}  // namespace corvane

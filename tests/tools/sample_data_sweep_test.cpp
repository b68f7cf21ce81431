// Sweeps the staged sample rate database with the lookups that premium rating,
// rider rating and the benefit illustrations make, for every catalog product
// and rider at every age, gender, term, occupation class and duration the
// catalog and the paying-term rules allow: each lookup must find its row, and
// each rate must be above 0. Joint rating ages always lie between the two
// insured persons' ages, so the sweep over single ages covers them.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace corvane {
namespace {

// Staged program folder fixed at build time; every database, picture, icon and manual below is
// read from under it.
const QString kProgramDir = QStringLiteral(CORVANE_PROGRAM_DIR);
// Passphrase both sample databases (BulkLoad.db and Agent.db) are opened with.
const QString kPassword = QStringLiteral("corvane-sample-db");

// ------------------------------------------------------------ the catalog --

struct CatalogProduct {
    // Catalog product number, matched against tbProductList.nID and used to pick each product's
    // lookups in the switches below.
    int id;
    // The sweeps walk every entry age from minAge to maxAge inclusive.
    int minAge;
    int maxAge;
    // Paying-term codes: a positive value is a number of years, and a negative value -a means
    // paying up to age a; years() turns either into years at an entry age.
    std::vector<int> payingTerms;
    // Riders offered with the product; the rider sweep rates only the riders listed here.
    std::vector<int> riders;
};

// Keeps the year counts and appends each to-age negated, so termsFrom({5, 10}, {60}) gives {5, 10,
// -60}.
std::vector<int> termsFrom(std::vector<int> years, std::vector<int> toAges)
{
    for (int a : toAges) {
        years.push_back(-a);
    }
    return years;
}

const std::vector<CatalogProduct>& catalog()
{
    // Built once on the first call: dnm adds to-age 65 to pro's list, and lrv drops the 5-year
    // term from dnm's.
    static const auto pro = termsFrom({5, 10, 15, 20, 25, 30}, {50, 55, 60});
    static const auto dnm = termsFrom({5, 10, 15, 20, 25, 30}, {50, 55, 60, 65});
    static const auto lrv = termsFrom({10, 15, 20, 25, 30}, {50, 55, 60, 65});
    // Years 3 to 30 for the two credit products; the empty check stops the static from growing on
    // later calls.
    static std::vector<int> credit;
    if (credit.empty()) {
        for (int n = 3; n <= 30; ++n) {
            credit.push_back(n);
        }
    }
    // The list {-1} (products 42 and 22) is not a to-age; allowedTerms keeps it only because those
    // ids fall in none of its rule groups, and {-18} for 66 reads as paying up to age 18.
    static const std::vector<CatalogProduct> products = {
        {75, 0, 55, {10, 15, 20}, {1, 2, 3}},
        {61, 0, 70, dnm, {1, 2, 3, 7}},
        {64, 0, 70, dnm, {}},
        {71, 0, 60, dnm, {1, 2, 3, 4, 5, 7}},
        {100, 0, 60, {3, 5, 10, 15}, {1, 2, 3, 4, 5, 7}},
        {84, 0, 60, {3, 5, 10}, {1, 2, 3, 4, 5, 7}},
        {105, 18, 60, {5, 10, 15, 20}, {1, 2, 3, 4, 5, 7}},
        {48, 0, 55, lrv, {1, 2, 3, 4, 5, 7}},
        {47, 0, 60, dnm, {}},
        {70, 18, 45, {10, 20}, {1, 2, 3, 4, 7}},
        {40, 18, 60, dnm, {1, 2, 3, 4, 5, 7}},
        {41, 0, 60, dnm, {1, 2, 3, 4, 5, 6, 7}},
        {42, 0, 65, {-1}, {}},
        {7, 18, 60, credit, {1, 2, 3, 4, 5, 7}},
        {17, 18, 60, credit, {}},
        {49, 18, 55, lrv, {1, 2, 3, 4, 5, 7}},
        {101, 0, 60, {5, 10, 15, 20}, {}},
        {3, 0, 60, pro, {1, 2, 3, 4, 5, 7}},
        {16, 0, 60, pro, {}},
        {20, 18, 55, pro, {1, 2, 3, 4, 5, 7}},
        {22, 18, 55, {-1}, {}},
        {24, 0, 60, {1}, {101, 102, 103, 104, 105}},
        {86, 0, 55, {10, 15, 20}, {1, 2, 3, 5, 7, 8}},
        {66, 0, 12, {-18}, {2, 104, 105, 4, 5, 7}},
        {102, 0, 60, {2}, {}},
        {104, 0, 60, {10, 15, 20}, {1, 2, 3, 5, 8, 7}},
        {107, 0, 60, {5, 10}, {2, 9}},
    };
    return products;
}

// Linear search; an id not in the catalog throws std::out_of_range rather than returning some
// other product.
const CatalogProduct& product(int id)
{
    for (const auto& p : catalog()) {
        if (p.id == id) {
            return p;
        }
    }
    throw std::out_of_range("product");
}

bool has(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Overload for brace lists such as has({48, 49}, id), so no vector is built for each check.
bool has(std::initializer_list<int> list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The paying terms offered at an age (the allowed-terms rules of the rating).
std::vector<int> allowedTerms(int id, int age)
{
    // A year count passes if payments end by age end; a to-age code passes only if it leaves at
    // least minYears of paying, and -1 never passes. With end 65 and minYears 5 at age 48: 15
    // passes (63), 20 fails (68), -50 fails (2 years), -55 passes (7 years).
    auto twoSided = [age](int c, int end, int minYears) { return c > 0 ? age + c <= end : (c < -1 && -c - age >= minYears); };
    std::vector<int> out;
    for (int c : product(id).payingTerms) {
        bool keep = true;
        // Each group has its own end age and minimum; a product in no group keeps every listed
        // code at every age.
        if (has({3, 16, 40, 41, 47, 71}, id)) {
            keep = twoSided(c, 65, 5);
        } else if (has({48, 49}, id)) {
            keep = twoSided(c, 65, 10);
        } else if (has({61, 64}, id)) {
            keep = twoSided(c, 75, 5);
        } else if (id == 20) {
            keep = twoSided(c, 60, 5);
        } else if (has({7, 17, 75, 86, 101, 102, 105}, id)) {
            keep = age + c <= 65;
        } else if (id == 100) {
            // Product 100's 3-year term must end by 63 and its longer terms by 65: at 60, 3 and 5
            // pass while 10 fails; at 61, 3 fails because 64 > 63.
            keep = age + c <= (c == 3 ? 63 : 65);
        } else if (id == 104) {
            keep = age + c <= 70;
        }
        if (keep) {
            out.push_back(c);
        }
    }
    return out;
}

// Paying years from a code: 20 stays 20, while -60 at age 45 gives 15.
int years(int code, int age)
{
    return code >= 0 ? code : -code - age;
}

// Paying-term code of the plan for a chosen list code (48 and 49 pay five years less).
int planPayingTerm(int id, int chosen)
{
    // For 48 and 49 the plan pays five years less: 20 becomes 15, and -60 becomes -55, which also
    // ends five years sooner.
    if (id == 48 || id == 49) {
        return chosen > 0 ? chosen - 5 : chosen + 5;
    }
    return chosen;
}

// ------------------------------------------------------------- the sweep --

// Collects the lookups that found nothing; the test reports the first few.
class Misses {
public:
    // Only the first 25 messages are kept for the report, but every miss is counted, so the count
    // stays exact.
    void add(const QString& what)
    {
        if (m_list.size() < 25) {
            m_list << what;
        }
        ++m_count;
    }
    int count() const { return m_count; }
    std::string report() const { return m_list.join(QLatin1Char('\n')).toStdString(); }

private:
    QStringList m_list;
    int m_count = 0;
};

class SampleDataSweep : public ::testing::Test {
protected:
    // One read-only connection shared by all tests of the suite, opened before the first test and
    // released after the last.
    static void SetUpTestSuite()
    {
        s_db = std::make_unique<Connection>();
        s_db->open(kProgramDir + QStringLiteral("/Database/BulkLoad.db"), kPassword, Connection::Mode::ReadOnly);
    }
    static void TearDownTestSuite() { s_db.reset(); }

    // The first row of a query, read as the Parts read rates: one row, one column.
    static bool rate(const QString& sql, const QString& column, Misses& misses)
    {
        // Only the first row is read; the lookup is a miss if there is no row, or if the column is
        // null or not above 0 (a NaN also fails the > test).
        Recordset rs;
        rs.open(sql, *s_db);
        if (rs.eof()) {
            misses.add(QStringLiteral("no row: ") + sql);
            return false;
        }
        const Value v = rs.field(column);
        if (v.isNull() || !(v.toDouble() > 0)) {
            misses.add(QStringLiteral("%1 not above 0: %2").arg(column, sql));
            return false;
        }
        return true;
    }

    // The durations of a keyed query whose `column` is present, as the yearly
    // filters of the illustrations pick them.
    static std::set<int> durations(const QString& sql, const QString& durationColumn, const QString& column)
    {
        // Each row whose column is non-null adds its duration; repeated durations collapse in the
        // set.
        std::set<int> out;
        Recordset rs;
        rs.open(sql, *s_db);
        for (; !rs.eof(); rs.moveNext()) {
            if (!rs.field(column).isNull()) {
                out.insert(rs.field(durationColumn).toInt32());
            }
        }
        return out;
    }

    static void requireDurations(const std::set<int>& found, int from, int to, const QString& what, Misses& misses)
    {
        // Returns at the first gap, so a table with many holes adds one miss per query rather than
        // one per year.
        for (int d = from; d <= to; ++d) {
            if (!found.count(d)) {
                misses.add(QStringLiteral("duration %1 missing: %2").arg(d).arg(what));
                return;
            }
        }
    }

    // Owned by the suite and reset in TearDownTestSuite; every helper above reads through it.
    static std::unique_ptr<Connection> s_db;
};

std::unique_ptr<Connection> SampleDataSweep::s_db;

// Each catalog id, plus 200, must have a tbProductList row with both flags set; a missing row
// stops the test at that id.
TEST_F(SampleDataSweep, EveryCatalogEntryIsOnSale)
{
    std::vector<int> ids;
    for (const auto& p : catalog()) {
        ids.push_back(p.id);
    }
    ids.push_back(200);
    for (int id : ids) {
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM tbProductList WHERE nID=%1").arg(id), *s_db);
        ASSERT_FALSE(rs.eof()) << id;
        EXPECT_TRUE(rs.field(QStringLiteral("bAvailable")).toBool()) << id;
        EXPECT_TRUE(rs.field(QStringLiteral("bEnabled")).toBool()) << id;
    }
}

// For every product, gender 1 and 2, entry age in range and term that allowedTerms keeps, the
// switch makes the same lookups that rating that product makes.
TEST_F(SampleDataSweep, EveryMainProductRatesAtEveryAllowedKey)
{
    Misses misses;
    int lookups = 0;
    for (const auto& p : catalog()) {
        for (int g : {1, 2}) {
            for (int age = p.minAge; age <= p.maxAge; ++age) {
                for (int t : allowedTerms(p.id, age)) {
                    // Narrow tables key a row by age, gender and term and hold the rate in one
                    // column; wide tables key by age and gender only and hold a column per term.
                    auto narrow = [&](const QString& table, int key, const char* column = "curPremiumRate") {
                        ++lookups;
                        rate(QStringLiteral("SELECT * FROM %1 WHERE nAge=%2 AND nGender=%3 AND nPremTerm=%4")
                                 .arg(table).arg(age).arg(g).arg(key),
                             QString::fromLatin1(column), misses);
                    };
                    auto wide = [&](const QString& table, const QString& column) {
                        ++lookups;
                        rate(QStringLiteral("SELECT * FROM %1 WHERE nAge=%2 AND nGender=%3").arg(table).arg(age).arg(g),
                             column, misses);
                    };
                    // Dividend tables give the gross premium gp at duration 0, keyed by ppp.
                    auto dividend = [&](const QString& code, int key) {
                        ++lookups;
                        rate(QStringLiteral("SELECT * FROM tbDividend_%1 WHERE age=%2 AND sex=%3 AND ppp=%4 AND duration=0")
                                 .arg(code).arg(age).arg(g).arg(key),
                             QStringLiteral("gp"), misses);
                    };
                    // Wide column name from the code: 20 reads YR20 and -60 reads TO60.
                    const QString yrTo = t > 0 ? QStringLiteral("YR%1").arg(t) : QStringLiteral("TO%1").arg(-t);
                    switch (p.id) {
                    case 3: wide(QStringLiteral("tbPremRate_QU_PRO01"), yrTo); break;
                    case 16: wide(QStringLiteral("tbPremRate_QU_PRO02"), yrTo); break;
                    case 20: wide(QStringLiteral("tbPremRate_QU_ANN"), yrTo); break;
                    case 22: wide(QStringLiteral("tbPremRate_QU_ANN"), QStringLiteral("Single")); break;
                    case 7: wide(QStringLiteral("tbPremRate_DE_LCS01"), QStringLiteral("YR%1").arg(t)); break;
                    case 17: wide(QStringLiteral("tbPremRate_DE_LCS02"), QStringLiteral("YR%1").arg(t)); break;
                    case 24: break;  // rated from rates held in the program
                    case 40: narrow(QStringLiteral("tbPremRate_TL_DNM01"), years(t, age)); break;
                    // 49 keys by its paying years less five: -65 at age 30 gives 35 years and
                    // reads nPremTerm 30.
                    case 49: narrow(QStringLiteral("tbPremRate_TL_INP01"), years(t, age) - 5); break;
                    case 61: narrow(QStringLiteral("tbPremRate_AN_OB701"), years(t, age)); break;
                    case 64: narrow(QStringLiteral("tbPremRate_AN_OB702"), years(t, age)); break;
                    case 70: narrow(QStringLiteral("tbPremRate_ED_PMB01"), t); break;
                    case 75:
                        narrow(QStringLiteral("tbPremRate_WL_VLM01"), t, "curPremiumRate_Basic");
                        narrow(QStringLiteral("tbPremRate_WL_RQM01"), t, "curPremiumRate_Rider");
                        break;
                    case 84: narrow(QStringLiteral("tbPremRate_AN_GLD01"), t); break;
                    case 86:
                        narrow(QStringLiteral("tbPremRate_ED_FNK01"), t);
                        narrow(QStringLiteral("tbPremRate_CR_FNK01"), t);  // rating ID 186
                        break;
                    case 101: narrow(QStringLiteral("tbPremRate_WL_MEB01"), t); break;
                    case 104: narrow(QStringLiteral("tbPremRate_CI_TQL01"), t); break;
                    // Through abs a to-age keys by the age itself, so -60 reads ppp=60, while a
                    // year code keeps its count.
                    case 41: dividend(QStringLiteral("WL_DNM01"), std::abs(t)); break;
                    case 42: dividend(QStringLiteral("WL_DNM02"), 1); break;
                    case 47: dividend(QStringLiteral("ED_LRV02"), std::abs(t)); break;
                    // 48 takes five off that key: 20 reads ppp 15 and -60 reads 55.
                    case 48: dividend(QStringLiteral("ED_LRV01"), std::abs(t) - 5); break;
                    case 66: dividend(QStringLiteral("ED_NBR01"), std::abs(t)); break;
                    case 71: dividend(QStringLiteral("ED_PLW01"), std::abs(t)); break;
                    case 100: dividend(QStringLiteral("ED_HST01"), std::abs(t)); break;
                    case 102: dividend(QStringLiteral("ED_CBS01"), t); break;
                    case 107: dividend(QStringLiteral("ED_CVD01"), 10); break;
                    case 105:
                        // Annuity start ages of the form: men 60 or 65, women 50 or 55,
                        // and only those the paying term ends by.
                        for (int annuityAge : g == 1 ? std::vector<int>{60, 65} : std::vector<int>{50, 55}) {
                            // Start ages that the paying term runs past are skipped: a man of 45
                            // paying 20 years reads ann_age 65 only, since 65 > 60.
                            if (age + t > annuityAge) {
                                continue;
                            }
                            ++lookups;
                            rate(QStringLiteral("SELECT * FROM tbDividend_ED_WYS01 WHERE Age=%1 AND sex=%2 AND ppp=%3 "
                                                "AND duration=0 AND ann_age=%4")
                                     .arg(age).arg(g).arg(t).arg(annuityAge),
                                 QStringLiteral("gp"), misses);
                        }
                        break;
                    default:
                        // A product added to the catalog without a case here fails the test
                        // instead of going unswept.
                        ADD_FAILURE() << "no rating lookup for product " << p.id;
                    }
                }
            }
        }
    }
    // Guards against a sweep that ran far fewer keys than expected, for instance if allowedTerms
    // dropped most terms.
    EXPECT_GT(lookups, 10000);
    EXPECT_EQ(misses.count(), 0) << misses.report();
}

TEST_F(SampleDataSweep, EveryIllustrationFindsEveryYear)
{
    Misses misses;
    // A dividend scale: cv of durations 1..n, rv (and vnp) of durations 0..n-1.
    auto dividendScale = [&](const QString& code, int ppp, int g, int age, int n) {
        // For n = 3 the rv column must be non-null at durations 0, 1 and 2 and cv at 1, 2 and 3.
        const QString sql = QStringLiteral("SELECT duration, rv, vnp, cv FROM tbDividend_%1 WHERE ppp=%2  AND sex=%3  AND age=%4")
                                .arg(code).arg(ppp).arg(g).arg(age);
        requireDurations(durations(sql, QStringLiteral("duration"), QStringLiteral("rv")), 0, n - 1, sql, misses);
        requireDurations(durations(sql, QStringLiteral("duration"), QStringLiteral("cv")), 1, n, sql, misses);
    };
    auto factors = [&](const QString& table, const QString& ageKey, const QString& yearColumn, int g, int age, int term,
                       int n) {
        // The age key and year column names differ by table; curFactor must be present for each
        // year 1..n.
        const QString sql = QStringLiteral("SELECT %1, curFactor FROM %2 WHERE %3=%4  AND nGender=%5  AND nTerm=%6")
                                .arg(yearColumn, table, ageKey).arg(age).arg(g).arg(term);
        requireDurations(durations(sql, yearColumn, QStringLiteral("curFactor")), 1, n, sql, misses);
    };
    auto interest = [&](int id) {
        Recordset rs;
        rs.open(QStringLiteral("SELECT fInterestRate FROM tbProductInterestRate WHERE nProductID=%1").arg(id), *s_db);
        // Products 71, 100 and 105 also need a positive interest rate row; only the first row is
        // checked.
        if (rs.eof() || !(rs.field(QStringLiteral("fInterestRate")).toDouble() > 0)) {
            misses.add(QStringLiteral("no interest rate for %1").arg(id));
        }
    };
    // The first matching row must hold YR1 through YRlastYear non-null; the first empty column
    // ends the check with one miss.
    auto wideRow = [&](const QString& sql, int lastYear) {
        Recordset rs;
        rs.open(sql, *s_db);
        if (rs.eof()) {
            misses.add(QStringLiteral("no row: ") + sql);
            return;
        }
        for (int j = 1; j <= lastYear; ++j) {
            if (rs.field(QStringLiteral("YR%1").arg(j)).isNull()) {
                misses.add(QStringLiteral("YR%1 empty: %2").arg(j).arg(sql));
                return;
            }
        }
    };
    for (int id : {71, 100, 105}) {
        interest(id);
    }

    for (const auto& p : catalog()) {
        for (int g : {1, 2}) {
            for (int age = p.minAge; age <= p.maxAge; ++age) {
                for (int t : allowedTerms(p.id, age)) {
                    // Text term keys of the cash value tables: 20 reads '20' and -60 reads '至60'.
                    const QString term = t > 0 ? QString::number(t) : QStringLiteral("至%1").arg(-t);
                    switch (p.id) {
                    case 3:
                    case 16:
                        // 3 and 16 share a table, told apart by Freq; values run to age 74, so
                        // entry at 30 needs YR1 to YR44.
                        wideRow(QStringLiteral("SELECT * FROM tbCashValue_QU_PRO WHERE age=%1  AND nGender=%2  AND Freq='%3'  AND Term='%4'")
                                    .arg(age).arg(g).arg(p.id == 3 ? "YEAR" : "SING", term),
                                74 - age);
                        break;
                    case 20:
                        wideRow(QStringLiteral("SELECT * FROM tbCashValue_QU_ANN WHERE age=%1  AND nGender=%2  AND Term='%3'")
                                    .arg(age).arg(g).arg(term),
                                74 - age);
                        break;
                    case 22:
                        wideRow(QStringLiteral("SELECT * FROM tbCashValue_QU_ANN WHERE age=%1  AND nGender=%2  AND Term='SING'")
                                    .arg(age).arg(g),
                                74 - age);
                        break;
                    case 7:
                    case 17: {
                        // Claim rates are keyed by term alone, so the same query repeats for every
                        // age and gender; it needs years 1 to t.
                        const QString claims = QStringLiteral("SELECT nYear, YR%1 FROM tbClaimRate_DE_LC").arg(t);
                        requireDurations(durations(claims, QStringLiteral("nYear"), QStringLiteral("YR%1").arg(t)), 1, t,
                                         claims, misses);
                        const QString sql = QStringLiteral("SELECT * FROM tbCashValue_DE_LC WHERE nSJType=%1  AND nGender=%2  AND nEntryAge=%3  AND nTerm=%4")
                                                .arg(p.id == 7 ? 12 : 17).arg(g).arg(age).arg(t);
                        // Cash value factors are required for years 1 to t-1 only, one fewer than
                        // the claim rates.
                        requireDurations(durations(sql, QStringLiteral("nDurationInforce"), QStringLiteral("curFactor")), 1,
                                         t - 1, sql, misses);
                        break;
                    }
                    case 40:
                        factors(QStringLiteral("tbCashValue_TL_DNM01"), QStringLiteral("nEntryAge"), QStringLiteral("nDurationInforce"),
                                g, age, years(t, age), years(t, age));
                        break;
                    case 49: {
                        // 49 keys nTerm by the plan's paying years but illustrates the whole
                        // cover: -65 at age 30 reads nTerm 30 and needs 35 years.
                        const int cover = years(t, age);
                        factors(QStringLiteral("tbCashValue_TL_INP01"), QStringLiteral("nEntryAge"), QStringLiteral("nDurationInforce"),
                                g, age, years(planPayingTerm(49, t), age), cover);
                        break;
                    }
                    case 70:
                        factors(QStringLiteral("tbCashValue_ED_PMB01"), QStringLiteral("nAge"), QStringLiteral("nInf"), g, age, t, t);
                        break;
                    case 75:
                        // 75 illustrates to age 106 and 104 to age 70, whatever the paying term.
                        factors(QStringLiteral("tbCashValue_WL_VLM01"), QStringLiteral("nEntryAge"), QStringLiteral("nDurationInforce"),
                                g, age, t, 106 - age);
                        break;
                    case 104:
                        factors(QStringLiteral("tbCashValue_CI_TQL01"), QStringLiteral("nEntryAge"), QStringLiteral("nDurationInforce"),
                                g, age, t, 70 - age);
                        break;
                    // The scale runs to age 106 for 41, to 105 for 42 and to 85 for 66, each less
                    // the entry age.
                    case 41: dividendScale(QStringLiteral("WL_DNM01"), std::abs(t), g, age, 106 - age); break;
                    case 42: dividendScale(QStringLiteral("WL_DNM02"), 1, g, age, 105 - age); break;
                    case 47: dividendScale(QStringLiteral("ED_LRV02"), std::abs(t), g, age, years(t, age)); break;
                    case 48:
                        // ppp comes from the plan term, so a chosen 20 reads ppp 15, while the
                        // years illustrated follow the chosen term.
                        dividendScale(QStringLiteral("ED_LRV01"), std::abs(planPayingTerm(48, t)), g, age, years(t, age));
                        break;
                    case 66: dividendScale(QStringLiteral("ED_NBR01"), 18, g, age, 85 - age); break;
                    case 71:
                        // Also the two-product form and, for 5 to 20 years, the product union.
                        dividendScale(QStringLiteral("ED_PLW01"), std::abs(t), g, age, 106 - age);
                        break;
                    case 100: dividendScale(QStringLiteral("ED_HST01"), t, g, age, 106 - age); break;
                    case 102: dividendScale(QStringLiteral("ED_CBS01"), t, g, age, 70 - age); break;
                    case 84:
                    case 86: {
                        const QString code = p.id == 84 ? QStringLiteral("AN_GLD01") : QStringLiteral("ED_FNK01");
                        // 84 runs to age 75 and 86 to age 70; the dividend scale and the cash
                        // value factors both need the same n years.
                        const int n = (p.id == 84 ? 75 : 70) - age;
                        dividendScale(code, t, g, age, n);
                        factors(QStringLiteral("tbCashValue_") + code, QStringLiteral("nEntryAge"), QStringLiteral("nDurationInforce"),
                                g, age, t, n);
                        break;
                    }
                    case 105:
                        for (int annuityAge : g == 1 ? std::vector<int>{60, 65} : std::vector<int>{50, 55}) {
                            if (age + t > annuityAge) {
                                continue;
                            }
                            const QString sql = QStringLiteral("SELECT duration, rv, vnp, cv  FROM tbDividend_ED_WYS01 WHERE Age=%1  AND sex=%2  AND ppp=%3  AND ann_Age= %4")
                                                    .arg(age).arg(g).arg(t).arg(annuityAge);
                            // The annuity form runs to age 80: entry at 30 needs rv at 0..49 and
                            // cv at 1..50.
                            requireDurations(durations(sql, QStringLiteral("duration"), QStringLiteral("rv")), 0, 79 - age, sql, misses);
                            requireDurations(durations(sql, QStringLiteral("duration"), QStringLiteral("cv")), 1, 80 - age, sql, misses);
                        }
                        break;
                    case 107: {
                        // Cover years per term: a 5-year term is swept with both 10 and 15, a
                        // 10-year term with 15 only.
                        for (int cover : t == 5 ? std::vector<int>{10, 15} : std::vector<int>{15}) {
                            const QString main = QStringLiteral("SELECT * FROM tbDividend_ED_CVD01 WHERE ppp=%1  AND sex=%2  AND age=%3  AND nAnnuityBegin=%4")
                                                     .arg(t).arg(g).arg(age).arg(cover);
                            requireDurations(durations(main, QStringLiteral("duration"), QStringLiteral("cv")), 1, cover, main, misses);
                            const QString rider = QStringLiteral("Select * From tbPremRate_CR_CVD01 Where ppp=%1  AND sex=%2  AND age=%3 AND nAnnuityBegin=%4")
                                                      .arg(t).arg(g).arg(age).arg(cover);
                            requireDurations(durations(rider, QStringLiteral("duration"), QStringLiteral("curRider_SA")), 0,
                                             cover - 1, rider, misses);
                            requireDurations(durations(rider, QStringLiteral("duration"), QStringLiteral("cv")), 1, cover, rider, misses);
                            Recordset rates;
                            // A dividend rate row must exist for each term and cover pair; its
                            // values are not checked.
                            rates.open(QStringLiteral("SELECT * FROM tbDividend_CVD01Rate Where ppp=%1 AND nAnnuityBegin=%2").arg(t).arg(cover),
                                       *s_db);
                            if (rates.eof()) {
                                misses.add(QStringLiteral("no dividend rates for %1/%2").arg(t).arg(cover));
                            }
                        }
                        break;
                    }
                    default:
                        break;  // 24, 61, 64 and 101 read no illustration table
                    }
                }
            }
        }
    }
    EXPECT_EQ(misses.count(), 0) << misses.report();
}

TEST_F(SampleDataSweep, EveryRiderRatesAtEveryAllowedKey)
{
    Misses misses;
    // These two tables are keyed only by occupation class 1 to 4, and AMR also by plan 1 to 4.
    for (int c = 1; c <= 4; ++c) {
        rate(QStringLiteral("SELECT * FROM tbPremRate_CR_ADD WHERE nOccupationClass=%1").arg(c), QStringLiteral("curPremiumRate"), misses);
        for (int plan = 1; plan <= 4; ++plan) {
            rate(QStringLiteral("SELECT * FROM tbPremRate_CR_AMR WHERE nOccupationClass=%1 AND nPlan=%2").arg(c).arg(plan),
                 QStringLiteral("curPremiumRate"), misses);
        }
    }
    // Accident medical (general and package) and hospital allowance at 25 per unit,
    // hospital expenses at 20 per unit (ordinary form up to 5 units), by the insured's age.
    for (int age = 0; age <= 60; ++age) {
        for (int c = 1; c <= 4; ++c) {
            for (int units = 1; units <= 8; ++units) {
                auto fixed = [&](const char* table, int perUnit) {
                    // The class key is offset by 9, so class 1 reads nOccupationClass 10; the sum
                    // assured is per-unit times units, so 3 units of CAB read 75.
                    rate(QStringLiteral("SELECT * FROM tbPremRate_CR_%1 WHERE nAge=%2 AND nOccupationClass=%3 AND dFixedSumAssured=%4")
                             .arg(QLatin1String(table)).arg(age).arg(c + 9).arg(perUnit * units),
                         QStringLiteral("curFixedPremium"), misses);
                };
                fixed("CAB", 25);
                fixed("HDB", 25);
                fixed("HMC03", 20);
                // HMB03 is swept up to 5 units only, while the other three go to 8.
                if (units <= 5) {
                    fixed("HMB03", 20);
                }
            }
        }
    }
    // Premium waiver by the owner's age (18 to 60) and the waiver years (3 up to 65 less the owner's age).
    for (int owner = 18; owner <= 60; ++owner) {
        // Waiver years run from 3 to 65 less the owner's age, capped at 47: an owner of 18 gets
        // 3..47, and one of 60 gets 3..5.
        for (int t = 3; t <= std::min(47, 65 - owner); ++t) {
            for (int c = 1; c <= 4; ++c) {
                // WOP classes are offset by 13 and PAY by 17, so class 1 reads 14 and 18.
                rate(QStringLiteral("SELECT * FROM tbPremRate_CR_WOP WHERE nAge=%1 AND nPremTerm=%2 AND nOccupationClass=%3").arg(owner).arg(t).arg(c + 13),
                     QStringLiteral("curPremiumRate"), misses);
                rate(QStringLiteral("SELECT * FROM tbPremRate_CR_PAY WHERE nAge=%1 AND nPremTerm=%2 AND nOccupationClass=%3").arg(owner).arg(t).arg(c + 17),
                     QStringLiteral("curPremiumRate"), misses);
            }
        }
    }
    // CI, DP, WDI, FE111 and CVD01 by the main product's ages and paying terms.
    const std::vector<int> ciTerm = {3, 7, 8, 20, 40, 41, 48, 49, 53, 66, 70, 71, 84, 100, 102, 105, 107};
    const std::vector<int> ciLife = {41, 53, 71, 100};
    const std::vector<int> dpTerm = {3, 7, 8, 20, 40, 48, 49, 66, 84, 86, 104, 105};
    const std::vector<int> dpLife = {5, 6, 41, 53, 71, 100};
    for (const auto& p : catalog()) {
        for (int g : {1, 2}) {
            // Rider ages are capped at 60 even where the main product takes entry up to 70.
            for (int age = std::max(p.minAge, 0); age <= std::min(p.maxAge, 60); ++age) {
                for (int chosen : allowedTerms(p.id, age)) {
                    // Riders key on the plan's paying term, so 48 and 49 rate five years shorter;
                    // y turns a to-age code into years at this age.
                    const int t = planPayingTerm(p.id, chosen);
                    const int y = years(t, age);
                    auto byTerm = [&](const char* suffix) {
                        rate(QStringLiteral("SELECT * FROM tbPremRate_CR_%1 WHERE nAge=%2 AND nGender=%3 AND nPremTerm=%4")
                                 .arg(QLatin1String(suffix)).arg(age).arg(g).arg(y),
                             QStringLiteral("curPremiumRate"), misses);
                    };
                    const bool longEnough = t < 0 || t > 4;  // CI and DP are off for 4 paying years or less
                    if (has(p.riders, 4) && longEnough) {
                        if (has(ciTerm, p.id)) byTerm("TCI");
                        if (has(ciLife, p.id)) byTerm("WCI");
                    }
                    if (has(p.riders, 5) && longEnough) {
                        if (has(dpTerm, p.id)) byTerm("TDP");
                        if (has(dpLife, p.id)) byTerm("WDP");
                    }
                    if (has(p.riders, 6)) {
                        byTerm("WDI");
                    }
                    // FE111 applies to women aged 18 to 55 only and reads the column YR<t>
                    // straight from the plan term, so 20 reads YR20.
                    if (has(p.riders, 8) && g == 2 && age >= 18 && age <= 55) {
                        rate(QStringLiteral("SELECT * FROM tbPremRate_CR_FE111 WHERE nAge=%1").arg(age), QStringLiteral("YR%1").arg(t), misses);
                    }
                    if (has(p.riders, 9)) {
                        // The same cover years per term as in the illustration sweep above.
                        for (int cover : t == 5 ? std::vector<int>{10, 15} : std::vector<int>{15}) {
                            rate(QStringLiteral("SELECT * FROM tbPremRate_CR_CVD01  WHERE Age=%1  AND sex=%2  AND nAnnuityBegin=%3  AND ppp=%4")
                                     .arg(age).arg(g).arg(cover).arg(t),
                                 QStringLiteral("curRider_sa"), misses);
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(misses.count(), 0) << misses.report();
}

TEST_F(SampleDataSweep, EveryTextKeyHasItsTexts)
{
    // Both key lists go through the same check: all five tables must hold rows for the key.
    const QStringList fullText = {"ED_PLW01", "ED_FNK01", "WL_DNM", "ED_LRV01", "ED_LRV02", "ED_CBS01",
                                  "ED_HST01", "AN_GLD01", "ED_NBR01", "ED_WYS01", "PU_SERELLE", "ED_CVD01"};
    const QStringList otherKeys = {"QU_PRO", "DE_LCS", "QU_ANN", "PA_TRM03", "TL_DNM01", "TL_INP01",
                                   "AN_OB7", "ED_PMB01", "WL_VLM01", "WL_MEB01", "CI_TQL01"};
    const QStringList tables = {"tbProductFeature", "tbProductAdvantage", "tbProductExclusions",
                                "tbProductDividendAndDistribution", "tbProductCollingoffPeriodSurrender"};
    Misses misses;
    for (const QString& key : fullText + otherKeys) {
        for (const QString& table : tables) {
            Recordset rs;
            // Ordered by item and then line, so the first row is the text's opening line; it must
            // have nType 0, and every row needs a non-blank sDetail.
            rs.open(QStringLiteral("SELECT * FROM %1 WHERE sName='%2' ORDER BY nItem, nLine").arg(table, key), *s_db);
            if (rs.eof()) {
                misses.add(table + QLatin1Char(' ') + key);
                continue;
            }
            EXPECT_EQ(rs.field(QStringLiteral("nType")).toInt32(), 0) << "a text opens with a marked point: " << key.toStdString();
            for (; !rs.eof(); rs.moveNext()) {
                EXPECT_FALSE(rs.field(QStringLiteral("sDetail")).toString().trimmed().isEmpty()) << key.toStdString();
            }
        }
    }
    // Each rider code needs at least one benefit row; the text itself is not checked.
    for (const char* code : {"ADD", "CAB", "AMR", "CI", "DP", "WDI", "WOP", "PAY", "FE111", "CVD01", "PA_ADD", "PA_CAB",
                             "PA_AMR", "PA_HDB", "PA_HMC03", "PA_HMB03"}) {
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM tbRiderBenefit WHERE sName='%1' ORDER BY nLine").arg(QLatin1String(code)), *s_db);
        if (rs.eof()) {
            misses.add(QStringLiteral("tbRiderBenefit ") + QLatin1String(code));
        }
    }
    EXPECT_EQ(misses.count(), 0) << misses.report();
}

TEST(SampleProgramFolder, AgentsPicturesChangeListAndManualAreStaged)
{
    // A separate connection to the agent database, opened with the same passphrase.
    Connection agents;
    agents.open(kProgramDir + QStringLiteral("/Database/Agent.db"), kPassword, Connection::Mode::ReadOnly);
    Recordset agent;
    agent.open(QStringLiteral("SELECT * FROM tbAgent ORDER BY sNo"), agents);
    QStringList numbers;
    for (; !agent.eof(); agent.moveNext()) {
        const QString no = agent.field(QStringLiteral("sNo")).toString();
        // Each agent number is six characters that do not start with 0; at least three agents are
        // required.
        EXPECT_TRUE(no.size() == 6 && no.at(0) != QLatin1Char('0')) << no.toStdString();
        numbers << no;
    }
    EXPECT_GE(numbers.size(), 3);
    // The two-product form fills in this number: a proposal made there
    // straight away finds its agent.
    EXPECT_TRUE(numbers.contains(QStringLiteral("100005")));
    Recordset agency;
    agency.open(QStringLiteral("SELECT * FROM tbBroker"), agents);
    ASSERT_FALSE(agency.eof());
    // The editor shows an agency's sFAX under 传真 and sPostalCode under 邮政编码.
    for (; !agency.eof(); agency.moveNext()) {
        const QString fax = agency.field(QStringLiteral("sFAX")).toString();
        const QString postalCode = agency.field(QStringLiteral("sPostalCode")).toString();
        // Fax: 0 and two or three more digits, a hyphen, then seven or eight digits; postal code:
        // exactly six digits.
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^0\d{2,3}-\d{7,8}$)")).match(fax).hasMatch()) << fax.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{6}$)")).match(postalCode).hasMatch())
            << postalCode.toStdString();
    }

    // The desktop shortcuts the program makes show this icon.
    EXPECT_EQ(QImage(kProgramDir + QStringLiteral("/corvane.png")).size(), QSize(256, 256));

    const QDir pics(kProgramDir + QStringLiteral("/Pics"));
    for (const char* name : {"Cooperator.jpg", "NordaCompany.jpg", "TessamBuilding.jpg", "NORDALogo.jpg"}) {
        EXPECT_FALSE(QImage(pics.filePath(QLatin1String(name))).isNull()) << name;
    }
    // The header draws the logo from twips 660 down, at a quarter of its size in
    // hundredths of a millimetre; it must end above the header rule at 1200.
    const QImage logo(pics.filePath(QStringLiteral("NORDALogo.jpg")));
    // dotsPerMeterY / 100000 is dots per hundredth of a millimetre, so this is the height in those
    // units, quartered: 40 pixels at 3780 dots per metre is about 1058, a quarter about 265,
    // ending near 925.
    const double heightTwips = logo.height() / (logo.dotsPerMeterY() / 100000.0) / 4.0;
    EXPECT_LT(660 + heightTwips, 1200);

    QFile changes(kProgramDir + QStringLiteral("/Database/ChangeList.txt"));
    ASSERT_TRUE(changes.open(QIODevice::ReadOnly));
    // The change list is read as UTF-8 and must name the release version string.
    EXPECT_TRUE(QString::fromUtf8(changes.readAll()).contains(QStringLiteral("版本 2.3.0")));

    const QString manual = kProgramDir + QStringLiteral("/用户手册.PDF");
    ASSERT_TRUE(QFile::exists(manual));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {manual, QStringLiteral("-")});
    // If pdftotext is missing or fails, the rest is skipped rather than failed; the expectations
    // above still count.
    if (!text.waitForFinished(30000) || text.exitCode() != 0) {
        GTEST_SKIP() << "pdftotext is not available";
    }
    const QString extracted = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(extracted.contains(QStringLiteral("用户手册")));
    EXPECT_TRUE(extracted.contains(QStringLiteral("生成计划书")));
    // Paths are written as on this system.
    EXPECT_TRUE(extracted.contains(QStringLiteral("Database/BulkLoad.db")));
    // The manual must not write the database folder with a backslash separator.
    EXPECT_FALSE(extracted.contains(QStringLiteral("Database\\")));
}

}  // namespace
}  // namespace corvane

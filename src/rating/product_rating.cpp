/*
 * Computes annual premiums from rate tables driven by kRates. Each rating ID there names its
 * table, how its row is keyed, which column holds the rate and how much sum assured the rate is
 * quoted per. CalcProductAnnualPremium finds the entry, lookUp turns the paying term into a row
 * key or a column and reads the rate, and the premium is SA / per × rate. Product 24 skips the
 * tables and uses fixed rates, and product 75 may add the rate of entry 201. Product's
 * AnnualPremium and TermPremium build on this, scaling by a payment-frequency factor.
 */
#include "core/product.h"

#include "platform/base/error.h"
#include "platform/base/rounding.h"
#include "rating/premium_rating.h"
#include "rating/rate_lookup.h"

#include <cstdlib>

namespace corvane {

namespace {

// Where a rating ID finds its rate.
enum class RateSource {
    Narrow,    // nAge, nGender, nPremTerm = term key; one rate column
    Wide,      // nAge, nGender; one rate column per paying term
    Dividend,  // age, sex, ppp = term key, duration 0; rate gp
    Annuity,   // as Dividend, also by ann_age (ED_WYS01)
};

// How the paying-term argument T becomes the key of the rate row.
enum class TermKey { AsGiven, Years, YearsLess5, Absolute, AbsoluteLess5, Fixed };

// How a wide table names the column of a paying term.
enum class WideColumn { None, YearsOrToAge, Years, Single };

struct RateEntry {
    std::int16_t id;
    RateSource source;
    // Pasted into the SQL text as it stands, as is rateColumn.
    const char* table;
    TermKey termKey;
    int fixedKey;        // TermKey::Fixed
    WideColumn column;   // RateSource::Wide
    // Read by Narrow entries only; the Dividend and Annuity queries always select gp.
    const char* rateColumn;
    double per;          // the rate is per this much sum assured
};

constexpr auto N = RateSource::Narrow;
constexpr auto W = RateSource::Wide;
constexpr auto D = RateSource::Dividend;

// Searched linearly by id. 201 is reached only through product 75, and product 24 is absent
// because it is rated without a table.
const RateEntry kRates[] = {
    {3, W, "tbPremRate_QU_PRO01", TermKey::AsGiven, 0, WideColumn::YearsOrToAge, nullptr, 1000},
    {7, W, "tbPremRate_DE_LCS01", TermKey::AsGiven, 0, WideColumn::Years, nullptr, 1000},
    {16, W, "tbPremRate_QU_PRO02", TermKey::AsGiven, 0, WideColumn::YearsOrToAge, nullptr, 1000},
    {17, W, "tbPremRate_DE_LCS02", TermKey::AsGiven, 0, WideColumn::Years, nullptr, 1000},
    {20, W, "tbPremRate_QU_ANN", TermKey::AsGiven, 0, WideColumn::YearsOrToAge, nullptr, 1000},
    {22, W, "tbPremRate_QU_ANN", TermKey::AsGiven, 0, WideColumn::Single, nullptr, 1000},
    {40, N, "tbPremRate_TL_DNM01", TermKey::Years, 0, WideColumn::None, "curPremiumRate", 1000},
    {41, D, "tbDividend_WL_DNM01", TermKey::Absolute, 0, WideColumn::None, "gp", 1000},
    {42, D, "tbDividend_WL_DNM02", TermKey::Fixed, 1, WideColumn::None, "gp", 1000},
    {47, D, "tbDividend_ED_LRV02", TermKey::Absolute, 0, WideColumn::None, "gp", 1000},
    {48, D, "tbDividend_ED_LRV01", TermKey::AbsoluteLess5, 0, WideColumn::None, "gp", 1000},
    {49, N, "tbPremRate_TL_INP01", TermKey::YearsLess5, 0, WideColumn::None, "curPremiumRate", 1000},
    {61, N, "tbPremRate_AN_OB701", TermKey::Years, 0, WideColumn::None, "curPremiumRate", 1000},
    {64, N, "tbPremRate_AN_OB702", TermKey::Years, 0, WideColumn::None, "curPremiumRate", 1000},
    {66, D, "tbDividend_ED_NBR01", TermKey::Absolute, 0, WideColumn::None, "gp", 1000},
    {70, N, "tbPremRate_ED_PMB01", TermKey::AsGiven, 0, WideColumn::None, "curPremiumRate", 1000},
    {71, D, "tbDividend_ED_PLW01", TermKey::Absolute, 0, WideColumn::None, "gp", 1000},
    {75, N, "tbPremRate_WL_VLM01", TermKey::AsGiven, 0, WideColumn::None, "curPremiumRate_Basic", 10000},
    {84, N, "tbPremRate_AN_GLD01", TermKey::AsGiven, 0, WideColumn::None, "curPremiumRate", 1000},
    {86, N, "tbPremRate_ED_FNK01", TermKey::AsGiven, 0, WideColumn::None, "curPremiumRate", 1000},
    {100, D, "tbDividend_ED_HST01", TermKey::Absolute, 0, WideColumn::None, "gp", 1000},
    {101, N, "tbPremRate_WL_MEB01", TermKey::AsGiven, 0, WideColumn::None, "curPremiumRate", 10},
    {102, D, "tbDividend_ED_CBS01", TermKey::AsGiven, 0, WideColumn::None, "gp", 1000},
    {104, N, "tbPremRate_CI_TQL01", TermKey::AsGiven, 0, WideColumn::None, "curPremiumRate", 1000},
    {105, RateSource::Annuity, "tbDividend_ED_WYS01", TermKey::AsGiven, 0, WideColumn::None, "gp", 1000},
    {107, D, "tbDividend_ED_CVD01", TermKey::Fixed, 10, WideColumn::None, "gp", 1000},
    {186, N, "tbPremRate_CR_FNK01", TermKey::AsGiven, 0, WideColumn::None, "curPremiumRate", 500},
    {201, N, "tbPremRate_WL_RQM01", TermKey::AsGiven, 0, WideColumn::None, "curPremiumRate_Rider", 10000},
};

constexpr std::int16_t kPersonalAccident = 24;
constexpr std::int16_t kVelmora = 75;
constexpr std::int16_t kVelmoraRiderPart = 201;

// IDs in kRates are unique, so the first match is the only one; null when the ID is not listed.
const RateEntry* findRateEntry(std::int16_t id)
{
    for (const RateEntry& e : kRates) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

// Examples: AbsoluteLess5 turns -20 into 15 and Absolute turns it into 20. Fixed ignores the term,
// giving 1 for product 42 and 10 for 107.
int termKey(const RateEntry& e, int payingTerm, int age)
{
    switch (e.termKey) {
    case TermKey::AsGiven: return payingTerm;
    case TermKey::Years: return payingYears(payingTerm, age);
    case TermKey::YearsLess5: return payingYears(payingTerm, age) - 5;
    case TermKey::Absolute: return std::abs(payingTerm);
    case TermKey::AbsoluteLess5: return std::abs(payingTerm) - 5;
    case TermKey::Fixed: return e.fixedKey;
    }
    return payingTerm;
}

// The column of a wide table for a paying term; empty when the term can name none.
QString wideColumn(WideColumn column, int payingTerm)
{
    switch (column) {
    case WideColumn::YearsOrToAge:
        // A term of 20 names YR20 and a term of -60 names TO60.
        return payingTerm > 0 ? QStringLiteral("YR%1").arg(payingTerm) : QStringLiteral("TO%1").arg(-payingTerm);
    case WideColumn::Years:
        // A negative term names no column, and lookUp raises ItemNotFound for it, which the caller
        // rates as 0.
        return payingTerm >= 0 ? QStringLiteral("YR%1").arg(payingTerm) : QString();
    case WideColumn::Single:
        return QStringLiteral("Single");
    case WideColumn::None:
        break;
    }
    return QString();
}

// The rate of one entry, or nullopt when it has no row. Throws on failure.
std::optional<double> lookUp(const RateEntry& e, int age, int gender, int payingTerm, int annuityAge)
{
    // Table and column names come from kRates and are pasted into the SQL; age, gender, key and
    // annuity age are bound as parameters.
    const QString table = QLatin1String(e.table);
    const int key = termKey(e, payingTerm, age);
    switch (e.source) {
    case RateSource::Narrow:
        return readRate(QStringLiteral("SELECT %1 FROM %2 WHERE nAge=? AND nGender=? AND nPremTerm=?")
                            .arg(QLatin1String(e.rateColumn), table),
                        {Value(age), Value(gender), Value(key)});
    case RateSource::Wide: {
        // Wide tables find the row by age and gender alone, and the term picks the column.
        const QString column = wideColumn(e.column, payingTerm);
        if (column.isEmpty()) {
            throw Error(ErrorNumber::ItemNotFound, QStringLiteral("CalcProductAnnualPremium"),
                        QStringLiteral("缴费期限没有费率列"));
        }
        return readRate(QStringLiteral("SELECT %1 FROM %2 WHERE nAge=? AND nGender=?").arg(column, table),
                        {Value(age), Value(gender)});
    }
    case RateSource::Dividend:
        // Product 107 has one row per cover period for the same keys: the first stands.
        return readRate(QStringLiteral("SELECT gp FROM %1 WHERE age=? AND sex=? AND ppp=? AND duration=0 "
                                       "ORDER BY rowid")
                            .arg(table),
                        {Value(age), Value(gender), Value(key)});
    case RateSource::Annuity:
        // ann_age narrows the row to the chosen annuity age.
        return readRate(QStringLiteral("SELECT gp FROM %1 WHERE age=? AND sex=? AND ppp=? AND duration=0 "
                                       "AND ann_age=?")
                            .arg(table),
                        {Value(age), Value(gender), Value(key), Value(annuityAge)});
    }
    return std::nullopt;
}

// Rate per 1000 of sum assured of the personal-accident plan, by paying term.
double personalAccidentRate(int payingTerm)
{
    // A term outside 1 to 4 rates as 0.
    switch (payingTerm) {
    case 1: return 2.3;
    case 2: return 2.88;
    case 3: return 4.6;
    case 4: return 5.75;
    default: return 0;
    }
}

}  // namespace

double CalcProductAnnualPremium(std::int16_t productID, double SA, std::int16_t age, std::int16_t gender,
                                std::int16_t payingTerm, std::int16_t annuityAge, bool withRiderPart)
{
    if (productID == kPersonalAccident) {
        // Example: SA 100000 with term 2 gives 100000 × 2.88 / 1000 = 288.
        return SA * personalAccidentRate(payingTerm) / 1000;
    }
    const RateEntry* entry = findRateEntry(productID);
    if (entry == nullptr) {
        return 0;
    }
    try {
        const std::optional<double> rate = lookUp(*entry, age, gender, payingTerm, annuityAge);
        if (!rate) {
            return 0;
        }
        // Both rates are taken per product 75's 10000, so SA 200000 gives 20 × (rider rate + basic
        // rate). A missing rider row makes the whole premium 0, not just the rider part.
        if (productID == kVelmora && withRiderPart) {
            // 201 is listed in kRates, so the dereference always has an entry.
            const std::optional<double> riderRate =
                lookUp(*findRateEntry(kVelmoraRiderPart), age, gender, payingTerm, annuityAge);
            if (!riderRate) {
                return 0;
            }
            return SA / entry->per * *riderRate + SA / entry->per * *rate;
        }
        return SA / entry->per * *rate;
    } catch (const Error&) {
        // A missing table, column or rate value rates as 0, silently.
        return 0;
    }
}

Currency Product::AnnualPremium(std::int16_t nInsurantAge, std::int16_t nGender, std::int16_t nPayingTerm,
                                std::int16_t nAnn_age) const
{
    // Always includes product 75's rider part; a failed or missing rate gives a zero amount.
    return Currency::fromDouble(
        CalcProductAnnualPremium(ID, SA.toDouble(), nInsurantAge, nGender, nPayingTerm, nAnn_age, true));
}

double Product::GetPremFreqFactor(std::int16_t nPremFreq) const
{
    // PremFreq and PremFreqFactor are paired by index up to the shorter list. The first matching
    // frequency wins, and an unknown one gives 0, so its TermPremium is 0.
    for (std::size_t i = 0; i < PremFreq.size() && i < PremFreqFactor.size(); ++i) {
        if (PremFreq[i] == nPremFreq) {
            return PremFreqFactor[i];
        }
    }
    return 0;
}

Currency Product::TermPremium(Currency curAnnualPremium, std::int16_t nPremFreq) const
{
    // The tiny addition makes an exact half round up (100.25 yearly gives 100.3).
    const double x = curAnnualPremium.toDouble() * GetPremFreqFactor(nPremFreq) + 0.0000001;
    // Example: an annual premium of 1200 with a factor of 0.09 gives 108.0000001, rounded to
    // 108.0.
    return Currency::fromDouble(Round(x, 1));
}

}  // namespace corvane

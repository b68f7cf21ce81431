#include "core/rider.h"

#include "platform/base/error.h"
#include "platform/base/rounding.h"
#include "rating/rate_lookup.h"

#include <optional>

namespace corvane {

namespace {

// How a rider's premium follows from the rate of its row.
enum class RiderPremium {
    PerThousand,  // SA / 1000 x rate
    RowValue,     // the rate of the row is the premium (four decimals)
    RateItself,   // the rate as read (premium waiver: per 100 waived)
};

struct RiderQuery {
    QString sql;
    std::vector<Value> keys;
    RiderPremium premium;
};

QString riderTable(const QString& suffix)
{
    return QStringLiteral("tbPremRate_CR_") + suffix;
}

// Amount of a fixed-sum-assured row: per-unit amount x units, as the tables store it.
Value fixedSumAssured(Currency units, int perUnit)
{
    return Value((units * perUnit).toDouble());
}

RiderQuery accidentQuery(const QString& code, int occupationClass)
{
    return {QStringLiteral("SELECT curPremiumRate FROM %1 WHERE nOccupationClass=?").arg(riderTable(code)),
            {Value(occupationClass)},
            RiderPremium::PerThousand};
}

// Fixed premium by age, occupation key and units (CAB, HDB, HMB03/HMC03).
RiderQuery unitsQuery(const QString& table, int age, int occupationKey, Value fixedSum)
{
    return {QStringLiteral("SELECT curFixedPremium FROM %1 WHERE nAge=? AND nOccupationClass=? AND dFixedSumAssured=?")
                .arg(table),
            {Value(age), Value(occupationKey), std::move(fixedSum)},
            RiderPremium::RowValue};
}

RiderQuery planQuery(const QString& code, int occupationClass, Currency plan)
{
    return {QStringLiteral("SELECT curPremiumRate FROM %1 WHERE nOccupationClass=? AND nPlan=?").arg(riderTable(code)),
            {Value(occupationClass), Value(toInt16(plan.toDouble()))},
            RiderPremium::RowValue};
}

RiderQuery termQuery(const QString& suffix, int age, int gender, int payingTerm)
{
    return {QStringLiteral("SELECT curPremiumRate FROM %1 WHERE nAge=? AND nGender=? AND nPremTerm=?")
                .arg(riderTable(suffix)),
            {Value(age), Value(gender), Value(payingYears(payingTerm, age))},
            RiderPremium::PerThousand};
}

double premiumOf(const RiderQuery& q, Currency sa, bool& noRate)
{
    try {
        const std::optional<double> rate = readRate(q.sql, q.keys);
        if (!rate) {
            noRate = true;
            return 0;
        }
        switch (q.premium) {
        case RiderPremium::PerThousand: return sa.toDouble() / 1000 * *rate;
        case RiderPremium::RowValue: return Round(*rate, 4);
        case RiderPremium::RateItself: return *rate;
        }
        return 0;
    } catch (const Error&) {
        // A missing table or column or an empty rate: no premium, and the flag says so.
        noRate = true;
        return 0;
    }
}

// The three accident covers both rider lists rate alike, by their place in
// the list (1 or 101 per occupation class, 2 or 102 by units, 3 or 103 by
// plan); no query for another place.
std::optional<RiderQuery> accidentCoverQuery(int place, const QString& code, int occupationClass, int age, Currency sa)
{
    switch (place) {
    case 1: return accidentQuery(code, occupationClass);
    case 2: return unitsQuery(riderTable(code), age, occupationClass + 9, fixedSumAssured(sa, 25));
    case 3: return planQuery(code, occupationClass, sa);
    default: return std::nullopt;
    }
}

// One rating: the flag is cleared, the rider's query made and its premium
// read. No query means no premium here (the flag stays as the query maker
// left it); an amount that gives no key (a plan number beyond 16 bits) is no
// premium with the flag set.
template <typename MakeQuery>
double ratedPremium(bool& noPremium, Currency sa, MakeQuery makeQuery)
{
    noPremium = false;
    try {
        const std::optional<RiderQuery> q = makeQuery();
        return q ? premiumOf(*q, sa, noPremium) : 0;
    } catch (const Error&) {
        noPremium = true;
        return 0;
    }
}

}  // namespace

double Rider::GetCVDAnnualPremium(std::int16_t, std::int16_t, std::int16_t, std::int16_t, Currency) const
{
    return 0;
}

double Rider::GetAnnualPremium(std::int16_t OCCorType, std::int16_t nInsurantAge, std::int16_t nInsurantGender,
                               std::int16_t nPayingTerm)
{
    const int age = nInsurantAge;
    return ratedPremium(NoPremiumFlag, SA, [&]() -> std::optional<RiderQuery> {
        switch (ID) {
        case 1:
        case 2:
        case 3:
            return accidentCoverQuery(ID, ResourceName, OCCorType, age, SA);
        case 4:
            return termQuery(OCCorType == 800 ? QStringLiteral("TCI") : QStringLiteral("WCI"), age, nInsurantGender,
                             nPayingTerm);
        case 5:
            return termQuery(OCCorType == 800 ? QStringLiteral("TDP") : QStringLiteral("WDP"), age, nInsurantGender,
                             nPayingTerm);
        case 6:
            return termQuery(ResourceName, age, nInsurantGender, nPayingTerm);
        case 7: {
            // 200 + class: the insured's own waiver; 100 + class: the payor's.
            const bool own = OCCorType / 100 == 2;
            return RiderQuery{
                QStringLiteral("SELECT curPremiumRate FROM %1 WHERE nAge=? AND nPremTerm=? AND nOccupationClass=?")
                    .arg(riderTable(own ? QStringLiteral("WOP") : QStringLiteral("PAY"))),
                {Value(age), Value(int{nPayingTerm}), Value(OCCorType % 10 + (own ? 13 : 17))},
                RiderPremium::RateItself};
        }
        case 8:
            if (nPayingTerm < 0) {
                // No rate column for such a term.
                NoPremiumFlag = true;
                return std::nullopt;
            }
            return RiderQuery{
                QStringLiteral("SELECT YR%1 FROM %2 WHERE nAge=?").arg(nPayingTerm).arg(riderTable(ResourceName)),
                {Value(age)},
                RiderPremium::PerThousand};
        default:
            return std::nullopt;
        }
    });
}

double Rider::GetPA_AnnualPremium(std::int16_t OCCorType, std::int16_t nInsurantAge, std::int16_t,
                                  std::int16_t)
{
    const int age = nInsurantAge;
    return ratedPremium(NoPremiumFlag, SA, [&]() -> std::optional<RiderQuery> {
        switch (ID) {
        case 101:
        case 102:
        case 103:
            return accidentCoverQuery(ID - 100, ResourceName, OCCorType, age, SA);
        case 104:
            return unitsQuery(riderTable(QStringLiteral("HDB")), age, OCCorType + 9, fixedSumAssured(SA, 25));
        case 105:
            // 600 + class: the social-insurance form of the medical-expense cover.
            return unitsQuery(riderTable(OCCorType / 100 == 6 ? QStringLiteral("HMC03") : QStringLiteral("HMB03")),
                              age, OCCorType % 10 + 9, fixedSumAssured(SA, 20));
        default:
            return std::nullopt;
        }
    });
}

double Rider::GetOccupationRate() const
{
    if (OccupationType < 1 || OccupationType > static_cast<int>(PremiumRate.size())) {
        return 0;
    }
    return PremiumRate[static_cast<std::size_t>(OccupationType - 1)];
}

}  // namespace corvane

#include "core/rider.h"

#include "platform/base/error.h"
#include "platform/base/rounding.h"
#include "rating/rate_lookup.h"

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

}  // namespace

double Rider::GetCVDAnnualPremium(std::int16_t, std::int16_t, std::int16_t, std::int16_t, Currency) const
{
    return 0;
}

double Rider::GetAnnualPremium(std::int16_t OCCorType, std::int16_t nInsurantAge, std::int16_t nInsurantGender,
                               std::int16_t nPayingTerm)
{
    NoPremiumFlag = false;
    const int age = nInsurantAge;
    try {
        RiderQuery q;
        switch (ID) {
        case 1:
            q = accidentQuery(ResourceName, OCCorType);
            break;
        case 2:
            q = unitsQuery(riderTable(ResourceName), age, OCCorType + 9, fixedSumAssured(SA, 25));
            break;
        case 3:
            q = planQuery(ResourceName, OCCorType, SA);
            break;
        case 4:
            q = termQuery(OCCorType == 800 ? QStringLiteral("TCI") : QStringLiteral("WCI"), age, nInsurantGender,
                          nPayingTerm);
            break;
        case 5:
            q = termQuery(OCCorType == 800 ? QStringLiteral("TDP") : QStringLiteral("WDP"), age, nInsurantGender,
                          nPayingTerm);
            break;
        case 6:
            q = termQuery(ResourceName, age, nInsurantGender, nPayingTerm);
            break;
        case 7: {
            // 200 + class: the insured's own waiver; 100 + class: the payor's.
            const bool own = OCCorType / 100 == 2;
            q = {QStringLiteral("SELECT curPremiumRate FROM %1 WHERE nAge=? AND nPremTerm=? AND nOccupationClass=?")
                     .arg(riderTable(own ? QStringLiteral("WOP") : QStringLiteral("PAY"))),
                 {Value(age), Value(int{nPayingTerm}), Value(OCCorType % 10 + (own ? 13 : 17))},
                 RiderPremium::RateItself};
            break;
        }
        case 8:
            if (nPayingTerm < 0) {
                // No rate column for such a term.
                NoPremiumFlag = true;
                return 0;
            }
            q = {QStringLiteral("SELECT YR%1 FROM %2 WHERE nAge=?").arg(nPayingTerm).arg(riderTable(ResourceName)),
                 {Value(age)},
                 RiderPremium::PerThousand};
            break;
        default:
            return 0;
        }
        return premiumOf(q, SA, NoPremiumFlag);
    } catch (const Error&) {
        // An amount that gives no key (a plan number beyond 16 bits).
        NoPremiumFlag = true;
        return 0;
    }
}

double Rider::GetPA_AnnualPremium(std::int16_t OCCorType, std::int16_t nInsurantAge, std::int16_t,
                                  std::int16_t)
{
    NoPremiumFlag = false;
    const int age = nInsurantAge;
    try {
        RiderQuery q;
        switch (ID) {
        case 101:
            q = accidentQuery(ResourceName, OCCorType);
            break;
        case 102:
            q = unitsQuery(riderTable(ResourceName), age, OCCorType + 9, fixedSumAssured(SA, 25));
            break;
        case 103:
            q = planQuery(ResourceName, OCCorType, SA);
            break;
        case 104:
            q = unitsQuery(riderTable(QStringLiteral("HDB")), age, OCCorType + 9, fixedSumAssured(SA, 25));
            break;
        case 105:
            // 600 + class: the social-insurance form of the medical-expense cover.
            q = unitsQuery(riderTable(OCCorType / 100 == 6 ? QStringLiteral("HMC03") : QStringLiteral("HMB03")), age,
                           OCCorType % 10 + 9, fixedSumAssured(SA, 20));
            break;
        default:
            return 0;
        }
        return premiumOf(q, SA, NoPremiumFlag);
    } catch (const Error&) {
        NoPremiumFlag = true;
        return 0;
    }
}

double Rider::GetOccupationRate() const
{
    if (OccupationType < 1 || OccupationType > static_cast<int>(PremiumRate.size())) {
        return 0;
    }
    return PremiumRate[static_cast<std::size_t>(OccupationType - 1)];
}

}  // namespace corvane

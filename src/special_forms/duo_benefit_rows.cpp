#include "special_forms/duo_benefit_rows.h"

#include "core/connections.h"
#include "illustration/shared_rules.h"
#include "platform/base/error.h"
#include "platform/base/rounding.h"
#include "platform/db/recordset.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr int kPellawinLastAge = 106;
constexpr int kGaldorLastAge = 75;
constexpr double kPellawinSurvivalShare = 0.06;  // of SA, in even policy years
constexpr double kGaldorDeathFactor = 1.1;       // of SA times the years paid
constexpr int kMinorAge = 18;
constexpr std::int32_t kMinorDeathCap = 100000;
constexpr double kDividendGrowth = 1.03;
constexpr double kCouponGrowth = 1.036;  // survival benefits left with the insurer earn 3.6 %
const QString kSource = QStringLiteral("BuildBenefitRows");

// The rows of one rate table for one proposal, opened once per build and
// narrowed to one policy year at a time.
class YearRows {
public:
    YearRows(const QString& sql, const std::vector<Value>& params, QString keyColumn, QString table)
        : m_key(std::move(keyColumn)), m_table(std::move(table))
    {
        m_rs.open(sql, bulkLoad(), CursorType::Keyset, LockType::ReadOnly, params);
    }
    ~YearRows() { m_rs.close(); }
    YearRows(const YearRows&) = delete;
    YearRows& operator=(const YearRows&) = delete;

    // The row of the year; a year the table does not hold stops the build.
    const Recordset& at(int key)
    {
        m_rs.setFilter(m_key + QLatin1Char('=') + QString::number(key));
        if (m_rs.eof()) {
            throw Error(ErrorNumber::NoCurrentRecord, kSource,
                        QStringLiteral("%1 没有 %2=%3 的记录").arg(m_table, m_key).arg(key));
        }
        return m_rs;
    }

private:
    Recordset m_rs;
    QString m_key;
    QString m_table;
};

double numberOrZero(const Value& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// The dividends of the three scenarios, accumulated at 3 % a year. The low and
// middle accounts are carried in double and rounded only when stored; the high
// account is rounded to four decimals every year.
class DividendAccounts {
public:
    explicit DividendAccounts(double sa) : m_sa(sa) {}

    // Policy year i on the dividend row of duration i - 1; previousSurvival is
    // the unrounded survival benefit (or single annuity payment) of year i - 1.
    void addYear(BenTableItem& row, const Recordset& dividendRow, double previousSurvival)
    {
        const double vnp = numberOrZero(dividendRow.field(QStringLiteral("vnp")));
        double base = 0.0;
        if (row.year == 1) {
            base = m_sa / 1000 * vnp;
        } else {
            const double rv = dividendRow.field(QStringLiteral("rv")).toDouble();  // a Null rv is an error
            base = (rv - 1000 * previousSurvival / m_sa + vnp) * m_sa / 1000;
        }
        const DividendRates rates = StandardDividendRates;
        m_low = base * rates.low + kDividendGrowth * m_low;
        m_middle = base * rates.middle + kDividendGrowth * m_middle;
        m_high = Currency::fromDouble(m_high.toDouble() * kDividendGrowth) + Currency::fromDouble(base * rates.high);
        row.ld = Currency::fromDouble(m_low);
        row.md = Currency::fromDouble(m_middle);
        row.hd = m_high;
    }

private:
    double m_sa;
    double m_low = 0.0;
    double m_middle = 0.0;
    Currency m_high;
};

Currency capForMinor(Currency deathBenefit, int attainedAge)
{
    const Currency cap(kMinorDeathCap);
    return attainedAge < kMinorAge && deathBenefit > cap ? cap : deathBenefit;
}

void premiumColumns(BenTableItem& row, int year, int payingYears, Currency premium)
{
    if (year <= payingYears) {
        row.Yearpremium = premium;
        row.premium = premium * year;
    }
}

std::vector<Value> dividendKey(const DuoRating& r, std::int16_t ppp)
{
    return {Value(ppp), Value(r.gender), Value(r.age)};
}

void buildPellawin(const DuoRating& r, BenTableRowList& rows)
{
    const int n = kPellawinLastAge - r.age;
    const std::int16_t ppp = payingTermKey(r.payingTerm);
    const int m = payingYears(r.payingTerm, r.age);
    YearRows dividends(QStringLiteral("SELECT duration, rv, vnp, cv FROM tbDividend_ED_PLW01 "
                                      "WHERE ppp = ? AND sex = ? AND age = ? ORDER BY duration"),
                       dividendKey(r, ppp), QStringLiteral("duration"), QStringLiteral("tbDividend_ED_PLW01"));

    const double sa = r.SA.toDouble();
    DividendAccounts accounts(sa);
    double survivalPaid = 0.0;   // unrounded sum of the survival benefits
    double accumulated = 0.0;    // survival benefits left with the insurer
    double previousSurvival = 0.0;
    const Currency premiumsPaidInFull = r.premium * m;
    for (int i = 1; i <= n; ++i) {
        BenTableItem row;
        row.year = checkedInt16(i);
        row.age = checkedInt16(r.age + i);
        premiumColumns(row, i, m, r.premium);

        row.cv = Currency::fromDouble(sa * numberOrZero(dividends.at(i).field(QStringLiteral("cv"))) / 1000);

        const double survival = i % 2 == 0 ? sa * kPellawinSurvivalShare : 0.0;
        row.coupon = Currency::fromDouble(Round(survival, 1));
        survivalPaid += survival;
        row.sumCouopn = Currency::fromDouble(FormatNumValue(survivalPaid, 1));
        accumulated = Currency::fromDouble(accumulated * kCouponGrowth).toDouble() + survival;
        row.couponInterest = Currency::fromDouble(FormatNumValue(accumulated, 2));

        // Graded by the attained age, as on the general road: a child insured
        // at 0 has the full sum assured from age 4, not a fifth of it for life.
        const Currency premiumsPaid = i <= m ? r.premium * i : premiumsPaidInFull;
        const double death = std::max({juvenileGrading(r.SA, row.age), row.cv.toDouble(),
                                       premiumsPaid.toDouble() - survivalPaid});
        row.deathAmount = capForMinor(Currency::fromDouble(death), row.age);

        accounts.addYear(row, dividends.at(i - 1), previousSurvival);
        previousSurvival = survival;
        rows.push_back(row);
    }
}

void buildGaldor(const DuoRating& r, BenTableRowList& rows)
{
    const int n = kGaldorLastAge - r.age;
    const std::int16_t t = r.payingTerm;
    YearRows dividends(QStringLiteral("SELECT duration, rv, vnp, cv FROM tbDividend_AN_GLD01 "
                                      "WHERE ppp = ? AND sex = ? AND age = ? ORDER BY duration"),
                       dividendKey(r, t), QStringLiteral("duration"), QStringLiteral("tbDividend_AN_GLD01"));
    YearRows cashValues(QStringLiteral("SELECT nDurationInforce, curFactor FROM tbCashValue_AN_GLD01 "
                                       "WHERE nEntryAge = ? AND nGender = ? AND nTerm = ? ORDER BY nDurationInforce"),
                        {Value(r.age), Value(r.gender), Value(t)}, QStringLiteral("nDurationInforce"),
                        QStringLiteral("tbCashValue_AN_GLD01"));

    const double sa = r.SA.toDouble();
    const Currency wholeAmount = r.SA * t;  // T x SA
    DividendAccounts accounts(sa);
    const double paymentAtIssue = wholeAmount * 0.01;
    double paid = paymentAtIssue;
    double previousPayment = 0.0;
    for (int i = 1; i <= n; ++i) {
        BenTableItem row;
        row.year = checkedInt16(i);
        row.age = checkedInt16(r.age + i);
        premiumColumns(row, i, t, r.premium);

        const double death = (r.SA * std::min<int>(i, t)) * kGaldorDeathFactor;
        row.deathAmount = capForMinor(Currency::fromDouble(death), row.age);

        double payment = wholeAmount.toDouble();
        if (row.age <= 60) {
            payment = wholeAmount * 0.01;
        } else if (row.age < kGaldorLastAge) {
            payment = wholeAmount * 0.02;
        }
        paid += payment;
        row.sumCouopn = Currency::fromDouble(paid);
        row.couponInterest = row.sumCouopn;
        // Year 1 shows the payment at issue with its own, so that the
        // payments of the rows add up to the running total at every entry age.
        row.coupon = Currency::fromDouble(i == 1 ? paymentAtIssue + payment : payment);

        row.cv = Currency::fromDouble(sa * numberOrZero(cashValues.at(i).field(QStringLiteral("curFactor"))) / 1000);

        accounts.addYear(row, dividends.at(i - 1), previousPayment);
        previousPayment = payment;
        rows.push_back(row);
    }
}

}  // namespace

void BuildBenefitRows(const DuoRating& rating, BenTableRowList& rows)
{
    rows.clear();
    if (rating.SA <= Currency() || rating.premium == Currency()) {
        return;
    }
    if (rating.productID == PellawinProductID) {
        buildPellawin(rating, rows);
    } else if (rating.productID == GaldorProductID) {
        if (rating.payingTerm <= 0) {
            return;
        }
        buildGaldor(rating, rows);
    }
}

void RecalculateUserCoupons(std::int16_t productID, BenTableRowList& rows)
{
    Currency balance;
    Currency drawn;
    for (BenTableItem& row : rows) {
        if (productID == PellawinProductID) {
            balance = Currency::fromDouble(balance.toDouble() * kCouponGrowth);
        }
        balance = balance + row.coupon - row.userCoupon;
        row.couponInterest = balance;
        if (Round(balance.toDouble(), 1) < 0) {
            // More was asked than was available: draw what there was.
            row.userCoupon = Currency::fromDouble(Round((balance + row.userCoupon).toDouble(), 1));
            row.couponInterest = Currency();
            balance = Currency();
        }
        drawn += row.userCoupon;
        row.sumUserCoupon = drawn;
    }
}

}  // namespace corvane
